/*
 * Resolves a key code to text by trying three sources in turn: a table of named keys, the
 * function-key range, and the character with the same code. The order matters because the ranges
 * overlap: 46 is also the full stop and 112 the letter p, yet they come out as "Delete" and "F1".
 * The tables are constant, so no state is involved.
 */
#include "speech/KeyNames.h"

#include <array>

namespace {

struct NamedKey {
    int code;
    const char* name;
};

constexpr std::array kNamedKeys{
    NamedKey{9, "Tab"},         NamedKey{13, "Enter"},       NamedKey{16, "Shift"},
    NamedKey{17, "Control"},    NamedKey{18, "Alt"},         NamedKey{19, "Pause"},
    NamedKey{20, "Caps Lock"},  NamedKey{27, "Escape"},      NamedKey{32, "Space"},
    NamedKey{33, "Page Up"},    NamedKey{34, "Page Down"},   NamedKey{35, "End"},
    NamedKey{36, "Home"},       NamedKey{37, "Left"},        NamedKey{38, "Up"},
    NamedKey{39, "Right"},      NamedKey{40, "Down"},        NamedKey{42, "Print Screen"},
    NamedKey{45, "Insert"},     NamedKey{46, "Delete"},      NamedKey{91, "Window"},
    NamedKey{144, "Num Lock"},  NamedKey{145, "Scroll Lock"},
};

// Windows-1252 differs from Latin-1 only in 128-159; its five unassigned
// codes there map to the control character of the same number.
constexpr std::array<char16_t, 32> kCp1252Specials{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QChar cp1252Char(int code)
{
    // The table starts at code 128, so 128 reads entry 0, the euro sign (0x20AC).
    if (code >= 128 && code <= 159)
        return QChar(kCp1252Specials[code - 128]);
    return QChar(static_cast<char16_t>(code));
}

} // namespace

QString KeyNames::keyName(int virtualKey)
{
    for (const auto& key : kNamedKeys) {
        if (key.code == virtualKey)
            return QString::fromLatin1(key.name);
    }
    if (virtualKey >= 112 && virtualKey <= 123)
        return QStringLiteral("F") + QString::number(virtualKey - 111);
    // The bounds keep the narrowing to char16_t in cp1252Char exact; a negative code gives an
    // empty string too.
    if (virtualKey >= 0 && virtualKey <= 255)
        return QString(cp1252Char(virtualKey));
    return {};
}
