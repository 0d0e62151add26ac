#include "platform/input/VirtualKeys.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// One row of the table: the key and modifiers as Qt reports them, and the code that must come out.
struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int expected;
};

// Needs no state of its own; the base class hands each row to the test through GetParam.
class VirtualKeysTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeysTable, MapsQtKeyEventToWindowsCode)
{
    const KeyCase c = GetParam();
    const QKeyEvent press(QEvent::KeyPress, c.qtKey, c.modifiers);
    const QKeyEvent release(QEvent::KeyRelease, c.qtKey, c.modifiers);
    // A failure prints the Qt key in hexadecimal, the form in which Qt's headers define the key
    // values.
    EXPECT_EQ(VirtualKeys::fromKeyEvent(&press), c.expected) << std::hex << c.qtKey;
    EXPECT_EQ(VirtualKeys::fromKeyEvent(&release), c.expected) << std::hex << c.qtKey;
}

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
// Tells keypad keys from the others with the same Qt key: Key_0 gives 48 without it and 96 with
// it.
constexpr Qt::KeyboardModifiers kPad = Qt::KeypadModifier;

// Each row becomes a test of its own, so one wrong code does not hide the others. Shifted
// characters lead back to their key: "!" with Shift gives 49, the code of the 1 key. The same Qt
// key may need two rows: Key_Asterisk is 56 with Shift, the 8 key, but 106 on the keypad, and
// Key_Plus is 187 with Shift but 107 on the keypad.
INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKeysTable,
    ::testing::Values(
        // Letters, whatever the shift state.
        KeyCase{Qt::Key_A, kNone, 65}, KeyCase{Qt::Key_A, kShift, 65},
        KeyCase{Qt::Key_Z, kCtrl, 90}, KeyCase{Qt::Key_M, kNone, 77},
        // Digit row, shifted or not (US layout).
        KeyCase{Qt::Key_0, kNone, 48}, KeyCase{Qt::Key_9, kNone, 57},
        KeyCase{Qt::Key_Exclam, kShift, 49}, KeyCase{Qt::Key_ParenRight, kShift, 48},
        KeyCase{Qt::Key_Asterisk, kShift, 56}, KeyCase{Qt::Key_At, kShift, 50},
        // Function keys.
        KeyCase{Qt::Key_F1, kNone, 112}, KeyCase{Qt::Key_F10, kNone, 121},
        KeyCase{Qt::Key_F12, kShift, 123},
        // Editing and movement keys.
        KeyCase{Qt::Key_Backspace, kNone, 8}, KeyCase{Qt::Key_Tab, kNone, 9},
        KeyCase{Qt::Key_Backtab, kShift, 9}, KeyCase{Qt::Key_Return, kNone, 13},
        KeyCase{Qt::Key_Enter, kPad, 13}, KeyCase{Qt::Key_Shift, kShift, 16},
        KeyCase{Qt::Key_Control, kCtrl, 17}, KeyCase{Qt::Key_Alt, Qt::AltModifier, 18},
        KeyCase{Qt::Key_Pause, kNone, 19}, KeyCase{Qt::Key_CapsLock, kNone, 20},
        KeyCase{Qt::Key_Escape, kNone, 27}, KeyCase{Qt::Key_Space, kNone, 32},
        KeyCase{Qt::Key_PageUp, kNone, 33}, KeyCase{Qt::Key_PageDown, kNone, 34},
        KeyCase{Qt::Key_End, kNone, 35}, KeyCase{Qt::Key_Home, kNone, 36},
        KeyCase{Qt::Key_Left, kNone, 37}, KeyCase{Qt::Key_Up, kNone, 38},
        KeyCase{Qt::Key_Right, kShift, 39}, KeyCase{Qt::Key_Down, kNone, 40},
        KeyCase{Qt::Key_Print, kNone, 44}, KeyCase{Qt::Key_Insert, kNone, 45},
        KeyCase{Qt::Key_Delete, kNone, 46}, KeyCase{Qt::Key_Meta, Qt::MetaModifier, 91},
        KeyCase{Qt::Key_Super_L, kNone, 91}, KeyCase{Qt::Key_Super_R, kNone, 92},
        KeyCase{Qt::Key_Menu, kNone, 93}, KeyCase{Qt::Key_NumLock, kNone, 144},
        KeyCase{Qt::Key_ScrollLock, kNone, 145},
        // The numeric keypad's own codes; with Num Lock off its keys keep
        // the codes of the keys they stand for.
        KeyCase{Qt::Key_0, kPad, 96}, KeyCase{Qt::Key_1, kPad, 97},
        KeyCase{Qt::Key_9, kPad, 105}, KeyCase{Qt::Key_Asterisk, kPad, 106},
        KeyCase{Qt::Key_Plus, kPad, 107}, KeyCase{Qt::Key_Minus, kPad, 109},
        KeyCase{Qt::Key_Period, kPad, 110}, KeyCase{Qt::Key_Slash, kPad, 111},
        KeyCase{Qt::Key_Home, kPad, 36}, KeyCase{Qt::Key_Delete, kPad, 46},
        KeyCase{Qt::Key_Clear, kPad, 12},
        // OEM punctuation, plain and shifted.
        KeyCase{Qt::Key_Semicolon, kNone, 186}, KeyCase{Qt::Key_Colon, kShift, 186},
        KeyCase{Qt::Key_Equal, kNone, 187}, KeyCase{Qt::Key_Plus, kShift, 187},
        KeyCase{Qt::Key_Comma, kNone, 188}, KeyCase{Qt::Key_Less, kShift, 188},
        KeyCase{Qt::Key_Minus, kNone, 189}, KeyCase{Qt::Key_Underscore, kShift, 189},
        KeyCase{Qt::Key_Period, kNone, 190}, KeyCase{Qt::Key_Greater, kShift, 190},
        KeyCase{Qt::Key_Slash, kNone, 191}, KeyCase{Qt::Key_Question, kShift, 191},
        KeyCase{Qt::Key_QuoteLeft, kNone, 192}, KeyCase{Qt::Key_AsciiTilde, kShift, 192},
        KeyCase{Qt::Key_BracketLeft, kNone, 219}, KeyCase{Qt::Key_BraceLeft, kShift, 219},
        KeyCase{Qt::Key_Backslash, kNone, 220}, KeyCase{Qt::Key_Bar, kShift, 220},
        KeyCase{Qt::Key_BracketRight, kNone, 221}, KeyCase{Qt::Key_BraceRight, kShift, 221},
        KeyCase{Qt::Key_Apostrophe, kNone, 222}, KeyCase{Qt::Key_QuoteDbl, kShift, 222},
        // Keys without a code.
        KeyCase{Qt::Key_unknown, kNone, 0}, KeyCase{Qt::Key_VolumeUp, kNone, 0}));

// The last three constructor arguments are the native scan code, the native key value and the
// native modifiers. Qt gives Key_Meta for both sides, so only the native values can tell 92,
// right, from 91, left.
TEST(VirtualKeys, NativeKeysymTellsRightMetaAndFillsInMissingQtKey)
{
    const QKeyEvent rightSuper(QEvent::KeyPress, Qt::Key_Meta, Qt::MetaModifier, 134, 0xffec, 0);
    EXPECT_EQ(VirtualKeys::fromKeyEvent(&rightSuper), 92);
    const QKeyEvent leftSuper(QEvent::KeyPress, Qt::Key_Meta, Qt::MetaModifier, 133, 0xffeb, 0);
    EXPECT_EQ(VirtualKeys::fromKeyEvent(&leftSuper), 91);
    // With no Qt key the native value is used, and it has to be converted: a lower-case 'a' is 97,
    // which is the code of keypad 1, while the letter's code is 65.
    const QKeyEvent bareLetter(QEvent::KeyPress, 0, Qt::NoModifier, 38, 'a', 0);
    EXPECT_EQ(VirtualKeys::fromKeyEvent(&bareLetter), 65);
    const QKeyEvent barePad(QEvent::KeyPress, 0, Qt::KeypadModifier, 87, 0xffb1, 0);
    EXPECT_EQ(VirtualKeys::fromKeyEvent(&barePad), 97);
    // A null event is allowed and gives 0, like a key without a code.
    EXPECT_EQ(VirtualKeys::fromKeyEvent(nullptr), 0);
}

// The character a key types: its text's first character, else the code of
// the control keys that type one, else none.
TEST(VirtualKeys, CharacterCodeIsWhatTheKeyTypes)
{
    const struct {
        int qtKey;
        const char* text;
        int expected;
    } cases[] = {
        {Qt::Key_Y, "y", 121},         {Qt::Key_Y, "Y", 89},         {Qt::Key_Return, "", 13},
        {Qt::Key_Enter, "", 13},       {Qt::Key_Backspace, "", 8},   {Qt::Key_Tab, "", 9},
        {Qt::Key_Escape, "", 27},      {Qt::Key_Left, "", 0},        {Qt::Key_F5, "", 0},
        {Qt::Key_Return, "\r", 13},
    };
    for (const auto& c : cases) {
        const QKeyEvent press(QEvent::KeyPress, c.qtKey, Qt::NoModifier, QString::fromLatin1(c.text));
        EXPECT_EQ(VirtualKeys::characterCode(&press), c.expected) << std::hex << c.qtKey;
    }
}

}  // namespace
