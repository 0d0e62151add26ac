#pragma once
#include <QString>
#include <QUrl>

#include <optional>

// What opening a Favorites or History entry may navigate to. Only web pages
// and local files are ever opened: a script address (javascript:, data:,
// vbscript:, ...) found in a shortcut, a bookmarks file or the history is
// refused, so nothing read from disk can make the browser run code.
namespace OpenAddress {
// Longest address taken from a shortcut or a bookmarks file.
constexpr qsizetype kMaxLength = 65536;

// True for an http or https address with a host, and for a file address.
bool isNavigable(const QUrl& address);
// The address written in text when it is navigable, else none.
std::optional<QUrl> fromText(const QString& text);
// What opening the file at path navigates to: a saved page (.htm, .html,
// .xhtml, .xht, .mht, .mhtml) opens itself; an internet shortcut (.url) and
// a desktop link (.desktop with Type=Link) open their navigable URL;
// anything else, folders included, opens nothing.
std::optional<QUrl> ofFile(const QString& path);
// Why the file at path, named name, opens nothing, as the user is told;
// empty when it opens.
QString refusal(const QString& path, const QString& name);
}
