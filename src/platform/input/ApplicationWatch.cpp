#include "platform/input/ApplicationWatch.h"

#include <QCoreApplication>

ApplicationWatch::ApplicationWatch(QObject* parent) : QObject(parent) {}

ApplicationWatch::~ApplicationWatch()
{
    if (m_on && qApp)
        qApp->removeEventFilter(this);
}

void ApplicationWatch::setOn(bool on)
{
    if (on == m_on || !qApp)
        return;
    m_on = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
    switched(on);
}
