/*
 * Tells which of the given addresses occur in the history file. visitedAmong() reduces the
 * addresses to their distinct hosts and opens a short-lived connection; visitedOn() then fetches
 * the addresses stored for those hosts, batch by batch, and keeps those in the given set. The
 * number of bound values thus grows with the hosts and not with the addresses. When a query fails,
 * what was found up to then is returned.
 */
#include "sidebar/history/HistoryLookup.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <QVariant>
#include <algorithm>

namespace {
constexpr int kBusyMs = 1000;

// The host as the history records it (QUrl's, never null), worked out once
// for each scheme and authority the addresses share.
QString hostOf(const QString& address, QHash<QString, QString>& hostsByStart)
{
    const qsizetype scheme = address.indexOf(QLatin1String("://"));
    const qsizetype end = scheme < 0 ? -1 : address.indexOf(QLatin1Char('/'), scheme + 3);
    const QString start = end < 0 ? address : address.left(end);
    const auto known = hostsByStart.constFind(start);
    if (known != hostsByStart.cend())
        return known.value();
    const QString host = QUrl(address).host();
    // A null string would be bound as SQL NULL, which IN never matches, and local files would not
    // be found.
    const QString recorded = host.isNull() ? QStringLiteral("") : host;
    hostsByStart.insert(start, recorded);
    return recorded;
}

QSet<QString> visitedOn(QSqlDatabase& db, const QStringList& hosts, const QSet<QString>& addresses)
{
    QSet<QString> found;
    // 1200 hosts take three queries, of 500, 500 and 200.
    for (qsizetype from = 0; from < hosts.size(); from += HistoryLookup::kHostsPerQuery) {
        const qsizetype count = std::min<qsizetype>(HistoryLookup::kHostsPerQuery, hosts.size() - from);
        QStringList marks(count, QStringLiteral("?"));
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.prepare(QStringLiteral("SELECT DISTINCT address FROM visits WHERE host IN (%1)")
                               .arg(marks.join(QLatin1Char(',')))))
            return found;
        // Only the question marks went into the SQL text; the values follow in the same order and
        // number, starting at this batch's first host.
        for (qsizetype i = 0; i < count; ++i)
            query.addBindValue(hosts.at(from + i));
        if (!query.exec())
            return found;
        while (query.next()) {
            const QString address = query.value(0).toString();
            if (addresses.contains(address))
                found.insert(address);
        }
    }
    return found;
}
} // namespace

QSet<QString> HistoryLookup::visitedAmong(const QString& path, const QSet<QString>& addresses)
{
    if (addresses.isEmpty() || !QFileInfo::exists(path))
        return {};
    QHash<QString, QString> hostsByStart;
    QSet<QString> hostSet;
    for (const QString& address : addresses)
        hostSet.insert(hostOf(address, hostsByStart));
    const QStringList hosts(hostSet.cbegin(), hostSet.cend());

    // A connection lives within this call on this thread: the thread names it.
    const QString name =
        QStringLiteral("orlavo-history-lookup-%1").arg(quintptr(QThread::currentThreadId()));
    QSet<QString> found;
    {
        // The block destroys db, the last handle to the connection, before removeDatabase() is
        // called, as Qt requires.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyMs));
        if (db.open())
            found = visitedOn(db, hosts, addresses);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return found;
}
