/*
 * Opens and closes named SQLite connections, creates the tables and sorts SQLite's result codes
 * into answers HistoryWriter can act on. The connection itself lives in Qt's registry, so the name
 * is what ties open to remove. After a failure, isDamage and holdOf each read the same native code
 * and answer separately.
 */
#include "sidebar/history/HistorySql.h"

#include <QSqlQuery>

namespace {
constexpr int kSqlitePermission = 3;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteIoError = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCannotOpen = 14;
constexpr int kSqliteNotADatabase = 26;
}

QSqlDatabase HistorySql::open(const QString& name, const QString& path, int busyMs)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyMs));
    // A failure is not returned as such: it shows in isOpen() and lastError() of the handle, which
    // HistoryWriter::ensureOpen reads.
    db.open();
    return db;
}

void HistorySql::remove(const QString& name)
{
    {
        // The false keeps the lookup from opening a closed connection. The block ends this
        // handle's life before removeDatabase, which warns of a connection still in use while a
        // copy exists.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

bool HistorySql::createSchema(QSqlDatabase& db, QSqlError* error)
{
    static const char* const kStatements[] = {
        "PRAGMA journal_mode=WAL",
        // With the log, a commit waits for the disk only at checkpoints; a
        // crash may lose the last visits, never the file.
        "PRAGMA synchronous=NORMAL",
        "CREATE TABLE IF NOT EXISTS visits("
        " id INTEGER PRIMARY KEY,"
        " time INTEGER NOT NULL,"      // milliseconds since the epoch
        " host TEXT NOT NULL,"
        " address TEXT NOT NULL,"
        " title TEXT NOT NULL)",
        // Covers the day and site listings without reading the rows.
        "CREATE INDEX IF NOT EXISTS visits_by_time ON visits(time, host)",
        "CREATE INDEX IF NOT EXISTS visits_by_site ON visits(host, time)",
    };
    QSqlQuery query(db);
    // Tables come before their indexes. No transaction surrounds the list, so statements before a
    // failing one stay done; IF NOT EXISTS lets a later try run it all again.
    for (const char* statement : kStatements) {
        if (!query.exec(QLatin1String(statement))) {
            if (error)
                *error = query.lastError();
            return false;
        }
    }
    return true;
}

bool HistorySql::isDamage(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    if (!ok)
        return false;
    // For example, 267 & 0xFF is 11, which counts as damage.
    const int primary = code & 0xFF;   // extended codes keep the primary one in the low byte
    return primary == kSqliteCorrupt || primary == kSqliteNotADatabase;
}

HistorySql::Hold HistorySql::holdOf(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // An error that was never set gives None, so HistoryWriter::holdFor returns false and its
    // caller decides what follows.
    if (!ok)
        return error.isValid() ? Hold::Locked : Hold::None;   // no code: try again
    switch (code & 0xFF) {
    case kSqliteBusy:
    case kSqliteLocked: return Hold::Locked;
    case kSqliteReadOnly:
    case kSqlitePermission:
    case kSqliteCannotOpen: return Hold::NotWritable;
    case kSqliteIoError:
    case kSqliteFull: return Hold::DiskFull;
    default: return Hold::None;
    }
}
