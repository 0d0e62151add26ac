#pragma once

class QMenuBar;

// Menus opened from the keyboard (F10, Alt+letter) are walked in the menu
// bar's own keyboard mode, as Alt pressed alone opens it: the bar holds the
// focus while its menus are open, so moving to the next menu (Right) leaves
// the focus on the menus, where it would otherwise pass through the control
// the user came from, which a screen reader says and stays on; and the bar
// gives the focus back to that control when its menus are left.
namespace MenuBarKeyboardMode {

// Enters the mode unless the bar is in it or a menu is already open.
void enter(QMenuBar& bar);

} // namespace MenuBarKeyboardMode
