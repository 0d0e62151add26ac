#include "platform/BoxSpeaker.h"

#include "shell/ISpeechNotify.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>

void BoxSpeaker::attach(QDialog* box, QWidget* parent, const QString& text)
{
    if (!box || !parent)
        return;
    QWidget* window = parent->window();
    if (!dynamic_cast<ISpeechNotify*>(window))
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

void BoxSpeaker::say(const QString& text, bool blnDontShutup)
{
    // The window may have closed while the box was open.
    if (auto* notify = dynamic_cast<ISpeechNotify*>(m_speakingWindow.data()))
        notify->Say(text, blnDontShutup);
}
