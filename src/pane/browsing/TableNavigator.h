#pragma once
#include <QObject>

class Announcer;
class QKeyEvent;
class QuickNavigator;
class TextPane;

// Moves the text pane's caret by the cells of the table it is in: Ctrl+Alt
// with an arrow key, the cell said with the header it has come under (the
// column's first cell when moving across, the row's first cell when moving
// up or down), "edge of table" where there is no cell further. The page's
// text shows a table's rows as lines and its cells apart by tabs; the
// tables are those of the page's element map.
class TableNavigator : public QObject {
    Q_OBJECT
public:
    TableNavigator(TextPane& text, const QuickNavigator& map, Announcer& announcer,
                   QObject* parent = nullptr);

    enum class Direction { Left, Right, Up, Down };
    // False when nothing moved (not in a table, or at its edge).
    bool move(Direction direction);
    bool handleKey(const QKeyEvent& key);

signals:
    void caretMoved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TextPane& m_text;
    const QuickNavigator& m_map;
    Announcer& m_announcer;
};
