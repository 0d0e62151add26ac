#pragma once
#include "textpane/PreparedText.h"

#include <QColor>
#include <QFont>
#include <QWidget>
#include <functional>
#include <memory>

class QListWidget;
class QPlainTextEdit;

// The text history of a browser window: page titles and text, status lines
// and spoken phrases are appended here, and the user reads it with the
// caret. It speaks nothing itself; the pane listens to its key events.
class TextPane : public QWidget {
    Q_OBJECT
public:
    explicit TextPane(QWidget* parent = nullptr);
    ~TextPane() override;

    // Appends newText at the end. moveCaret true leaves the caret at the very
    // end; false leaves it on the first character of the appended text.
    // A long text goes in slice by slice with the event loop running between
    // them, so the window never stands still; texts added meanwhile follow
    // it in order. whenIn, if given, runs once the text is in the box (at
    // once for a short text; from the event loop for a long one, also when a
    // clearText came first).
    void addText(const QString& newText, bool moveCaret, std::function<void()> whenIn = {});
    // Starts making a long text ready to be shown, on a worker thread; null
    // for a text short enough to go in at once.
    PreparedText prepareText(const QString& text) const;
    // Appends a prepared text as addText does. Into an empty box it goes
    // whole, in one step, as soon as it is ready.
    void addText(const PreparedText& prepared, bool moveCaret, std::function<void()> whenIn = {});
    // Appends a note (a phrase the side bar said) on a line of its own:
    // after a line break when what comes before does not end a line, and
    // ending with one, so the page's own lines stay as the page has them.
    // The caret stays where it is: on the page's first line after a reading.
    void addLine(const QString& text);
    // Puts text in place of the length characters at position, with a
    // cursor of its own: the user's caret stays on the text it was on.
    // False, changing nothing, while appended text is still going in or
    // when the range is not in the box.
    bool replaceText(int position, int length, const QString& text);
    // Puts text into what the box already holds, at position; a caret or
    // selection at or after it moves with its own text, so the place being
    // read stays. False, and nothing put in, while texts are still going in
    // or past the end.
    bool insertText(int position, const QString& text);
    // Empties the box, and drops what was still to be appended.
    void clearText();
    // True while appended text is still going in.
    bool isAppending() const;
    // Where the next appended text will begin: after the text in the box and
    // what is still going in.
    int appendPosition() const;

    QString text() const;
    void setText(const QString& text);
    int selectionStart() const;
    void setSelectionStart(int pos);
    int selectionLength() const;
    void setSelectionLength(int length);
    QString selectedText() const;
    void setSelectedText(const QString& text);
    // The selection's rich form (HTML); set inserts the text as plain text.
    QString selectedRichText() const;
    void setSelectedRichText(const QString& text);
    QString richText() const;
    QColor textColor() const;
    void setTextColor(const QColor& color);
    QFont font() const;
    void setFont(const QFont& font);

    // Line of a character position, counted from 0. Lines here are logical
    // lines (paragraphs separated by newlines); shownLineAt gives the lines
    // as wrapped on screen, which the caret reading uses.
    int lineOfPosition(int position) const;
    // By line number: position of its first character, its length, its text.
    int lineStart(int line) const;
    int lineLength(int line) const;
    QString lineText(int line) const;

    // A line as the text box shows it: a paragraph, or the part of one that
    // wrapping puts on one line of the screen. Its number counts such lines
    // from 0; start is the position of its first character.
    struct ShownLine {
        int number = 0;
        int start = 0;
        QString text;
    };
    ShownLine shownLineAt(int position) const;

    // Saves the text into fileName relative to the application folder,
    // in the rich form (HTML) or as plain text; false when it cannot be written.
    enum class SaveFormat { Rich, PlainText };
    bool saveFile(const QString& fileName, SaveFormat format = SaveFormat::Rich);
    // The folder path, a separator unless it already ends in one, the name.
    static QString pathInFolder(const QString& folder, const QString& name);
    // The widget that takes the focus and raises the key events (the
    // pane compares an event's window with it).
    QWidget* editor() const;
    // The off-view copy of appended texts in 127-character pieces.
    QListWidget* list() const;
    // The text box itself (the same widget as editor).
    QPlainTextEdit* textBox() const;

signals:
    // Key events of the text widget; key codes are Windows virtual-key codes.
    void keyPressed(int character);
    void keyDown(int keyCode, Qt::KeyboardModifiers modifiers);
    void keyUp(int keyCode, Qt::KeyboardModifiers modifiers);
    void selectionChanged();
    // The whole text went (clearText): what was known of its places goes too.
    void cleared();
    // replaceText put added characters in place of removed ones at position.
    void textReplaced(int position, int removed, int added);
    // The text box took the focus, for whatever reason (a closing menu gives
    // it back with Qt::PopupFocusReason or Qt::MenuBarFocusReason).
    void gotFocus(Qt::FocusReason reason);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void appendSlices();
    void dropPending();

    struct Impl;
    std::unique_ptr<Impl> d;
};
