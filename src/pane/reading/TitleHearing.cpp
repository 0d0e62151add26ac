#include "pane/reading/TitleHearing.h"

#include <QCoreApplication>
#include <QEvent>

TitleHearing::~TitleHearing()
{
    end();
}

void TitleHearing::begin()
{
    // The application's events are watched only while the title is said.
    if (!m_holding && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    m_holding = true;
}

void TitleHearing::end()
{
    if (m_holding && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    m_holding = false;
}

bool TitleHearing::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        end();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
