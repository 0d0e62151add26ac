#include "pane/reading/PictureLines.h"

#include "textpane/TextPane.h"

namespace {
constexpr int kRetryMs = 100;   // while the pane's text is still going in
}

PictureLines::PictureLines(Parts parts, QObject* parent) : QObject(parent), m_parts(std::move(parts))
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &PictureLines::place);
}

void PictureLines::readingBegun()
{
    m_waiting.clear();
    m_placed.clear();
    m_retry.stop();
}

void PictureLines::add(const QString& id, const QString& text)
{
    const QString shown = text.simplified();
    if (id.isEmpty() || shown.isEmpty() || m_placed.contains(id))
        return;
    m_waiting.push_back({id, shown});
    place();
}

void PictureLines::place()
{
    if (m_waiting.isEmpty() || !m_parts.pageShown())
        return;
    TextPane& text = m_parts.text;
    if (text.isAppending()) {
        m_retry.start();
        return;
    }
    QVector<Waiting> still;
    for (const Waiting& waiting : std::as_const(m_waiting)) {
        const QVector<PageElement>& elements = m_parts.elements();
        int index = -1;
        for (int i = 0; i < elements.size(); ++i) {
            const PageElement& e = elements.at(i);
            if (e.kind == PageElement::Kind::Graphic && e.id == waiting.id) {
                index = i;
                break;
            }
        }
        if (index < 0) {
            still.push_back(waiting);   // the map is not there yet
            continue;
        }
        const int bodyStart = m_parts.bodyStart();
        const int position = elements.at(index).position;
        const int at = bodyStart + position;
        // At the start of a line the picture's text is a line of its own;
        // inside one, a word among the others.
        // In a table a line of its own would be a row more: a word there.
        bool inTable = false;
        for (int i = 0; i < index && !inTable; ++i) {
            const PageElement& e = elements.at(i);
            inTable = e.kind == PageElement::Kind::Table && e.position <= position
                      && qint64(position) < qint64(e.position) + e.length;
        }
        const bool lineStart = !inTable && (at <= bodyStart || text.lineStart(text.lineOfPosition(at)) == at);
        QString line = waiting.text + QLatin1Char(lineStart ? '\n' : ' ');
        // Inside a word the words go apart from it: a space first, in front
        // of the picture too.
        int space = 0;
        if (!lineStart) {
            const int lineNumber = text.lineOfPosition(at);
            const QString shown = text.lineText(lineNumber);
            const int column = at - text.lineStart(lineNumber);
            if (column > 0 && column <= shown.size() && !shown.at(column - 1).isSpace())
                space = 1;
        }
        if (!text.insertText(at, space ? QLatin1Char(' ') + line : line))
            continue;   // past the pane's text: nowhere to stand
        m_placed.insert(waiting.id);
        if (space)
            emit inserted(index, position, space);
        emit inserted(index + 1, position + space, int(line.size()));
    }
    m_waiting = still;
}
