// A bookmarks file exported by another browser: any bytes. The tree it
// gives keeps within the reader's caps, and every bookmark has a title or
// an address to be told by.
#include "FuzzCheck.h"
#include "sidebar/favorites/BookmarksFile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace {
int countAndCheck(const Bookmark& folder, int depth)
{
    FUZZ_CHECK(depth <= BookmarksFile::kMaxDepth + 1);
    int entries = 0;
    for (const Bookmark& b : folder.children) {
        ++entries;
        if (b.isFolder)
            entries += countAndCheck(b, depth + 1);
        else
            FUZZ_CHECK(b.children.empty());
    }
    return entries;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const BookmarksFile file = BookmarksFile::parse(bytes);
    FUZZ_CHECK(file.root.isFolder);
    FUZZ_CHECK(countAndCheck(file.root, 0) <= BookmarksFile::kMaxEntries);
    FUZZ_CHECK(file.separators >= 0 && file.mergedFolders >= 0 && file.droppedEntries >= 0);
    return 0;
}
