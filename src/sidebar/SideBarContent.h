#pragma once
#include <QString>

// What the side bar shows: its position in the side-bar menu group, which is
// also the stored "SideBar" value. Position 1 is the group's separator.
enum class SideBarContent {
    None = 0,
    Separator = 1,
    Favorites = 2,
    History = 3,
    PageStructure = 4,
    AccessibilityBrowser = 5,
    HeadingsAndLandmarks = 6,
};

// The content's menu caption ("Page Structure"); empty for the separator and
// for a position that names no content.
inline QString sideBarContentName(SideBarContent content)
{
    switch (content) {
    case SideBarContent::None: return QStringLiteral("None");
    case SideBarContent::Favorites: return QStringLiteral("Favorites");
    case SideBarContent::History: return QStringLiteral("History");
    case SideBarContent::PageStructure: return QStringLiteral("Page Structure");
    case SideBarContent::AccessibilityBrowser: return QStringLiteral("Accessibility Browser");
    case SideBarContent::HeadingsAndLandmarks: return QStringLiteral("Headings and Landmarks");
    case SideBarContent::Separator: break;
    }
    return {};
}
