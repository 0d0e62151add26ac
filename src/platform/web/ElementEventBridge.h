#pragma once
#include "platform/web/DocumentSnapshot.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

// The object the page's element listener talks to over the web channel (in
// the isolated world only). Each report is one JSON text; it is checked field
// by field and turned into an ElementEvent. The listener already keeps to a
// budget of reports per second; this side enforces a ceiling of its own.
class ElementEventBridge : public QObject {
    Q_OBJECT
public:
    explicit ElementEventBridge(QObject* parent = nullptr);

    // Called from the page's listener.
    Q_INVOKABLE void report(const QString& json);
    // The page's document changed under the reading: rewritten whole
    // (document.open) when replaced, else its body's content. The listener
    // reports at most one change a second.
    Q_INVOKABLE void documentChanged(bool replaced);
    // A live region of the page shows new text: politeness "polite" or
    // "assertive". Each region is heard at most once a second, and at most
    // kMaxLivePerSecond regions in a second; a text is cut to kMaxLiveText.
    // A region's text that comes too soon waits for its second, and only
    // its latest text is kept, so a region's last state is always heard.
    // former: what the region showed before, as the listener last knew it.
    Q_INVOKABLE void liveRegion(const QString& id, const QString& politeness, const QString& text,
                                const QString& former);

    // Another document: its regions' waiting texts are not the new one's.
    void forgetWaitingLiveText();

    static constexpr int kMaxLivePerSecond = 4;
    static constexpr qint64 kLiveGapMs = 1000;
    static constexpr qsizetype kMaxLiveText = 500;

    // Reports taken per second at most; the rest are dropped.
    static constexpr int kMaxReportsPerSecond = 40;

signals:
    void elementEvent(const ElementEvent& event);
    void pageChanged(bool replaced);
    // regionId: the region's id in the page; former: the text it showed
    // before this one was heard (what a copy of the page holds of it).
    void liveRegionChanged(const QString& text, bool assertive, const QString& regionId,
                           const QString& former);

private:
    QElapsedTimer m_window;
    int m_inWindow = 0;
    QElapsedTimer m_lastChange;
    QElapsedTimer m_liveWindow;
    int m_liveInWindow = 0;
    struct PendingLive {
        QString text;
        bool assertive = false;
        QString former;   // what the region showed before the first text waiting
    };
    void sayLive(const QString& id, const PendingLive& live, qint64 now);
    void sayPendingLive();

    QHash<QString, qint64> m_liveLast;   // region id -> when it was last heard (m_liveClock)
    QHash<QString, PendingLive> m_livePending;   // region id -> its latest text not yet heard
    QTimer m_livePendingTimer;
    QElapsedTimer m_liveClock;
};
