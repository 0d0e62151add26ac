#include "pane/CaretReader.h"

#include "textpane/TextPane.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <algorithm>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The start of an edit field's selection, or its caret when nothing is
// selected (what the field's selectionStart reports).
int selStart(const QLineEdit& edit)
{
    return edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
}

}  // namespace

CaretReader::CaretReader(Announce announce) : m_announce(std::move(announce)) {}

void CaretReader::say(const QString& text) const
{
    // Nothing passed over means nothing to say; an empty request would only
    // cut short whatever is being spoken.
    if (!text.isEmpty() && m_announce)
        m_announce(text);
}

void CaretReader::readMove(const QString& text, int line, int position)
{
    if (line == kRepeatLine) {
        say(m_lastText);
        return;
    }
    if (line == kWordAtLastPosition) {
        // Forward from the character after the caret to the first blank
        // (kept), backward from the character before it to the first blank.
        const int size = int(m_lastText.size());
        const int from = std::clamp(m_lastPosition, 0, size);
        int forward = from;
        while (forward < size && !isBlank(m_lastText.at(forward)))
            ++forward;
        int backward = from - 1;
        while (backward >= 0 && !isBlank(m_lastText.at(backward)))
            --backward;
        say(m_lastText.mid(backward + 1, forward - backward));
        return;
    }

    if (position < 0)
        position = 0;
    if (line == m_lastLine) {
        if (position > m_lastPosition) {
            say(text.mid(m_lastPosition, position - m_lastPosition));  // moved right
            m_lastPosition = position;
        } else if (position < m_lastPosition) {
            say(text.mid(position, m_lastPosition - position));  // moved left
            m_lastPosition = position;
        }
    } else {
        // A line with nothing to read says so, as screen readers do.
        say(text.trimmed().isEmpty() ? QCoreApplication::translate("CaretReader", "blank") : text);
        m_lastPosition = position;
    }
    m_lastLine = line;
    m_lastText = text;
}

void CaretReader::follow(const Field& field)
{
    m_lastLine = field.lineNumber;
    m_lastPosition = std::max(field.position, 0);
    m_lastText = field.text;
}

QString CaretReader::arrive(const Field& field)
{
    follow(field);
    return field.text;
}

CaretReader::Field CaretReader::readTextPane(const TextPane& text)
{
    // The caret is the selection's start, as the text box reports it.
    const int caret = text.selectionStart();
    const TextPane::ShownLine line = text.shownLineAt(caret);
    return {line.text, line.number, caret - line.start};
}

namespace {
// A combo box counts as one line. A drop-down list has no edit field and so
// no caret: it reports position 0, so that only arriving from another field
// reads its text and changing entries never reads fragments of an entry.
CaretReader::Field readComboBox(const QComboBox& box, int line)
{
    const QLineEdit* edit = box.lineEdit();
    return {box.currentText(), line, edit ? selStart(*edit) : 0};
}
}

CaretReader::Field CaretReader::readAddressBox(const QComboBox& box)
{
    return readComboBox(box, kAddressBoxLine);
}

CaretReader::Field CaretReader::readLinksList(const QComboBox& box)
{
    return readComboBox(box, kLinksListLine);
}
