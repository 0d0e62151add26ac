#include "platform/BoxSpeaker.h"

#include "platform/Announcer.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>

void BoxSpeaker::attach(QDialog* box, QWidget* parent, const QString& text)
{
    if (!box || !parent)
        return;
    QWidget* window = parent->window();
    if (!dynamic_cast<Announcer*>(window))
        return;
    new BoxSpeaker(box, window, text);
}

BoxSpeaker::BoxSpeaker(QDialog* box, QWidget* speakingWindow, const QString& text)
    : QObject(box), m_box(box), m_speakingWindow(speakingWindow), m_text(text)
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
    if (watched == m_box && event->type() == QEvent::Show) {
        watchButtons();
        say(m_text, true);
    } else if (event->type() == QEvent::FocusIn) {
        if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
            QString caption = button->text();
            caption.remove(QLatin1Char('&'));
            say(caption + QStringLiteral(" button"), false);
        }
    }
    return false;
}

void BoxSpeaker::say(const QString& text, bool protect)
{
    // The window may have closed while the box was open.
    if (auto* notify = dynamic_cast<Announcer*>(m_speakingWindow.data()))
        notify->say(text, protect);
}
