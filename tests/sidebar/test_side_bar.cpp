// The side-bar controller over a real tree widget in a shown panel: the
// content switch, what the user hears on focus, selection and expansion,
// and the keys Enter, F1 and Escape.
#include "TreeFixtures.h"
#include "TreeLabels.h"
#include "WaitFor.h"

#include "sidebar/LazyTree.h"
#include "sidebar/SideBar.h"
#include "sidebar/structure/PageStructureRoots.h"

#include <memory>

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

DocumentSnapshot pageWithLinks(int count)
{
    DocumentSnapshot page;
    page.valid = true;
    page.title = page.nameProp = QStringLiteral("Page");
    for (int i = 0; i < count; ++i) {
        ElementInfo e;
        e.innerText = QStringLiteral("Link %1").arg(i);
        e.href = QStringLiteral("http://h/%1").arg(i);
        page.links << e;
    }
    return page;
}

class SideBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&other);
        layout->addWidget(&panel);
        auto* inner = new QVBoxLayout(&panel);
        inner->addWidget(&tree);
        // The page contents as the pane gives them.
        roots = std::make_unique<PageStructureRoots>(bar, nullptr);
        QObject::connect(&bar, &SideBar::speakRequested, [this](const QString& t) { said << t; });
        QObject::connect(&bar, &SideBar::writeRequested, [this](const QString& t) { written << t; });
        QObject::connect(&bar, &SideBar::openRequested, [this](const QString& a) { opened << a; });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other.setFocus();
        ASSERT_TRUE(waitFor([&] { return other.hasFocus(); }, 2000));
    }
    // Moves the focus into the tree and back out first when it is there.
    bool focusTree()
    {
        other.setFocus();
        if (!waitFor([&] { return other.hasFocus(); }, 2000))
            return false;
        tree.setFocus(Qt::TabFocusReason);
        return waitFor([&] { return tree.hasFocus(); }, 2000);
    }
    void forget()
    {
        said.clear();
        written.clear();
        opened.clear();
    }

    QWidget window;
    QPushButton other{QStringLiteral("other")};
    QWidget panel;
    QTreeWidget tree;
    SideBar bar{tree, panel};
    std::unique_ptr<PageStructureRoots> roots;
    QStringList said, written, opened;
};

} // namespace

TEST_F(SideBarTest, ContentSwitchShowsHidesAndSetsPictures)
{
    struct Case {
        int position;
        bool panelShown;
        bool pictures;
    };
    // From a shown panel with nodes: what each choice leaves.
    const QList<Case> cases{{4, true, false}, {2, true, true}, {5, true, false},
                            {3, true, true},  {0, false, true}, {1, false, true},
                            {4, true, false}};
    // All rows share one controller, so each starts from what the previous one left. The last row
    // repeats position 4 after 0 and 1 have hidden the panel, which checks that it comes back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // A node put in past the controller, to see whether the choice clears the tree.
        tree.addTopLevelItem(new QTreeWidgetItem(QStringList{"left over"}));
        bar.setContent(c.position);
        EXPECT_EQ(bar.position(), c.position);
        EXPECT_EQ(panel.isVisible(), c.panelShown);
        EXPECT_EQ(bar.picturesShown(), c.pictures);
        EXPECT_EQ(tree.iconSize().isEmpty(), !c.pictures);
        EXPECT_FALSE(tree.rootIsDecorated());
        // None and the separator leave the nodes; every other choice builds
        // its tree, empty here.
        const bool keeps = c.position <= 1;
        EXPECT_EQ(tree.topLevelItemCount() > 0, keeps);
        // Removes the node that positions 0 and 1 leave, so that the next row starts with its own
        // one only.
        tree.clear();
    }
    // Switching contents is silent as long as the focus is outside the tree.
    EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
}

TEST_F(SideBarTest, FolderContentsTakeTheirRootFromTheirMakerAndListTheFirstLevel)
{
    int made = 0;
    // Counts its calls: choosing position 2 twice must give 2, so the controller may not keep the
    // first root for later.
    bar.setRootMaker(SideBarContent::Favorites, [&] {
        ++made;
        auto root = fake("Favorites");
        root->add(fake("Site.url", "/f/Site.url")).add(fake("Folder", "/f/Folder", true));
        return root;
    });
    bar.setContent(2);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    // Choosing the content expands the root by itself, which lists the first level; the folder
    // below stays closed until the user opens it.
    EXPECT_TRUE(root->isExpanded());
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_FALSE(root->child(1)->isExpanded());
    ASSERT_NE(bar.lazyTree(), nullptr);
    EXPECT_EQ(bar.lazyTree()->root()->label(), "Favorites");
    // History has no maker here: an empty tree.
    bar.setContent(3);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    bar.setContent(2);
    EXPECT_EQ(made, 2) << "read anew at every choice";
}

TEST_F(SideBarTest, PageIsRebuiltAfterAReadingOnlyWhilePageStructureIsShown)
{
    // Another filler's nodes go at the next reading of a page content.
    bar.setContent(5);
    tree.addTopLevelItem(new QTreeWidgetItem(QStringList{"help topic"}));
    // Position 5 has no page root maker here, so the reading clears the tree and builds nothing in
    // its place.
    bar.refresh(pageWithLinks(3));
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    bar.setContent(2);
    tree.addTopLevelItem(new QTreeWidgetItem(QStringList{"help topic"}));
    bar.refresh(pageWithLinks(3));
    EXPECT_EQ(tree.topLevelItemCount(), 1) << "a folder content is not the page's";
    bar.setContent(4);
    // The page content is not built from the last snapshot when it is chosen, although two
    // readings have gone by.
    EXPECT_EQ(tree.topLevelItemCount(), 0) << "empty until the next reading";
    bar.refresh(pageWithLinks(3));
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), "Page");
    EXPECT_TRUE(root->isExpanded());
    ASSERT_EQ(root->childCount(), 4);
    EXPECT_EQ(root->child(0)->text(0), "Links 3");
    EXPECT_TRUE(LazyTree::isUnexpanded(root->child(0)));
    // Rebuilding leaves no node current. The first one becomes current only when the focus enters
    // the tree.
    EXPECT_EQ(tree.currentItem(), nullptr);
    EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
}

TEST_F(SideBarTest, PageStructureNamesUnnamedLinksByTheirPicturesText)
{
    QHash<int, QString> known;   // the names read out of pictures so far
    roots = std::make_unique<PageStructureRoots>(bar, [&] { return known; });
    const QString longAddress = QStringLiteral("http://h/") + QString(200, QLatin1Char('a'));
    struct Case {
        const char* what;
        QString address;   // of the unnamed first link
        bool knownFirst;   // its name read before the tree was made
    };
    for (const Case& c : {Case{"short address, named later", QStringLiteral("http://h/x"), false},
                          Case{"long address, named later", longAddress, false},
                          Case{"named before the tree", QStringLiteral("http://h/x"), true}}) {
        DocumentSnapshot page = pageWithLinks(3);
        page.links[0].innerText.clear();
        page.links[0].href = c.address;
        page.links[1].innerText.clear();   // unnamed, its picture has no text
        known.clear();
        if (c.knownFirst)
            known.insert(0, QStringLiteral("SUBSCRIBE"));
        bar.setContent(4);
        bar.refresh(page);
        ASSERT_EQ(tree.topLevelItemCount(), 1) << c.what;
        QTreeWidgetItem* links = tree.topLevelItem(0)->child(0);
        links->setExpanded(true);
        if (!c.knownFirst) {
            EXPECT_EQ(childLabels(links).first(), LazyTree::labelPieces(c.address).first()) << c.what;
            known.insert(0, QStringLiteral("SUBSCRIBE"));
            roots->nameLinkFromImage(0, QStringLiteral("SUBSCRIBE"));
        }
        // A link with its own words keeps them, even when told otherwise.
        roots->nameLinkFromImage(2, QStringLiteral("OTHER"));
        EXPECT_EQ(childLabels(links), (QStringList{QStringLiteral("SUBSCRIBE, text from image"),
                                                   QStringLiteral("http://h/1"), page.links[2].innerText}))
            << c.what;
        bar.setContent(2);
    }
    EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
}

TEST_F(SideBarTest, APageContentTakesItsRootFromItsMaker)
{
    QStringList seen;
    bar.setPageRootMaker(SideBarContent::AccessibilityBrowser, [&](const DocumentSnapshot& page) {
        seen << page.title;
        auto root = fake("Accessible page");
        root->add(fake("Heading"));
        return root;
    });
    // Choosing a page content does not call its maker, as there is no page yet; the one title in
    // seen comes from the refresh after it.
    bar.setContent(5);
    bar.refresh(pageWithLinks(1));
    EXPECT_EQ(seen, QStringList{"Page"});
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "Accessible page");
    EXPECT_EQ(childLabels(tree.topLevelItem(0)), QStringList{"Heading"});
}

TEST_F(SideBarTest, NodeTextsNameTheState)
{
    auto* leaf = new QTreeWidgetItem(QStringList{"Leaf"});
    auto* parent = new QTreeWidgetItem(QStringList{"Parent"});
    parent->addChild(new QTreeWidgetItem(QStringList{"child"}));
    // The items must be in the tree before their state is changed: an item outside a tree widget
    // ignores setExpanded.
    tree.addTopLevelItems({leaf, parent});
    // The text, a space, the state and a line end are put together in that order. A leaf has no
    // state, which leaves its space standing before the line end.
    EXPECT_EQ(SideBar::nodeText(*leaf), "Leaf \r\n");
    EXPECT_EQ(SideBar::nodeText(*parent), "Parent Closed\r\n");
    parent->setExpanded(true);
    EXPECT_EQ(SideBar::nodeText(*parent), "Parent Opened\r\n");
}

TEST_F(SideBarTest, FocusOnAnEmptyTreeNamesTheContentAndOnNodesTheCurrentOne)
{
    bar.setContent(4);
    ASSERT_TRUE(focusTree());
    EXPECT_EQ(said, QStringList{"Page Structure Sidebar, empty"});
    // On focus the spoken and written texts are the same, with no line end and no Opened or
    // Closed, unlike the texts for moving between nodes.
    EXPECT_EQ(written, said);

    bar.setContent(5);
    forget();
    ASSERT_TRUE(focusTree());
    EXPECT_EQ(said, QStringList{"Accessibility Browser Sidebar, empty"});

    // With nodes but none current, the first becomes current, unannounced.
    bar.setContent(4);
    bar.refresh(pageWithLinks(2));
    forget();
    ASSERT_TRUE(focusTree());
    // A single entry shows that making the first node current did not also produce the "Page
    // Opened" line that a selection would.
    EXPECT_EQ(said, QStringList{"Page Sidebar Item"});
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));

    // Back again: the current node.
    tree.setCurrentItem(tree.topLevelItem(0)->child(0));
    forget();
    ASSERT_TRUE(focusTree());
    EXPECT_EQ(said, QStringList{"Links 2 Sidebar Item"});
}

TEST_F(SideBarTest, ArrowKeysSpeakEachNodeWithItsStateAndOpeningOrClosingIt)
{
    bar.setContent(4);
    bar.refresh(pageWithLinks(2));
    // Focus makes the root current, and the root is already expanded, so the first Down lands on
    // the links group.
    ASSERT_TRUE(focusTree());
    forget();
    QTest::keyClick(&tree, Qt::Key_Down);
    QTest::keyClick(&tree, Qt::Key_Right);   // opens Links 2
    QTest::keyClick(&tree, Qt::Key_Right);   // to its first member
    QTest::keyClick(&tree, Qt::Key_Down);
    QTest::keyClick(&tree, Qt::Key_Left);    // back to the group
    QTest::keyClick(&tree, Qt::Key_Left);    // closes it
    QTest::keyClick(&tree, Qt::Key_Down);
    // One line for each of the seven keys. Right and Left on the group change its state without
    // moving, and the group is read again with the new state; the last Down skips the links
    // because the group is closed by then.
    EXPECT_EQ(said, (QStringList{"Links 2 Closed\r\n", "Links 2 Opened\r\n", "Link 0 \r\n",
                                 "Link 1 \r\n", "Links 2 Opened\r\n", "Links 2 Closed\r\n",
                                 "Frames 0 \r\n"}));
    EXPECT_EQ(written, said);
}

TEST_F(SideBarTest, EnterAndDoubleClickOpenTheTagF1ReadsItEscapeAsksForARebuild)
{
    bar.setContent(4);
    bar.refresh(pageWithLinks(2));
    QSignalSpy rebuild(&bar, &SideBar::rebuildRequested);
    ASSERT_TRUE(focusTree());
    QTreeWidgetItem* links = tree.topLevelItem(0)->child(0);
    links->setExpanded(true);
    tree.setCurrentItem(links->child(1));
    forget();

    // With Shift or Control, Enter is not the opening key. The keypad's Enter always carries the
    // keypad modifier, so that one has to count as no modifier at all.
    QTest::keyClick(&tree, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(&tree, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(opened.isEmpty());
    QTest::keyClick(&tree, Qt::Key_Return);
    QTest::keyClick(&tree, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(opened, (QStringList{"http://h/1", "http://h/1"}));

    QTest::keyClick(&tree, Qt::Key_F1);
    EXPECT_EQ(said, QStringList{"http://h/1"});
    // F1 speaks the bare tag but writes it with a line end. For a node without a tag this leaves
    // an empty spoken text and a lone line end.
    EXPECT_EQ(written, QStringList{"http://h/1\r\n"});
    QTest::keyClick(&tree, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(said.size(), 1);

    // The root and the groups have no tag: nothing opens, F1 reads an empty line.
    tree.setCurrentItem(tree.topLevelItem(0));
    forget();
    QTest::keyClick(&tree, Qt::Key_Return);
    EXPECT_TRUE(opened.isEmpty());
    QTest::keyClick(&tree, Qt::Key_F1);
    EXPECT_EQ(said, QStringList{""});
    EXPECT_EQ(written, QStringList{"\r\n"});

    // The rectangle is in the viewport's coordinates, which is why the clicks go to the viewport
    // and not to the tree itself.
    const QRect rect = tree.visualItemRect(links->child(0));
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    // Exactly one address although a single click came first: a click only selects, and the double
    // click opens.
    EXPECT_EQ(opened, QStringList{"http://h/0"});

    QTest::keyClick(&tree, Qt::Key_Escape);
    ASSERT_EQ(rebuild.count(), 1);
    // The request carries the position of the content to rebuild, here the page structure chosen
    // at the start.
    EXPECT_EQ(rebuild.at(0).at(0).toInt(), 4);
}

TEST_F(SideBarTest, FavoritesOpenSavedPagesThemselvesAndShortcutsByTheirAddress)
{
    QStringList readShortcuts;
    // Answers for .url paths only. The empty answer for the others stands for a file that holds no
    // address, and must open nothing.
    bar.setShortcutReader([&](const QString& path) {
        readShortcuts << path;
        return path.endsWith(".url") ? QStringLiteral("http://from/shortcut") : QString();
    });
    bar.setRootMaker(SideBarContent::Favorites, [] {
        auto root = fake("Favorites");
        root->add(fake("Saved", "/f/Saved.HTM"))
            .add(fake("Link", "/f/Link.url"))
            .add(fake("Page", "/f/Page.html"))
            .add(fake("Folder", "/f/Folder", true));
        return root;
    });
    bar.setContent(2);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    ASSERT_EQ(root->childCount(), 4);
    // Saved.HTM opens by its own path without the reader being asked. The other three go to the
    // reader: Link.url opens the address it returns, while Page.html and the folder get an empty
    // answer and open nothing.
    for (int i = 0; i < 4; ++i) {
        tree.setCurrentItem(root->child(i));
        bar.openCurrent();
    }
    EXPECT_EQ(opened, (QStringList{"/f/Saved.HTM", "http://from/shortcut"}));
    EXPECT_EQ(readShortcuts, (QStringList{"/f/Link.url", "/f/Page.html", "/f/Folder"}));

    // A content's own opener takes over.
    QStringList custom;
    // Once set, the opener receives the item and its tag and decides alone what happens; it can be
    // set while the content is already shown.
    bar.setOpener(SideBarContent::Favorites, [&](const TreeItemPtr& item, const QString& tag) {
        custom << item->label() + "=" + tag;
    });
    tree.setCurrentItem(root->child(0));
    bar.openCurrent();
    EXPECT_EQ(custom, QStringList{"Saved=/f/Saved.HTM"});
}

TEST_F(SideBarTest, NodesOfAnotherFillerDoNotOpenButF1ReadsThem)
{
    bar.setContent(4);
    // A plain widget item with no tree item behind it, as another filler would add. Enter needs
    // the tree item and does nothing, while F1 needs only the text stored under the tag role.
    auto* help = new QTreeWidgetItem(QStringList{"Help topic"});
    help->setData(0, LazyTree::kTagRole, QStringLiteral("The help text"));
    tree.addTopLevelItem(help);
    tree.setCurrentItem(help);
    forget();
    QTest::keyClick(&tree, Qt::Key_Return);
    EXPECT_TRUE(opened.isEmpty());
    QTest::keyClick(&tree, Qt::Key_F1);
    EXPECT_EQ(said, QStringList{"The help text"});
}
