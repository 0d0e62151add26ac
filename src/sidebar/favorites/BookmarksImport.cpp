/*
 * Turns a tree of bookmarks into shortcut files and keeps count of what became of them. importFile
 * reads and parses the file and hands the tree to import, which makes the target folder and lets a
 * Writer walk the tree depth first. The Writer notes outcomes in the one Report that import
 * returns, and summary later puts that Report into words. An entry that fails is noted and the
 * walk goes on; only cancelling ends it early.
 */
#include "sidebar/favorites/BookmarksImport.h"

#include "sidebar/favorites/Favorites.h"
#include "sidebar/InternetShortcut.h"
#include "sidebar/OpenAddress.h"
#include "sidebar/favorites/SafeFileName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {
// The import's texts in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(BookmarksImport)
};

constexpr qsizetype kReportedAddressLength = 200;
constexpr int kMaxNumbered = 1000;

std::optional<QUrl> webAddress(const QString& text)
{
    const std::optional<QUrl> address = OpenAddress::fromText(text);
    if (!address || address->isLocalFile())
        return std::nullopt;
    return address;
}

class Writer {
public:
    Writer(const QString& favorites, BookmarksImport::Report& report,
           const BookmarksImport::Progress& progress, int total)
        : m_favorites(favorites), m_report(report), m_progress(progress), m_total(total)
    {
    }

    // Runs again for nested folders through writeSubfolder, with m_done shared by all levels. An
    // entry is counted once it is dealt with: two bookmarks in a folder are steps 1 and 2, the
    // folder itself step 3.
    void writeFolder(const QString& folder, const Bookmark& content)
    {
        for (const Bookmark& child : content.children) {
            // Relaxed order is enough because the flag guards no other data. It has to stay set: a
            // nested call returns from its own level only, and the outer loops stop by reading the
            // flag again.
            if (m_progress.cancel && m_progress.cancel->load(std::memory_order_relaxed)) {
                m_report.cancelled = true;
                return;
            }
            if (child.isFolder)
                writeSubfolder(folder, child);
            else
                writeBookmark(folder, child);
            if (m_progress.step)
                m_progress.step(++m_done, m_total);
        }
    }

private:
    void skip(const Bookmark& bookmark, BookmarksImport::SkipReason reason)
    {
        m_report.skipped.push_back({bookmark.title, bookmark.address.left(kReportedAddressLength),
                                    reason});
    }

    // Reports the bookmarks at every depth below a folder that could not be made; the folders
    // themselves get no entry.
    void skipAll(const Bookmark& folder)
    {
        for (const Bookmark& child : folder.children) {
            if (child.isFolder)
                skipAll(child);
            else
                skip(child, BookmarksImport::SkipReason::NotWritten);
        }
    }

    void writeSubfolder(const QString& folder, const Bookmark& content)
    {
        QString name = SafeFileName::fromTitle(content.title);
        if (name.isEmpty())
            name = QStringLiteral("Untitled folder");
        const QString path = SafeFileName::folderIn(folder, name);
        if (path.isEmpty() || !SafeFileName::isInside(m_favorites, path)) {
            skipAll(content);
            return;
        }
        ++m_report.folders;
        writeFolder(path, content);
    }

    // Whether a shortcut named base (or "base (n)") in folder already holds
    // address.
    static bool alreadyThere(const QString& folder, const QString& base, const QUrl& address)
    {
        const QDir dir(folder);
        // Stops at the first free name: with News.url and News (2).url held by other addresses and
        // News (3).url free, the answer is false after three looks.
        for (int n = 1; n <= kMaxNumbered; ++n) {
            const QString path = dir.filePath(SafeFileName::numbered(base, n) + QStringLiteral(".url"));
            if (!QFileInfo::exists(path))
                return false;
            // Both sides have been through fromText, so like is compared with like. A shortcut
            // that gives no address equals nothing, and the search goes on.
            if (OpenAddress::fromText(InternetShortcut::shortcutAddress(path)) == address)
                return true;
        }
        return false;
    }

    void writeBookmark(const QString& folder, const Bookmark& bookmark)
    {
        if (bookmark.address.isEmpty()) {
            skip(bookmark, BookmarksImport::SkipReason::NoAddress);
            return;
        }
        const std::optional<QUrl> address = webAddress(bookmark.address);
        if (!address) {
            skip(bookmark, BookmarksImport::SkipReason::NotWebAddress);
            return;
        }
        // Favorites::add works out its name in the same steps. They must stay alike, or
        // alreadyThere would look under other names than add writes and a second import would
        // double the shortcuts. An untitled page with the path /news/ is named from its host
        // followed by /news.
        QString base = SafeFileName::fromTitle(bookmark.title);
        if (base.isEmpty())
            base = SafeFileName::fromTitle(Favorites::untitledName(*address));
        if (base.isEmpty())
            base = QStringLiteral("Untitled");
        if (alreadyThere(folder, base, *address)) {
            ++m_report.alreadyThere;
            return;
        }
        if (Favorites::add(m_favorites, folder, base, *address))
            ++m_report.imported;
        else
            skip(bookmark, BookmarksImport::SkipReason::NotWritten);
    }

    const QString& m_favorites;
    BookmarksImport::Report& m_report;
    const BookmarksImport::Progress& m_progress;
    const int m_total;
    int m_done = 0;
};

// Counts every entry below folder but not folder itself, as the total for progress. One bookmark
// beside a folder of two gives 1 + (1 + 2) = 4.
int entriesIn(const Bookmark& folder)
{
    int count = 0;
    for (const Bookmark& child : folder.children)
        count += 1 + (child.isFolder ? entriesIn(child) : 0);
    return count;
}
}

BookmarksImport::Report BookmarksImport::import(const QString& favorites, const BookmarksFile& file,
                                                const Progress& progress)
{
    Report report;
    // Copied before anything can fail, so a report that is not ok carries the parser's counts too.
    report.separators = file.separators;
    report.mergedFolders = file.mergedFolders;
    report.droppedEntries = file.droppedEntries;
    if (!QFileInfo(favorites).isDir() && !QDir().mkpath(favorites))
        return report;
    const QString imported = SafeFileName::folderIn(favorites, QStringLiteral("Imported"));
    if (imported.isEmpty() || !SafeFileName::isInside(favorites, imported))
        return report;
    // From here on the report stays ok, even if every bookmark is then skipped.
    report.ok = true;
    report.folder = imported;
    Writer(favorites, report, progress, entriesIn(file.root)).writeFolder(imported, file.root);
    return report;
}

BookmarksImport::Report BookmarksImport::importFile(const QString& favorites, const QString& path,
                                                    const Progress& progress)
{
    QFile input(path);
    if (!QFileInfo(path).isFile() || !input.open(QIODevice::ReadOnly))
        return Report();
    // At most 64 MiB come into memory. A file of exactly that size is at its end after the read
    // and does not count as truncated.
    const QByteArray content = input.read(kMaxFileSize);
    const bool truncated = !input.atEnd();
    Report report = import(favorites, BookmarksFile::parse(content), progress);
    report.truncated = truncated;
    return report;
}

namespace {
// Both forms arrive as untranslated source texts, marked by QT_TRANSLATE_NOOP at the call and
// looked up only here. Just 1 takes the first form, so 0 reads as "0 favorites".
QString counted(int count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(
        Texts::tr(count == 1 ? one : many));
}
}

QString BookmarksImport::summary(const Report& report)
{
    if (!report.ok)
        return Texts::tr("No favorites were imported: the file could not be read, "
                         "or the Favorites folder could not be written");
    // Parts keep a fixed order and those with nothing to tell are left out: 3 imported, 1 found
    // before and 2 script addresses give "Imported 3 favorites into Imported; 1 was there already;
    // skipped 2 not a web address".
    QStringList parts;
    parts << Texts::tr("Imported %1 into %2")
                 .arg(counted(report.imported, QT_TRANSLATE_NOOP("BookmarksImport", "favorite"),
                              QT_TRANSLATE_NOOP("BookmarksImport", "favorites")),
                      QFileInfo(report.folder).fileName());
    if (report.alreadyThere > 0)
        parts << counted(report.alreadyThere, QT_TRANSLATE_NOOP("BookmarksImport", "was there already"),
                         QT_TRANSLATE_NOOP("BookmarksImport", "were there already"));
    int noAddress = 0;
    int notWeb = 0;
    int notWritten = 0;
    for (const Skipped& skipped : report.skipped) {
        switch (skipped.reason) {
        case SkipReason::NoAddress: ++noAddress; break;
        case SkipReason::NotWebAddress: ++notWeb; break;
        case SkipReason::NotWritten: ++notWritten; break;
        }
    }
    QStringList reasons;
    if (noAddress > 0)
        reasons << Texts::tr("%1 without an address").arg(noAddress);
    if (notWeb > 0)
        reasons << Texts::tr("%1 not a web address").arg(notWeb);
    if (notWritten > 0)
        reasons << Texts::tr("%1 that could not be written").arg(notWritten);
    if (report.droppedEntries > 0)
        reasons << Texts::tr("%1 past the most one file may hold").arg(report.droppedEntries);
    if (!reasons.isEmpty())
        parts << Texts::tr("skipped %1").arg(reasons.join(QStringLiteral(", ")));
    if (report.mergedFolders > 0)
        parts << counted(report.mergedFolders,
                         QT_TRANSLATE_NOOP("BookmarksImport", "folder nested too deep was merged into its parent"),
                         QT_TRANSLATE_NOOP("BookmarksImport", "folders nested too deep were merged into their parents"));
    if (report.truncated)
        parts << Texts::tr("the file was too large and only its beginning was read");
    if (report.cancelled)
        parts << Texts::tr("the import was stopped before the end of the file");
    return parts.join(QStringLiteral("; "));
}
