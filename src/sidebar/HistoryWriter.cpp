#include "sidebar/HistoryWriter.h"

#include "sidebar/HistorySql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

namespace {
constexpr int kRetryMs = 1000;

// A null text would be stored as NULL.
QString notNull(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// Whether a failed write may succeed later: the file is locked by another
// connection, the disk is full or failed for a moment.
bool isPassing(const QSqlError& error)
{
    bool ok = false;
    const int primary = error.nativeErrorCode().toInt(&ok) & 0xFF;
    constexpr int kBusy = 5, kLocked = 6, kIoError = 10, kFull = 13;
    return !ok || primary == kBusy || primary == kLocked || primary == kIoError || primary == kFull;
}
}

HistoryWriter::HistoryWriter(QString path, QString connectionName)
    : m_path(std::move(path)), m_connectionName(std::move(connectionName))
{
    m_commitTimer.setSingleShot(true);
    connect(&m_commitTimer, &QTimer::timeout, this, &HistoryWriter::commit);
}

HistoryWriter::~HistoryWriter()
{
    close();
}

bool HistoryWriter::ensureOpen()
{
    if (m_open)
        return true;
    if (m_damaged)
        return false;
    QSqlDatabase db = HistorySql::open(m_connectionName, m_path, kBusyTimeoutMs);
    if (!db.isOpen()) {
        HistorySql::remove(m_connectionName);
        return false;
    }
    QSqlQuery setup(db);
    // Deleted visits are overwritten, so a cleared history is gone from
    // the disk too; a commit waits for the disk only at checkpoints.
    setup.exec(QStringLiteral("PRAGMA secure_delete=ON"));
    setup.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    m_insert = std::make_unique<QSqlQuery>(db);
    if (!m_insert->prepare(QStringLiteral(
            "INSERT INTO visits(time, host, address, title) VALUES (?, ?, ?, ?)"))) {
        const bool damage = HistorySql::isDamage(m_insert->lastError());
        m_insert.reset();
        setup = QSqlQuery();
        HistorySql::remove(m_connectionName);
        if (damage) {
            m_damaged = true;
            emit damaged();
        }
        return false;
    }
    m_open = true;
    return true;
}

void HistoryWriter::open(qint64 cutoff)
{
    m_damaged = false;
    if (!ensureOpen())
        return;
    {
        // A damaged page is found only when read: look at them all once,
        // here, off the interface thread.
        QSqlQuery check(QSqlDatabase::database(m_connectionName, false));
        const bool ran = check.exec(QStringLiteral("PRAGMA quick_check(1)"));
        const bool healthy = ran && check.next() && check.value(0).toString() == QLatin1String("ok");
        // A check that ran and found faults, or that could not read the file.
        const bool damage = !healthy && (ran || HistorySql::isDamage(check.lastError()));
        check = QSqlQuery();
        if (damage) {
            if (!m_damaged) {
                m_damaged = true;
                emit damaged();
            }
            return;
        }
    }
    prune(cutoff);
    if (!m_pending.empty())
        commit();
}

void HistoryWriter::add(const HistoryVisit& visit)
{
    if (m_pending.size() >= kMaxPending)
        m_pending.erase(m_pending.begin());
    m_pending.push_back(visit);
    // Every visit already queued to this thread joins the same transaction.
    if (!m_commitTimer.isActive() && !m_damaged)
        m_commitTimer.start(0);
}

void HistoryWriter::commit()
{
    m_commitTimer.stop();
    if (m_pending.empty() || !ensureOpen())
        return;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.transaction()) {
        QSqlQuery probe(db);
        probe.exec(QStringLiteral("SELECT 1"));
        if (!failed(probe))
            retryLater();
        return;
    }
    for (const HistoryVisit& visit : m_pending) {
        m_insert->bindValue(0, visit.time);
        m_insert->bindValue(1, notNull(QUrl(visit.address).host()));
        m_insert->bindValue(2, notNull(visit.address));
        m_insert->bindValue(3, notNull(visit.title));
        if (!m_insert->exec()) {
            const bool damage = failed(*m_insert);
            const bool passing = isPassing(m_insert->lastError());
            db.rollback();
            if (passing)
                retryLater();
            else if (!damage)
                m_pending.clear();   // a batch that can never be written
            return;
        }
    }
    if (!db.commit()) {
        db.rollback();
        retryLater();
        return;
    }
    const int count = static_cast<int>(m_pending.size());
    m_pending.clear();
    emit written(count);
}

void HistoryWriter::prune(qint64 cutoff)
{
    commit();
    if (!ensureOpen())
        return;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.prepare(QStringLiteral("DELETE FROM visits WHERE time < ?"));
    query.addBindValue(cutoff);
    if (!query.exec())
        failed(query);
}

void HistoryWriter::clear()
{
    commit();
    bool ok = ensureOpen();
    if (ok) {
        QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
        ok = query.exec(QStringLiteral("DELETE FROM visits"));
        if (ok)
            query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        else
            failed(query);
    }
    // Visits that could not be written are cleared as well.
    m_pending.clear();
    emit cleared(ok);
}

void HistoryWriter::close()
{
    m_commitTimer.stop();
    m_insert.reset();
    if (QSqlDatabase::contains(m_connectionName))
        HistorySql::remove(m_connectionName);
    m_open = false;
}

bool HistoryWriter::failed(const QSqlQuery& query)
{
    if (!HistorySql::isDamage(query.lastError()))
        return false;
    if (!m_damaged) {
        m_damaged = true;
        emit damaged();
    }
    return true;
}

void HistoryWriter::retryLater()
{
    if (!m_commitTimer.isActive())
        m_commitTimer.start(kRetryMs);
}
