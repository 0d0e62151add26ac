/*
 * Holds a mark each for the title and the summary while they are said, and drops both as soon as
 * the user presses a key or mouse button or turns the wheel.
 */
#include "pane/reading/TitleHearing.h"

#include <QCoreApplication>
#include <QEvent>

TitleHearing::~TitleHearing()
{
    end();
}

void TitleHearing::setHeld(Part part, bool held)
{
    if (!held) {
        (part == Part::Title ? m_title : m_summary) = false;
        if (!holding())
            end();
        return;
    }
    // The application's events are watched only while something is held.
    if (!holding() && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    (part == Part::Title ? m_title : m_summary) = true;
}

void TitleHearing::end()
{
    if (holding() && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    m_title = m_summary = false;
}

bool TitleHearing::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    // A key taken by a shortcut may never arrive as a KeyPress, but this event comes before it.
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        end();
        break;
    default:
        break;
    }
    // The event is only watched, so the key or click still reaches its widget.
    return QObject::eventFilter(watched, event);
}
