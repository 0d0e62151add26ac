#include "platform/web/ElementEventBridge.h"

#include "platform/web/SnapshotJson.h"

ElementEventBridge::ElementEventBridge(QObject* parent) : QObject(parent) {}

void ElementEventBridge::report(const QString& json)
{
    if (!m_window.isValid() || m_window.elapsed() >= 1000) {
        m_window.start();
        m_inWindow = 0;
    }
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
    m_lastChange.start();
    emit pageChanged(replaced);
}

void ElementEventBridge::liveRegion(const QString& id, const QString& politeness, const QString& text)
{
    const bool assertive = politeness == QLatin1String("assertive");
    if (!assertive && politeness != QLatin1String("polite"))
        return;
    const QString said = text.left(kMaxLiveText).simplified();
    if (said.isEmpty() || id.size() > 64)
        return;
    if (!m_liveClock.isValid())
        m_liveClock.start();
    const qint64 now = m_liveClock.elapsed();
    // A page that floods is cut: once a second a region, a few regions a second.
    const auto last = m_liveLast.constFind(id);
    if (last != m_liveLast.cend() && now - last.value() < 1000)
        return;
    if (!m_liveWindow.isValid() || m_liveWindow.elapsed() >= 1000) {
        m_liveWindow.start();
        m_liveInWindow = 0;
    }
    if (++m_liveInWindow > kMaxLivePerSecond)
        return;
    if (m_liveLast.size() > 1024)
        m_liveLast.clear();
    m_liveLast.insert(id, now);
    emit liveRegionChanged(said, assertive);
}
