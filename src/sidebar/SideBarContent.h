#pragma once
#include <QCoreApplication>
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

// The content's menu caption ("Page Structure") in the user's language; empty for the separator and
// for a position that names no content.
inline QString sideBarContentName(SideBarContent content)
{
    switch (content) {
    case SideBarContent::None: return QCoreApplication::translate("MainMenu", "None");
    case SideBarContent::Favorites: return QCoreApplication::translate("MainMenu", "Favorites");
    case SideBarContent::History: return QCoreApplication::translate("MainMenu", "History");
    case SideBarContent::PageStructure: return QCoreApplication::translate("MainMenu", "Page Structure");
    case SideBarContent::AccessibilityBrowser: return QCoreApplication::translate("MainMenu",
        "Accessibility Browser");
    case SideBarContent::HeadingsAndLandmarks: return QCoreApplication::translate("MainMenu",
        "Headings and Landmarks");
    case SideBarContent::Separator: break;
    }
    return {};
}
