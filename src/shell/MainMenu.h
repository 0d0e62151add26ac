#pragma once
#include "platform/input/KeyMap.h"

#include <QString>
#include <optional>
#include <vector>

// The main window's menu bar as one table: every title, item, separator and
// submenu, with its caption ("&" before the access key) and its command id.
// Nothing else knows a command id as a number.
namespace MainMenu {

// The menu-bar titles, left to right.
enum class Title { File, Edit, Go, Settings, View, Speech, Help };
inline constexpr int kTitleCount = 7;

// What choosing an item does; a submenu entry names its submenu.
enum class Command {
    None,   // separators
    NewWindow, OpenWebSite, OpenFile, SaveAs, Print, Exit,
    Cut, Copy, Paste, SelectAll,
    Back, Forward, Stop, Refresh, Home, Search,
    EngineSettings, SideBarMenu, TextHistoryMenu, HomeMenu, AutoFocusMenu, StatusChangeFeedback,
    Toolbar, Statusbar,
    EnableSpeech, EnableKeyboardEcho, RateMenu, PitchMenu,
    Contents, About,
    AddToFavorites, ImportFavorites, SpeechSettings, RoleWords,
    PageSummary, ArticleReading, ReadArticle, RecogniseImage,
    Option,   // an item of an option group: its group and position say which
};

// The option groups. An item's position in its group counts the group's
// separators, so it equals the value the settings store holds.
enum class Group { None, SideBar, TextHistory, Home, AutoFocus, Rate, Pitch };

// The steps of the Rate and Pitch groups.
enum class RateStep { VerySlow, Slow, Normal, Fast, VeryFast };
enum class PitchStep { VeryLow, Low, Normal, High, VeryHigh };

enum class Kind { Item, Separator, Submenu };

struct Entry {
    int commandId;
    Title title;
    int depth;             // 0: in the title's menu; 1: in the submenu entry above it
    Kind kind;
    const char* caption;   // in English, empty for separators (see caption())
    Command command;
    Group group;           // the group of an option item or of a separator inside one
    int position;          // the position in that group, -1 outside groups
    // The key-map command whose key runs the item from anywhere in the window.
    std::optional<KeyMap::Command> key = std::nullopt;
};

// Every entry below the menu bar, in menu order, each submenu's items
// right after its entry. Items added later keep the ids of the older ones
// as they were: their own ids come after the last of those.
const std::vector<Entry>& entries();
// A title's or an entry's caption in the user's language.
QString titleCaption(Title title);
QString caption(const Entry& entry);
// The entry of a command (not Option or None), or of a group's position;
// null when there is none.
const Entry* find(Command command);
const Entry* find(Group group, int position);
// How many positions a group has, separators included.
int groupSize(Group group);

}
