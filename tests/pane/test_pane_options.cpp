/*
 * Checks that each option group keeps one checked position and that a choice lands in the settings
 * store under the group's key. A choice goes in through choose(); position() then tells what is
 * checked, and storedPane() reads what was written. BoxCatcher gathers the texts of message boxes
 * meanwhile, so a test can ask for none or for exactly one. The settings file is deleted before
 * each test, so no test sees values stored by an earlier one.
 */
#include "BoxCatcher.h"

#include "pane/PaneOptions.h"
#include "platform/SettingsStore.h"
#include "shell/MainMenu.h"

#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QString storedPane(const QString& key)
{
    return SettingsStore::read(Store::kPane, Store::kSettings, key, QStringLiteral("<absent>"));
}

// options holds the address of pane, so pane is declared first: it is built before options and
// destroyed after it. Both exist before SetUp deletes the file, so a constructor that read the
// store would still see the previous test's file.
class PaneOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(SettingsStore::filePath()); }
    QWidget pane;
    PaneOptions options{&pane, nullptr};
};

} // namespace

TEST_F(PaneOptionsTest, GroupsStartUncheckedWithTheirPositions)
{
    using Group = PaneOptions::Group;
    EXPECT_EQ(PaneOptions::positionCount(Group::SideBar), 7);
    EXPECT_EQ(PaneOptions::positionCount(Group::TextHistory), 2);
    EXPECT_EQ(PaneOptions::positionCount(Group::Home), 5);
    EXPECT_EQ(PaneOptions::positionCount(Group::AutoFocus), 6);
    // The Settings menu shows the four groups and the status-change feedback.
    int shown = 0;
    // The comparison adds 0 or 1 for each entry. Depth 0 keeps out the items inside the submenus,
    // so the sum is 4 submenus + 1 command = 5.
    for (const MainMenu::Entry& e : MainMenu::entries())
        shown += e.title == MainMenu::Title::Settings && e.depth == 0
                 && (e.kind == MainMenu::Kind::Submenu
                     || e.command == MainMenu::Command::StatusChangeFeedback);
    EXPECT_EQ(shown, 5);
    // Positions count from 0, so 5 is the last of the six in this group.
    EXPECT_EQ(QString::fromLatin1(MainMenu::find(MainMenu::Group::AutoFocus, 5)->caption),
              QStringLiteral("Text Box"));
    EXPECT_EQ(QString::fromLatin1(MainMenu::find(MainMenu::Group::Home, 3)->caption),
              QStringLiteral("Use Orlavo's"));
    // -1 stands for nothing checked; 0 would be the first position of the group.
    EXPECT_EQ(options.position(Group::SideBar), -1);
    EXPECT_EQ(options.position(Group::TextHistory), -1);
    EXPECT_EQ(options.position(Group::Home), -1);
    EXPECT_EQ(options.position(Group::AutoFocus), -1);
    EXPECT_FALSE(options.statusChangeFeedback());
}

TEST_F(PaneOptionsTest, EachHandlerChecksOnePositionAndStoresIt)
{
    using Group = PaneOptions::Group;
    struct Case { Group group; const char* key; int index; };
    const Case cases[] = {
        {Group::AutoFocus, "Focus", 5},       // "Text Box"
        {Group::AutoFocus, "Focus", 1},       // the separator
        {Group::Home, "Home", 2},
        {Group::TextHistory, "TextHistory", 1},
        {Group::SideBar, "SideBar", 4},
    };
    BoxCatcher boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // No case uses index 0, so starting there makes sure that the second call really has to
        // move the check and overwrite the stored value.
        options.choose(c.group, 0); // another position first
        options.choose(c.group, c.index);
        EXPECT_EQ(options.position(c.group), c.index);
        EXPECT_EQ(storedPane(QString::fromLatin1(c.key)), QString::number(c.index));
    }
    // The separator counts as a position like the others, so choosing it must not bring up an
    // error box either.
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();
    // Rests on the last case of the table, which leaves the side bar at position 4. A side bar
    // case added after it would change this result.
    EXPECT_EQ(options.sideBarContent(), SideBarContent::PageStructure);
}

TEST_F(PaneOptionsTest, OutOfRangeReportsLeavesNothingCheckedAndStillStores)
{
    BoxCatcher boxes;
    options.choose(PaneOptions::Group::SideBar, 3);
    // The side bar has seven positions, 0 to 6, so 7 is the first one past the end, 8 lies further
    // out and -1 lies below the start.
    for (int bad : {8, -1, 7}) {
        boxes.texts.clear();
        options.choose(PaneOptions::Group::SideBar, bad);
        // Must stop the test when it fails, because first() below may not be called on an empty
        // list.
        ASSERT_EQ(boxes.texts.size(), 1) << bad;
        EXPECT_TRUE(boxes.texts.first().startsWith(QStringLiteral("MenuToggleCheck Error: ")))
            << boxes.texts.first().toStdString();
        // The text has to be longer than its prefix, so a box that gives no reason fails.
        EXPECT_GT(boxes.texts.first().size(), QStringLiteral("MenuToggleCheck Error: ").size());
        EXPECT_EQ(options.position(PaneOptions::Group::SideBar), -1);
        // The bad number itself is stored, so after the first round "8" has replaced the "3"
        // chosen above.
        EXPECT_EQ(storedPane(QStringLiteral("SideBar")), QString::number(bad));
    }
}

TEST_F(PaneOptionsTest, StatusChangeFeedbackSwitchFlipsTheFlag)
{
    // The window's item shows the flag (see the main-window tests).
    EXPECT_EQ(QString::fromLatin1(MainMenu::find(MainMenu::Command::StatusChangeFeedback)->caption),
              QStringLiteral("Enable &Status Change Feedback"));
    options.switchStatusChangeFeedback();
    EXPECT_TRUE(options.statusChangeFeedback());
    options.switchStatusChangeFeedback();
    EXPECT_FALSE(options.statusChangeFeedback());
    // The pane does not store this one; the main window does.
    EXPECT_EQ(SettingsStore::read(Store::kTitle, Store::kSettings, QStringLiteral("StatusChange"), QStringLiteral("<absent>")),
              QStringLiteral("<absent>"));
}

TEST_F(PaneOptionsTest, AnEmptyStoreGivesEachGroupItsDefaultOption)
{
    using Group = PaneOptions::Group;
    struct Case { Group group; int expected; };
    const Case cases[] = {
        {Group::SideBar, static_cast<int>(SideBarContent::AccessibilityBrowser)},
        {Group::TextHistory, static_cast<int>(TextHistory::ClearWithNewPage)},
        {Group::Home, static_cast<int>(HomeChoice::UseOrlavos)},
        {Group::AutoFocus, static_cast<int>(AutoFocus::SideBar)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.group));
        // Unlike position(), which gives -1 until something is chosen, this reads the store and
        // falls back to the group's default. The value is used only after the check below has
        // found the result good; otherwise the error text is printed.
        const auto stored = PaneOptions::storedPosition(c.group);
        ASSERT_TRUE(stored) << stored.error.toStdString();
        EXPECT_EQ(*stored.value, c.expected);
    }
}
