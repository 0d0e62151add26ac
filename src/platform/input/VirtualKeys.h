#pragma once

class QKeyEvent;

// Windows virtual-key codes for Qt key events: letters 65-90, digits 48-57,
// F1-F12 112-123, the numeric keypad's own codes (96-105, 106-111), Tab 9,
// Enter 13, Shift 16, Control 17, Alt 18, and the rest of the usual table.
// Returns 0 for a key without a code.
namespace VirtualKeys {
int fromKeyEvent(const QKeyEvent* event);
int fromQtKey(int qtKey, bool keypad);
// The character code a key types, as a character-key event reports it: the
// first character of its text, Enter 13, Backspace 8, Tab 9, Escape 27;
// 0 for a key that types nothing.
int characterCode(const QKeyEvent* event);

inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kAlt = 18;
inline constexpr int kUp = 38;
inline constexpr int kDown = 40;
inline constexpr int kF1 = 112;

// Shift, Control, Alt, the Window keys and the lock keys: keys that never
// move a caret themselves.
inline constexpr bool isModifierKey(int code)
{
    return code == kShift || code == kControl || code == kAlt || code == 20 || code == 91
           || code == 92 || code == 144 || code == 145;
}
}
