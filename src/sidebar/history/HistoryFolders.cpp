/*
 * Lists the history tree one level at a time out of the database. list() reads the level from the
 * folder's location: no value for the root, two for a span, three for a site. Each level packs
 * into its entries' locations what the next one needs, so no tree is held here and a folder can be
 * listed again at any time. Pages carry no location; their path is the address that address()
 * turns into a URL.
 */
#include "sidebar/history/HistoryFolders.h"

#include "sidebar/history/HistoryDatabase.h"
#include "sidebar/history/HistorySpans.h"
#include "sidebar/OpenAddress.h"

#include <QCoreApplication>
#include <algorithm>

namespace {
// This file's texts in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(HistoryFolders)
};

const QString kFolderType = QStringLiteral("inode/directory");
const QString kPageType = QStringLiteral("text/html");

// Where an entry lies: a span is [from, to); a site adds its host.
struct Place {
    qint64 from = 0;
    qint64 to = 0;
    QString host;
    // Needed besides host because local files form a site whose host is empty; the host alone
    // could not tell that site from a span.
    bool isSite = false;

    QVariant toVariant() const
    {
        QVariantList list{from, to};
        if (isSite)
            list.append(host);
        return list;
    }
    static std::optional<Place> of(const QVariant& location)
    {
        const QVariantList list = location.toList();
        // The root's entry has no location, which converts to an empty list and ends here.
        if (list.size() < 2)
            return std::nullopt;
        Place place{list[0].toLongLong(), list[1].toLongLong(), QString(), list.size() > 2};
        if (place.isSite)
            place.host = list[2].toString();
        return place;
    }
};

constexpr FolderAttributes kFolder = FolderAttribute::Folder | FolderAttribute::HasSubfolder;
constexpr FolderAttributes kPage = FolderAttribute::Link | FolderAttribute::CanLink;
}

HistoryFolders::HistoryFolders(HistoryDatabase* database, Clock clock)
    : m_database(database), m_clock(clock ? std::move(clock) : Clock([] { return QDate::currentDate(); }))
{
}

FolderEntry HistoryFolders::root()
{
    FolderEntry entry;
    entry.name = Texts::tr("History");
    // m_database is a QPointer and turns null when the database is destroyed; the root can still
    // be shown then, with an empty path and nothing in it.
    entry.path = m_database ? m_database->path() : QString();
    entry.attributes = kFolder;
    entry.mimeType = kFolderType;
    return entry;
}

std::vector<FolderEntry> HistoryFolders::list(const FolderEntry& folder, const FolderFilters& filters)
{
    if (!m_database)
        return {};
    const std::optional<Place> place = Place::of(folder.location);
    if (!place)
        return spans(filters);
    return place->isSite ? pages(folder, filters) : sites(folder, filters);
}

std::vector<FolderEntry> HistoryFolders::spans(const FolderFilters& filters)
{
    std::vector<FolderEntry> entries;
    // Asked before the loop, so a listing without folders costs no query.
    if (!filters.passes(kFolder))
        return entries;
    for (const HistorySpan& span : historySpans(m_clock(), m_database->keptDays())) {
        // One short query for each span: 20 kept days make seven days and two weeks, nine queries
        // in all. Spans without visits are left out.
        if (!m_database->hasVisits(span.from(), span.to()))
            continue;
        FolderEntry entry;
        entry.name = span.label;
        entry.path = span.dates();
        entry.attributes = kFolder;
        entry.mimeType = kFolderType;
        // The bounds are fixed moments, not "today", so a folder listed before midnight still
        // shows the same days after it.
        entry.location = Place{span.from(), span.to()}.toVariant();
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<FolderEntry> HistoryFolders::sites(const FolderEntry& span, const FolderFilters& filters)
{
    std::vector<FolderEntry> entries;
    // Taking the value unchecked relies on list(), which calls this only after parsing the same
    // location.
    const Place where = *Place::of(span.location);
    if (!filters.passes(kFolder))
        return entries;
    for (QString& host : m_database->hosts(where.from, where.to)) {
        FolderEntry entry;
        entry.name = host.isEmpty() ? Texts::tr("Local files") : host;
        // Copied and not moved, because host is still needed for the location below.
        entry.path = host;
        entry.attributes = kFolder;
        entry.mimeType = kFolderType;
        entry.location = Place{where.from, where.to, std::move(host), true}.toVariant();
        entries.push_back(std::move(entry));
    }
    // Names equal but for case are then compared exactly, so their order does not depend on the
    // order the database returned them in.
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        const int byName = a.name.compare(b.name, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.name < b.name;
    });
    return entries;
}

std::vector<FolderEntry> HistoryFolders::pages(const FolderEntry& site, const FolderFilters& filters)
{
    std::vector<FolderEntry> entries;
    const Place where = *Place::of(site.location);
    if (!filters.passes(kPage))
        return entries;
    for (HistoryDatabase::Page& page : m_database->pages(where.host, where.from, where.to)) {
        FolderEntry entry;
        // The label has to be taken before the next line moves the address away.
        entry.name = page.title.isEmpty() ? page.address : page.title;
        entry.path = std::move(page.address);
        entry.attributes = kPage;
        entry.mimeType = kPageType;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<QUrl> HistoryFolders::address(const FolderEntry& entry) const
{
    // A folder's path is a file, a date text or a host, none of them an address to open.
    if (entry.isFolder())
        return std::nullopt;
    return OpenAddress::fromText(entry.path);
}
