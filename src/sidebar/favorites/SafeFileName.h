#pragma once
#include <QFile>
#include <QString>

#include <memory>

// Names for files the browser writes into Favorites from titles it does not
// control (page titles, bookmarks files), and the checks that keep every
// such write inside its folder.
namespace SafeFileName {
// Longest name made, in UTF-8 bytes, leaving room for " (n)" and a suffix
// within the 255 bytes a file name can hold.
constexpr int kMaxBytes = 200;

// A file name made from title: characters no file name can hold on Linux or
// Windows (/ \ : * ? " < > | and control characters) become blanks, runs of
// blanks one blank, dots and blanks are dropped from both ends, a name the
// other system reserves (CON, NUL, COM1, ...) gets an underscore, and the
// result is cut to kMaxBytes. Empty when nothing is left.
QString fromTitle(const QString& title);

// Whether path is folder itself or lies inside it, with every symbolic link
// of both resolved. Both must exist.
bool isInside(const QString& folder, const QString& path);

// base for n 1, else base + " (n)".
QString numbered(const QString& base, int n);

// A new empty file in folder named base + suffix, or base + " (2)" + suffix,
// " (3)", ...: the first that does not exist, made exclusively, so no file is
// ever overwritten even when two writers race. Returns it open for writing,
// or null when no name could be made. base must come from fromTitle().
std::unique_ptr<QFile> createNew(const QString& folder, const QString& base,
                                 const QString& suffix);

// The path of the subfolder base of folder: an existing folder of that name
// is reused; when a file holds the name, base + " (2)", ... is made instead.
// Empty when no folder could be made.
QString folderIn(const QString& folder, const QString& base);
}
