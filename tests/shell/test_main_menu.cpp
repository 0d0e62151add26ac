// The menu table: it agrees with the option values the pane and the voice
// keep, and every command has one item with its own command id.
#include "pane/PaneOptions.h"
#include "shell/MainMenu.h"

#include <gtest/gtest.h>
#include <set>

TEST(MainMenu, GroupsHaveAPositionForEveryValue)
{
    using G = MainMenu::Group;
    using P = PaneOptions::Group;
    const struct {
        G menu;
        int size;
    } cases[] = {
        {G::SideBar, PaneOptions::positionCount(P::SideBar)},
        {G::TextHistory, PaneOptions::positionCount(P::TextHistory)},
        {G::Home, PaneOptions::positionCount(P::Home)},
        {G::AutoFocus, PaneOptions::positionCount(P::AutoFocus)},
        {G::Rate, static_cast<int>(MainMenu::RateStep::VeryFast) + 1},
        {G::Pitch, static_cast<int>(MainMenu::PitchStep::VeryHigh) + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.menu));
        ASSERT_EQ(MainMenu::groupSize(c.menu), c.size);
        for (int position = 0; position < c.size; ++position) {
            const MainMenu::Entry* entry = MainMenu::find(c.menu, position);
            ASSERT_NE(entry, nullptr) << position;
            EXPECT_EQ(entry->depth, 1);
        }
        EXPECT_EQ(MainMenu::find(c.menu, c.size), nullptr);
    }
    // The values name the positions the menus give them.
    EXPECT_STREQ(MainMenu::find(G::SideBar, int(SideBarContent::PageStructure))->caption,
                 "Page Structure");
    EXPECT_STREQ(MainMenu::find(G::Home, int(HomeChoice::UseExplorers))->caption, "Use Explorer's");
    EXPECT_STREQ(MainMenu::find(G::AutoFocus, int(AutoFocus::WebBrowser))->caption, "WebBrowser");
    EXPECT_STREQ(MainMenu::find(G::TextHistory, int(TextHistory::NeverClear))->caption, "Never Clear");
    EXPECT_STREQ(MainMenu::find(G::Rate, int(MainMenu::RateStep::Normal))->caption, "Normal");
}

TEST(MainMenu, EveryCommandHasOneItemAndIdsRunOnInMenuOrder)
{
    std::set<MainMenu::Command> commands;
    int previous = 4;
    for (const MainMenu::Entry& e : MainMenu::entries()) {
        EXPECT_EQ(e.commandId, previous + 1) << e.caption;
        previous = e.commandId;
        if (e.command == MainMenu::Command::None || e.command == MainMenu::Command::Option)
            continue;
        EXPECT_TRUE(commands.insert(e.command).second) << e.caption;
        EXPECT_EQ(MainMenu::find(e.command), &e);
    }
    EXPECT_EQ(previous, 69);
    EXPECT_EQ(int(commands.size()), int(MainMenu::Command::About));
}
