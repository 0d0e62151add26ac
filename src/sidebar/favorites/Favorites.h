#pragma once
#include <QString>
#include <QUrl>

#include <optional>

// The Favorites folder: where it is, its first filling, and adding a page
// to it as an internet shortcut.
namespace Favorites {
// "Orlavo 2000/Favorites" under the user's data folder (XDG_DATA_HOME).
QString defaultFolder();

// Makes folder when it does not exist yet and puts the starter shortcuts
// in it: the start page, the Debian project and the W3C's accessibility
// pages. A folder that already exists is left as it is, however empty, so
// starters the user removed never come back. True when the folder exists
// afterwards.
bool ensureFolder(const QString& folder, const QUrl& startPage);

// The text of an internet shortcut to address.
QByteArray shortcutText(const QUrl& address);
// The name a shortcut to address takes when it has no title: the address's
// host and path, or a local file's name.
QString untitledName(const QUrl& address);

// Writes "<title>.url" for address into folder, which must lie inside
// favorites (or be it). The title is made into a file name
// (SafeFileName::fromTitle); an untitled page is named after its address;
// a name already taken gets " (2)", " (3)", ..., never overwriting a file.
// Returns the new file's path, or none when the address is no web page or
// local file, the folder is outside favorites, or writing failed.
std::optional<QString> add(const QString& favorites, const QString& folder,
                           const QString& title, const QUrl& address);
// The same into the Favorites folder itself.
inline std::optional<QString> add(const QString& favorites, const QString& title,
                                  const QUrl& address)
{
    return add(favorites, favorites, title, address);
}
}
