// The Favorites folder as side-bar nodes: order, labels, tags, filters,
// expandability, pictures and type names, opening, and listing only at
// expansion.
#include "sidebar/favorites/FileFolders.h"
#include "sidebar/FolderIcons.h"
#include "sidebar/FolderItem.h"

#include "SidebarFixtures.h"

namespace {
class FolderItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = dir.filePath(QStringLiteral("Favorites"));
        // No folder has been made yet at this point, so writeFile has to create Favorites and Zeta
        // on the way.
        writeFile(path("Zeta/inside.url"), shortcut("http://x.test/z"));
        // alpha stays empty and Beta holds nothing but a folder, while Zeta holds nothing but a
        // shortcut. The tests on expandability rest on these three differences.
        QDir().mkpath(path("alpha"));
        QDir().mkpath(path("Beta/Deeper"));
        writeFile(path("b news.url"), shortcut("http://x.test/news"));
        writeFile(path("A page.html"), "<title>A</title>");
        writeFile(path("c.desktop"), "[Desktop Entry]\nType=Link\nURL=https://x.test/c\n");
        writeFile(path("notes.txt"), "text");
        // This file is in none of the expected lists, not even under the filters that show
        // everything.
        writeFile(path(".directory"), "[Desktop Entry]\nIcon=folder\n");
        writeFile(path("\u00DCn\u00EFcode.url"), shortcut("http://x.test/u"));
    }

    QString path(const char* relative) const
    {
        return QDir(root).filePath(QString::fromUtf8(relative));
    }

    // Reads root at the time of the call, so a test can point it at another folder first. The
    // default here shows everything, unlike a plain FolderFilters(), which lists folders alone.
    std::shared_ptr<FolderItem> makeRoot(FolderFilters filters = FolderFilters::everything())
    {
        return FolderItem::root(std::make_shared<FileFolders>(root), icons, filters);
    }

    QTemporaryDir dir;
    QString root;
    // All nodes of a test share this store. It is new for each test, so the number of entries
    // counts just what that test asked for.
    std::shared_ptr<FolderIcons> icons = std::make_shared<FolderIcons>();
};
}

TEST_F(FolderItemTest, FoldersFirstThenFilesEachByNameIgnoringCase)
{
    const auto top = makeRoot();
    EXPECT_EQ(top->label(), QStringLiteral("Favorites"));
    EXPECT_TRUE(top->hasChildren());
    // Comparing with case would put Beta before alpha. Labels drop the suffix of the shortcut and
    // of the desktop link, but keep .html and .txt.
    EXPECT_EQ(labels(top->children()),
              (QStringList{"alpha", "Beta", "Zeta", "A page.html", "b news", "c", "notes.txt",
                           QStringLiteral("\u00DCn\u00EFcode")}));
}

TEST_F(FolderItemTest, EachNodeTagsItsPathAndKnowsWhetherItHasContent)
{
    // The file column differs from the label where the label drops a suffix: the node "b news"
    // must still carry the full path to "b news.url" as its tag.
    const struct {
        const char* label;
        const char* file;
        bool hasChildren;
    } cases[] = {
        {"alpha", "alpha", false},         // an empty folder is a leaf
        {"Beta", "Beta", true},
        {"Zeta", "Zeta", true},            // shortcuts alone are content
        {"b news", "b news.url", false},
        {"A page.html", "A page.html", false},
        {"c", "c.desktop", false},
    };
    const auto top = makeRoot();
    for (const auto& c : cases) {
        const auto node = child(top, QString::fromUtf8(c.label));
        ASSERT_TRUE(node) << c.label;
        EXPECT_EQ(node->itemData(), path(c.file)) << c.label;
        EXPECT_EQ(node->hasChildren(), c.hasChildren) << c.label;
    }
    EXPECT_EQ(labels(child(top, "Zeta")->children()), QStringList{"inside"});
    EXPECT_EQ(labels(child(top, "alpha")->children()), QStringList{});
}

TEST_F(FolderItemTest, DefaultFiltersListFoldersOnlyAndPassDown)
{
    const auto top = makeRoot(FolderFilters());
    // The child takes over its parent's filter: Zeta can be opened under everything() but not
    // here, while Beta still can, because Deeper is a folder.
    EXPECT_EQ(labels(top->children()), (QStringList{"alpha", "Beta", "Zeta"}));
    // Under a folder-only filter a folder of shortcuts has nothing to show.
    EXPECT_FALSE(child(top, "Zeta")->hasChildren());
    const auto beta = child(top, "Beta");
    EXPECT_TRUE(beta->hasChildren());
    EXPECT_EQ(labels(beta->children()), QStringList{"Deeper"});
    EXPECT_EQ(beta->filters().first, FolderFilters().first);
}

TEST_F(FolderItemTest, FiltersWithOneMaskUseItForBoth)
{
    // Made through the constructor rather than FolderItem::root, to change the filters on an item
    // that already exists. The new mask applies at the next children() call.
    FolderItem item(std::make_shared<FileFolders>(root), icons, FileFolders(root).root());
    item.setFilters(FolderAttribute::Link);
    EXPECT_EQ(item.filters().first, FolderAttributes(FolderAttribute::Link));
    EXPECT_EQ(item.filters().second, FolderAttributes(FolderAttribute::Link));
    // Shortcuts only: internet shortcuts and desktop links.
    EXPECT_EQ(labels(item.children()), (QStringList{"b news", "c", QStringLiteral("\u00DCn\u00EFcode")}));
}

TEST_F(FolderItemTest, ListsAFolderOnlyWhenExpanded)
{
    const auto top = makeRoot();
    // Written after the root was made, before its expansion: still seen.
    writeFile(path("later.url"), shortcut("http://x.test/later"));
    const TreeItemList first = top->children();
    EXPECT_TRUE(labels(first).contains("later"));
    const auto zeta = child(top, "Zeta");
    // The same check one level down: the Zeta node exists already, but its content is read at its
    // own expansion and so includes the new file.
    writeFile(path("Zeta/added.url"), shortcut("http://x.test/added"));
    EXPECT_EQ(labels(zeta->children()), (QStringList{"added", "inside"}));
}

TEST_F(FolderItemTest, OpeningShortcutsPagesAndFolders)
{
    const auto top = makeRoot();
    // Both kinds of shortcut open the address written inside them, while a page opens as its own
    // local file. An empty result means there is nothing to open, as for plain text and folders,
    // the root included.
    EXPECT_EQ(child(top, "b news")->openAddress(), QUrl("http://x.test/news"));
    EXPECT_EQ(child(top, "c")->openAddress(), QUrl("https://x.test/c"));
    EXPECT_EQ(child(top, "A page.html")->openAddress(), QUrl::fromLocalFile(path("A page.html")));
    EXPECT_FALSE(child(top, "notes.txt")->openAddress());
    EXPECT_FALSE(child(top, "Zeta")->openAddress());
    EXPECT_FALSE(top->openAddress());
}

TEST_F(FolderItemTest, PicturesAndTypeNamesAreMadeOncePerType)
{
    writeFile(path("second.url"), shortcut("http://x.test/2"));
    const auto top = makeRoot();
    const TreeItemList items = top->children();
    // Pictures are made on request, so every item must be asked before the store is counted. Nine
    // items of five types leave five entries: three folders share one, and three internet
    // shortcuts share another.
    for (const TreeItemPtr& item : items)
        EXPECT_FALSE(item->icon().isNull()) << item->label().toStdString();
    // folder, shortcut, page, desktop entry, plain text
    EXPECT_EQ(icons->size(), 5);
    // Equal cache keys mean that both icons are the same picture data, not two pictures that look
    // alike.
    EXPECT_EQ(child(top, "b news")->icon().cacheKey(), child(top, "second")->icon().cacheKey());
    EXPECT_EQ(child(top, "alpha")->icon().cacheKey(), child(top, "Zeta")->icon().cacheKey());
    EXPECT_EQ(child(top, "b news")->typeName(), QStringLiteral("Internet shortcut"));
    EXPECT_EQ(child(top, "A page.html")->typeName(), QStringLiteral("HTML document"));
    EXPECT_EQ(child(top, "alpha")->typeName(), QStringLiteral("folder"));
}

TEST_F(FolderItemTest, LinksAreFollowedAndBrokenOnesLeftOut)
{
    QTemporaryDir elsewhere;
    writeFile(QDir(elsewhere.path()).filePath("far.url"), shortcut("http://x.test/far"));
    ASSERT_TRUE(QFile::link(elsewhere.path(), path("Linked")));
    // The target is never created, so this link points nowhere and must not be listed. The check
    // below looks for "Broken", as a label wouldn't show the suffix.
    ASSERT_TRUE(QFile::link(path("missing-target"), path("Broken.url")));
    const auto top = makeRoot();
    const QStringList shown = labels(top->children());
    EXPECT_TRUE(shown.contains("Linked"));
    EXPECT_FALSE(shown.contains("Broken"));
    // The linked folder opens into the content of its target, which lies outside the Favorites
    // folder.
    EXPECT_EQ(labels(child(top, "Linked")->children()), QStringList{"far"});
}

TEST_F(FolderItemTest, RenameAndDeleteAreRefused)
{
    // The root is a temporary and is gone after this line, so the node has to work without its
    // parent.
    const auto node = child(makeRoot(), "b news");
    const auto renamed = node->rename(QStringLiteral("other"));
    ASSERT_TRUE(renamed.has_value());
    EXPECT_EQ(renamed->number, TreeItem::kRefusedNumber);
    const auto removed = node->remove();
    ASSERT_TRUE(removed.has_value());
    EXPECT_EQ(removed->number, TreeItem::kRefusedNumber);
    EXPECT_EQ(removed->source, QStringLiteral("FolderItem"));
    EXPECT_EQ(removed->description, QStringLiteral("Unable to delete this object"));
    // The refusals must also leave the disk alone: the file is still there under its old name.
    EXPECT_TRUE(QFileInfo::exists(path("b news.url")));
}

TEST_F(FolderItemTest, AMissingFolderListsNothing)
{
    // Set before makeRoot, which then builds on a folder that was never created. The result is an
    // empty list, not an error.
    root = dir.filePath(QStringLiteral("nowhere"));
    const auto top = makeRoot();
    EXPECT_TRUE(top->hasChildren());   // the root always offers to expand
    EXPECT_TRUE(top->children().empty());
}
