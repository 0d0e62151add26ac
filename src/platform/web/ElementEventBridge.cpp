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
