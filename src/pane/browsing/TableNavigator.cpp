#include "pane/browsing/TableNavigator.h"

#include "pane/browsing/QuickNavigator.h"
#include "platform/Announcer.h"
#include "platform/input/KeyMap.h"
#include "textpane/TextPane.h"

#include <QKeyEvent>
#include <QStringList>
#include <optional>

namespace {

struct Table {
    int firstLine = 0;   // of the text pane
    int lastLine = 0;
    // Where the markup puts the headers (see PageElement), 0 for none.
    int headerRow = 0;
    int headerColumn = 0;
};

// The innermost table of the map that holds a position of the body text.
std::optional<Table> tableAt(const TextPane& text, const QuickNavigator& map, int caret)
{
    const int at = caret - map.bodyStart();
    std::optional<Table> found;
    for (const PageElement& e : map.elements()) {
        if (e.position > at)
            break;
        if (e.kind != PageElement::Kind::Table || at >= qint64(e.position) + e.length)
            continue;
        const int from = map.bodyStart() + e.position;
        // The text's last character, not the line after it.
        const int to = map.bodyStart() + e.position + std::max(e.length - 1, 0);
        found = Table{text.lineOfPosition(from), text.lineOfPosition(to), e.headerRow,
                      e.headerColumn};
    }
    return found;
}

// Where each cell of a row begins in it.
QVector<int> cellStarts(const QString& row)
{
    QVector<int> starts{0};
    for (int i = 0; i < row.size(); ++i) {
        if (row.at(i) == QLatin1Char('\t'))
            starts.append(i + 1);
    }
    return starts;
}

QString cellText(const QString& row, int column)
{
    const QStringList cells = row.split(QLatin1Char('\t'));
    return column < cells.size() ? cells.at(column).trimmed() : QString();
}

} // namespace

TableNavigator::TableNavigator(TextPane& text, const QuickNavigator& map, Announcer& announcer,
                               QObject* parent)
    : QObject(parent), m_text(text), m_map(map), m_announcer(announcer)
{
    m_text.editor()->installEventFilter(this);
}

bool TableNavigator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == m_text.editor())
        return handleKey(*static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(watched, event);
}

bool TableNavigator::handleKey(const QKeyEvent& key)
{
    using C = KeyMap::Command;
    const KeyMap::Binding* b = KeyMap::find(key, KeyMap::Scope::TextPane);
    if (!b)
        return false;
    switch (b->command) {
    case C::CellLeft: move(Direction::Left); return true;
    case C::CellRight: move(Direction::Right); return true;
    case C::CellUp: move(Direction::Up); return true;
    case C::CellDown: move(Direction::Down); return true;
    default: return false;
    }
}

bool TableNavigator::move(Direction direction)
{
    const int caret = m_text.selectionStart();
    const std::optional<Table> table = m_map.awaitingMap() ? std::nullopt : tableAt(m_text, m_map, caret);
    if (!table) {
        m_announcer.say(tr("not in a table"), false);
        return false;
    }
    const int line = m_text.lineOfPosition(caret);
    const QString row = m_text.lineText(line);
    const QVector<int> starts = cellStarts(row);
    const int inRow = caret - m_text.lineStart(line);
    int column = 0;
    while (column + 1 < starts.size() && starts.at(column + 1) <= inRow)
        ++column;

    int toLine = line;
    int toColumn = column;
    switch (direction) {
    case Direction::Left: --toColumn; break;
    case Direction::Right: ++toColumn; break;
    case Direction::Up: --toLine; break;
    case Direction::Down: ++toLine; break;
    }
    const QString toRow = toLine >= table->firstLine && toLine <= table->lastLine ? m_text.lineText(toLine)
                                                                                  : QString();
    const QVector<int> toStarts = cellStarts(toRow);
    if (toLine < table->firstLine || toLine > table->lastLine || toColumn < 0
        || toColumn >= toStarts.size()) {
        m_announcer.say(tr("edge of table"), false);
        return false;
    }
    m_text.setSelectionStart(m_text.lineStart(toLine) + toStarts.at(toColumn));
    QString cell = cellText(toRow, toColumn);
    if (cell.isEmpty())
        cell = tr("blank");
    // The header the move brought it under: across, the column's header;
    // up and down, the row's; none in the header row or column itself. The
    // headers are the row and column the markup marks with <th>; where it
    // marks none, the first row or column.
    const int headerLine = table->firstLine + std::max(table->headerRow - 1, 0);
    const int headerColumn = std::max(table->headerColumn - 1, 0);
    QString header;
    const bool across = direction == Direction::Left || direction == Direction::Right;
    if (across && headerLine <= table->lastLine && toLine > headerLine)
        header = cellText(m_text.lineText(headerLine), toColumn);
    else if (!across && toColumn != headerColumn)
        header = cellText(toRow, headerColumn);
    m_announcer.say(header.isEmpty() ? cell : tr("%1, %2").arg(header, cell), false);
    emit caretMoved();
    return true;
}
