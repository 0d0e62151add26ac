#include "textpane/ctlText.h"

#include "platform/VirtualKeys.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <algorithm>

// The text box is a QPlainTextEdit: it lays out only what is shown, so a
// 10 MB page appends in well under a second where QTextEdit takes several.
namespace {

constexpr int kPieceLength = 127;
constexpr int kMaxPiecesPerCall = 100;
constexpr int kClearAbove = 100;

// One paragraph break per line end, whatever the source's convention:
// "\r\n" would otherwise give an empty line between every two lines.
QString normalizeLineEnds(const QString& text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

// Paragraph and line separators of a selection as the newlines a clipboard
// reader expects.
QString plainSelection(const QTextCursor& cursor)
{
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// The character code a key produces, as a character-key event reports it.
int characterCode(const QKeyEvent* key)
{
    if (!key->text().isEmpty())
        return key->text().at(0).unicode();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Escape: return 27;
    default: return 0;
    }
}

Qt::KeyboardModifiers shiftState(const QKeyEvent* key)
{
    return key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier
                               | Qt::MetaModifier);
}

}  // namespace

struct ctlText::Impl {
    QPlainTextEdit* text = nullptr;
    QListWidget* list = nullptr;
    int lastPosition = 0;
    int lastAnchor = 0;

    int length() const { return text->document()->characterCount() - 1; }
};

ctlText::ctlText(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>())
{
    d->text = new QPlainTextEdit(this);
    d->text->setObjectName(QStringLiteral("Text1"));
    d->text->move(0, 0);
    // Tab leaves the history, as it leaves every other field of the pane.
    d->text->setTabChangesFocus(true);
    d->text->installEventFilter(this);

    // Off view, and out of the tab order: nothing reads it but its selection.
    d->list = new QListWidget(this);
    d->list->setObjectName(QStringLiteral("List1"));
    d->list->setFocusPolicy(Qt::NoFocus);
    // Without this the list measures every 127-character piece as it is
    // added, which costs more than a millisecond a piece.
    d->list->setUniformItemSizes(true);

    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(d->text);

    auto selectionMoved = [this] {
        const QTextCursor c = d->text->textCursor();
        if (c.position() == d->lastPosition && c.anchor() == d->lastAnchor)
            return;
        d->lastPosition = c.position();
        d->lastAnchor = c.anchor();
        emit SelChange();
    };
    connect(d->text, &QPlainTextEdit::cursorPositionChanged, this, selectionMoved);
    connect(d->text, &QPlainTextEdit::selectionChanged, this, selectionMoved);
}

ctlText::~ctlText() = default;

void ctlText::AddText(const QString& strText, bool blnMoveCur)
{
    if (strText.isEmpty())
        return;
    const QString text = strText;  // the caller's string may change during the yields

    // The whole text goes into the box before the first yield, so a nested
    // call appends after it.
    QTextDocument* doc = d->text->document();
    const int at = d->length();
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(normalizeLineEnds(text));
    if (!blnMoveCur)
        cursor.setPosition(at);
    d->text->setTextCursor(cursor);  // drops the user's selection
    d->text->ensureCursorVisible();

    QPointer<QListWidget> list = d->list;
    if (list->count() > kClearAbove)
        list->clear();
    for (int piece = 0, start = 0; piece < kMaxPiecesPerCall && start < text.size();
         ++piece, start += kPieceLength) {
        list->addItem(text.mid(start, kPieceLength));
        list->setCurrentRow(list->count() - 1);
        QCoreApplication::processEvents();
        if (!list)  // the pane went away while events ran
            return;
    }
}

void ctlText::ClearText()
{
    d->text->clear();
}

QString ctlText::Text() const
{
    return d->text->toPlainText();
}

void ctlText::setText(const QString& text)
{
    d->text->setPlainText(normalizeLineEnds(text));
}

int ctlText::SelStart() const
{
    return d->text->textCursor().selectionStart();
}

void ctlText::setSelStart(int pos)
{
    QTextCursor c = d->text->textCursor();
    c.setPosition(std::clamp(pos, 0, d->length()));
    d->text->setTextCursor(c);
}

int ctlText::SelLength() const
{
    const QTextCursor c = d->text->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void ctlText::setSelLength(int length)
{
    QTextCursor c = d->text->textCursor();
    const int start = c.selectionStart();
    const int end = std::clamp(start + std::max(length, 0), start, d->length());
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    d->text->setTextCursor(c);
}

QString ctlText::SelText() const
{
    return plainSelection(d->text->textCursor());
}

void ctlText::setSelText(const QString& text)
{
    QTextCursor c = d->text->textCursor();
    c.insertText(normalizeLineEnds(text));
    d->text->setTextCursor(c);
}

QString ctlText::SelRTF() const
{
    const QTextCursor c = d->text->textCursor();
    if (!c.hasSelection())
        return QString();
    return QTextDocumentFragment(c).toHtml();
}

void ctlText::setSelRTF(const QString& text)
{
    setSelText(text);
}

QString ctlText::TextRTF() const
{
    return d->text->document()->toHtml();
}

QColor ctlText::ForeColor() const
{
    const QBrush brush = d->text->textCursor().charFormat().foreground();
    if (brush.style() != Qt::NoBrush)
        return brush.color();
    return d->text->palette().color(QPalette::Text);
}

void ctlText::setForeColor(const QColor& color)
{
    // The new colour becomes the box's text colour, and every piece of text
    // loses its own format so that all of it shows in that colour.
    QPalette palette = d->text->palette();
    palette.setColor(QPalette::Text, color);
    d->text->setPalette(palette);
    QTextCursor all(d->text->document());
    all.select(QTextCursor::Document);
    all.setCharFormat(QTextCharFormat());
    QTextCharFormat insertion = d->text->currentCharFormat();
    insertion.clearForeground();
    d->text->setCurrentCharFormat(insertion);
}

QColor ctlText::BackColor() const
{
    return d->text->palette().color(QPalette::Base);
}

void ctlText::setBackColor(const QColor& color)
{
    QPalette palette = d->text->palette();
    palette.setColor(QPalette::Base, color);
    d->text->setPalette(palette);
}

QFont ctlText::Font() const
{
    return d->text->font();
}

void ctlText::setFont(const QFont& font)
{
    d->text->setFont(font);
}

int ctlText::GetLineFromChar(int IChar) const
{
    const QTextDocument* doc = d->text->document();
    return doc->findBlock(std::clamp(IChar, 0, d->length())).blockNumber();
}

int ctlText::lineStart(int line) const
{
    const QTextBlock block = d->text->document()->findBlockByNumber(line);
    return block.isValid() ? block.position() : -1;
}

int ctlText::lineLength(int line) const
{
    const QTextBlock block = d->text->document()->findBlockByNumber(line);
    return block.isValid() ? block.length() - 1 : 0;
}

QString ctlText::lineText(int line) const
{
    const QTextBlock block = d->text->document()->findBlockByNumber(line);
    return block.isValid() ? block.text() : QString();
}

QString ctlText::pathInFolder(const QString& folder, const QString& name)
{
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

bool ctlText::SaveFile(const QString& bstrFilename, SaveFormat vFlags)
{
    QSaveFile file(pathInFolder(QCoreApplication::applicationDirPath(), bstrFilename));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString content = vFlags == SaveFormat::Rich ? TextRTF() : Text();
    file.write(content.toUtf8());
    return file.commit();
}

QWidget* ctlText::lhWnd() const
{
    return d->text;
}

QListWidget* ctlText::list() const
{
    return d->list;
}

QPlainTextEdit* ctlText::Text1() const
{
    return d->text;
}

void ctlText::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    d->text->setGeometry(0, 0, width(), height());
    d->list->move(2 * width(), 2 * height());
}

void ctlText::focusInEvent(QFocusEvent* event)
{
    // Normally the focus proxy already sent the focus on; this covers a
    // focus given while the proxy was unset.
    d->text->setFocus(event->reason());
}

bool ctlText::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != d->text)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        emit KeyDown(VirtualKeys::fromKeyEvent(key), shiftState(key));
        if (const int code = characterCode(key))
            emit KeyPress(code);
        break;
    }
    case QEvent::KeyRelease: {
        // A held key repeats its key-down only; it goes up once.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            emit KeyUp(VirtualKeys::fromKeyEvent(key), shiftState(key));
        break;
    }
    case QEvent::FocusIn:
        // A menu or popup closing gives the focus back; that is no arrival.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            emit gotFocus();
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}
