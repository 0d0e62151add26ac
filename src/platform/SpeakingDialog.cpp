/*
 * Listens for focus events on chosen controls and speaks the phrase that the derived class
 * supplies through focusPhrase().
 */
#include "platform/SpeakingDialog.h"

#include "platform/Announcer.h"

#include <QEvent>

SpeakingDialog::SpeakingDialog(QWidget* parent, Announcer* announcer)
    : QDialog(parent), m_announcer(announcer)
{
}

void SpeakingDialog::say(const QString& text)
{
    if (m_announcer)
        m_announcer->say(text, false);
}

void SpeakingDialog::watchFocus(std::initializer_list<QWidget*> controls)
{
    for (QWidget* w : controls)
        w->installEventFilter(this);
}

bool SpeakingDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* w = qobject_cast<QWidget*>(watched))
            say(focusPhrase(w));
    }
    // Handed on and not answered with true, which would keep the focus event from the control.
    return QDialog::eventFilter(watched, event);
}
