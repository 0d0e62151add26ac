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

signals:
    void due(const QString& text);

private:
    QStringList m_kept;
    bool m_reading = false;
    int m_waits = 0;
    QTimer m_wait;
};
