/*
 * Reads a folder from disk into a sorted list of labelled entries and gives the address a file
 * opens. A listing passes each entry through isListed, gives it attributes, looks one level into
 * subfolders with holdsListable and only then applies the caller's filters. Nothing read is kept
 * between calls, so each listing shows the disk as it is then.
 */
#include "sidebar/favorites/FileFolders.h"

#include "sidebar/OpenAddress.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace {
const QString kFolderType = QStringLiteral("inode/directory");

// The name must be longer than the suffix: a file called just ".url" is no shortcut, as its label
// would be empty.
bool isShortcutName(const QString& fileName, QLatin1String suffix)
{
    return fileName.size() > suffix.size() && fileName.endsWith(suffix, Qt::CaseInsensitive);
}

bool isShortcut(const QString& fileName)
{
    return isShortcutName(fileName, QLatin1String(".url"))
           || isShortcutName(fileName, QLatin1String(".desktop"));
}

// What a file or folder is, apart from whether it has anything to list.
FolderAttributes ownAttributes(const QFileInfo& info)
{
    FolderAttributes attributes = FolderAttribute::FileSystem | FolderAttribute::CanLink;
    if (info.isDir())
        attributes |= FolderAttribute::Folder;
    else if (isShortcut(info.fileName()))
        attributes |= FolderAttribute::Link;
    return attributes;
}

// kEntries lets hidden and system entries through, so this test is what drops them. Sockets,
// devices and broken links are neither folder nor file and stay out.
bool isListed(const QFileInfo& info)
{
    return !info.fileName().startsWith(QLatin1Char('.')) && (info.isDir() || info.isFile());
}

constexpr QDir::Filters kEntries = QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System
                                   | QDir::NoDotAndDotDot;

// Whether the folder holds one entry that the filters pass, looking no
// further than the first.
bool holdsListable(const QString& path, const FolderFilters& filters)
{
    // A folder-only filter need not look at files at all.
    const bool filesCan = filters.passes(FolderAttribute::FileSystem | FolderAttribute::CanLink
                                         | FolderAttribute::Link);
    QDirIterator it(path, filesCan ? kEntries : (kEntries & ~QDir::Files));
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // A subfolder is taken as having content of its own: the look goes
        // one level deep only.
        FolderAttributes attributes = ownAttributes(info);
        if (info.isDir())
            attributes |= FolderAttribute::HasSubfolder;
        if (isListed(info) && filters.passes(attributes))
            return true;
    }
    return false;
}
}

FileFolders::FileFolders(QString rootPath) : m_rootPath(std::move(rootPath)) {}

// Chops exactly the length of the suffix, 4 or 8: "Debian.URL" becomes "Debian", while a folder of
// that name keeps it whole.
QString FileFolders::displayName(const QString& fileName, bool isFolder)
{
    if (isFolder)
        return fileName;
    if (isShortcutName(fileName, QLatin1String(".url")))
        return fileName.chopped(4);
    if (isShortcutName(fileName, QLatin1String(".desktop")))
        return fileName.chopped(8);
    return fileName;
}

FolderEntry FileFolders::root()
{
    FolderEntry entry;
    entry.name = QDir(m_rootPath).dirName();
    entry.path = m_rootPath;
    // HasSubfolder is set without looking at the disk, so even an empty root counts as having
    // content.
    entry.attributes = FolderAttribute::FileSystem | FolderAttribute::Folder
                       | FolderAttribute::HasSubfolder;
    entry.mimeType = kFolderType;
    return entry;
}

std::vector<FolderEntry> FileFolders::list(const FolderEntry& folder, const FolderFilters& filters)
{
    std::vector<FolderEntry> entries;
    QDirIterator it(folder.path, kEntries);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (!isListed(info))
            continue;
        FolderAttributes attributes = ownAttributes(info);
        const bool isFolder = info.isDir();
        // HasSubfolder here stands for anything the filters let through, files included, not just
        // folders. It has to be added before the check below, which is given the whole set of
        // attributes.
        if (isFolder && holdsListable(info.filePath(), filters))
            attributes |= FolderAttribute::HasSubfolder;
        if (!filters.passes(attributes))
            continue;
        FolderEntry entry;
        entry.name = displayName(info.fileName(), isFolder);
        entry.path = info.filePath();
        entry.attributes = attributes;
        // Only the extension in the name is matched; no file is opened to find its type.
        entry.mimeType = isFolder ? kFolderType
                                  : m_mimeTypes.mimeTypeForFile(info.fileName(),
                                                                QMimeDatabase::MatchExtension)
                                        .name();
        entries.push_back(std::move(entry));
    }
    // The iterator promises no order. Here a folder "b" comes before a file "A", while "News" and
    // "news" are equal by name and are settled by path.
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        if (a.isFolder() != b.isFolder())
            return a.isFolder();
        const int byName = a.name.compare(b.name, Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        return a.path < b.path;   // one order for names that differ in case only
    });
    return entries;
}

std::optional<QUrl> FileFolders::address(const FolderEntry& entry) const
{
    if (entry.isFolder())
        return std::nullopt;
    return OpenAddress::ofFile(entry.path);
}

QString FileFolders::refusal(const FolderEntry& entry) const
{
    // A reason from OpenAddress comes first; the base class is asked only when there is none.
    const QString why = OpenAddress::refusal(entry.path, entry.name);
    return why.isEmpty() ? Folders::refusal(entry) : why;
}
