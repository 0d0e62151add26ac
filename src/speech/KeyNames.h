#pragma once
#include <QString>

// What keyboard echo says for a key.
enum class KeyEchoMode {
    // The character the key types, by name where it has one ("slash",
    // "dot", "capital A"); a key that types nothing says its name.
    Characters,
    // The key's name whatever it types ("A" for a and A, "slash" for the
    // key that types / on a US keyboard, "Numpad 1").
    KeyNames,
};

namespace KeyNames {
// The name of a Windows virtual-key code: the named keys ("Tab", "Page
// Down", "F5"...), the letter and digit keys' capital letter and digit, the
// numeric keypad's keys ("Numpad 1", "Numpad Plus"), and the punctuation
// keys by the character they type unshifted on a US keyboard ("slash");
// empty for a code no key has.
QString keyName(int virtualKey);
// The spoken name of a typed character: punctuation by name ("slash",
// "less than"), a capital letter as "capital" and the letter, a blank as
// "Space"; any other character as itself. Empty for an empty text.
QString characterName(const QString& typed);
// What echo says for a key press: its code and the text it typed.
QString echo(int virtualKey, const QString& typed, KeyEchoMode mode);
}
