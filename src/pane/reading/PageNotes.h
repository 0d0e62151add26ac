#pragma once
#include <QObject>
#include <QStringList>
#include <QTimer>

// What the engine tells of a page while its reading is due ("Page stopped:
// it kept reloading", "Page crashed", "Download refused: ..."). Said at
// once, the reading's own lines would cut it off and a new page's text
// would clear it from the text pane; so it is kept and told after the
// reading, once, or after kMaxWaitMs when no reading comes. A reading
// under way (slow on a busy machine) is waited for up to kMaxWaits times
// that.
class PageNotes : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxWaitMs = 5000;
    static constexpr int kMaxWaits = 4;

    explicit PageNotes(QObject* parent = nullptr);

    // Keeps text until release(); a text kept already is not kept twice.
    void keep(const QString& text);
    // A reading has begun; release() ends it.
    void readingBegun() { m_reading = true; }
    bool reading() const { return m_reading; }
    // A reading has ended with another one due: the notes wait for that.
    void readingEnded() { m_reading = false; }
    // Tells what is kept (due), oldest first.
    void release();
    // A note was told of the page at address; the notes told of it are kept
    // in the text pane through its later readings (a stopped page's last
    // load may be reported after its note, and its reading clear the pane).
    void told(const QString& address, const QString& text);
    QStringList toldOf(const QString& address) const;

signals:
    void due(const QString& text);

private:
    QStringList m_kept;
    QString m_toldAddress;
    QStringList m_told;
    bool m_reading = false;
    int m_waits = 0;
    QTimer m_wait;
};
