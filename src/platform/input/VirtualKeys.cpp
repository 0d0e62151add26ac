#include "platform/input/VirtualKeys.h"

#include <QKeyEvent>

// The mapping works from the Qt key alone, because synthesized events (and the
// offscreen platform) carry no native codes. Shifted punctuation is mapped to
// the key it sits on in the US layout, as Windows virtual-key codes assume:
// Shift+1 ("!") is still key 49, Shift+; (":") still 186.
namespace {

// X keysyms of the right-hand Meta/Super keys: the only thing the native
// code adds, since Qt reports both sides as Key_Meta on some systems.
constexpr quint32 kXkSuperR = 0xffec;
constexpr quint32 kXkMetaR = 0xffe8;
// X keysyms of the keypad digits, used when Qt gives no key at all.
constexpr quint32 kXkKp0 = 0xffb0;
constexpr quint32 kXkKp9 = 0xffb9;

int keypadCode(int qtKey)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 96 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma: return 110;  // the decimal key, whichever mark it carries
    case Qt::Key_Slash: return 111;
    default: return 0;
    }
}

int shiftedDigitCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_ParenRight: return 48;
    case Qt::Key_Exclam: return 49;
    case Qt::Key_At: return 50;
    case Qt::Key_NumberSign: return 51;
    case Qt::Key_Dollar: return 52;
    case Qt::Key_Percent: return 53;
    case Qt::Key_AsciiCircum: return 54;
    case Qt::Key_Ampersand: return 55;
    case Qt::Key_Asterisk: return 56;
    case Qt::Key_ParenLeft: return 57;
    default: return 0;
    }
}

int punctuationCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    default: return 0;
    }
}

int controlKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;  // Shift+Tab is Tab with Shift held
    case Qt::Key_Clear: return 12;   // keypad 5 with Num Lock off
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print:
    case Qt::Key_SysReq: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Meta:
    case Qt::Key_Super_L: return 91;
    case Qt::Key_Super_R: return 92;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: return 0;
    }
}

}  // namespace

namespace VirtualKeys {

int fromQtKey(int qtKey, bool keypad)
{
    if (keypad) {
        // Keypad keys with Num Lock off arrive as Home, Up, ... and keep
        // those codes; only digits and operators have keypad codes.
        if (const int code = keypadCode(qtKey))
            return code;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 65 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 48 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    if (const int code = controlKeyCode(qtKey))
        return code;
    if (const int code = shiftedDigitCode(qtKey))
        return code;
    return punctuationCode(qtKey);
}

int fromKeyEvent(const QKeyEvent* event)
{
    if (!event)
        return 0;
    const int qtKey = event->key();
    const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
    const quint32 native = event->nativeVirtualKey();

    if (qtKey == Qt::Key_Meta && (native == kXkSuperR || native == kXkMetaR))
        return 92;
    if (qtKey != 0 && qtKey != Qt::Key_unknown)
        return fromQtKey(qtKey, keypad);

    // No Qt key: fall back on the X keysym where it names a plain key.
    if (native >= kXkKp0 && native <= kXkKp9)
        return 96 + int(native - kXkKp0);
    if (native >= 'a' && native <= 'z')
        return fromQtKey(int(native - 'a' + 'A'), false);
    if (native >= 0x20 && native <= 0x7e)
        return fromQtKey(int(native), keypad);
    return 0;
}

int characterCode(const QKeyEvent* event)
{
    if (!event->text().isEmpty())
        return event->text().at(0).unicode();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Escape: return 27;
    default: return 0;
    }
}

}  // namespace VirtualKeys
