// End-to-end: moving through a page's text by its headings, landmarks,
// links, fields, lists and tables with the quick keys, on a real main window.
#include "PaneParts.h"
#include "MainWindowHarness.h"
#include "WindowFixture.h"
#include "TestHttpServer.h"
#include "TreeLabels.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "shell/MainWindow.h"
#include "pane/PaneOptions.h"
#include "pane/browsing/QuickNavigator.h"
#include "platform/web/BrowserControl.h"
#include "textpane/TextPane.h"

#include <QFile>
#include <QWebEngineView>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Walks a page's text with single keys and checks both the phrase spoken and the line the caret
// ends on. The tests share this body: its headings, landmarks, links, list, table and fields are
// the source of the expected phrases, so a change here must be carried into the step table and the
// side bar test. A test loads a page, which also puts the focus in the text pane, switches quick
// navigation on, and then presses keys. The Python reference test takes its expected phrases from
// the installed HTML file instead, and the last test presses its key while a page is still being
// taken in.
const char kStructuredBody[] =
    "<header><h1>Orlavo Test Site</h1></header>"
    "<nav aria-label='Site'><ul><li><a href='/a.html'>Alpha page</a></li>"
    "<li><a href='/b.html'>Beta page</a></li><li><a href='/c.html'>Gamma page</a></li></ul></nav>"
    "<main><h2>Installing</h2><p>Run the installer.</p><h3>On Debian</h3><p>Use apt.</p>"
    "<table><tr><th>Name</th><th>Size</th></tr><tr><td>core</td><td>10</td></tr></table>"
    "<h2>Contact</h2><form><label for='n'>Your name</label> <input id='n' name='n' type='text'>"
    "<p><button type='submit'>Send</button></p></form></main>"
    "<footer><p>Copyright Orlavo</p></footer>";

class QuickNavigation : public WindowFixture {
protected:
    void SetUp() override
    {
        server.route("/page.html", TestHttpServer::htmlPage("Structured", kStructuredBody));
        server.route("/a.html", TestHttpServer::htmlPage("Alpha", "<p>Alpha body</p>"));
        server.serveFolder(QStringLiteral("/doc/"), QStringLiteral("/usr/share/doc/python3.11/html"));
        openWindow();
    }
    bool load(const QString& path)
    {
        if (!harness->typeAddressAndRead(server.url(path).toString(), 30000))
            return false;
        editor()->setFocus();
        return waitFor([&] { return editor()->hasFocus(); }, 5000);
    }
    // Presses a key in the text pane and waits until text is spoken.
    bool press(Qt::Key key, Qt::KeyboardModifiers mods, const QString& text)
    {
        harness->speech().clear();
        QTest::keyClick(editor(), key, mods);
        return waitFor([&] { return harness->spoken().contains(text); }, 5000);
    }
    QString said() const { return harness->spoken().join(QStringLiteral(" | ")); }
    void switchOn()
    {
        if (!parts(pane()).quickNavigator().isOn())
            ASSERT_TRUE(press(Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier,
                              QStringLiteral("quick navigation on")));
    }
};

TEST_F(QuickNavigation, OffByDefaultTypesAndTheSwitchIsSpokenAndKept)
{
    ASSERT_TRUE(load("/page.html"));
    EXPECT_FALSE(parts(pane()).quickNavigator().isOn());
    const int before = int(parts(pane()).textPane()->text().size());
    QTest::keyClick(editor(), Qt::Key_H);
    EXPECT_EQ(parts(pane()).textPane()->text().size(), before + 1);   // typed, as any text box
    ASSERT_TRUE(press(Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier,
                      QStringLiteral("quick navigation on")));
    harness.reset();
    MainWindowHarness::Options kept;
    kept.clearStore = false;
    harness = std::make_unique<MainWindowHarness>(kept);
    EXPECT_TRUE(parts(pane()).quickNavigator().isOn());
    ASSERT_TRUE(harness->enableSpeech());
    editor()->setFocus();
    ASSERT_TRUE(waitFor([&] { return editor()->hasFocus(); }, 5000));
    ASSERT_TRUE(press(Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier,
                      QStringLiteral("quick navigation off")));
    EXPECT_FALSE(parts(pane()).quickNavigator().isOn());
}

TEST_F(QuickNavigation, EachKeyLandsOnItsElementsBothWaysAndReportsTheEnds)
{
    ASSERT_TRUE(load("/page.html"));
    switchOn();
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* phrase;
        const char* line;   // the caret's line after it, empty when nothing moves
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, back = Qt::ShiftModifier;
    const std::vector<Step> steps{
        {Qt::Key_H, none, "heading level 1, Orlavo Test Site", "Orlavo Test Site"},
        {Qt::Key_H, none, "heading level 2, Installing", "Installing"},
        {Qt::Key_H, none, "heading level 3, On Debian", "On Debian"},
        {Qt::Key_H, none, "heading level 2, Contact", "Contact"},
        {Qt::Key_H, none, "no next heading", "Contact"},
        {Qt::Key_H, back, "heading level 3, On Debian", "On Debian"},
        {Qt::Key_2, back, "heading level 2, Installing", "Installing"},
        {Qt::Key_2, none, "heading level 2, Contact", "Contact"},
        {Qt::Key_2, none, "no next heading level 2", "Contact"},
        {Qt::Key_1, back, "heading level 1, Orlavo Test Site", "Orlavo Test Site"},
        {Qt::Key_1, back, "no previous heading level 1", "Orlavo Test Site"},
        {Qt::Key_3, none, "heading level 3, On Debian", "On Debian"},
        {Qt::Key_D, back, "main landmark", "Installing"},
        {Qt::Key_D, back, "navigation landmark, Site", "Alpha page"},
        {Qt::Key_D, back, "banner landmark", "Orlavo Test Site"},
        {Qt::Key_D, back, "no previous landmark", "Orlavo Test Site"},
        {Qt::Key_K, none, "link, Alpha page", "Alpha page"},
        {Qt::Key_K, none, "link, Beta page", "Beta page"},
        {Qt::Key_L, back, "list of 3 items", "Alpha page"},
        {Qt::Key_L, none, "no next list", "Alpha page"},
        {Qt::Key_T, none, "table with 2 rows and 2 columns", "Name\tSize"},
        {Qt::Key_F, none, "edit, Your name", "Your name "},
        {Qt::Key_F, none, "button, Send", "Send"},
        {Qt::Key_F, none, "no next form field", "Send"},
        {Qt::Key_D, none, "contentinfo landmark", "Copyright Orlavo"},
        {Qt::Key_D, none, "no next landmark", "Copyright Orlavo"},
        {Qt::Key_K, back, "link, Gamma page", "Gamma page"},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(press(s.key, s.mods, QString::fromUtf8(s.phrase)))
            << s.phrase << " not said: " << said().toStdString();
        const TextPane& text = *parts(pane()).textPane();
        const QString line = text.lineText(text.lineOfPosition(text.selectionStart()));
        EXPECT_EQ(line, QString::fromUtf8(s.line)) << "after " << s.phrase;
    }
}

TEST_F(QuickNavigation, EnterOnALinkLineFollowsItAndOnAFieldLineFocusesTheField)
{
    ASSERT_TRUE(load("/page.html"));
    switchOn();
    ASSERT_TRUE(press(Qt::Key_F, Qt::NoModifier, QStringLiteral("edit, Your name")));
    harness->speech().clear();
    QTest::keyClick(editor(), Qt::Key_Return);
    // The field speaks as it takes the focus in the page.
    ASSERT_TRUE(waitFor([&] { return said().contains(QStringLiteral("Your name")); }, 10000))
        << said().toStdString();
    EXPECT_FALSE(parts(pane()).textPane()->text().contains(QStringLiteral("\n\n\n")));

    editor()->setFocus();
    ASSERT_TRUE(waitFor([&] { return editor()->hasFocus(); }, 5000));
    parts(pane()).textPane()->setSelectionStart(0);
    ASSERT_TRUE(press(Qt::Key_K, Qt::NoModifier, QStringLiteral("link, Alpha page")));
    QTest::keyClick(editor(), Qt::Key_Return);
    ASSERT_TRUE(harness->waitForPageRead(30000));
    EXPECT_TRUE(parts(pane()).browser()->locationUrl().endsWith(QStringLiteral("/a.html")));
}

// The labels of a node's children, the node expanded first.
// Opens the node and gives its children's labels.
QStringList openedChildLabels(QTreeWidgetItem* node)
{
    node->setExpanded(true);
    return childLabels(node);
}

TEST_F(QuickNavigation, SideBarListsHeadingsByLevelAndLandmarksAndEnterMovesTheCaret)
{
    pane()->options().choose(PaneOptions::Group::SideBar, 6);   // Headings and Landmarks
    ASSERT_TRUE(load("/page.html"));
    QTreeWidget* tree = parts(pane()).sideBarTree();
    ASSERT_TRUE(waitFor([&] { return tree->topLevelItemCount() == 1; }, 5000));
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Headings and Landmarks"));
    ASSERT_EQ(openedChildLabels(root), (QStringList{QStringLiteral("Headings"), QStringLiteral("Landmarks"),
                                                    QStringLiteral("Form Fields and Buttons")}));
    QTreeWidgetItem* top = root->child(0);
    // The groups are open from the load on, the page's top headings in view.
    EXPECT_TRUE(top->isExpanded());
    EXPECT_TRUE(root->child(1)->isExpanded());
    ASSERT_EQ(childLabels(top), QStringList{QStringLiteral("Orlavo Test Site, heading level 1")});
    QTreeWidgetItem* h1 = top->child(0);
    ASSERT_EQ(openedChildLabels(h1), (QStringList{QStringLiteral("Installing, heading level 2"),
                                                  QStringLiteral("Contact, heading level 2")}));
    EXPECT_EQ(openedChildLabels(h1->child(0)), QStringList{QStringLiteral("On Debian, heading level 3")});
    EXPECT_EQ(openedChildLabels(root->child(1)),
              (QStringList{QStringLiteral("banner landmark"), QStringLiteral("navigation landmark, Site"),
                           QStringLiteral("main landmark"),
                           QStringLiteral("contentinfo landmark")}));
    // The form's field and button, named as the links list names a link,
    // then what each is.
    EXPECT_EQ(openedChildLabels(root->child(2)),
              (QStringList{QStringLiteral("Your name, edit"), QStringLiteral("Send, button")}));

    struct Case {
        QTreeWidgetItem* node;
        const char* phrase;
        const char* line;
    };
    for (const Case& c : {Case{h1->child(0)->child(0), "heading level 3, On Debian", "On Debian"},
                          Case{root->child(1)->child(1), "navigation landmark, Site", "Alpha page"},
                          Case{root->child(2)->child(0), "edit, Your name", "Your name "},
                          Case{root->child(2)->child(1), "button, Send", "Send"}}) {
        tree->setFocus();
        ASSERT_TRUE(waitFor([&] { return tree->hasFocus(); }, 5000));
        tree->setCurrentItem(c.node);
        harness->speech().clear();
        QTest::keyClick(tree, Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return harness->spoken().contains(QString::fromUtf8(c.phrase)); }, 5000))
            << said().toStdString();
        const TextPane& text = *parts(pane()).textPane();
        EXPECT_EQ(text.lineText(text.lineOfPosition(text.selectionStart())), QString::fromUtf8(c.line));
    }
}

// The headings of a Python reference page in document order, their text as
// shown, from where its document begins (the menu for small screens before
// it is not shown in a wide window) to the navigation bar under it (whose
// heading the theme hides: "div.related h3 { display: none }").
QStringList headingsIn(const QString& path)
{
    QFile f(path);
    // An unreadable file gives an empty list, which the caller takes as a reason to skip the test.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString html = QString::fromUtf8(f.readAll());
    // When the marker is missing, indexOf gives -1 and the maximum turns it into 0, so the whole
    // file is kept.
    html = html.mid(std::max<qsizetype>(0, html.indexOf(QStringLiteral("<div class=\"document\">"))));
    // Searched for after the cut above, so a bar that stands before the document does not count
    // and cannot truncate everything.
    const qsizetype bar = html.indexOf(QStringLiteral("<div class=\"related\""));
    if (bar >= 0)
        html.truncate(bar);
    QStringList out;
    // The back reference makes the closing tag match the opening level, the lazy group stops at
    // the first such tag, and the option lets a heading run over several lines.
    static const QRegularExpression heading(QStringLiteral("<h([1-6])[^>]*>(.*?)</h\\1>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    // The permalink sign shows only while the pointer is on the heading.
    static const QRegularExpression hidden(QStringLiteral("<a class=\"headerlink\"[^>]*>.*?</a>"));
    for (auto m = heading.globalMatch(html); m.hasNext();) {
        const auto match = m.next();
        QString text = match.captured(2);
        // The permalink goes first, with its content. If the tags were stripped first, its sign
        // would stay behind as part of the heading's text.
        text.remove(hidden).remove(tags);
        // Entities are decoded after the tags are gone; a decoded "<" with a later ">" would
        // otherwise look like a tag and be removed with the words between them.
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        text.replace(QStringLiteral("&#8217;"), QString(QChar(0x2019)));
        // Built in the form the quick key speaks, so the lists can be compared directly: level 3
        // with the text "Bytes Objects" gives "heading level 3, Bytes Objects". Runs of spaces and
        // line breaks become one space.
        out << QStringLiteral("heading level ") + match.captured(1) + QStringLiteral(", ")
                   + text.simplified();
    }
    return out;
}

// Its headings hold links and hidden permalink signs, and paragraphs begin
// with the words of the heading before them ("Bytes Objects" / "Bytes
// objects are..."); a menu for small screens, hidden, repeats them all.
TEST_F(QuickNavigation, HWalksThePythonReferenceHeadingsInDocumentOrder)
{
    const QString file = QStringLiteral("/usr/share/doc/python3.11/html/library/stdtypes.html");
    const QStringList expected = headingsIn(file);
    if (expected.isEmpty())
        GTEST_SKIP() << "python3.11-doc is not installed";
    // A window as wide as a desktop's, the page taking its whole width: the
    // page shows its own layout, not the menu for small screens.
    harness->window()->resize(1600, 1000);
    pane()->options().choose(PaneOptions::Group::SideBar, 0);
    ASSERT_TRUE(load("/doc/library/stdtypes.html"));
    switchOn();
    QStringList walked;
    // Allows one press more than there are headings: with 3 expected, the fourth should say "no
    // next heading". If it finds another heading instead, that is added to the list and the
    // comparison fails, and the loop still ends.
    for (int i = 0; i <= expected.size(); ++i) {
        harness->speech().clear();
        QTest::keyClick(editor(), Qt::Key_H);
        ASSERT_TRUE(waitFor([&] { return !harness->spoken().isEmpty(); }, 5000));
        // Just the first entry after the key press is compared, so further speech does not enter
        // the list.
        const QString first = harness->spoken().first();
        if (first == QStringLiteral("no next heading"))
            break;
        walked << first;
    }
    // One heading to a line in a single string, so that a mismatch is printed by gtest as a line
    // by line difference.
    EXPECT_EQ(walked.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

} // namespace

// The element map is read after the page, so that hearing the page does not
// wait for it: a quick key pressed before the map is in lands once it is.
TEST_F(QuickNavigation, AKeyPressedBeforeTheMapIsInLandsWhenItComes)
{
    ASSERT_TRUE(load("/a.html"));
    switchOn();
    bool awaited = false;
    auto early = QObject::connect(pane(), &BrowserPane::pageRead, [&] {
        awaited = parts(pane()).quickNavigator().awaitingMap();
        harness->speech().clear();
        QTest::keyClick(editor(), Qt::Key_H);
    });
    ASSERT_TRUE(harness->typeAddressAndRead(server.url("/page.html").toString(), 30000));
    QObject::disconnect(early);
    EXPECT_TRUE(awaited);
    ASSERT_TRUE(waitFor([&] { return harness->spoken().contains("heading level 1, Orlavo Test Site"); },
                        5000))
        << said().toStdString();
    EXPECT_FALSE(parts(pane()).quickNavigator().awaitingMap());
    const TextPane& text = *parts(pane()).textPane();
    EXPECT_EQ(text.lineText(text.lineOfPosition(text.selectionStart())), "Orlavo Test Site");
}
