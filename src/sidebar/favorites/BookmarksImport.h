#pragma once
#include "sidebar/favorites/BookmarksFile.h"

#include <QString>

#include <atomic>
#include <functional>
#include <vector>

// Importing a bookmarks file exported by another browser into Favorites:
// its folders become subfolders and its bookmarks internet shortcuts under
// Favorites/Imported. Only web addresses (http and https) are kept; script
// addresses (javascript:), local files, browser-internal places and
// unreadable entries are skipped and reported. Every file is made inside
// the Favorites folder, with names made safe, and none is ever overwritten;
// a bookmark already imported under the same name and address is not
// written twice.
namespace BookmarksImport {
// Largest file read; the rest of a larger one is left unread.
constexpr qint64 kMaxFileSize = qint64(64) << 20;

enum class SkipReason {
    NoAddress,        // a bookmark without an address
    NotWebAddress,    // javascript:, file:, data:, place:, ... or unreadable
    NotWritten,       // its file or folder could not be made
};

struct Skipped {
    QString title;
    QString address;  // as the file wrote it, cut to 200 characters
    SkipReason reason;
};

struct Report {
    bool ok = false;             // false: nothing could be written at all
    QString folder;              // the Imported folder written into
    int imported = 0;            // shortcuts written
    int folders = 0;             // folders taken from the file
    int alreadyThere = 0;        // bookmarks found imported before
    int separators = 0;          // separators, which have no place in a folder
    int mergedFolders = 0;       // folders too deep, merged into their parent
    int droppedEntries = 0;      // entries past the file's cap
    bool truncated = false;      // the file was larger than kMaxFileSize
    bool cancelled = false;      // stopped before its end; what was written stays
    std::vector<Skipped> skipped;
};

// How an import on a worker thread tells where it is and is stopped.
struct Progress {
    // Called after each entry with the entries done and the file's total.
    std::function<void(int done, int total)> step;
    // Set by another thread: the import stops at its next entry.
    const std::atomic_bool* cancel = nullptr;
};

// Writes the bookmarks of file under favorites/Imported.
Report import(const QString& favorites, const BookmarksFile& file, const Progress& progress = {});
// Reads and imports the bookmarks file at path; a file that cannot be read
// gives a report that is not ok.
Report importFile(const QString& favorites, const QString& path, const Progress& progress = {});
// What the user is told of an import: how many shortcuts it wrote and
// where, and what it skipped and why.
QString summary(const Report& report);
}
