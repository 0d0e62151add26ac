// The history as side-bar nodes: day and week folders, one folder per site,
// the pages newest first with their titles, and opening a page.
#include "sidebar/FolderIcons.h"
#include "sidebar/history/HistoryDatabase.h"
#include "sidebar/history/HistoryFolders.h"
#include "sidebar/history/HistorySpans.h"

#include "../SidebarFixtures.h"

namespace {
// Today is read once for each test, and both the visits and the tree work from that value. A day
// that changes during the test therefore does not shift the folders against the visits.
class HistoryFoldersTest : public ::testing::Test {
protected:
    QDateTime daysAgo(int days, int hour) const { return QDateTime(today.addDays(-days), QTime(hour, 0)); }

    // Each call builds a new tree over the same database, so nothing an earlier tree has read can
    // affect a later one.
    std::shared_ptr<FolderItem> makeRoot(FolderFilters filters = FolderFilters::everything())
    {
        // The date is copied into the function, so it stays valid for as long as the tree holds
        // it. The database is passed as a plain pointer and has to be managed by the test.
        auto folders = std::make_shared<HistoryFolders>(&db, [today = today] { return today; });
        return FolderItem::root(folders, icons, filters);
    }

    // Must be declared before db, whose path comes from it. Members are destroyed in reverse
    // order, so the database closes before the folder is deleted.
    QTemporaryDir dir;
    QDate today = QDate::currentDate();
    HistoryDatabase db{dir.filePath("history.sqlite")};
    std::shared_ptr<FolderIcons> icons = std::make_shared<FolderIcons>();
};
}

// Visits 0, 1 and 3 days old get folders of their own, the one 10 days old falls in Last Week and
// the one 16 days old in 2 Weeks Ago. The one 25 days old is past the default kept days and
// appears nowhere.
TEST_F(HistoryFoldersTest, DaysThenSitesThenPages)
{
    db.record("http://a.test/one", "Page one", daysAgo(0, 9));
    db.record("http://a.test/two", "Page two", daysAgo(0, 10));
    db.record("http://a.test/one", "Page one, later", daysAgo(0, 11));
    db.record("http://B.test/untitled", "", daysAgo(0, 8));
    db.record("file:///tmp/saved.html", "Saved page", daysAgo(0, 7));
    db.record("http://a.test/old", "Yesterday's", daysAgo(1, 9));
    db.record("http://c.test/", "Three days ago", daysAgo(3, 9));
    db.record("http://c.test/w", "Last week", daysAgo(10, 9));
    db.record("http://c.test/w2", "Two weeks ago", daysAgo(16, 9));
    db.record("http://c.test/gone", "Beyond the kept days", daysAgo(25, 9));
    ASSERT_TRUE(db.flush());

    const auto root = makeRoot();
    EXPECT_EQ(root->label(), "History");
    // The day's name is taken in English whatever the system's language, as the folder labels are.
    const QString threeDaysAgo = QLocale(QLocale::English).dayName(today.addDays(-3).dayOfWeek());
    // Days without visits get no folder: nothing stands between Yesterday and the day three days
    // ago.
    EXPECT_EQ(labels(root->children()),
              (QStringList{"Today", "Yesterday", threeDaysAgo, "Last Week", "2 Weeks Ago"}));

    const auto todayFolder = child(root, "Today");
    EXPECT_TRUE(todayFolder->hasChildren());
    EXPECT_EQ(todayFolder->itemData(), historySpans(today, 20).front().dates());
    // Local files come last, although their host is the empty string and would sort first.
    EXPECT_EQ(labels(todayFolder->children()), (QStringList{"a.test", "b.test", "Local files"}));

    const auto site = child(todayFolder, "a.test");
    EXPECT_EQ(site->itemData(), "a.test");
    const TreeItemList pages = site->children();
    // Three visits to a.test make two pages, and the page visited twice shows its latest title.
    EXPECT_EQ(labels(pages), (QStringList{"Page one, later", "Page two"}));
    EXPECT_EQ(pages[0]->itemData(), "http://a.test/one");
    EXPECT_FALSE(pages[0]->hasChildren());
    EXPECT_EQ(asFolder(pages[0])->openAddress(), QUrl("http://a.test/one"));
    // Only pages can be opened; site and day folders give no address.
    EXPECT_FALSE(site->openAddress());
    EXPECT_FALSE(todayFolder->openAddress());

    // A page without a title is labelled with its address as recorded.
    EXPECT_EQ(labels(child(todayFolder, "b.test")->children()), QStringList{"http://B.test/untitled"});
    const auto local = child(todayFolder, "Local files")->children();
    ASSERT_EQ(local.size(), 1u);
    EXPECT_EQ(asFolder(local[0])->openAddress(), QUrl("file:///tmp/saved.html"));

    // The same site stands under several spans, and each shows only its own visits: c.test has one
    // page here, not the one from last week.
    EXPECT_EQ(labels(child(child(root, "2 Weeks Ago"), "c.test")->children()), QStringList{"Two weeks ago"});
    EXPECT_FALSE(asFolder(pages[0])->icon().isNull());
    EXPECT_FALSE(todayFolder->icon().isNull());
}

TEST_F(HistoryFoldersTest, AnEmptyHistoryHasNoFolders)
{
    // The root says it has children before anything is read, so a true answer here does not
    // promise that children() returns some.
    EXPECT_TRUE(makeRoot()->hasChildren());
    EXPECT_TRUE(makeRoot()->children().empty());
}

TEST_F(HistoryFoldersTest, AFolderIsReadWhenExpandedNotBefore)
{
    db.record("http://a.test/first", "First", daysAgo(0, 9));
    ASSERT_TRUE(db.flush());
    const auto root = makeRoot();
    // Finding Today reads the root's children but not those of Today itself.
    const auto todayFolder = child(root, "Today");
    db.record("http://new.test/", "New", daysAgo(0, 10));
    ASSERT_TRUE(db.flush());
    // The site recorded after the folder was made is there, so its content was read at this call.
    EXPECT_EQ(labels(todayFolder->children()), (QStringList{"a.test", "new.test"}));
}

TEST_F(HistoryFoldersTest, TheKeptDaysBoundTheFolders)
{
    db.record("http://c.test/w", "Last week", daysAgo(10, 9));
    db.record("http://a.test/", "Today", daysAgo(0, 9));
    ASSERT_TRUE(db.flush());
    // Seven days reach back to six days ago, so the visit of ten days ago is removed and Last Week
    // has nothing to show.
    db.setKeptDays(7);
    ASSERT_TRUE(db.flush());
    EXPECT_EQ(labels(makeRoot()->children()), QStringList{"Today"});
}

TEST_F(HistoryFoldersTest, FolderOnlyFiltersShowNoPages)
{
    db.record("http://a.test/", "A", daysAgo(0, 9));
    ASSERT_TRUE(db.flush());
    // Default filters let folders through but not pages, in contrast to everything(), which
    // makeRoot() uses otherwise.
    const auto root = makeRoot(FolderFilters());
    const auto site = child(child(root, "Today"), "a.test");
    ASSERT_TRUE(site);
    EXPECT_TRUE(site->children().empty());
}

TEST_F(HistoryFoldersTest, ADatabaseGoneLeavesAnEmptyTree)
{
    // Held by a pointer of its own, so that it can be destroyed while the tree built on it lives
    // on.
    auto other = std::make_unique<HistoryDatabase>(dir.filePath("other.sqlite"));
    other->record("http://a.test/", "A", daysAgo(0, 9));
    ASSERT_TRUE(other->flush());
    auto folders = std::make_shared<HistoryFolders>(other.get());
    const auto root = FolderItem::root(folders, icons);
    const auto todayFolder = child(root, "Today");
    ASSERT_TRUE(todayFolder);
    // The folders must notice that the database is gone. Both the day folder already handed out
    // and the root, which had listed Today before, now give no children.
    other.reset();
    EXPECT_TRUE(todayFolder->children().empty());
    EXPECT_TRUE(root->children().empty());
}
