// End-to-end: the side bar on the real main window with pages served
// locally: the page's structure after each reading, walked and opened with
// real keys, the content switch through the menu by keys, the help outline.
#include "PaneParts.h"
#include "MainWindowHarness.h"
#include "TestHttpServer.h"
#include "TestPrinting.h"
#include "TreeLabels.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/PaneOptions.h"
#include "platform/web/BrowserControl.h"
#include "shell/MainWindow.h"
#include "sidebar/favorites/Favorites.h"
#include "sidebar/LazyTree.h"
#include "sidebar/SideBar.h"
#include "textpane/TextPane.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEngineView>
#include <QWebEnginePage>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// With a submenu open this is the submenu, not the menu beneath it, because Qt reports the popup
// opened last. It is null when none is open.
QWidget* popup()
{
    return QApplication::activePopupWidget();
}

// A key where a real one goes: the open menu, else the focus widget.
void press(QWidget* fallback, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // An open menu comes first because the focus widget stays the one behind the menu, so a key
    // sent there would miss the menu. keyClick delivers straight to the widget it is given, so the
    // choice has to be made here.
    QWidget* target = popup()                       ? popup()
                      : QApplication::focusWidget() ? QApplication::focusWidget()
                                                    : fallback;
    QTest::keyClick(target, key, modifiers);
}

// Null when no popup is open, when the popup is not a menu, or when the menu has no current entry,
// so callers check before reading the text.
QAction* highlighted()
{
    auto* menu = qobject_cast<QMenu*>(popup());
    return menu ? menu->activeAction() : nullptr;
}

// Two servers run side by side: one holds the test page, the other a page framed in it from
// another origin. Keys need an active window, so SetUp does not let a test start without one.
class SideBarWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        QByteArray body;
        // The count of 12 is repeated by the link routes below and by the "Links 12" label in the
        // tests, so the three change together. Number 3, for example, is "Link 3", leads to
        // /link3.html and arrives at a page titled "Target 3".
        for (int i = 1; i <= 12; ++i)
            body += "<p><a href='/link" + QByteArray::number(i) + ".html'>Link "
                    + QByteArray::number(i) + "</a></p>";
        body += "<iframe src='/inner.html'></iframe>";
        body += "<iframe src='" + elsewhere.url("/foreign.html").toString().toUtf8() + "'></iframe>";
        // The second anchor has no text on purpose: its tree label then has to come from its name.
        body += "<a name='first'>First anchor</a><a name='second'></a><a name='third'>Third</a>";
        body += "<form name='search'><input name='q'><select name='s'><option>One</option></select>"
                "<textarea name='t'></textarea><button name='b'>Go</button></form>";
        server.route("/structure.html", TestHttpServer::htmlPage("Structure", QString::fromUtf8(body)));
        server.route("/inner.html", TestHttpServer::htmlPage(
                                        "Inner Frame", "<a href='/link1.html'>Inner link</a>"));
        elsewhere.route("/foreign.html", TestHttpServer::htmlPage("Foreign", "<p>away</p>"));
        for (int i = 1; i <= 12; ++i)
            server.route(QStringLiteral("/link%1.html").arg(i),
                         TestHttpServer::htmlPage(QStringLiteral("Target %1").arg(i), "<p>arrived</p>"));
        // Made before the first assertion: gtest runs TearDown even when SetUp fails, and window()
        // there goes through the harness.
        harness = std::make_unique<MainWindowHarness>();
        ASSERT_TRUE(harness->enableSpeech());
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    }
    void TearDown() override
    {
        // A test that stopped halfway may leave a menu with a submenu open. Each Escape closes one
        // level, and the limit of four keeps a popup that ignores Escape from hanging the run.
        for (int i = 0; i < 4 && popup(); ++i)
            press(window(), Qt::Key_Escape);
        harness.reset();
    }

    MainWindow* window() const { return harness->window(); }
    BrowserPane* pane() const { return harness->pane(); }
    QTreeWidget* tree() const { return parts(pane()).sideBarTree(); }
    bool load(const QString& path) { return harness->typeAddressAndRead(server.url(path).toString()); }
    bool tabIntoTree() { return harness->tabIntoSideBarTree(); }
    QStringList saidFor(std::initializer_list<Qt::Key> keys) { return harness->spokenForTreeKeys(keys); }
    // Settings > SideBar > caption, by keys alone.
    bool chooseByKeys(const QString& caption)
    {
        press(window(), Qt::Key_G, Qt::AltModifier);   // "&Go" first, then "Settin&gs"
        press(window(), Qt::Key_G, Qt::AltModifier);
        if (!waitFor([&] { return popup() == window()->topMenu(MainMenu::Title::Settings); }, 3000))
            return false;
        press(window(), Qt::Key_B);   // Side&Bar opens its submenu
        // The Settings menu stays open under its submenu, so the active popup becoming a different
        // one is the sign that the submenu has opened.
        if (!waitFor([&] { return popup() && popup() != window()->topMenu(MainMenu::Title::Settings); }, 3000))
            return false;
        // Eight presses are more than the five captions the tests ask for, so a missing caption
        // ends the loop instead of spinning. The null check comes first because a freshly opened
        // menu may have nothing highlighted.
        for (int i = 0; i < 8 && (!highlighted() || highlighted()->text() != caption); ++i)
            press(window(), Qt::Key_Down);
        // The loop also ends when its presses run out, and Return would then choose whatever entry
        // happened to be highlighted.
        if (!highlighted() || highlighted()->text() != caption)
            return false;
        press(window(), Qt::Key_Return);
        if (!waitFor([] { return popup() == nullptr; }, 3000))
            return false;
        // The keys that follow depend on focus, so the window has to be active again before this
        // reports success.
        window()->activateWindow();
        return QTest::qWaitForWindowActive(window());
    }

    TestHttpServer server;
    TestHttpServer elsewhere;
    // Created after the routes are set and reset in TearDown, so the window is gone while both
    // servers still exist.
    std::unique_ptr<MainWindowHarness> harness;
};

} // namespace

TEST_F(SideBarWindow, PageStructureIsReadWalkedAndOpenedByKeys)
{
    // Position 4 is Page Structure. It is chosen before loading because the tree is filled by a
    // reading, not by the choice.
    window()->choose(MainMenu::Group::SideBar, 4);
    harness->speech().clear();
    ASSERT_TRUE(load("/structure.html"));

    // The reading says "Extracting Data ..." in its place.
    const QStringList said = harness->spoken();
    // A missing "Done" gives -1, which the assertion stops before it is used as a start index. The
    // three entries from there must be neighbours, so any other utterance between them fails the
    // test.
    const int done = said.indexOf(QStringLiteral("Done"));
    ASSERT_GE(done, 0) << said.join(" | ").toStdString();
    EXPECT_EQ(said.mid(done, 3), (QStringList{"Done", "Extracting Data ...", "Extracting Forms ..."}));

    ASSERT_EQ(tree()->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree()->topLevelItem(0);
    EXPECT_EQ(root->text(0), "Structure");
    EXPECT_TRUE(root->isExpanded());
    // The counts cover the page's own document: the link inside the inner frame is not among the
    // 12, and the three named anchors without an address are not counted as links.
    EXPECT_EQ(childLabels(root), (QStringList{"Links 12", "Frames 2", "Anchors 3", "Forms 1"}));
    // Lazy: the members are made when their group is first opened.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(LazyTree::isUnexpanded(root->child(i))) << i;
    EXPECT_FALSE(parts(pane()).sideBar().picturesShown());

    ASSERT_TRUE(tabIntoTree());
    // One phrase per key. Down goes from the root to Links, the first Right opens it, the second
    // steps onto Link 1, and two Downs reach Link 3. Groups say Opened or Closed, while an entry
    // with nothing below it has only its label and a space.
    EXPECT_EQ(saidFor({Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down}),
              (QStringList{"Links 12 Closed\r\n", "Links 12 Opened\r\n", "Link 1 \r\n", "Link 2 \r\n",
                           "Link 3 \r\n"}));
    EXPECT_EQ(childLabels(root->child(0)).size(), 12);
    // The current item is still Link 3 from the walk above. F1 says its address and also adds it
    // as the last line of the text pane.
    EXPECT_EQ(saidFor({Qt::Key_F1}), QStringList{server.url("/link3.html").toString()});
    EXPECT_TRUE(parts(pane()).textPane()->text().endsWith(server.url("/link3.html").toString() + "\n"));

    // The frames: the same-site one opens into its document; the foreign one
    // has no label and nothing below it.
    EXPECT_EQ(saidFor({Qt::Key_Left, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right,
                       Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_Down,
                       Qt::Key_Down, Qt::Key_Down}),
              (QStringList{"Links 12 Opened\r\n", "Links 12 Closed\r\n", "Frames 2 Closed\r\n",
                           "Frames 2 Opened\r\n", "Inner Frame Closed\r\n", "Inner Frame Opened\r\n",
                           "Links 1 Closed\r\n", "Inner Frame Opened\r\n", "Links 1 Closed\r\n",
                           "Frames 0 \r\n", "Anchors 0 \r\n", "Forms 0 \r\n"}));
    // The keys above left Link 3 for its group, closed it, and went through Frames into Inner
    // Frame, whose own groups start with "Links 1". They never reach the second frame, so that one
    // is checked on the items directly.
    QTreeWidgetItem* frames = root->child(1);
    ASSERT_EQ(frames->childCount(), 2);
    EXPECT_EQ(frames->child(1)->text(0), "");
    EXPECT_EQ(frames->child(1)->childCount(), 0);

    // Anchors and the form's elements.
    root->child(2)->setExpanded(true);
    EXPECT_EQ(childLabels(root->child(2)), (QStringList{"First anchor", "second", "Third"}));
    root->child(3)->setExpanded(true);
    // The form is labelled "Contents" although its name is "search". The assertion also guarantees
    // the child that the next line opens.
    ASSERT_EQ(childLabels(root->child(3)), QStringList{"Contents"});
    root->child(3)->child(0)->setExpanded(true);
    const QStringList elements = childLabels(root->child(3)->child(0));
    ASSERT_EQ(elements.size(), 4);
    // After the dash comes the element's name, then the select's option or the button's caption.
    // The input and the text area add nothing.
    EXPECT_EQ(elements.at(0), " - q");
    EXPECT_EQ(elements.at(1), " - s - One");
    EXPECT_EQ(elements.at(2), " - t");
    EXPECT_EQ(elements.at(3), " - b - Go");

    // Enter on a link loads it and the new page is read; its tree follows.
    QTreeWidgetItem* third = root->child(0)->child(2);
    // Indexes start at 0, so child 2 is Link 3.
    tree()->setCurrentItem(third);
    harness->speech().clear();
    QTest::keyClick(tree(), Qt::Key_Return);
    ASSERT_TRUE(harness->waitForPageRead());
    EXPECT_EQ(pane()->startingAddress(), server.url("/link3.html").toString());
    EXPECT_TRUE(harness->spoken().contains("Target 3")) << harness->spoken().join(" | ").toStdString();
    // The tree has been filled anew, so root, frames and third must not be used from here on. The
    // items are asked for again.
    ASSERT_EQ(tree()->topLevelItemCount(), 1);
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), "Target 3");

    // Escape empties the tree until the next reading.
    ASSERT_TRUE(tabIntoTree());
    QTest::keyClick(tree(), Qt::Key_Escape);
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    // Escape clears the items but not the choice, which is why the load below fills the tree again
    // without choosing anything.
    EXPECT_EQ(pane()->options().sideBarContent(), SideBarContent::PageStructure);
    ASSERT_TRUE(tabIntoTree());
    EXPECT_TRUE(harness->spoken().endsWith("Page Structure Sidebar, empty"))
        << harness->spoken().join(" | ").toStdString();
    ASSERT_TRUE(load("/structure.html"));
    ASSERT_EQ(tree()->topLevelItemCount(), 1);
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), "Structure");
}

TEST_F(SideBarWindow, EveryPositionChosenByKeysLeavesAWorkingWindow)
{
    // An empty Favorites folder: its starter shortcuts lead off this machine.
    ASSERT_TRUE(QDir(Favorites::defaultFolder()).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(Favorites::defaultFolder()));
    ASSERT_TRUE(load("/structure.html"));
    QWidget* panel = parts(pane()).sideBarPanel();
    // The caption serves three checks: the menu entry to find, the root label of the folder trees,
    // and the start of the spoken phrase. The position counts the separator too.
    struct Step {
        QString caption;   // empty: the separator's position, which no key reaches
        int position;
    };
    // The separator has to come right after None: it leaves the panel's visibility alone, and the
    // check for positions 0 and 1 expects a hidden panel. Page Structure comes last because the
    // reading after the loop needs it.
    const QList<Step> steps{{"Page Structure", 4}, {"None", 0}, {"", 1}, {"Favorites", 2},
                            {"History", 3}, {"Accessibility Browser", 5}, {"None", 0},
                            {"Page Structure", 4}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.position);
        if (step.caption.isEmpty())
            window()->choose(MainMenu::Group::SideBar, step.position);
        else
            ASSERT_TRUE(chooseByKeys(step.caption));
        {
            // Stays -1 when nothing is checked. The index is the position, so null entries are
            // skipped but still counted.
            int checked = -1;
            const QList<QAction*> items = window()->groupItems(MainMenu::Group::SideBar);
            for (int i = 0; i < items.size(); ++i)
                if (items[i] && items[i]->isChecked())
                    checked = i;
            EXPECT_EQ(checked, step.position);
        }
        EXPECT_EQ(pane()->options().position(PaneOptions::Group::SideBar), step.position);
        // None hides the panel; the separator leaves it as it was (hidden here).
        if (step.position <= 1)
            EXPECT_FALSE(panel->isVisible());
        if (step.position >= 2) {
            EXPECT_TRUE(panel->isVisible());
            // The stored width ratio, once the splitter has laid it out.
            QSplitter* bottom = parts(pane()).contentSplitter();
            // A ratio of 0.25 in a splitter 1000 wide, for instance, wants 250, and the check
            // accepts 242 to 258.
            const int wanted = int(pane()->sideBarRatio() * bottom->width());
            EXPECT_TRUE(waitFor([&] { return std::abs(panel->width() - wanted) <= 8; }, 3000))
                << panel->width() << " vs " << wanted;
            // Favorites and History show their root at once; the page's
            // trees stay empty until the next reading.
            const bool folders = step.position == 2 || step.position == 3;
            if (folders) {
                ASSERT_EQ(tree()->topLevelItemCount(), 1);
                EXPECT_EQ(tree()->topLevelItem(0)->text(0), step.caption);
            } else {
                EXPECT_EQ(tree()->topLevelItemCount(), 0) << "empty until filled";
            }
            harness->speech().clear();
            ASSERT_TRUE(tabIntoTree());
            // Position 3 is heard as "History Sidebar Item", position 4 as "Page Structure
            // Sidebar, empty".
            const QString heard = folders ? step.caption + " Sidebar Item"
                                          : step.caption + " Sidebar, empty";
            EXPECT_TRUE(waitFor([&] { return harness->spoken().contains(heard); }, 3000))
                << harness->spoken().join(" | ").toStdString();
            // Nothing is asserted on these four keys. They only must not upset the window, which
            // the next step and the final reading show. Escape goes last because it empties the
            // tree the others act on.
            QTest::keyClick(tree(), Qt::Key_Down);
            QTest::keyClick(tree(), Qt::Key_Return);
            QTest::keyClick(tree(), Qt::Key_F1);
            QTest::keyClick(tree(), Qt::Key_Escape);
        }
    }
    // Still a working window: a page is read and its structure shown.
    harness->speech().clear();
    ASSERT_TRUE(load("/link1.html"));
    EXPECT_TRUE(harness->spoken().contains("Target 1"));
    ASSERT_EQ(tree()->topLevelItemCount(), 1);
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), "Target 1");
}

TEST_F(SideBarWindow, HelpTopicsAreReadOnceOnF1AndEscapeBringsTheContentBack)
{
    window()->choose(MainMenu::Group::SideBar, 4);
    ASSERT_TRUE(load("/structure.html"));
    // The help outline takes over the same tree widget, replacing the page's structure.
    window()->run(MainMenu::Command::Contents);
    ASSERT_GE(tree()->topLevelItemCount(), 8);
    ASSERT_TRUE(tabIntoTree());
    ASSERT_EQ(tree()->currentItem(), tree()->topLevelItem(0));
    QTreeWidgetItem* topic = tree()->topLevelItem(0)->child(0);
    ASSERT_NE(topic, nullptr);
    // The item carries its help text as data, and F1 is compared with it below.
    const QString help = topic->data(0, LazyTree::kTagRole).toString();
    ASSERT_FALSE(help.isEmpty());

    EXPECT_EQ(saidFor({Qt::Key_Down}), QStringList{topic->text(0) + " \r\n"});
    // Comparing with a list of one entry also fails when the text is said twice.
    const QStringList f1 = saidFor({Qt::Key_F1});
    EXPECT_EQ(f1, QStringList{help});
    // A help topic is no address: Enter opens nothing (opening starts the
    // page timer at once).
    ASSERT_FALSE(parts(pane()).pageReadTimer()->isActive());
    QTest::keyClick(tree(), Qt::Key_Return);
    EXPECT_FALSE(parts(pane()).pageReadTimer()->isActive());

    // Escape removes the outline and leaves the tree empty; the page loaded earlier is not listed
    // again by it.
    QTest::keyClick(tree(), Qt::Key_Escape);
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
}

// The trees follow the page: a page whose script replaces its content has
// its links listed as they are when the node is opened, and a page that
// rewrites itself with document.open is read again as a new page.
TEST_F(SideBarWindow, ThePagesTreesFollowWhatItsScriptsDo)
{
    pane()->options().choose(PaneOptions::Group::SideBar, 4);   // Page Structure
    ASSERT_TRUE(load("/structure.html"));
    ASSERT_EQ(tree()->topLevelItemCount(), 1);
    QWebEnginePage* page = parts(pane()).browser()->view()->page();
    // runJavaScript returns before the script has run, so the effect has to be waited for.
    page->runJavaScript(QStringLiteral(
        "document.body.innerHTML = \"<p><a href='/link1.html'>Fresh one</a> <a href='/link2.html'>Fresh two</a></p>\";"));
    // The page reports its change a second after it settles.
    runEventsFor(1600);
    // Fetched only after the wait, since the tree may have been rebuilt meanwhile. Child 0 is the
    // Links group.
    QTreeWidgetItem* links = tree()->topLevelItem(0)->child(0);
    ASSERT_TRUE(links);
    links->setExpanded(true);
    // The items are looked up on each try because the group may be replaced while it refills. An
    // empty tree counts as not ready, and the group must still be open once the two new links
    // replace the old 12.
    EXPECT_TRUE(waitFor([&] {
        QTreeWidgetItem* now = tree()->topLevelItemCount() ? tree()->topLevelItem(0)->child(0) : nullptr;
        return now && now->isExpanded()
               && childLabels(now) == QStringList({QStringLiteral("Fresh one"), QStringLiteral("Fresh two")});
    }, 5000)) << (tree()->topLevelItem(0)->child(0) ? childLabels(tree()->topLevelItem(0)->child(0)).join(" | ").toStdString() : "");

    // Cleared before the script runs, so "Rewritten" can only come from the second reading.
    harness->speech().clear();
    page->runJavaScript(QStringLiteral(
        "document.open(); document.write(\"<title>Rewritten</title><p>Written anew</p>"
        "<a href='/link3.html'>Only link</a>\"); document.close();"));
    ASSERT_TRUE(harness->waitForPageRead(10000)) << harness->spoken().join(" | ").toStdString();
    EXPECT_TRUE(harness->spoken().contains(QStringLiteral("Rewritten"))) << harness->spoken().join(" | ").toStdString();
    EXPECT_TRUE(parts(pane()).textPane()->text().contains(QStringLiteral("Written anew")));
    // The page has a single link, so the box holds one entry besides it.
    EXPECT_EQ(parts(pane()).linksBox()->count(), 2);
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), QStringLiteral("Rewritten"));
}
