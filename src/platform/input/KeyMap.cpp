#include "platform/input/KeyMap.h"

#include <QKeyEvent>
#include <array>
#include <stdexcept>

namespace KeyMap {
namespace {

std::vector<Binding> table()
{
    using C = Command;
    using S = Scope;
    constexpr auto ctrl = Qt::ControlModifier;
    constexpr auto shift = Qt::ShiftModifier;
    constexpr auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    std::vector<Binding> all{
        {C::OpenMenuBar, S::Window, Qt::Key_F10},
        {C::AddToFavorites, S::Window, ctrl | Qt::Key_D},
        {C::GoToAddressBox, S::Window, ctrl | Qt::Key_L},
        {C::GoToAddressBox, S::Window, Qt::AltModifier | Qt::Key_D},
        {C::NextPart, S::Window, Qt::Key_F6},
        {C::PreviousPart, S::Window, shift | Qt::Key_F6},
        {C::CloseWindow, S::Window, ctrl | Qt::Key_W},
        {C::CloseAllWindows, S::Window, ctrl | Qt::Key_Q},

        {C::WhereAmI, S::Pane, ctrlShift | Qt::Key_W},
        {C::RepeatLast, S::Pane, ctrlShift | Qt::Key_L},
        {C::SpeechHistory, S::Pane, ctrlShift | Qt::Key_H},

        {C::SwitchQuickNavigation, S::TextPane, ctrlShift | Qt::Key_Q},
        {C::SayAll, S::TextPane, ctrlShift | Qt::Key_R},
        {C::Find, S::TextPane, ctrl | Qt::Key_F},
        {C::FindNext, S::TextPane, Qt::Key_F3},
        {C::FindPrevious, S::TextPane, shift | Qt::Key_F3},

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
        {C::FollowLine, S::QuickNavigation, Qt::Key_Return},
        {C::FollowLine, S::QuickNavigation, Qt::Key_Enter},

        {C::Go, S::AddressBox, Qt::Key_Return, 0, true},
        {C::Go, S::AddressBox, Qt::Key_Enter, 0, true},
        {C::FocusSideBar, S::AddressBox, Qt::Key_Tab},

        {C::Go, S::LinksList, Qt::Key_Return},
        {C::Go, S::LinksList, Qt::Key_Enter},
        {C::KeepKey, S::LinksList, Qt::Key_Return, 0, true},
        {C::KeepKey, S::LinksList, Qt::Key_Enter, 0, true},

        {C::LeaveToolbar, S::ToolbarButton, Qt::Key_Tab, 0, true},
        {C::LeaveToolbar, S::ToolbarButton, Qt::Key_Backtab, 0, true},

        {C::BrowseMode, S::FocusMode, Qt::Key_Escape},
    };
    // The heading keys of each level: the digit, and Shift with it back.
    for (int level = 1; level <= 6; ++level) {
        const auto digit = Qt::Key(Qt::Key_0 + level);
        all.push_back({C::NextHeading, S::QuickNavigation, digit, level});
        all.push_back({C::PreviousHeading, S::QuickNavigation, shift | digit, level});
    }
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

}
