#include "platform/input/KeyboardWatch.h"

#include "platform/input/VirtualKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

KeyboardWatch::KeyboardWatch(QObject* parent) : ApplicationWatch(parent) {}

void KeyboardWatch::switched(bool)
{
    m_lastEvent = nullptr;
    m_overridePending = false;
    m_modifiersDown.clear();
}

KeyboardWatch::KeyIdentity KeyboardWatch::identityOf(const QKeyEvent* event)
{
    return {event->key(), static_cast<int>(event->modifiers()), event->isAutoRepeat()};
}

void KeyboardWatch::forgetReleasedModifiers(Qt::KeyboardModifiers held)
{
    static const std::pair<int, Qt::KeyboardModifier> kFlags[] = {
        {Qt::Key_Shift, Qt::ShiftModifier}, {Qt::Key_Control, Qt::ControlModifier},
        {Qt::Key_Alt, Qt::AltModifier}, {Qt::Key_Meta, Qt::MetaModifier}};
    for (const auto& [key, flag] : kFlags)
        if (!(held & flag))
            m_modifiersDown.remove(key);
}

bool KeyboardWatch::isPropagation(const QEvent* event, QWidget* receiver) const
{
    // The saved pointer is only compared, never followed. A new event may reuse an old address, so
    // type, receiver and key must agree as well.
    return event == m_lastEvent && event->type() == m_lastType && m_lastReceiver
           && receiver != m_lastReceiver && receiver->isAncestorOf(m_lastReceiver)
           && identityOf(static_cast<const QKeyEvent*>(event)) == m_lastKey;
}

bool KeyboardWatch::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A release that went to another program is not waited for.
    if (type == QEvent::ApplicationDeactivate) {
        m_modifiersDown.clear();
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride
        && type != QEvent::KeyRelease)
        return false;
    // Widgets only: a window hands its key on to its focus widget.
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver)
        return false;
    // A key the program sends a window itself (the menu bar's Alt) is not
    // the user's: those come from the window system, or to a control.
    if (!event->spontaneous() && receiver->isWindow())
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

    const bool modifier = VirtualKeys::isModifierKey(VirtualKeys::fromKeyEvent(key));
    if (type == QEvent::KeyRelease) {
        m_overridePending = false;
        if (modifier && !key->isAutoRepeat())
            m_modifiersDown.remove(key->key());
        return false;
    }
    // A modifier held down is one press, however often it is delivered: the
    // window system may report it again as its own modifier comes on.
    if (modifier && m_modifiersDown.contains(key->key()))
        return false;
    if (!modifier)
        forgetReleasedModifiers(key->modifiers());
    if (type == QEvent::KeyPress && m_overridePending && m_overrideKey == identity) {
        // The press that follows the shortcut check already reported.
        m_overridePending = false;
        return false;
    }
    m_overridePending = type == QEvent::ShortcutOverride;
    m_overrideKey = identity;
    const int code = VirtualKeys::fromKeyEvent(key);
    if (modifier)
        m_modifiersDown.insert(key->key());
    if (code != 0 || !key->text().isEmpty())
        emit keyDown(code, key->text());
    return false;
}
