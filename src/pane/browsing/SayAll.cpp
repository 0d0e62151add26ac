#include "pane/browsing/SayAll.h"

#include "platform/Announcer.h"
#include "platform/input/KeyMap.h"
#include "textpane/TextPane.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>

namespace {
int textLength(const TextPane& text)
{
    return text.textBox()->document()->characterCount() - 1;
}
} // namespace

SayAll::SayAll(TextPane& text, Announcer& announcer, QObject* parent)
    : QObject(parent), m_text(text), m_announcer(announcer)
{
    m_text.editor()->installEventFilter(this);
}

SayAll::~SayAll()
{
    if (m_reading)
        qApp->removeEventFilter(this);
}

bool SayAll::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const KeyMap::Binding* b = KeyMap::find(*key, KeyMap::Scope::TextPane);
    const bool sayAllKey = b && b->command == KeyMap::Command::SayAll;
    if (m_reading) {
        // Any key ends the reading and then does what it always does; the
        // reading's own key only ends it.
        stop();
        return sayAllKey;
    }
    if (watched == m_text.editor() && sayAllKey) {
        start();
        return true;
    }
    return false;
}

void SayAll::start()
{
    if (m_reading)
        return;
    m_reading = true;
    ++m_round;
    // While reading, every key press in the program is watched for.
    qApp->installEventFilter(this);
    readFrom(m_text.selectionStart());
}

void SayAll::stop()
{
    if (!m_reading)
        return;
    m_reading = false;
    ++m_round;
    qApp->removeEventFilter(this);
}

void SayAll::readFrom(int position)
{
    const int end = textLength(m_text);
    // Lines with nothing to hear are passed over.
    while (position <= end) {
        const TextPane::ShownLine line = m_text.shownLineAt(position);
        m_lineStart = line.start;
        m_lineLength = int(line.text.size());
        if (!line.text.trimmed().isEmpty()) {
            m_text.setSelectionStart(line.start);
            emit caretMoved();
            const unsigned round = m_round;
            QPointer<SayAll> self(this);
            const QString language = m_languageAt ? m_languageAt(line.start) : QString();
            const QString said = m_lineWords ? m_lineWords(line.start, line.text) : line.text;
            m_announcer.sayThenIn(language, said, [self, round] {
                if (self && self->m_reading && self->m_round == round)
                    self->next();
            });
            return;
        }
        if (line.start + m_lineLength >= end)
            break;
        position = line.start + m_lineLength;
        if (m_text.shownLineAt(position).start == line.start)
            ++position;
    }
    stop();
    emit finished();
}

void SayAll::next()
{
    // The line read begins at the caret: text put into the pane before it
    // meanwhile (a picture's text) moved both on together.
    const TextPane::ShownLine read = m_text.shownLineAt(m_text.selectionStart());
    m_lineStart = read.start;
    m_lineLength = int(read.text.size());
    const int end = textLength(m_text);
    int position = m_lineStart + m_lineLength;
    if (position >= end) {
        stop();
        emit finished();
        return;
    }
    // The end of a paragraph belongs to its last line: step past it.
    if (m_text.shownLineAt(position).start == m_lineStart)
        ++position;
    readFrom(position);
}
