#include "platform/input/KeyMap.h"

#include "platform/input/VirtualKeys.h"

#include <QKeyEvent>
#include <array>
#include <stdexcept>

namespace KeyMap {
namespace {

using C = Command;
using S = Scope;
constexpr auto ctrl = Qt::ControlModifier;
constexpr auto shift = Qt::ShiftModifier;
constexpr auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
constexpr auto ctrlAlt = Qt::ControlModifier | Qt::AltModifier;

// The window's, the pane's and the text pane's keys.
std::vector<Binding> windowKeys()
{
    return {
        {C::OpenMenuBar, S::Window, Qt::Key_F10},
        {C::AddToFavorites, S::Window, ctrl | Qt::Key_D},
        {C::FocusAddressBox, S::Window, ctrl | Qt::Key_L},
        {C::FocusAddressBox, S::Window, Qt::AltModifier | Qt::Key_D},
        {C::NextPanel, S::Window, Qt::Key_F6},
        {C::PreviousPanel, S::Window, shift | Qt::Key_F6},
        {C::CloseWindow, S::Window, ctrl | Qt::Key_W},
        {C::CloseAllWindows, S::Window, ctrl | Qt::Key_Q},
        {C::ReadArticle, S::Window, ctrlShift | Qt::Key_A},
        {C::RecogniseImage, S::Window, ctrlShift | Qt::Key_I},

        {C::WhereAmI, S::Pane, ctrlShift | Qt::Key_W},
        {C::RepeatLast, S::Pane, ctrlShift | Qt::Key_L},
        {C::DownloadProgress, S::Pane, ctrlShift | Qt::Key_D},
        {C::OpenLastDownload, S::Pane, ctrlShift | Qt::Key_O},
        {C::SpeechHistory, S::Pane, ctrlShift | Qt::Key_H},

        {C::SwitchQuickNavigation, S::TextPane, ctrlShift | Qt::Key_Q},
        {C::SayAll, S::TextPane, ctrlShift | Qt::Key_R},
        {C::Find, S::TextPane, ctrl | Qt::Key_F},
        {C::FindNext, S::TextPane, Qt::Key_F3},
        {C::FindPrevious, S::TextPane, shift | Qt::Key_F3},
        {C::CellLeft, S::TextPane, ctrlAlt | Qt::Key_Left},
        {C::CellRight, S::TextPane, ctrlAlt | Qt::Key_Right},
        {C::CellUp, S::TextPane, ctrlAlt | Qt::Key_Up},
        {C::CellDown, S::TextPane, ctrlAlt | Qt::Key_Down},
    };
}

// The single keys of quick navigation.
std::vector<Binding> quickNavigationKeys()
{
    return {
        {C::NextHeading, S::QuickNavigation, Qt::Key_H},
        {C::PreviousHeading, S::QuickNavigation, shift | Qt::Key_H},
        {C::NextLandmark, S::QuickNavigation, Qt::Key_D},
        {C::PreviousLandmark, S::QuickNavigation, shift | Qt::Key_D},
        {C::NextLink, S::QuickNavigation, Qt::Key_K},
        {C::PreviousLink, S::QuickNavigation, shift | Qt::Key_K},
        {C::NextField, S::QuickNavigation, Qt::Key_F},
        {C::PreviousField, S::QuickNavigation, shift | Qt::Key_F},
        {C::NextList, S::QuickNavigation, Qt::Key_L},
        {C::PreviousList, S::QuickNavigation, shift | Qt::Key_L},
        {C::NextTable, S::QuickNavigation, Qt::Key_T},
        {C::PreviousTable, S::QuickNavigation, shift | Qt::Key_T},
        {C::NextButton, S::QuickNavigation, Qt::Key_B},
        {C::PreviousButton, S::QuickNavigation, shift | Qt::Key_B},
        {C::NextEdit, S::QuickNavigation, Qt::Key_E},
        {C::PreviousEdit, S::QuickNavigation, shift | Qt::Key_E},
        {C::NextCheckBox, S::QuickNavigation, Qt::Key_X},
        {C::PreviousCheckBox, S::QuickNavigation, shift | Qt::Key_X},
        {C::NextRadioButton, S::QuickNavigation, Qt::Key_R},
        {C::PreviousRadioButton, S::QuickNavigation, shift | Qt::Key_R},
        {C::NextComboBox, S::QuickNavigation, Qt::Key_C},
        {C::PreviousComboBox, S::QuickNavigation, shift | Qt::Key_C},
        {C::NextGraphic, S::QuickNavigation, Qt::Key_G},
        {C::PreviousGraphic, S::QuickNavigation, shift | Qt::Key_G},
        {C::NextListItem, S::QuickNavigation, Qt::Key_I},
        {C::PreviousListItem, S::QuickNavigation, shift | Qt::Key_I},
        {C::NextFrame, S::QuickNavigation, Qt::Key_M},
        {C::PreviousFrame, S::QuickNavigation, shift | Qt::Key_M},
        {C::NextVisitedLink, S::QuickNavigation, Qt::Key_V},
        {C::PreviousVisitedLink, S::QuickNavigation, shift | Qt::Key_V},
        {C::NextUnvisitedLink, S::QuickNavigation, Qt::Key_U},
        {C::PreviousUnvisitedLink, S::QuickNavigation, shift | Qt::Key_U},
        {C::NextQuote, S::QuickNavigation, Qt::Key_Q},
        {C::PreviousQuote, S::QuickNavigation, shift | Qt::Key_Q},
        {C::NextObject, S::QuickNavigation, Qt::Key_O},
        {C::PreviousObject, S::QuickNavigation, shift | Qt::Key_O},
        {C::NextPastLinks, S::QuickNavigation, Qt::Key_N},
        {C::PreviousPastLinks, S::QuickNavigation, shift | Qt::Key_N},
        {C::FollowLine, S::QuickNavigation, Qt::Key_Return},
        {C::FollowLine, S::QuickNavigation, Qt::Key_Enter},
    };
}

// The heading keys of each level: the digit, and Shift with it back.
std::vector<Binding> headingLevelKeys()
{
    std::vector<Binding> all;
    for (int level = 1; level <= 6; ++level) {
        const auto digit = Qt::Key(Qt::Key_0 + level);
        all.push_back({C::NextHeading, S::QuickNavigation, digit, level});
        all.push_back({C::PreviousHeading, S::QuickNavigation, shift | digit, level});
    }
    return all;
}

// The keys of the address box, the links list, the toolbar, the page, the
// side bar and the speech history box.
std::vector<Binding> controlKeys()
{
    return {
        {C::Go, S::AddressBox, Qt::Key_Return, 0, true},
        {C::Go, S::AddressBox, Qt::Key_Enter, 0, true},
        {C::FocusSideBar, S::AddressBox, Qt::Key_Tab},

        {C::Go, S::LinksList, Qt::Key_Return},
        {C::Go, S::LinksList, Qt::Key_Enter},
        {C::KeepKey, S::LinksList, Qt::Key_Return, 0, true},
        {C::KeepKey, S::LinksList, Qt::Key_Enter, 0, true},

        {C::LeaveToolbar, S::ToolbarButton, Qt::Key_Tab, 0, true},
        {C::LeaveToolbar, S::ToolbarButton, Qt::Key_Backtab, 0, true},

        {C::LeaveFocusMode, S::Page, Qt::Key_Escape},

        // Enter and F1 unmodified; Escape (on its release) and Delete with
        // whatever modifiers are held.
        {C::OpenSideBarItem, S::SideBar, Qt::Key_Return},
        {C::OpenSideBarItem, S::SideBar, Qt::Key_Enter},
        {C::ReadSideBarTag, S::SideBar, Qt::Key_F1},
        {C::RebuildSideBar, S::SideBar, Qt::Key_Escape, 0, true},
        {C::RemoveSideBarItem, S::SideBar, Qt::Key_Delete, 0, true},

        // The desktop's copy keys, and Enter with whatever modifiers.
        {C::CopyHistoryEntry, S::SpeechHistory, ctrl | Qt::Key_C},
        {C::CopyHistoryEntry, S::SpeechHistory, ctrl | Qt::Key_Insert},
        {C::CopyHistoryEntry, S::SpeechHistory, Qt::Key_Copy},
        {C::CopyHistoryEntry, S::SpeechHistory, Qt::Key_F16},
        {C::CopyHistoryEntryAndClose, S::SpeechHistory, Qt::Key_Return, 0, true},
        {C::CopyHistoryEntryAndClose, S::SpeechHistory, Qt::Key_Enter, 0, true},

        {C::FocusMoved, S::KeyRelease, Qt::Key_Tab, 0, true},
        {C::EntryChosen, S::KeyRelease, Qt::Key_Up, 0, true},
        {C::EntryChosen, S::KeyRelease, Qt::Key_Down, 0, true},
    };
}

std::vector<Binding> table()
{
    std::vector<Binding> all = windowKeys();
    for (const std::vector<Binding>& more : {quickNavigationKeys(), controlKeys(), headingLevelKeys()})
        all.insert(all.end(), more.begin(), more.end());
    return all;
}

// Shift with a digit types the digit's sign on a US layout.
Qt::Key unshiftedDigit(int key)
{
    static constexpr std::array<int, 6> kShiftedDigits{Qt::Key_Exclam, Qt::Key_At,
                                                       Qt::Key_NumberSign, Qt::Key_Dollar,
                                                       Qt::Key_Percent, Qt::Key_AsciiCircum};
    for (size_t i = 0; i < kShiftedDigits.size(); ++i) {
        if (key == kShiftedDigits[i])
            return Qt::Key(Qt::Key_1 + int(i));
    }
    return Qt::Key(key);
}

} // namespace

const std::vector<Binding>& bindings()
{
    static const std::vector<Binding> all = table();
    return all;
}

const Binding& bindingOf(Command command)
{
    for (const Binding& b : bindings()) {
        if (b.command == command)
            return b;
    }
    throw std::logic_error("a command without a key");
}

QKeyCombination keysOf(Command command)
{
    return bindingOf(command).keys;
}

const Binding* find(const QKeyEvent& key, Scope scope)
{
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    const Qt::Key pressed =
        mods == Qt::ShiftModifier ? unshiftedDigit(key.key()) : Qt::Key(key.key());
    for (const Binding& b : bindings()) {
        if (b.scope != scope || b.keys.key() != pressed)
            continue;
        if (b.anyModifiers || b.keys.keyboardModifiers() == mods)
            return &b;
    }
    return nullptr;
}

bool isRelease(Command command, int virtualKey)
{
    for (const Binding& b : bindings()) {
        if (b.command == command && b.scope == Scope::KeyRelease
            && VirtualKeys::fromQtKey(b.keys.key(), false) == virtualKey)
            return true;
    }
    return false;
}

}
