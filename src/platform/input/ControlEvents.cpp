#include "platform/input/ControlEvents.h"

#include "platform/input/VirtualKeys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

ControlEvents::ControlEvents(QWidget& control, Handlers handlers)
    : m_control(control), m_handlers(std::move(handlers))
{
    m_control.installEventFilter(this);
}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_control)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (m_handlers.focusIn)
            m_handlers.focusIn(static_cast<QFocusEvent*>(event)->reason());
        return false;
    case QEvent::KeyPress:
        if (m_handlers.keyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            return m_handlers.keyPress(*key, VirtualKeys::fromKeyEvent(key));
        }
        return false;
    case QEvent::KeyRelease:
        if (m_handlers.keyRelease)
            m_handlers.keyRelease(VirtualKeys::fromKeyEvent(static_cast<QKeyEvent*>(event)));
        return false;
    case QEvent::MouseButtonDblClick:
        if (m_handlers.doubleClick)
            m_handlers.doubleClick();
        return false;
    default: return false;
    }
}
