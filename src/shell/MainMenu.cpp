/*
 * Describes the whole menu bar as one flat, constant table and answers lookups in it. One function
 * per menu lists its entries, table() joins them in menu bar order, and entries() builds the
 * result once and shares it. A submenu is an entry at depth 0 followed by its choices at depth 1,
 * tied together by their group and told apart by position. Captions are stored untranslated and
 * translated when asked for.
 */
#include "shell/MainMenu.h"

#include <QCoreApplication>
#include <array>

namespace MainMenu {
namespace {

// Indexed by the numeric value of Title, so the order here must match that enum. The macro only
// marks the text for translation; its context has to be the "MainMenu" that titleCaption looks up.
// Go and Settings share the mnemonic G, so Alt+G pressed twice reaches Settings.
constexpr std::array<const char*, kTitleCount> kTitles{
    QT_TRANSLATE_NOOP("MainMenu", "&File"), QT_TRANSLATE_NOOP("MainMenu", "&Edit"),
    QT_TRANSLATE_NOOP("MainMenu", "&Go"), QT_TRANSLATE_NOOP("MainMenu", "Settin&gs"),
    QT_TRANSLATE_NOOP("MainMenu", "&View"), QT_TRANSLATE_NOOP("MainMenu", "Spee&ch"),
    QT_TRANSLATE_NOOP("MainMenu", "Help")};

// Lies outside the real positions, which start at 0, so an entry without a position cannot be
// taken for the first choice of a group.
constexpr int kNoPosition = -1;

// A plain entry at the top level of its menu. The key is not given and keeps the default of Entry.
Entry item(int id, Title title, const char* caption, Command command)
{
    return {id, title, 0, Kind::Item, caption, command, Group::None, kNoPosition};
}

// Like item(), but ties the entry to a KeyMap command, so the key itself is not written in this
// table.
Entry shortcutItem(int id, Title title, const char* caption, Command command, KeyMap::Command key)
{
    return {id, title, 0, Kind::Item, caption, command, Group::None, kNoPosition, key};
}

// Inside a submenu a separator is given depth 1, the group and a position of its own, because it
// takes up a place among the choices. Its caption is an empty string, not null, since caption()
// reads the first character.
Entry separator(int id, Title title, int depth = 0, Group group = Group::None,
                int position = kNoPosition)
{
    return {id, title, depth, Kind::Separator, "", Command::None, group, position};
}

// Carries the group of its choices but stays at depth 0 with no position. That keeps it out of
// find(group, position) and groupSize(), which look at depth 1 only.
Entry submenu(int id, Title title, const char* caption, Command command, Group group)
{
    return {id, title, 0, Kind::Submenu, caption, command, group, kNoPosition};
}

// Choices all share Command::Option, so the command does not identify one; group and position
// together do.
Entry option(int id, Title title, const char* caption, Group group, int position)
{
    return {id, title, 1, Kind::Item, caption, Command::Option, group, position};
}

std::vector<Entry> fileMenu()
{
    using C = Command;
    using T = Title;
    // Entries appear in the order listed, not by id: 71 follows 12 here. An id must still be
    // unique over all the menus, whose ids together run from 5 to 79.
    return {
        item(5, T::File, QT_TRANSLATE_NOOP("MainMenu", "&New Window"), C::NewWindow),
        item(6, T::File, QT_TRANSLATE_NOOP("MainMenu", "&Open Web Site"), C::OpenWebSite),
        item(7, T::File, QT_TRANSLATE_NOOP("MainMenu", "Open &File"), C::OpenFile),
        item(8, T::File, QT_TRANSLATE_NOOP("MainMenu", "&Save as"), C::SaveAs),
        separator(9, T::File),
        item(10, T::File, QT_TRANSLATE_NOOP("MainMenu", "&Print"), C::Print),
        separator(11, T::File),
        item(12, T::File, QT_TRANSLATE_NOOP("MainMenu", "E&xit"), C::Exit),
        item(71, T::File, QT_TRANSLATE_NOOP("MainMenu", "&Import Favorites..."), C::ImportFavorites),
    };
}

std::vector<Entry> editMenu()
{
    using C = Command;
    using T = Title;
    return {
        item(13, T::Edit, QT_TRANSLATE_NOOP("MainMenu", "Cu&t"), C::Cut),
        item(14, T::Edit, QT_TRANSLATE_NOOP("MainMenu", "&Copy"), C::Copy),
        item(15, T::Edit, QT_TRANSLATE_NOOP("MainMenu", "&Paste"), C::Paste),
        separator(16, T::Edit),
        item(17, T::Edit, QT_TRANSLATE_NOOP("MainMenu", "Select &All"), C::SelectAll),
    };
}

std::vector<Entry> goMenu()
{
    using C = Command;
    using T = Title;
    // "&Home" is also the caption of a submenu in Settings. Context and text are the same, so both
    // get one translation.
    return {
        item(18, T::Go, QT_TRANSLATE_NOOP("MainMenu", "&Back"), C::Back),
        item(19, T::Go, QT_TRANSLATE_NOOP("MainMenu", "&Forward"), C::Forward),
        item(20, T::Go, QT_TRANSLATE_NOOP("MainMenu", "S&top"), C::Stop),
        item(21, T::Go, QT_TRANSLATE_NOOP("MainMenu", "&Refresh"), C::Refresh),
        item(22, T::Go, QT_TRANSLATE_NOOP("MainMenu", "&Home"), C::Home),
        item(23, T::Go, QT_TRANSLATE_NOOP("MainMenu", "S&earch"), C::Search),
        shortcutItem(70, T::Go, QT_TRANSLATE_NOOP("MainMenu", "&Add to Favorites"), C::AddToFavorites,
                     KeyMap::Command::AddToFavorites),
    };
}

// Holds the submenus whose choices exclude one another, along with plain items. Within a group,
// positions must run from 0 without gaps, separators included, for groupSize() to be one more than
// the last position.
std::vector<Entry> settingsMenu()
{
    using C = Command;
    using G = Group;
    using T = Title;
    // In the SideBar group "None" is 0, the separator 1 and "Favorites" 2, up to "Headings and
    // Landmarks" at 6, which makes a group size of 7. The position, not the id, gives the place:
    // id 72 comes straight after 32.
    return {
        item(24, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "&IE Settings"), C::EngineSettings),
        separator(25, T::Settings),
        submenu(26, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "Side&Bar"), C::SideBarMenu, G::SideBar),
        option(27, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "None"), G::SideBar, 0),
        separator(28, T::Settings, 1, G::SideBar, 1),
        option(29, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "Favorites"), G::SideBar, 2),
        option(30, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "History"), G::SideBar, 3),
        option(31, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "Page Structure"), G::SideBar, 4),
        option(32, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "Accessibility Browser"), G::SideBar, 5),
        option(72, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "Headings and Landmarks"), G::SideBar, 6),
        submenu(33, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "&Text History"),
                C::TextHistoryMenu, G::TextHistory),
        option(34, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "Clear with New Page"), G::TextHistory, 0),
        option(35, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "Never Clear"), G::TextHistory, 1),
        submenu(36, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "&Home"), C::HomeMenu, G::Home),
        option(37, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "None"), G::Home, 0),
        separator(38, T::Settings, 1, G::Home, 1),
        option(39, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "Use Explorer's"), G::Home, 2),
        option(40, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "Use Orlavo's"), G::Home, 3),
        option(41, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "Last one Opened"), G::Home, 4),
        submenu(42, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "Auto&Focus"), C::AutoFocusMenu,
                G::AutoFocus),
        option(43, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "None"), G::AutoFocus, 0),
        separator(44, T::Settings, 1, G::AutoFocus, 1),
        option(45, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "Links"), G::AutoFocus, 2),
        option(46, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "SideBar"), G::AutoFocus, 3),
        option(47, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "WebBrowser"), G::AutoFocus, 4),
        option(48, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "Text Box"), G::AutoFocus, 5),
        separator(49, T::Settings),
        item(50, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "Enable &Status Change Feedback"),
             C::StatusChangeFeedback),
        item(75, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "Page S&ummary on Arrival"), C::PageSummary),
        item(76, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "Read Pages as &Articles"), C::ArticleReading),
        item(79, T::Settings, QT_TRANSLATE_NOOP("MainMenu", "Focus &Mode on Tab"), C::FocusModeOnTab),
    };
}

std::vector<Entry> viewMenu()
{
    using C = Command;
    using T = Title;
    // The two reading commands are tied to keys through KeyMap; the bars above them are reached
    // through the menu entry alone as far as this table goes.
    return {
        item(51, T::View, QT_TRANSLATE_NOOP("MainMenu", "&Toolbar"), C::Toolbar),
        item(52, T::View, QT_TRANSLATE_NOOP("MainMenu", "&Statusbar"), C::Statusbar),
        shortcutItem(77, T::View, QT_TRANSLATE_NOOP("MainMenu", "Read &Article"), C::ReadArticle,
                     KeyMap::Command::ReadArticle),
        shortcutItem(78, T::View, QT_TRANSLATE_NOOP("MainMenu", "Recognise &Image"), C::RecogniseImage,
                     KeyMap::Command::RecogniseImage),
    };
}

// Rate and Pitch have no separators, so their positions 0 to 4 climb evenly from lowest to
// highest, with "Normal" at 2. MainApp passes the checked position to the engine's setRate and
// setPitch, so renumbering these choices would change how the voice sounds.
std::vector<Entry> speechMenu()
{
    using C = Command;
    using G = Group;
    using T = Title;
    return {
        item(53, T::Speech, QT_TRANSLATE_NOOP("MainMenu", "Enable Speech"), C::EnableSpeech),
        item(54, T::Speech, QT_TRANSLATE_NOOP("MainMenu", "Enable Keyboard Echo"), C::EnableKeyboardEcho),
        separator(55, T::Speech),
        submenu(56, T::Speech, QT_TRANSLATE_NOOP("MainMenu", "Rate"), C::RateMenu, G::Rate),
        option(57, T::Speech, QT_TRANSLATE_NOOP("MainMenu", "Very Slow"), G::Rate, 0),
        option(58, T::Speech, QT_TRANSLATE_NOOP("MainMenu", "Slow"), G::Rate, 1),
        option(59, T::Speech, QT_TRANSLATE_NOOP("MainMenu", "Normal"), G::Rate, 2),
        option(60, T::Speech, QT_TRANSLATE_NOOP("MainMenu", "Fast"), G::Rate, 3),
        option(61, T::Speech, QT_TRANSLATE_NOOP("MainMenu", "Very Fast"), G::Rate, 4),
        submenu(62, T::Speech, QT_TRANSLATE_NOOP("MainMenu", "&Pitch"), C::PitchMenu, G::Pitch),
        option(63, T::Speech, QT_TRANSLATE_NOOP("MainMenu", "Very Low"), G::Pitch, 0),
        option(64, T::Speech, QT_TRANSLATE_NOOP("MainMenu", "Low"), G::Pitch, 1),
        option(65, T::Speech, QT_TRANSLATE_NOOP("MainMenu", "Normal"), G::Pitch, 2),
        option(66, T::Speech, QT_TRANSLATE_NOOP("MainMenu", "High"), G::Pitch, 3),
        option(67, T::Speech, QT_TRANSLATE_NOOP("MainMenu", "Very High"), G::Pitch, 4),
        item(73, T::Speech, QT_TRANSLATE_NOOP("MainMenu", "Speech &Settings..."), C::SpeechSettings),
        item(74, T::Speech, QT_TRANSLATE_NOOP("MainMenu", "Speak &Role Words"), C::RoleWords),
    };
}

std::vector<Entry> helpMenu()
{
    using C = Command;
    using T = Title;
    // Neither entry has a KeyMap command here, so no key is recorded for them in the table.
    return {
        item(68, T::Help, QT_TRANSLATE_NOOP("MainMenu", "&Contents"), C::Contents),
        item(69, T::Help, QT_TRANSLATE_NOOP("MainMenu", "&About"), C::About),
    };
}

// The menus in the order the menu bar shows them.
std::vector<Entry> table()
{
    std::vector<Entry> all;
    // Each function returns its own vector, and the entries are copied on in turn. A menu left out
    // of this list would be absent from every lookup, even with its title in kTitles.
    for (auto* menu : {&fileMenu, &editMenu, &goMenu, &settingsMenu, &viewMenu, &speechMenu, &helpMenu}) {
        std::vector<Entry> entries = menu();
        all.insert(all.end(), entries.begin(), entries.end());
    }
    return all;
}

} // namespace

// The table is built at the first call and never changes afterwards, so the pointers that find()
// returns into it stay valid until the program ends.
const std::vector<Entry>& entries()
{
    static const std::vector<Entry> all = table();
    return all;
}

QString titleCaption(Title title)
{
    // at() checks the range, so a value outside the titles throws instead of reading past the
    // array.
    return QCoreApplication::translate("MainMenu", kTitles.at(static_cast<size_t>(title)));
}

// Translated on each call, so a translator installed after the table was built still takes effect.
// Separators have no text and give an empty QString.
QString caption(const Entry& entry)
{
    return *entry.caption ? QCoreApplication::translate("MainMenu", entry.caption) : QString();
}

// Returns the single entry for a command, or null if no entry has it. None and Option are refused
// at the start because many entries share them, and the first match would be arbitrary.
const Entry* find(Command command)
{
    if (command == Command::None || command == Command::Option)
        return nullptr;
    for (const Entry& e : entries()) {
        if (e.command == command)
            return &e;
    }
    return nullptr;
}

// Finds a choice by its place in the submenu; the result can be a separator, as with Home at
// position 1, so callers should look at the kind. An unknown group or a position out of range
// gives null.
const Entry* find(Group group, int position)
{
    for (const Entry& e : entries()) {
        if (e.depth == 1 && e.group == group && e.position == position)
            return &e;
    }
    return nullptr;
}

// Counts separators too, so the result is the upper bound for walking positions, not the number of
// choices: Home gives 5, of which 4 can be chosen.
int groupSize(Group group)
{
    int size = 0;
    // The comparison yields 0 or 1. The depth test leaves out the submenu's own entry, which has
    // the same group.
    for (const Entry& e : entries())
        size += e.depth == 1 && e.group == group;
    return size;
}

}
