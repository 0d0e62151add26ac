#pragma once
#include <QColor>
#include <QFont>
#include <QWidget>
#include <memory>

class QListWidget;
class QPlainTextEdit;

// The text history of a browser window: page titles and text, status lines
// and spoken phrases are appended here, and the user reads it with the
// caret. It speaks nothing itself; the pane listens to its key events.
class ctlText : public QWidget {
    Q_OBJECT
public:
    explicit ctlText(QWidget* parent = nullptr);
    ~ctlText() override;

    // Appends strText at the end. blnMoveCur true leaves the caret at the very
    // end; false leaves it on the first character of the appended text.
    void AddText(const QString& strText, bool blnMoveCur);
    void ClearText();

    QString Text() const;
    void setText(const QString& text);
    int SelStart() const;
    void setSelStart(int pos);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString& text);
    // The selection's rich form (HTML); set inserts the text as plain text.
    QString SelRTF() const;
    void setSelRTF(const QString& text);
    QString TextRTF() const;
    QColor ForeColor() const;
    void setForeColor(const QColor& color);
    QColor BackColor() const;
    void setBackColor(const QColor& color);
    QFont Font() const;
    void setFont(const QFont& font);

    // Line of a character position, counted from 0. Lines are logical lines
    // (paragraphs separated by newlines), not wrapped display lines: reading
    // by line then gives whole sentences whatever the pane's width.
    int GetLineFromChar(int IChar) const;
    // By line number: position of its first character, its length, its text.
    int lineStart(int line) const;
    int lineLength(int line) const;
    QString lineText(int line) const;

    // Saves the text into bstrFilename relative to the application folder,
    // in the rich form (HTML) or as plain text; false when it cannot be written.
    enum class SaveFormat { Rich, PlainText };
    bool SaveFile(const QString& bstrFilename, SaveFormat vFlags = SaveFormat::Rich);
    // The folder path, a separator unless it already ends in one, the name.
    static QString pathInFolder(const QString& folder, const QString& name);
    // The widget that takes the focus and raises the key events (the
    // pane compares an event's window with it).
    QWidget* lhWnd() const;
    // The off-view copy of appended texts in 127-character pieces.
    QListWidget* list() const;
    // The text box itself (the same widget as lhWnd).
    QPlainTextEdit* Text1() const;

signals:
    // Key events of the text widget; key codes are Windows virtual-key codes.
    void KeyPress(int keyAscii);
    void KeyDown(int keyCode, Qt::KeyboardModifiers shift);
    void KeyUp(int keyCode, Qt::KeyboardModifiers shift);
    void SelChange();
    void gotFocus();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
