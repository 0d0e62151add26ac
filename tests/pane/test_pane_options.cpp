#include "BoxCatcher.h"

#include "pane/PaneOptions.h"
#include "platform/SettingsStore.h"

#include <QAction>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QString storedPane(const QString& key)
{
    return SettingsStore::read(Store::kPane, Store::kSettings, key, QStringLiteral("<absent>"));
}

class PaneOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(SettingsStore::filePath()); }
    QWidget pane;
    PaneOptions options{&pane, nullptr};
};

} // namespace

TEST_F(PaneOptionsTest, GroupsStartUncheckedWithTheirPositions)
{
    EXPECT_EQ(options.sideBarContentItems().size(), 6);
    EXPECT_EQ(options.textHistoryItems().size(), 2);
    EXPECT_EQ(options.homeItems().size(), 5);
    EXPECT_EQ(options.autoFocusItems().size(), 6);
    EXPECT_EQ(options.optionItems().size(), 5);
    EXPECT_EQ(options.autoFocusItems().at(5)->text(), QStringLiteral("Text Box"));
    EXPECT_EQ(options.homeItems().at(3)->text(), QStringLiteral("Use Orlavo's"));
    EXPECT_EQ(options.sideBarContent(), -1);
    EXPECT_EQ(options.textHistory(), -1);
    EXPECT_EQ(options.home(), -1);
    EXPECT_EQ(options.focus(), -1);
    EXPECT_FALSE(options.statusChangeFeedback());
}

TEST_F(PaneOptionsTest, EachHandlerChecksOnePositionAndStoresIt)
{
    struct Case { void (PaneOptions::*click)(int); int (PaneOptions::*checked)() const; const char* key; int index; };
    const Case cases[] = {
        {&PaneOptions::chooseAutoFocus, &PaneOptions::focus, "Focus", 5},       // "Text Box"
        {&PaneOptions::chooseAutoFocus, &PaneOptions::focus, "Focus", 1},       // the separator
        {&PaneOptions::chooseHome, &PaneOptions::home, "Home", 2},
        {&PaneOptions::chooseTextHistory, &PaneOptions::textHistory, "TextHistory", 1},
        {&PaneOptions::chooseSideBarContent, &PaneOptions::sideBarContent, "SideBar", 4},
    };
    BoxCatcher boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        (options.*c.click)(0); // another position first
        (options.*c.click)(c.index);
        EXPECT_EQ((options.*c.checked)(), c.index);
        EXPECT_EQ(storedPane(QString::fromLatin1(c.key)), QString::number(c.index));
    }
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();
    int checkedItems = 0;
    for (QAction* a : options.autoFocusItems())
        checkedItems += a->isChecked();
    EXPECT_EQ(checkedItems, 1);
}

TEST_F(PaneOptionsTest, OutOfRangeReportsLeavesNothingCheckedAndStillStores)
{
    BoxCatcher boxes;
    options.chooseSideBarContent(3);
    for (int bad : {7, -1, 6}) {
        boxes.texts.clear();
        options.chooseSideBarContent(bad);
        ASSERT_EQ(boxes.texts.size(), 1) << bad;
        EXPECT_TRUE(boxes.texts.first().startsWith(QStringLiteral("MenuToggleCheck Error: ")))
            << boxes.texts.first().toStdString();
        EXPECT_GT(boxes.texts.first().size(), QStringLiteral("MenuToggleCheck Error: ").size());
        EXPECT_EQ(options.sideBarContent(), -1);
        EXPECT_EQ(storedPane(QStringLiteral("SideBar")), QString::number(bad));
    }
}

TEST_F(PaneOptionsTest, StatusChangeFeedbackSwitchFlipsItemAndFlag)
{
    QAction* item = options.optionItems().at(4);
    EXPECT_EQ(item->text(), QStringLiteral("Enable &Status Change Feedback"));
    options.switchStatusChangeFeedback();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(options.statusChangeFeedback());
    options.switchStatusChangeFeedback();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(options.statusChangeFeedback());
    // The pane does not store this one; the main window does.
    EXPECT_EQ(SettingsStore::read(Store::kTitle, Store::kSettings, QStringLiteral("StatusChange"), QStringLiteral("<absent>")),
              QStringLiteral("<absent>"));
}
