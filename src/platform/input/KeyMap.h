#pragma once
#include <QKeyCombination>
#include <vector>

class QKeyEvent;

// Every key the program binds to a command of its own, in one table: the
// key, where it works and what it runs. The owners of the commands look
// their keys up here; no other file spells one of these keys.
namespace KeyMap {

// Where a key works.
enum class Scope {
    Window,            // anywhere in a main window
    Pane,              // anywhere in the browser pane
    TextPane,          // in the text pane
    QuickNavigation,   // in the text pane while quick navigation is on
    Page,              // in the web page
    AddressBox,
    LinksList,
    ToolbarButton,
    SideBar,           // in the side bar's tree
    SpeechHistory,     // in the list of the speech history box
    KeyRelease,        // a key's release in the text pane, the address box or the links list
};

enum class Command {
    OpenMenuBar, AddToFavorites, ReadArticle, RecogniseImage,
    WhereAmI, RepeatLast, SpeechHistory, DownloadProgress, OpenLastDownload,
    SwitchQuickNavigation, SayAll, Find, FindNext, FindPrevious,
    NextHeading, PreviousHeading, NextLandmark, PreviousLandmark, NextLink, PreviousLink,
    NextField, PreviousField, NextList, PreviousList, NextTable, PreviousTable,
    NextButton, PreviousButton, NextEdit, PreviousEdit, NextCheckBox, PreviousCheckBox,
    NextRadioButton, PreviousRadioButton, NextComboBox, PreviousComboBox,
    NextGraphic, PreviousGraphic, NextListItem, PreviousListItem, NextFrame, PreviousFrame,
    NextVisitedLink, PreviousVisitedLink, NextUnvisitedLink, PreviousUnvisitedLink,
    NextQuote, PreviousQuote, NextObject, PreviousObject, NextPastLinks, PreviousPastLinks,
    FollowLine,
    CellLeft, CellRight, CellUp, CellDown,   // the table cell beside the caret's
    FocusAddressBox, NextPanel, PreviousPanel, CloseWindow, CloseAllWindows,
    LeaveFocusMode,
    Go,            // the address box's address, or the links list's link
    FocusSideBar,
    KeepKey,       // taken by the control and left doing nothing
    LeaveToolbar,  // Tab out of a toolbar button, its modifiers saying where to
    OpenSideBarItem, ReadSideBarTag, RebuildSideBar, RemoveSideBarItem,
    CopyHistoryEntry, CopyHistoryEntryAndClose,
    // Releases that read nothing at the caret: a key that moved the focus
    // on (the text pane), a key that chose another entry of a box, which
    // the box says itself (the address box, the links list).
    FocusMoved, EntryChosen,
};

struct Binding {
    Command command;
    Scope scope;
    QKeyCombination keys;
    int level = 0;               // the heading level of a heading key, 0: any
    bool anyModifiers = false;   // the key with whatever modifiers are held
};

// The whole table, in the order keys are matched.
const std::vector<Binding>& bindings();
// The first binding of a command (every command has one).
const Binding& bindingOf(Command command);
QKeyCombination keysOf(Command command);
// The binding a key press runs in a scope, null for none. The keypad
// modifier is not part of a key, and Shift with a digit's sign on a US
// layout ("!" for 1) is Shift with the digit.
const Binding* find(const QKeyEvent& key, Scope scope);
// Whether the release of the key with this virtual-key code, with whatever
// modifiers, is one the command's KeyRelease bindings name.
bool isRelease(Command command, int virtualKey);

}
