#pragma once
#include "sidebar/history/HistoryWriter.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QThread>
#include <QVariantList>

#include <functional>
#include <vector>

class QSqlQuery;

// The pages the user has read, in an SQLite file
// ("Orlavo 2000/history.sqlite" under XDG_DATA_HOME) in write-ahead-log
// mode, so that the tree reads while a write goes on and several windows
// and processes can write into one file. Recording returns at once: the
// write happens on a thread of the database's own. Visits are kept for a
// number of days (today included) and older ones removed. A file found
// damaged, when opened or later, is moved aside under a new name and a new
// history is started; replaced() tells the owner, which tells the user.
// One object per process is enough: every window records through it. Its
// functions are called on the interface thread.
class HistoryDatabase : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultKeptDays = 20;
    // Most days kept, whatever the setting says.
    static constexpr int kMaxKeptDays = 999;
    // Longest title and address kept; a longer title is cut, a longer
    // address is not recorded.
    static constexpr qsizetype kMaxTitleLength = 1024;
    static constexpr qsizetype kMaxAddressLength = 65536;

    enum class OpenState {
        Opened,     // the file was there or made anew
        Replaced,   // the file was damaged, moved aside, and made anew
        Waiting,    // another program holds the file: visits are kept and
                    // written, and the file read, once it lets go
        Failed,     // no database could be opened: nothing is recorded
    };

    // One page of a site listing: its newest visit within the span.
    struct Page {
        QString address;
        QString title;
        qint64 time = 0;
    };

    // "history.sqlite" in the browser's data folder.
    static QString defaultPath();
    // The days the user's settings keep ("HistoryDays").
    static int storedKeptDays();

    explicit HistoryDatabase(QString path, int keptDays = kDefaultKeptDays,
                             QObject* parent = nullptr);
    ~HistoryDatabase() override;

    const QString& path() const { return m_path; }
    OpenState openState() const { return m_state; }
    // Whether visits are recorded (at once or once the file lets go).
    bool isOpen() const { return m_state != OpenState::Failed; }
    // Where the last damaged file was moved; empty when none was.
    const QString& movedAside() const { return m_movedAside; }

    // Records a visit to a web page or a local file; any other address
    // (about:, data:, javascript:, ...) is not recorded. Returns at once.
    void record(const QString& address, const QString& title,
                const QDateTime& time = QDateTime::currentDateTimeUtc());
    // Empties the history, visits still being written included; cleared()
    // follows.
    void clear();
    int keptDays() const { return m_keptDays; }
    // Visits from before the last days days (today the first) are removed;
    // 0 keeps today's, and more than kMaxKeptDays keeps kMaxKeptDays.
    void setKeptDays(int days);
    // The first moment kept: the start of the oldest kept day.
    qint64 cutoff() const;
    // Waits until everything asked so far has been written; false when
    // timeoutMs passes first or the visits could not be written (they are
    // kept and tried again).
    bool flush(int timeoutMs = 5000);

    // Whether a visit lies in [from, to) (milliseconds since the epoch).
    bool hasVisits(qint64 from, qint64 to);
    // The hosts visited in [from, to); a local file's host is empty.
    std::vector<QString> hosts(qint64 from, qint64 to);
    // The pages of host visited in [from, to), one per address, newest
    // first, each with the title of its newest visit.
    std::vector<Page> pages(const QString& host, qint64 from, qint64 to);
    // Every visit recorded (for tests and benchmarks).
    qint64 visitCount();

signals:
    // count visits were written to the file.
    void visitsWritten(int count);
    void cleared(bool ok);
    // A damaged file was moved aside to movedAside and a new history begun.
    void replaced(const QString& movedAside);
    // Visits cannot be written now, for reason; they are kept and written
    // once they can be. Said once for each stretch of failed writes.
    void cannotWrite(HistorySql::Hold reason);

private:
    bool openReader();
    bool readable() const { return m_state == OpenState::Opened || m_state == OpenState::Replaced; }
    // The writer has the file open: a file that was held can be read now.
    void writerOpened();
    QSqlDatabase reader() const;
    void start();
    void stop();
    // Moves the damaged file (and its log) aside and starts anew.
    void replaceDamaged();
    void readFailed(const QSqlError& error);
    // Runs a read with values bound in order and hands each row to onRow;
    // nothing when the file cannot be read, a failed read told to readFailed.
    void selectEach(const QString& sql, const QVariantList& values,
                    const std::function<void(const QSqlQuery&)>& onRow);
    QString moveAside();
    void pruneWhenDayChanged();

    QString m_path;
    QString m_readerName;
    QSqlError m_readerError;
    int m_keptDays;
    OpenState m_state = OpenState::Failed;
    QString m_movedAside;
    QDate m_prunedOn;
    bool m_replacing = false;
    QThread m_thread;
    HistoryWriter* m_writer = nullptr;
};
