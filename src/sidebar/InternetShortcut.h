#pragma once
#include <QString>

// Reading internet shortcut files (.url): initialisation files whose
// "InternetShortcut" section holds the address under "URL".
namespace InternetShortcut {
// Largest file read as a shortcut; a shortcut is a few hundred bytes.
constexpr qint64 kMaxFileSize = qint64(1) << 20;

// The whole value of key in section of the initialisation file, or the
// empty text when the file, the section or the key is missing or unreadable.
// Section and key names compare without regard to letter case; blanks
// around the value and one pair of enclosing quotes are dropped.
QString profileValue(const QString& section, const QString& key, const QString& file);
// The same reading of a file's bytes (UTF-8, else Latin-1).
QString valueIn(const QByteArray& bytes, const QString& section, const QString& key);
// The "URL" value of the shortcut's "InternetShortcut" section, or empty.
QString shortcutAddress(const QString& file);
}
