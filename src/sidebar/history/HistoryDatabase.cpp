/*
 * Stores visits through a HistoryWriter living on m_thread and answers reads over a separate
 * connection on the caller's thread. Recording, clearing and pruning are queued to the writer and
 * so reach it in the order asked. Damage found by either side ends in replaceDamaged(), which
 * closes both connections, moves the file aside and opens a new one. m_state decides whether reads
 * run at all, and a null m_writer means that nothing can be recorded.
 */
#include "sidebar/history/HistoryDatabase.h"

#include "platform/SettingsGroup.h"
#include "sidebar/DataFolder.h"
#include "sidebar/history/HistorySql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {
// The tree's reads wait at most this long for a file another connection
// is resetting; in write-ahead-log mode reads otherwise never wait.
constexpr int kReadBusyMs = 1000;
constexpr int kShutdownFlushMs = 3000;

bool isRecordable(const QString& address)
{
    return address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
           || address.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

// Qt looks connections up by name across the process, so the owner's address keeps two databases
// apart and the role keeps one database's reader and writer apart.
QString connectionName(const char* role, const void* owner)
{
    return QStringLiteral("history-%1-%2")
        .arg(QLatin1String(role))
        .arg(reinterpret_cast<quintptr>(owner), 0, 16);
}
}

int HistoryDatabase::storedKeptDays()
{
    return SettingsGroup(Store::kPane).number(Store::kHistoryDays).value_or(kDefaultKeptDays);
}

QString HistoryDatabase::defaultPath()
{
    return QDir(dataFolder()).filePath(QStringLiteral("history.sqlite"));
}

HistoryDatabase::HistoryDatabase(QString path, int keptDays, QObject* parent)
    : QObject(parent), m_path(std::move(path)), m_readerName(connectionName("read", this)),
      m_keptDays(std::clamp(keptDays, 0, kMaxKeptDays))
{
    // SQLite makes a missing file but not the folders above it.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (openReader()) {
        m_state = OpenState::Opened;
    } else if (HistorySql::isDamage(m_readerError)) {
        // Damage gets one retry on a fresh file. When the file cannot be moved or the retry fails,
        // m_state keeps its initial Failed and no writer is started.
        m_movedAside = moveAside();
        if (!m_movedAside.isEmpty() && openReader())
            m_state = OpenState::Replaced;
    } else if (HistorySql::holdOf(m_readerError) == HistorySql::Hold::Locked) {
        // Another program's lock ends some time: the writer keeps trying.
        m_state = OpenState::Waiting;
    }
    // Waiting counts as open: the writer is started although the reader has no connection yet.
    if (isOpen())
        start();
}

HistoryDatabase::~HistoryDatabase()
{
    // Queued visits get a limited time to reach the file before the writer is closed. The thread
    // has to end before m_thread is destroyed, since destroying a running QThread aborts the
    // program.
    flush(kShutdownFlushMs);
    stop();
    HistorySql::remove(m_readerName);
}

bool HistoryDatabase::openReader()
{
    m_readerError = QSqlError();
    // What the user read is theirs alone: a new file (and with it the log
    // files SQLite makes beside it) is readable by its owner only.
    if (!QFileInfo::exists(m_path)) {
        QFile created(m_path);
        // NewOnly leaves the file alone if another process makes it after the check above. SQLite
        // takes the empty file for a new database.
        created.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QSqlDatabase db = HistorySql::open(m_readerName, m_path, kReadBusyMs);
    if (db.isOpen() && HistorySql::createSchema(db, &m_readerError))
        return true;
    // When the connection itself did not open, createSchema() never ran and set no error; the
    // constructor needs one to tell damage from a lock.
    if (!m_readerError.isValid())
        m_readerError = db.lastError();
    // The handle is let go first, because Qt wants no QSqlDatabase in use when its connection is
    // removed.
    db = QSqlDatabase();
    HistorySql::remove(m_readerName);
    return false;
}

void HistoryDatabase::start()
{
    // The writer gets no parent, as a QObject with a parent cannot move to another thread; stop()
    // therefore deletes it.
    m_writer = new HistoryWriter(m_path, connectionName("write", this));
    m_writer->moveToThread(&m_thread);
    // The writer lives on another thread, so these connections are queued and the slots run on
    // this object's thread, where the reader may be used.
    connect(m_writer, &HistoryWriter::written, this, &HistoryDatabase::visitsWritten);
    connect(m_writer, &HistoryWriter::cleared, this, &HistoryDatabase::cleared);
    connect(m_writer, &HistoryWriter::damaged, this, &HistoryDatabase::replaceDamaged);
    connect(m_writer, &HistoryWriter::opened, this, &HistoryDatabase::writerOpened);
    connect(m_writer, &HistoryWriter::held, this, &HistoryDatabase::cannotWrite);
    m_thread.setObjectName(QStringLiteral("History writer"));
    m_thread.start();
    // The cutoff travels with the open call below, so today needs no further prune from
    // pruneWhenDayChanged().
    m_prunedOn = QDate::currentDate();
    QMetaObject::invokeMethod(m_writer, [writer = m_writer, cut = cutoff()] { writer->open(cut); },
                              Qt::QueuedConnection);
}

void HistoryDatabase::stop()
{
    if (!m_writer)
        return;
    // The close runs on the writer's thread, since a Qt SQL connection may be used only on the
    // thread that made it. Blocking lets the calls queued earlier run first; from the writer's own
    // thread this would deadlock.
    QMetaObject::invokeMethod(m_writer, &HistoryWriter::close, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    // The thread has ended by now, so no event can still be running in the writer.
    delete m_writer;
    m_writer = nullptr;
}

void HistoryDatabase::writerOpened()
{
    // When the reader fails again the state stays Waiting, and a later opened() from the writer
    // gives it another chance.
    if (m_state == OpenState::Waiting && openReader())
        m_state = OpenState::Opened;
}

void HistoryDatabase::record(const QString& address, const QString& title, const QDateTime& time)
{
    if (!m_writer || address.size() > kMaxAddressLength || !isRecordable(address))
        return;
    pruneWhenDayChanged();
    // The title is cut before its blanks are joined, which bounds the work; simplified() can only
    // shorten it further.
    HistoryVisit visit{address, title.left(kMaxTitleLength).simplified(), time.toMSecsSinceEpoch()};
    QMetaObject::invokeMethod(
        m_writer, [writer = m_writer, visit = std::move(visit)] { writer->add(visit); },
        Qt::QueuedConnection);
}

void HistoryDatabase::clear()
{
    if (!m_writer) {
        emit cleared(false);
        return;
    }
    QMetaObject::invokeMethod(m_writer, &HistoryWriter::clear, Qt::QueuedConnection);
}

void HistoryDatabase::setKeptDays(int days)
{
    m_keptDays = std::clamp(days, 0, kMaxKeptDays);
    if (m_writer)
        QMetaObject::invokeMethod(m_writer, [writer = m_writer, cut = cutoff()] { writer->prune(cut); },
                                  Qt::QueuedConnection);
}

qint64 HistoryDatabase::cutoff() const
{
    // 0 and 1 both keep today alone. With 20 days on the 20th of a month, 19 days are taken off
    // and the cutoff is the start of the 1st.
    const int days = std::max(1, m_keptDays);
    return QDate::currentDate().addDays(-(days - 1)).startOfDay().toMSecsSinceEpoch();
}

void HistoryDatabase::pruneWhenDayChanged()
{
    const QDate today = QDate::currentDate();
    if (today == m_prunedOn)
        return;
    // A session that runs past midnight prunes at its first visit of the new day, and the prune is
    // queued ahead of that visit.
    m_prunedOn = today;
    QMetaObject::invokeMethod(m_writer, [writer = m_writer, cut = cutoff()] { writer->prune(cut); },
                              Qt::QueuedConnection);
}

bool HistoryDatabase::flush(int timeoutMs)
{
    if (!m_writer)
        return true;
    // The semaphore outlives a wait that times out.
    auto done = std::make_shared<QSemaphore>();
    auto written = std::make_shared<std::atomic_bool>(false);
    // Queued behind every earlier call, this runs once they are done, so its commit covers the
    // visits they added.
    QMetaObject::invokeMethod(
        m_writer,
        [writer = m_writer, done, written] {
            writer->commit();
            written->store(!writer->hasPending());
            done->release();
        },
        Qt::QueuedConnection);
    return done->tryAcquire(1, timeoutMs) && written->load();
}

QSqlDatabase HistoryDatabase::reader() const
{
    // The connection is looked up for each use and not kept in a member, which would still hold it
    // when it has to be removed. The false stops Qt from opening a closed connection.
    return QSqlDatabase::database(m_readerName, false);
}

bool HistoryDatabase::hasVisits(qint64 from, qint64 to)
{
    if (!readable())
        return false;
    QSqlQuery query(reader());
    query.prepare(QStringLiteral("SELECT 1 FROM visits WHERE time >= ? AND time < ? LIMIT 1"));
    query.addBindValue(from);
    query.addBindValue(to);
    if (!query.exec()) {
        readFailed(query.lastError());
        return false;
    }
    return query.next();
}

void HistoryDatabase::selectEach(const QString& sql, const QVariantList& values,
                                 const std::function<void(const QSqlQuery&)>& onRow)
{
    if (!readable())
        return;
    QSqlQuery query(reader());
    // Rows are only walked once, so Qt need not cache those already passed.
    query.setForwardOnly(true);
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        readFailed(query.lastError());
        return;
    }
    while (query.next())
        onRow(query);
    // next() returns false at the end of the rows and on an error alike; only lastError() tells
    // them apart. Rows handed out before the error stay with the caller.
    if (query.lastError().isValid())
        readFailed(query.lastError());
}

std::vector<QString> HistoryDatabase::hosts(qint64 from, qint64 to)
{
    std::vector<QString> result;
    selectEach(QStringLiteral("SELECT DISTINCT host FROM visits WHERE time >= ? AND time < ?"),
               {from, to}, [&](const QSqlQuery& row) { result.push_back(row.value(0).toString()); });
    return result;
}

std::vector<HistoryDatabase::Page> HistoryDatabase::pages(const QString& host, qint64 from,
                                                          qint64 to)
{
    std::vector<Page> result;
    // The title is the one of the row holding the newest time: SQLite takes
    // the other columns of a MAX() group from that row.
    selectEach(QStringLiteral("SELECT address, title, MAX(time) FROM visits"
                              " WHERE host = ? AND time >= ? AND time < ? GROUP BY address ORDER BY 3 DESC, 1"),
               {host, from, to}, [&](const QSqlQuery& row) {
                   result.push_back({row.value(0).toString(), row.value(1).toString(),
                                     row.value(2).toLongLong()});
               });
    return result;
}

qint64 HistoryDatabase::visitCount()
{
    if (!readable())
        return 0;
    QSqlQuery query(reader());
    if (!query.exec(QStringLiteral("SELECT count(*) FROM visits"))) {
        readFailed(query.lastError());
        return 0;
    }
    return query.next() ? query.value(0).toLongLong() : 0;
}

void HistoryDatabase::readFailed(const QSqlError& error)
{
    // Queued because the failed query is still alive in the caller, and replaceDamaged() may
    // remove the connection it uses.
    if (HistorySql::isDamage(error))
        QMetaObject::invokeMethod(this, &HistoryDatabase::replaceDamaged, Qt::QueuedConnection);
}

void HistoryDatabase::replaceDamaged()
{
    if (m_replacing || !m_writer)
        return;
    m_replacing = true;
    // Both sides may report the same damage; the second report finds a
    // healthy new file and only has the writer go on.
    {
        // The inner block ends this query before the reader's connection is removed below.
        // quick_check gives the single row "ok" for a sound file.
        QSqlQuery check(reader());
        if (check.exec(QStringLiteral("PRAGMA quick_check(1)")) && check.next()
            && check.value(0).toString() == QLatin1String("ok")) {
            check = QSqlQuery();
            QMetaObject::invokeMethod(m_writer, [writer = m_writer, cut = cutoff()] { writer->open(cut); },
                                      Qt::QueuedConnection);
            m_replacing = false;
            return;
        }
    }
    // The writer must have let go before the rename: an open file follows its new name, and later
    // visits would go into the damaged copy.
    QMetaObject::invokeMethod(m_writer, &HistoryWriter::close, Qt::BlockingQueuedConnection);
    HistorySql::remove(m_readerName);
    const QString movedTo = moveAside();
    if (!movedTo.isEmpty() && openReader()) {
        m_movedAside = movedTo;
        m_state = OpenState::Replaced;
        // Visits the writer could not write go into the new file.
        QMetaObject::invokeMethod(m_writer, [writer = m_writer, cut = cutoff()] { writer->open(cut); },
                                  Qt::QueuedConnection);
        m_replacing = false;
        emit replaced(movedTo);
        return;
    }
    // readable() is false from here on, so reads return empty results without touching the missing
    // connection.
    m_state = OpenState::Failed;
    m_replacing = false;
}

QString HistoryDatabase::moveAside()
{
    const QString base = m_path + QStringLiteral(".damaged-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    // A second damaged file within the same second gets "-2" after the time, so an earlier copy is
    // not written over.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = base + QStringLiteral("-%1").arg(n);
    if (!QFile::rename(m_path, target))
        return QString();
    // The log can hold committed pages the main file lacks, so it moves along under the matching
    // name, and none is left beside the new database. The "-shm" file is only an index that SQLite
    // rebuilds from the log.
    QFile::rename(m_path + QStringLiteral("-wal"), target + QStringLiteral("-wal"));
    QFile::remove(m_path + QStringLiteral("-shm"));
    return target;
}
