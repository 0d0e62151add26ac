#include "platform/BoxSpeaker.h"

#include "platform/AccessKeys.h"

#include "platform/Announcer.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>

void BoxSpeaker::attach(QDialog* box, Announcer* announcer, const QString& text)
{
    if (!box || !announcer)
        return;
    new BoxSpeaker(box, announcer, text);
}

BoxSpeaker::BoxSpeaker(QDialog* box, Announcer* announcer, const QString& text)
    : QObject(box), m_box(box), m_announcer(announcer), m_text(text)
{
    box->installEventFilter(this);
}

void BoxSpeaker::watchButtons()
{
    const auto buttons = m_box->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        button->removeEventFilter(this);
        button->installEventFilter(this);
    }
}

bool BoxSpeaker::eventFilter(QObject* watched, QEvent* event)
{
    // The event type first: while the box is being destroyed it still sends
    // events here, and it is no longer a dialog to compare with.
    if (event->type() == QEvent::Show && watched == m_box) {
        watchButtons();
        say(m_text, true);
    } else if (event->type() == QEvent::Hide && watched == m_box) {
        // Its text ends with it: what the user does next is heard at once.
        m_announcer->endProtected();
    } else if (event->type() == QEvent::FocusIn) {
        if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
            say(tr("%1 button").arg(AccessKeys::spoken(button->text())), false);
        }
    }
    return false;
}

void BoxSpeaker::say(const QString& text, bool protect)
{
    m_announcer->say(text, protect);
}
