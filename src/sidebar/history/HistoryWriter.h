#pragma once
#include "sidebar/history/HistorySql.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class QSqlQuery;

// One visit as the history keeps it; time in milliseconds since the epoch.
struct HistoryVisit {
    QString address;
    QString title;
    qint64 time = 0;
};

// The history database's writing side. It lives on a thread of its own with
// a connection of its own, so recording a visit never waits for the disk or
// for another window's or process's write on the interface thread. Visits
// arriving together are written in one transaction. Visits that meet a
// locked, read-only or full file, or a file that cannot be opened yet, are
// kept and tried again until they can be written; visits that meet a
// damaged file are kept until the owner has started a new file.
class HistoryWriter : public QObject {
    Q_OBJECT
public:
    // Longest wait for another connection's write lock.
    static constexpr int kBusyTimeoutMs = 3000;
    // Most visits kept while the database cannot take them.
    static constexpr size_t kMaxPending = 10000;
    // How often kept visits are tried again: a lock passes soon, a
    // read-only file or a full disk only when the user mends it.
    static constexpr int kRetryLockedMs = 1000;
    static constexpr int kRetryNotWritableMs = 5000;
    // A lock held this long is told (held()), as if it never passed.
    static constexpr int kTellLockAfterMs = 60000;

    HistoryWriter(QString path, QString connectionName);
    ~HistoryWriter() override;

    // Each runs on the writer's thread (invoked queued or blocking).
    // Opens the connection, checks the file for damage and removes visits
    // older than cutoff; a file that cannot be opened now is tried again.
    void open(qint64 cutoff);
    void add(const HistoryVisit& visit);
    // Writes what is pending now.
    void commit();
    bool hasPending() const { return !m_pending.empty(); }
    void prune(qint64 cutoff);
    void clear();
    // Closes the connection, keeping pending visits (they are written after
    // the next open).
    void close();

signals:
    // The file is open and checked, after open() or a retry of it.
    void opened();
    void written(int count);
    void cleared(bool ok);
    // The file is damaged (or no database at all): the owner starts anew.
    void damaged();
    // Visits cannot be written for this reason and are kept meanwhile;
    // said once for each stretch of failures (a write that succeeds ends it).
    void held(HistorySql::Hold reason);

private:
    bool ensureOpen();
    // Opens and checks the file once after open(); false when not yet.
    bool ensureChecked();
    // Handles a failed statement: true when the file is damaged.
    bool failed(const QSqlQuery& query);
    // Keeps the pending visits for a later try, for the reason error gives;
    // false when the error is none of those that pass.
    bool holdFor(const QSqlError& error);
    void retryLater(int ms);

    QString m_path;
    QString m_connectionName;
    bool m_open = false;
    bool m_checked = false;
    bool m_reopen = false;
    bool m_damaged = false;
    qint64 m_cutoff = 0;
    std::unique_ptr<QSqlQuery> m_insert;
    std::vector<HistoryVisit> m_pending;
    HistorySql::Hold m_heldFor = HistorySql::Hold::None;
    bool m_heldTold = false;
    QElapsedTimer m_heldSince;
    QTimer m_commitTimer{this};   // a child, so it moves to the thread too
};
