#pragma once
#include <QObject>
#include <QString>

class Announcer;
class QKeyEvent;
class QWidget;
class TextPane;

// Finds a text in the text pane from the caret, ignoring case: Ctrl+F asks
// for it in a spoken box, F3 and Shift+F3 find it again forward and back.
// A find moves the caret to the match and reads its line; past the end it
// goes on from the other end and says so; "not found" moves nothing.
class TextFinder : public QObject {
    Q_OBJECT
public:
    TextFinder(TextPane& text, Announcer& announcer, QObject* parent = nullptr);

    // Asks for the text (starting from the last one) and finds it forward.
    void ask();
    // Finds the last text again; with none yet, asks for it.
    bool findAgain(bool forward);
    // Finds this text from the caret; false when it is not in the pane.
    bool find(const QString& text, bool forward);
    QString lastText() const { return m_last; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void caretMoved();

private:
    TextPane& m_text;
    Announcer& m_announcer;
    QString m_last;
};
