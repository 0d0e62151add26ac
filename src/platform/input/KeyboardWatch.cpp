#include "platform/input/KeyboardWatch.h"

#include "platform/input/VirtualKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

KeyboardWatch::KeyboardWatch(QObject* parent) : QObject(parent) {}

KeyboardWatch::~KeyboardWatch()
{
    setOn(false);
}

void KeyboardWatch::setOn(bool on)
{
    if (on == m_on || !qApp)
        return;
    m_on = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
    m_lastEvent = nullptr;
    m_overridePending = false;
}

KeyboardWatch::KeyIdentity KeyboardWatch::identityOf(const QKeyEvent* event)
{
    return {event->key(), static_cast<int>(event->modifiers()), event->isAutoRepeat()};
}

bool KeyboardWatch::isPropagation(const QEvent* event, QWidget* receiver) const
{
    return event == m_lastEvent && event->type() == m_lastType && m_lastReceiver
           && receiver != m_lastReceiver && receiver->isAncestorOf(m_lastReceiver)
           && identityOf(static_cast<const QKeyEvent*>(event)) == m_lastKey;
}

bool KeyboardWatch::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride
        && type != QEvent::KeyRelease)
        return false;
    // Widgets only: a window hands its key on to its focus widget.
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (isPropagation(event, receiver)) {
        m_lastReceiver = receiver;
        return false;
    }
    const KeyIdentity identity = identityOf(key);
    m_lastEvent = event;
    m_lastType = type;
    m_lastReceiver = receiver;
    m_lastKey = identity;

    if (type == QEvent::KeyRelease) {
        m_overridePending = false;
        return false;
    }
    if (type == QEvent::KeyPress && m_overridePending && m_overrideKey == identity) {
        // The press that follows the shortcut check already reported.
        m_overridePending = false;
        return false;
    }
    m_overridePending = type == QEvent::ShortcutOverride;
    m_overrideKey = identity;
    const int code = VirtualKeys::fromKeyEvent(key);
    if (code != 0 || !key->text().isEmpty())
        emit keyDown(code, key->text());
    return false;
}
