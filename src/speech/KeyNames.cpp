/*
 * Finds the words spoken for a key press, from the key's code or from the text it typed. echo()
 * picks one of the two by mode and turns to the other when the first has nothing to say. keyName()
 * searches fixed tables and then works out names for ranges of codes; it hands punctuation to
 * characterName(), so a key and its character are called alike. Table texts are only marked for
 * translation and are translated at each call, so they follow the translators installed at that
 * moment.
 */
#include "speech/KeyNames.h"

#include <QCoreApplication>

#include <array>

namespace {

struct NamedKey {
    int code;
    // Either a text to translate (kNamedKeys) or a bare character that characterName() puts into
    // words (kPunctuationKeys).
    const char* name;
};

// Codes are unique, but names need not be: 91 and 92 both say "Window". The context in the marks
// must stay the one keyName() translates with.
constexpr std::array kNamedKeys{
    NamedKey{8, QT_TRANSLATE_NOOP("KeyNames", "Backspace")},
    NamedKey{9, QT_TRANSLATE_NOOP("KeyNames", "Tab")},
    NamedKey{12, QT_TRANSLATE_NOOP("KeyNames", "Clear")},
    NamedKey{13, QT_TRANSLATE_NOOP("KeyNames", "Enter")},
    NamedKey{16, QT_TRANSLATE_NOOP("KeyNames", "Shift")},
    NamedKey{17, QT_TRANSLATE_NOOP("KeyNames", "Control")},
    NamedKey{18, QT_TRANSLATE_NOOP("KeyNames", "Alt")},
    NamedKey{19, QT_TRANSLATE_NOOP("KeyNames", "Pause")},
    NamedKey{20, QT_TRANSLATE_NOOP("KeyNames", "Caps Lock")},
    NamedKey{27, QT_TRANSLATE_NOOP("KeyNames", "Escape")},
    NamedKey{32, QT_TRANSLATE_NOOP("KeyNames", "Space")},
    NamedKey{33, QT_TRANSLATE_NOOP("KeyNames", "Page Up")},
    NamedKey{34, QT_TRANSLATE_NOOP("KeyNames", "Page Down")},
    NamedKey{35, QT_TRANSLATE_NOOP("KeyNames", "End")},
    NamedKey{36, QT_TRANSLATE_NOOP("KeyNames", "Home")},
    NamedKey{37, QT_TRANSLATE_NOOP("KeyNames", "Left")},
    NamedKey{38, QT_TRANSLATE_NOOP("KeyNames", "Up")},
    NamedKey{39, QT_TRANSLATE_NOOP("KeyNames", "Right")},
    NamedKey{40, QT_TRANSLATE_NOOP("KeyNames", "Down")},
    NamedKey{42, QT_TRANSLATE_NOOP("KeyNames", "Print Screen")},
    NamedKey{44, QT_TRANSLATE_NOOP("KeyNames", "Print Screen")},
    NamedKey{45, QT_TRANSLATE_NOOP("KeyNames", "Insert")},
    NamedKey{46, QT_TRANSLATE_NOOP("KeyNames", "Delete")},
    NamedKey{91, QT_TRANSLATE_NOOP("KeyNames", "Window")},
    NamedKey{92, QT_TRANSLATE_NOOP("KeyNames", "Window")},
    NamedKey{93, QT_TRANSLATE_NOOP("KeyNames", "Menu")},
    NamedKey{106, QT_TRANSLATE_NOOP("KeyNames", "Numpad Star")},
    NamedKey{107, QT_TRANSLATE_NOOP("KeyNames", "Numpad Plus")},
    NamedKey{109, QT_TRANSLATE_NOOP("KeyNames", "Numpad Minus")},
    NamedKey{110, QT_TRANSLATE_NOOP("KeyNames", "Numpad Decimal")},
    NamedKey{111, QT_TRANSLATE_NOOP("KeyNames", "Numpad Slash")},
    NamedKey{144, QT_TRANSLATE_NOOP("KeyNames", "Num Lock")},
    NamedKey{145, QT_TRANSLATE_NOOP("KeyNames", "Scroll Lock")},
};

// The punctuation keys of a US keyboard, by the character they type unshifted.
constexpr std::array kPunctuationKeys{
    NamedKey{186, ";"}, NamedKey{187, "="}, NamedKey{188, ","}, NamedKey{189, "-"},
    NamedKey{190, "."}, NamedKey{191, "/"}, NamedKey{192, "`"}, NamedKey{219, "["},
    NamedKey{220, "\\"}, NamedKey{221, "]"}, NamedKey{222, "'"},
};

struct NamedCharacter {
    // One UTF-16 unit, so a character that needs a surrogate pair cannot be listed here.
    char16_t character;
    const char* name;
};

// The printable ASCII marks, named as the desktop's screen readers name them.
constexpr std::array kNamedCharacters{
    NamedCharacter{u'!', QT_TRANSLATE_NOOP("KeyNames", "exclamation")},
    NamedCharacter{u'"', QT_TRANSLATE_NOOP("KeyNames", "quote")},
    NamedCharacter{u'#', QT_TRANSLATE_NOOP("KeyNames", "number")},
    NamedCharacter{u'$', QT_TRANSLATE_NOOP("KeyNames", "dollar")},
    NamedCharacter{u'%', QT_TRANSLATE_NOOP("KeyNames", "percent")},
    NamedCharacter{u'&', QT_TRANSLATE_NOOP("KeyNames", "and")},
    NamedCharacter{u'\'', QT_TRANSLATE_NOOP("KeyNames", "apostrophe")},
    NamedCharacter{u'(', QT_TRANSLATE_NOOP("KeyNames", "left paren")},
    NamedCharacter{u')', QT_TRANSLATE_NOOP("KeyNames", "right paren")},
    NamedCharacter{u'*', QT_TRANSLATE_NOOP("KeyNames", "star")},
    NamedCharacter{u'+', QT_TRANSLATE_NOOP("KeyNames", "plus")},
    NamedCharacter{u',', QT_TRANSLATE_NOOP("KeyNames", "comma")},
    NamedCharacter{u'-', QT_TRANSLATE_NOOP("KeyNames", "dash")},
    NamedCharacter{u'.', QT_TRANSLATE_NOOP("KeyNames", "dot")},
    NamedCharacter{u'/', QT_TRANSLATE_NOOP("KeyNames", "slash")},
    NamedCharacter{u':', QT_TRANSLATE_NOOP("KeyNames", "colon")},
    NamedCharacter{u';', QT_TRANSLATE_NOOP("KeyNames", "semicolon")},
    NamedCharacter{u'<', QT_TRANSLATE_NOOP("KeyNames", "less than")},
    NamedCharacter{u'=', QT_TRANSLATE_NOOP("KeyNames", "equals")},
    NamedCharacter{u'>', QT_TRANSLATE_NOOP("KeyNames", "greater than")},
    NamedCharacter{u'?', QT_TRANSLATE_NOOP("KeyNames", "question mark")},
    NamedCharacter{u'@', QT_TRANSLATE_NOOP("KeyNames", "at")},
    NamedCharacter{u'[', QT_TRANSLATE_NOOP("KeyNames", "left bracket")},
    NamedCharacter{u'\\', QT_TRANSLATE_NOOP("KeyNames", "backslash")},
    NamedCharacter{u']', QT_TRANSLATE_NOOP("KeyNames", "right bracket")},
    NamedCharacter{u'^', QT_TRANSLATE_NOOP("KeyNames", "caret")},
    NamedCharacter{u'_', QT_TRANSLATE_NOOP("KeyNames", "underscore")},
    NamedCharacter{u'`', QT_TRANSLATE_NOOP("KeyNames", "grave")},
    NamedCharacter{u'{', QT_TRANSLATE_NOOP("KeyNames", "left brace")},
    NamedCharacter{u'|', QT_TRANSLATE_NOOP("KeyNames", "bar")},
    NamedCharacter{u'}', QT_TRANSLATE_NOOP("KeyNames", "right brace")},
    NamedCharacter{u'~', QT_TRANSLATE_NOOP("KeyNames", "tilde")},
};

// A text a key typed that can be said: one or more characters, none a
// control character.
bool isPrintable(const QString& typed)
{
    // A key that types nothing, such as an arrow, is left to its key name.
    if (typed.isEmpty())
        return false;
    for (const QChar c : typed) {
        // Format characters, such as the zero width joiner U+200D, are refused too. A space
        // passes, and one unsuitable character rejects the whole text.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

} // namespace

// The tables and ranges share no code, so the order of the tests does not affect the result.
QString KeyNames::keyName(int virtualKey)
{
    for (const auto& key : kNamedKeys) {
        if (key.code == virtualKey)
            return QCoreApplication::translate("KeyNames", key.name);
    }
    for (const auto& key : kPunctuationKeys) {
        // Code 191 stands for "/" in the table, which becomes "slash".
        if (key.code == virtualKey)
            return characterName(QString::fromLatin1(key.name));
    }
    // 112 gives F1, 116 gives F5 and 135 gives F24.
    if (virtualKey >= 112 && virtualKey <= 135)
        return QCoreApplication::translate("KeyNames", "F%1").arg(virtualKey - 111);
    // These codes equal the ASCII codes of the digits and capital letters, so 65 becomes "A". It
    // does not go through characterName(), which would say "capital A".
    if ((virtualKey >= 48 && virtualKey <= 57) || (virtualKey >= 65 && virtualKey <= 90))
        return QString(QChar(char16_t(virtualKey)));
    // 96 gives "Numpad 0" and 105 gives "Numpad 9".
    if (virtualKey >= 96 && virtualKey <= 105)
        return QCoreApplication::translate("KeyNames", "Numpad %1").arg(virtualKey - 96);
    // The empty name tells echo() to try the typed text instead.
    return {};
}

QString KeyNames::characterName(const QString& typed)
{
    // Empty text and text of several units come back unchanged, which also keeps front() below
    // from reading an empty string. An emoji made of a surrogate pair has size 2 and is returned
    // as it is.
    if (typed.size() != 1)
        return typed;
    const QChar c = typed.front();
    // Covers more than the space bar's character: a no-break space or a tab passed in directly is
    // also called "Space".
    if (c.isSpace())
        return QCoreApplication::translate("KeyNames", "Space");
    for (const auto& named : kNamedCharacters) {
        if (named.character == c.unicode())
            return QCoreApplication::translate("KeyNames", named.name);
    }
    // Not limited to ASCII: "Ä" is said as a capital too.
    if (c.isUpper())
        return QCoreApplication::translate("KeyNames", "capital %1").arg(typed);
    return typed;
}

// Key 65 typing "a" says "a" in Characters mode and "A" in KeyNames mode; typing "A" with Shift,
// it says "capital A" and "A". Keypad code 97 typing "1" says "1" or "Numpad 1".
QString KeyNames::echo(int virtualKey, const QString& typed, KeyEchoMode mode)
{
    // Enter, Tab and Backspace type control characters: they say their names.
    if (mode == KeyEchoMode::Characters && isPrintable(typed))
        return characterName(typed);
    const QString name = keyName(virtualKey);
    // A key with no code of its own (a letter of another alphabet) still
    // says what it typed.
    if (name.isEmpty() && isPrintable(typed))
        return characterName(typed);
    // Empty when the code has no name and nothing printable was typed.
    return name;
}
