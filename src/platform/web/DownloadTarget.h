#pragma once
#include <QSet>
#include <QString>

// Where a download goes: the file name a server or page suggests, made safe
// (no folder parts, no control characters, never empty), in a folder, with a
// number added before the suffix when the name is taken ("doc (1).pdf"), so a
// download never overwrites a file. Names held by downloads still under way
// count as taken.
namespace DownloadTarget {
// The suggested name as a plain file name; "download" when nothing is left.
QString safeFileName(const QString& suggested);
// A free path for fileName in folder: folder/fileName, else "name (n).suffix"
// with the smallest n from 1 that is free on disk and not in reserved;
// empty when thousands are taken.
QString freePath(const QString& folder, const QString& fileName, const QSet<QString>& reserved = {});
}
