#include "speech/KeyNames.h"

#include <array>

namespace {

struct NamedKey {
    int code;
    const char* name;
};

constexpr std::array kNamedKeys{
    NamedKey{8, "Backspace"},   NamedKey{9, "Tab"},          NamedKey{12, "Clear"},
    NamedKey{13, "Enter"},      NamedKey{16, "Shift"},       NamedKey{17, "Control"},
    NamedKey{18, "Alt"},        NamedKey{19, "Pause"},       NamedKey{20, "Caps Lock"},
    NamedKey{27, "Escape"},     NamedKey{32, "Space"},       NamedKey{33, "Page Up"},
    NamedKey{34, "Page Down"},  NamedKey{35, "End"},         NamedKey{36, "Home"},
    NamedKey{37, "Left"},       NamedKey{38, "Up"},          NamedKey{39, "Right"},
    NamedKey{40, "Down"},       NamedKey{42, "Print Screen"}, NamedKey{44, "Print Screen"},
    NamedKey{45, "Insert"},     NamedKey{46, "Delete"},      NamedKey{91, "Window"},
    NamedKey{92, "Window"},     NamedKey{93, "Menu"},        NamedKey{106, "Numpad Star"},
    NamedKey{107, "Numpad Plus"}, NamedKey{109, "Numpad Minus"}, NamedKey{110, "Numpad Decimal"},
    NamedKey{111, "Numpad Slash"}, NamedKey{144, "Num Lock"}, NamedKey{145, "Scroll Lock"},
};

// The punctuation keys of a US keyboard, by the character they type unshifted.
constexpr std::array kPunctuationKeys{
    NamedKey{186, ";"}, NamedKey{187, "="}, NamedKey{188, ","}, NamedKey{189, "-"},
    NamedKey{190, "."}, NamedKey{191, "/"}, NamedKey{192, "`"}, NamedKey{219, "["},
    NamedKey{220, "\\"}, NamedKey{221, "]"}, NamedKey{222, "'"},
};

struct NamedCharacter {
    char16_t character;
    const char* name;
};

// The printable ASCII marks, named as the desktop's screen readers name them.
constexpr std::array kNamedCharacters{
    NamedCharacter{u'!', "exclamation"},  NamedCharacter{u'"', "quote"},
    NamedCharacter{u'#', "number"},       NamedCharacter{u'$', "dollar"},
    NamedCharacter{u'%', "percent"},      NamedCharacter{u'&', "and"},
    NamedCharacter{u'\'', "apostrophe"},  NamedCharacter{u'(', "left paren"},
    NamedCharacter{u')', "right paren"},  NamedCharacter{u'*', "star"},
    NamedCharacter{u'+', "plus"},         NamedCharacter{u',', "comma"},
    NamedCharacter{u'-', "dash"},         NamedCharacter{u'.', "dot"},
    NamedCharacter{u'/', "slash"},        NamedCharacter{u':', "colon"},
    NamedCharacter{u';', "semicolon"},    NamedCharacter{u'<', "less than"},
    NamedCharacter{u'=', "equals"},       NamedCharacter{u'>', "greater than"},
    NamedCharacter{u'?', "question mark"}, NamedCharacter{u'@', "at"},
    NamedCharacter{u'[', "left bracket"}, NamedCharacter{u'\\', "backslash"},
    NamedCharacter{u']', "right bracket"}, NamedCharacter{u'^', "caret"},
    NamedCharacter{u'_', "underscore"},   NamedCharacter{u'`', "grave"},
    NamedCharacter{u'{', "left brace"},   NamedCharacter{u'|', "bar"},
    NamedCharacter{u'}', "right brace"},  NamedCharacter{u'~', "tilde"},
};

// A text a key typed that can be said: one or more characters, none a
// control character.
bool isPrintable(const QString& typed)
{
    if (typed.isEmpty())
        return false;
    for (const QChar c : typed) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

} // namespace

QString KeyNames::keyName(int virtualKey)
{
    for (const auto& key : kNamedKeys) {
        if (key.code == virtualKey)
            return QString::fromLatin1(key.name);
    }
    for (const auto& key : kPunctuationKeys) {
        if (key.code == virtualKey)
            return characterName(QString::fromLatin1(key.name));
    }
    if (virtualKey >= 112 && virtualKey <= 135)
        return QStringLiteral("F") + QString::number(virtualKey - 111);
    if ((virtualKey >= 48 && virtualKey <= 57) || (virtualKey >= 65 && virtualKey <= 90))
        return QString(QChar(char16_t(virtualKey)));
    if (virtualKey >= 96 && virtualKey <= 105)
        return QStringLiteral("Numpad ") + QString::number(virtualKey - 96);
    return {};
}

QString KeyNames::characterName(const QString& typed)
{
    if (typed.size() != 1)
        return typed;
    const QChar c = typed.front();
    if (c.isSpace())
        return QStringLiteral("Space");
    for (const auto& named : kNamedCharacters) {
        if (named.character == c.unicode())
            return QString::fromLatin1(named.name);
    }
    if (c.isUpper())
        return QStringLiteral("capital ") + typed;
    return typed;
}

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
    return name;
}
