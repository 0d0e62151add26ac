#include "sidebar/history/HistoryWriter.h"

#include "sidebar/history/HistorySql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

namespace {
// A null text would be stored as NULL.
QString notNull(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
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
    // A connection that met a read-only file stays read-only: the next try
    // opens the file anew, and finds it writable once it is.
    if (m_reopen) {
        m_reopen = false;
        close();
    }
    if (m_open)
        return true;
    if (m_damaged)
        return false;
    QSqlDatabase db = HistorySql::open(m_connectionName, m_path, kBusyTimeoutMs);
    QSqlError error = db.lastError();
    // The tables are made here too: a file that was locked when the
    // program started has none yet.
    const bool ready = db.isOpen() && HistorySql::createSchema(db, &error);
    if (ready) {
        QSqlQuery setup(db);
        // Deleted visits are overwritten, so a cleared history is gone from
        // the disk too; a commit waits for the disk only at checkpoints.
        setup.exec(QStringLiteral("PRAGMA secure_delete=ON"));
        setup.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        m_insert = std::make_unique<QSqlQuery>(db);
        if (m_insert->prepare(QStringLiteral(
                "INSERT INTO visits(time, host, address, title) VALUES (?, ?, ?, ?)"))) {
            m_open = true;
            return true;
        }
        error = m_insert->lastError();
        m_insert.reset();
    }
    db = QSqlDatabase();
    HistorySql::remove(m_connectionName);
    if (HistorySql::isDamage(error)) {
        m_damaged = true;
        emit damaged();
    } else if (!holdFor(error)) {
        retryLater(kRetryNotWritableMs);
    }
    return false;
}

bool HistoryWriter::ensureChecked()
{
    if (m_checked && !m_reopen)
        return true;
    if (!ensureOpen())
        return false;
    {
        // A damaged page is found only when read: look at them all once,
        // here, off the interface thread.
        QSqlQuery check(QSqlDatabase::database(m_connectionName, false));
        const bool ran = check.exec(QStringLiteral("PRAGMA quick_check(1)"));
        const bool healthy = ran && check.next() && check.value(0).toString() == QLatin1String("ok");
        const QSqlError error = check.lastError();
        check = QSqlQuery();
        if (!healthy) {
            // A check that ran and found faults, or that could not read the file.
            if (ran || HistorySql::isDamage(error)) {
                if (!m_damaged) {
                    m_damaged = true;
                    emit damaged();
                }
            } else if (!holdFor(error)) {
                retryLater(kRetryLockedMs);
            }
            return false;
        }
    }
    m_checked = true;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.prepare(QStringLiteral("DELETE FROM visits WHERE time < ?"));
    query.addBindValue(m_cutoff);
    if (!query.exec())
        failed(query);
    emit opened();
    return true;
}

void HistoryWriter::open(qint64 cutoff)
{
    m_damaged = false;
    m_checked = false;
    m_cutoff = cutoff;
    if (ensureChecked() && !m_pending.empty())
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
    if (!ensureChecked() || m_pending.empty())
        return;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.transaction()) {
        QSqlQuery probe(db);
        probe.exec(QStringLiteral("SELECT 1"));
        if (!failed(probe) && !holdFor(db.lastError()))
            retryLater(kRetryLockedMs);
        return;
    }
    for (const HistoryVisit& visit : m_pending) {
        m_insert->bindValue(0, visit.time);
        m_insert->bindValue(1, notNull(QUrl(visit.address).host()));
        m_insert->bindValue(2, notNull(visit.address));
        m_insert->bindValue(3, notNull(visit.title));
        if (!m_insert->exec()) {
            const QSqlError error = m_insert->lastError();
            const bool damage = failed(*m_insert);
            db.rollback();
            if (!damage && !holdFor(error))
                m_pending.clear();   // a batch that can never be written
            return;
        }
    }
    if (!db.commit()) {
        const QSqlError error = db.lastError();
        db.rollback();
        if (!holdFor(error))
            retryLater(kRetryLockedMs);
        return;
    }
    const int count = static_cast<int>(m_pending.size());
    m_pending.clear();
    m_heldFor = HistorySql::Hold::None;
    m_heldTold = false;
    emit written(count);
}

void HistoryWriter::prune(qint64 cutoff)
{
    m_cutoff = cutoff;
    commit();
    if (!ensureChecked())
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
    bool ok = ensureChecked();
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
    m_checked = false;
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

bool HistoryWriter::holdFor(const QSqlError& error)
{
    const HistorySql::Hold hold = HistorySql::holdOf(error);
    if (hold == HistorySql::Hold::None)
        return false;
    if (m_heldFor == HistorySql::Hold::None)
        m_heldSince.start();
    m_heldFor = hold;
    if (hold == HistorySql::Hold::NotWritable)
        m_reopen = true;
    // A lock usually passes in a moment: only one that lasts is told.
    const bool lasting = hold != HistorySql::Hold::Locked || m_heldSince.elapsed() >= kTellLockAfterMs;
    if (!m_heldTold && lasting && !m_pending.empty()) {
        m_heldTold = true;
        emit held(hold);
    }
    retryLater(hold == HistorySql::Hold::Locked ? kRetryLockedMs : kRetryNotWritableMs);
    return true;
}

void HistoryWriter::retryLater(int ms)
{
    if (!m_commitTimer.isActive())
        m_commitTimer.start(ms);
}
