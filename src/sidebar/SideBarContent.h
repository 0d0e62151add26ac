#pragma once

// What the side bar shows: its position in the side-bar menu group, which is
// also the stored "SideBar" value. Position 1 is the group's separator.
enum class SideBarContent {
    None = 0,
    Separator = 1,
    Favorites = 2,
    History = 3,
    PageStructure = 4,
    AccessibilityBrowser = 5,
};
