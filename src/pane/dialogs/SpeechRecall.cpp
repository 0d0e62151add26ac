/*
 * Composes and speaks the user's position, repeats the last utterance and opens the history. Page
 * holds callbacks that are asked anew at each call, so answers follow the current page; one left
 * unset counts as empty. Text pane and announcer are held by reference and must outlive this
 * object.
 */
#include "pane/dialogs/SpeechRecall.h"

#include "pane/dialogs/SpeechHistoryBox.h"
#include "platform/Announcer.h"
#include "platform/ModalLoop.h"
#include "textpane/TextPane.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>

SpeechRecall::SpeechRecall(TextPane& text, Announcer& announcer, Page page, QObject* parent)
    : QObject(parent), m_text(text), m_announcer(announcer), m_page(std::move(page))
{
}

QString SpeechRecall::whereAmI() const
{
    QStringList parts;
    const QString title = m_page.title ? m_page.title() : QString();
    const QString address = m_page.address ? m_page.address() : QString();
    // A title equal to the address is dropped, so the address is not said twice.
    if (!title.isEmpty() && title != address)
        parts << title;
    if (!address.isEmpty())
        parts << address;
    const int line = m_text.lineOfPosition(m_text.selectionStart()) + 1;
    const int lines = m_text.textBox()->document()->blockCount();
    parts << tr("line %1 of %2").arg(line).arg(lines);
    const QString underWay = m_page.underWay ? m_page.underWay() : QString();
    if (!underWay.isEmpty())
        parts << underWay;
    const QString summary = m_page.summary ? m_page.summary() : QString();
    if (!summary.isEmpty())
        parts << summary;
    return parts.join(QStringLiteral(", "));
}

void SpeechRecall::sayWhereAmI()
{
    m_announcer.say(whereAmI(), false);
}

void SpeechRecall::repeatLast()
{
    const QStringList recent = m_announcer.recentUtterances();
    if (!recent.isEmpty())
        m_announcer.say(recent.last(), false);
}

void SpeechRecall::showHistory(QWidget* over)
{
    // On the heap and in ModalLoop: the window may close while it is open.
    QPointer<SpeechHistoryBox> box =
        new SpeechHistoryBox(m_announcer.recentUtterances(), m_announcer, over);
    ModalLoop::exec(box);
    // The box is null here if its window took it down during the loop, and deleting null does
    // nothing.
    delete box.data();
}
