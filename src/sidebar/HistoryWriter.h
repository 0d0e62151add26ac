#pragma once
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
// arriving together are written in one transaction; a batch that meets a
// locked or full database is kept and tried again, and one that meets a
// damaged file is kept until the owner has started a new file.
class HistoryWriter : public QObject {
    Q_OBJECT
public:
    // Longest wait for another connection's write lock.
    static constexpr int kBusyTimeoutMs = 3000;
    // Most visits kept while the database cannot take them.
    static constexpr size_t kMaxPending = 10000;

    HistoryWriter(QString path, QString connectionName);
    ~HistoryWriter() override;

    // Each runs on the writer's thread (invoked queued or blocking).
    // Opens the connection, checks the file for damage and removes visits
    // older than cutoff.
    void open(qint64 cutoff);
    void add(const HistoryVisit& visit);
    // Writes what is pending now.
    void commit();
    void prune(qint64 cutoff);
    void clear();
    // Closes the connection, keeping pending visits (they are written after
    // the next open).
    void close();

signals:
    void written(int count);
    void cleared(bool ok);
    // The file is damaged (or no database at all): the owner starts anew.
    void damaged();

private:
    bool ensureOpen();
    // Handles a failed statement: true when the file is damaged.
    bool failed(const QSqlQuery& query);
    void retryLater();

    QString m_path;
    QString m_connectionName;
    bool m_open = false;
    bool m_damaged = false;
    std::unique_ptr<QSqlQuery> m_insert;
    std::vector<HistoryVisit> m_pending;
    QTimer m_commitTimer{this};   // a child, so it moves to the thread too
};
