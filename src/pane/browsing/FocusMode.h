#pragma once
#include <QObject>
#include <QPointer>
#include <QShortcut>

class Announcer;
class QWidget;
class TextPane;

// Browse and focus mode, as screen readers have them: Enter on a field's
// line of the text pane puts the focus into the field in the page ("focus
// mode"), where keys type into the page; Escape there says "browse mode"
// and puts the caret back on that field's line in the text pane.
class FocusMode : public QObject {
    Q_OBJECT
public:
    FocusMode(TextPane& text, QWidget& page, Announcer& announcer, QObject* parent = nullptr);

    // The field whose line starts at textPosition takes the focus.
    void enter(int textPosition);
    // Back to the text pane, on the line the field was entered from.
    void leave();
    bool isOn() const { return m_on; }
    // A new page: no field to come back from.
    void reset();

signals:
    void caretMoved();

private:
    TextPane& m_text;
    Announcer& m_announcer;
    QPointer<QShortcut> m_escape;   // the page's child: it may go first
    bool m_on = false;
    int m_position = 0;
};
