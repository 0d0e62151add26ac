/*
 * Turns calls from the page's listener into checked, rate-limited signals. Element reports and
 * live texts are each counted in windows of one second, and what goes over the ceiling is dropped.
 * A live text that comes too soon after its region was last heard waits in m_livePending, until
 * the single-shot timer has sayPendingLive() hand it to sayLive().
 */
#include "platform/web/ElementEventBridge.h"

#include "platform/web/SnapshotJson.h"

#include <algorithm>

ElementEventBridge::ElementEventBridge(QObject* parent) : QObject(parent)
{
    m_livePendingTimer.setSingleShot(true);
    connect(&m_livePendingTimer, &QTimer::timeout, this, &ElementEventBridge::sayPendingLive);
}

void ElementEventBridge::report(const QString& json)
{
    if (!m_window.isValid() || m_window.elapsed() >= 1000) {
        m_window.start();
        m_inWindow = 0;
    }
    // Counted before the size check and the parsing, so a report that is too long or malformed
    // uses up the budget too.
    if (++m_inWindow > kMaxReportsPerSecond)
        return;
    if (json.size() > SnapshotJson::kMaxEventJson)
        return;
    if (const auto event = SnapshotJson::parseEvent(json.toUtf8()))
        emit elementEvent(*event);
}

void ElementEventBridge::documentChanged(bool replaced)
{
    // A rewrite is always a new page; other changes count once a second.
    if (!replaced && m_lastChange.isValid() && m_lastChange.elapsed() < 1000)
        return;
    // A rewrite restarts this clock as well, so a content change within the second after it is not
    // told.
    m_lastChange.start();
    emit pageChanged(replaced);
}

void ElementEventBridge::liveRegion(const QString& id, const QString& politeness, const QString& text,
                                    const QString& former)
{
    const bool assertive = politeness == QLatin1String("assertive");
    if (!assertive && politeness != QLatin1String("polite"))
        return;
    // Cut before the blanks are collapsed, so the work stays bounded however long the text is.
    const QString said = text.left(kMaxLiveText).simplified();
    if (said.isEmpty() || id.size() > 64)
        return;
    if (!m_liveClock.isValid())
        m_liveClock.start();
    const qint64 now = m_liveClock.elapsed();
    // A page that floods is cut: once a second a region (its latest text
    // waits for the second to end), a few regions a second.
    const auto last = m_liveLast.constFind(id);
    if (last != m_liveLast.cend() && now - last.value() < kLiveGapMs) {
        // The texts that wait are never heard: the one heard after them
        // replaces what the region showed before the first of them.
        if (const auto waiting = m_livePending.find(id); waiting != m_livePending.end())
            *waiting = PendingLive{said, assertive, waiting->former};
        else if (m_livePending.size() < 64)
            m_livePending.insert(id, PendingLive{said, assertive, former.left(kMaxLiveText)});
        // Heard at 5000 with a new text at 5300, the region waits 700 ms.
        if (!m_livePendingTimer.isActive())
            m_livePendingTimer.start(int(last.value() + kLiveGapMs - now));
        return;
    }
    // An older text can still be waiting if the gap ran out before the timer fired; it must not be
    // told after this newer one.
    m_livePending.remove(id);
    sayLive(id, PendingLive{said, assertive, former.left(kMaxLiveText)}, now);
}

void ElementEventBridge::sayLive(const QString& id, const PendingLive& live, qint64 now)
{
    if (!m_liveWindow.isValid() || m_liveWindow.elapsed() >= 1000) {
        m_liveWindow.start();
        m_liveInWindow = 0;
    }
    if (++m_liveInWindow > kMaxLivePerSecond)
        return;
    if (m_liveLast.size() > 1024)
        m_liveLast.clear();
    // Set only for a text that is really told: one dropped above starts no new gap for its region.
    m_liveLast.insert(id, now);
    emit liveRegionChanged(live.text, live.assertive, id, live.former);
}

void ElementEventBridge::forgetWaitingLiveText()
{
    m_livePending.clear();
    m_livePendingTimer.stop();
}

void ElementEventBridge::sayPendingLive()
{
    const qint64 now = m_liveClock.elapsed();
    qint64 nextDue = -1;
    for (auto it = m_livePending.begin(); it != m_livePending.end();) {
        // A region missing from m_liveLast, which sayLive() empties when it grows large, counts as
        // heard at 0.
        const qint64 due = m_liveLast.value(it.key(), 0) + kLiveGapMs;
        if (due <= now) {
            // Copied out first, as erase() destroys the entry and its key.
            const PendingLive pending = it.value();
            const QString id = it.key();
            it = m_livePending.erase(it);
            sayLive(id, pending, now);
        } else {
            nextDue = nextDue < 0 ? due : std::min(nextDue, due);
            ++it;
        }
    }
    if (nextDue >= 0)
        m_livePendingTimer.start(int(nextDue - now));
}
