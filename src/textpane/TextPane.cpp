#include "textpane/TextPane.h"

#include "platform/OffThreadRelease.h"
#include "platform/PendingEvents.h"
#include "platform/input/VirtualKeys.h"
#include "textpane/OffViewList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextDocumentFragment>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <utility>

// The text box is a QPlainTextEdit: it lays out only what is shown, so a
// 10 MB page appends in well under a second where QTextEdit takes several.
namespace {

constexpr int kPieceLength = 127;
constexpr int kMaxPiecesPerCall = 100;
constexpr int kClearAbove = 100;

// A text longer than this goes in slice by slice. A slice of this many
// characters takes the text box a few milliseconds; the event loop runs
// after at most kSliceBudgetMs of slices, so a key pressed meanwhile waits
// no longer than that.
constexpr qsizetype kSliceChars = 16 * 1024;
constexpr qint64 kSliceBudgetMs = 8;

// No line longer than this goes into the box: laying out one endless line
// holds the window for seconds, every time it is drawn.
constexpr qsizetype kMaxLineChars = 10000;

// Where a line from start, longer than the bound, is broken: at its last
// space within the bound (the space becomes the line end, so the text
// keeps its length and every later position); -1 when it has none, and it
// is broken at the bound itself.
qsizetype lineBreakAt(const QString& text, qsizetype start)
{
    for (qsizetype k = start + kMaxLineChars; k > start; --k) {
        if (text[k].isSpace())
            return k;
    }
    return -1;
}

// The text as the box takes it: one paragraph break per line end, whatever
// the source's convention ("\r\n" would otherwise give an empty line between
// every two lines), and no line longer than kMaxLineChars.
QString paneLines(const QString& text)
{
    QString out = text;
    if (out.contains(QLatin1Char('\r'))) {
        out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    const QChar* chars = out.constData();
    const qsizetype size = out.size();
    qsizetype lineStart = 0;
    bool tooLong = false;
    for (qsizetype i = 0; i < size && !tooLong; ++i) {
        if (chars[i] == QLatin1Char('\n'))
            lineStart = i + 1;
        else
            tooLong = i - lineStart >= kMaxLineChars;
    }
    if (!tooLong)
        return out;
    QString bounded;
    bounded.reserve(size + size / kMaxLineChars + 1);
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = out.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = size;
        while (end - start > kMaxLineChars) {
            const qsizetype at = lineBreakAt(out, start);
            if (at > start) {
                bounded += QStringView(out).mid(start, at - start);
                start = at + 1;
            } else {
                // Never between the two halves of a character.
                const qsizetype length =
                    out[start + kMaxLineChars].isLowSurrogate() ? kMaxLineChars - 1 : kMaxLineChars;
                bounded += QStringView(out).mid(start, length);
                start += length;
            }
            bounded += QLatin1Char('\n');
        }
        bounded += QStringView(out).mid(start, std::min(end + 1, size) - start);
        start = end + 1;
    }
    return bounded;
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

Qt::KeyboardModifiers shiftState(const QKeyEvent* key)
{
    return key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier
                               | Qt::MetaModifier);
}

}  // namespace

struct TextPane::Impl {
    QPlainTextEdit* text = nullptr;
    QListWidget* list = nullptr;
    int lastPosition = 0;
    int lastAnchor = 0;

    // Texts still going in, oldest first.
    struct Pending {
        QString text;         // line ends made one kind
        QString listText;     // as given, for the off-view list
        bool moveCaret = false;
        bool caretStays = false;   // a note line: the caret stays where it is
        std::function<void()> whenIn;
        qsizetype done = 0;   // characters already in the box
        int start = -1;       // where the text begins in the box, once begun
        PreparedText prepared;   // its document, when it was prepared
        bool waiting = false;    // for the prepared document to be built
    };
    std::deque<Pending> pending;
    QTimer sliceTimer;

    int length() const { return text->document()->characterCount() - 1; }
    // Puts the next slice of the oldest pending text into the box.
    void insertSlice(Pending& p);
    // Shows the prepared document of the oldest pending text in the empty
    // box.
    void swapIn(Pending& p);
    // Gives the box this document; the one it had goes, off this thread
    // when it holds much.
    void showDocument(QTextDocument* doc);
    void addListPieces(const QString& text, bool yield);
};

void TextPane::Impl::insertSlice(Pending& p)
{
    qsizetype end = std::min(p.done + kSliceChars, p.text.size());
    if (end < p.text.size()) {
        // A slice ends after a line break where it can, and never inside a
        // surrogate pair.
        const qsizetype lineEnd = p.text.lastIndexOf(QLatin1Char('\n'), end - 1);
        if (lineEnd >= p.done)
            end = lineEnd + 1;
        else if (p.text.at(end - 1).isHighSurrogate())
            --end;
    }
    QTextDocument* doc = text->document();
    const bool first = p.start < 0;
    if (first)
        p.start = length();
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(p.text.mid(p.done, end - p.done));
    p.done = end;
    if (first && !p.moveCaret && !p.caretStays) {
        // The caret lands on the first character as soon as it is there.
        cursor.setPosition(p.start);
        text->setTextCursor(cursor);  // drops the user's selection
        text->ensureCursorVisible();
    }
    if (p.done == p.text.size() && p.moveCaret && !p.caretStays) {
        cursor.movePosition(QTextCursor::End);
        text->setTextCursor(cursor);
        text->ensureCursorVisible();
    }
}

void TextPane::Impl::swapIn(Pending& p)
{
    // The box's first drawing of the new document comes a turn of the event
    // loop later: done at once, it would add to this step's pass.
    text->setUpdatesEnabled(false);
    QTimer::singleShot(0, text, [box = text] { box->setUpdatesEnabled(true); });
    QTextDocument* doc = p.prepared.takeDocument();
    showDocument(doc);
    p.start = 0;
    p.done = p.text.size();
    // A document given to the box has its caret on the first character,
    // the top in view: where the caret rule wants it for a page.
    if (p.moveCaret) {
        QTextCursor cursor(doc);
        cursor.movePosition(QTextCursor::End);
        text->setTextCursor(cursor);
        text->ensureCursorVisible();
    }
}

void TextPane::Impl::showDocument(QTextDocument* doc)
{
    doc->setParent(text);
    // The box would delete the document it had made itself, here and now;
    // taken from it first, every earlier document is let go the same way.
    QTextDocument* old = text->document();
    const bool big = old && old->characterCount() > kSliceChars;
    if (old)
        old->setParent(nullptr);
    text->setDocument(doc);
    if (big)
        deleteOffThread(old);
    else
        delete old;
}

void TextPane::Impl::addListPieces(const QString& text, bool yield)
{
    QPointer<QListWidget> guard = list;
    if (list->count() > kClearAbove)
        list->clear();
    for (int piece = 0, start = 0; piece < kMaxPiecesPerCall && start < text.size();
         ++piece, start += kPieceLength) {
        guard->addItem(text.mid(start, kPieceLength));
        guard->setCurrentRow(guard->count() - 1);
        // Events run between pieces only: a line of one piece (a note, a
        // telling) goes in without letting anything else run first, so
        // what its caller says next keeps its order.
        if (!yield || start + kPieceLength >= text.size())
            continue;
        PendingEvents::run();
        if (!guard)  // the pane went away while events ran
            return;
    }
}

TextPane::TextPane(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>())
{
    d->text = new QPlainTextEdit(this);
    d->text->setObjectName(QStringLiteral("textBox"));
    d->text->setAccessibleName(tr("Text Pane"));
    d->text->move(0, 0);
    // Tab leaves the history, as it leaves every other field of the pane.
    d->text->setTabChangesFocus(true);
    // The scroll bar is always there: a page's text making it appear would
    // change the width every line is laid out to, all of them at once.
    d->text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Scrolling centres the caret's line. The other way, the box lays out a
    // screenful of the last lines after every change to know how far it can
    // scroll, which doubled the time a long text takes to go in.
    d->text->setCenterOnScroll(true);
    d->text->installEventFilter(this);

    // Off view, and out of the tab order: nothing reads it but its selection.
    // Hidden, so that assistive technology does not offer it either.
    d->list = new OffViewList(this);
    d->list->setObjectName(QStringLiteral("offViewList"));
    d->list->setFocusPolicy(Qt::NoFocus);
    d->list->hide();
    // Without this the list measures every 127-character piece as it is
    // added, which costs more than a millisecond a piece.
    d->list->setUniformItemSizes(true);

    // The focus goes on to the text box, which is the control the user and
    // assistive technology know; the pane itself is only its frame.
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(d->text);

    auto selectionMoved = [this] {
        const QTextCursor c = d->text->textCursor();
        if (c.position() == d->lastPosition && c.anchor() == d->lastAnchor)
            return;
        d->lastPosition = c.position();
        d->lastAnchor = c.anchor();
        emit selectionChanged();
    };
    connect(d->text, &QPlainTextEdit::cursorPositionChanged, this, selectionMoved);
    d->sliceTimer.setSingleShot(true);
    d->sliceTimer.setInterval(0);
    connect(&d->sliceTimer, &QTimer::timeout, this, &TextPane::appendSlices);
    connect(d->text, &QPlainTextEdit::selectionChanged, this, selectionMoved);
}

TextPane::~TextPane() = default;

void TextPane::addText(const QString& newText, bool moveCaret, std::function<void()> whenIn)
{
    if (newText.isEmpty()) {
        if (whenIn)
            whenIn();
        return;
    }
    const QString text = newText;  // the caller's string may change during the yields

    if (d->pending.empty() && text.size() <= kSliceChars) {
        // The whole text goes into the box before the first yield, so a
        // nested call appends after it.
        QTextDocument* doc = d->text->document();
        const int at = d->length();
        QTextCursor cursor(doc);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(paneLines(text));
        if (!moveCaret)
            cursor.setPosition(at);
        d->text->setTextCursor(cursor);  // drops the user's selection
        d->text->ensureCursorVisible();
        QPointer<TextPane> self(this);
        d->addListPieces(text, true);
        if (self && whenIn)
            whenIn();
        return;
    }

    Impl::Pending p;
    p.text = paneLines(text);
    p.listText = text;
    p.moveCaret = moveCaret;
    p.whenIn = std::move(whenIn);
    d->pending.push_back(std::move(p));
    if (d->pending.size() == 1) {
        // The first slice at once: the text begins where the caret rule
        // expects it, before anything added later.
        d->insertSlice(d->pending.front());
    }
    if (!d->sliceTimer.isActive())
        d->sliceTimer.start();
}

PreparedText TextPane::prepareText(const QString& text) const
{
    if (text.size() <= kSliceChars)
        return {};
    // The box's wrap mode is its document's: a document taken over with
    // another would have all its lines laid out again.
    QTextOption option = d->text->document()->defaultTextOption();
    option.setWrapMode(d->text->wordWrapMode());
    return PreparedText::build(text, paneLines(text), d->text->font(), option);
}

void TextPane::addLine(const QString& text)
{
    bool lineEnded = true;
    if (!d->pending.empty()) {
        lineEnded = d->pending.back().text.endsWith(QLatin1Char('\n'));
    } else if (const int length = d->length(); length > 0) {
        const QChar last = d->text->document()->characterAt(length - 1);
        lineEnded = last == QChar::ParagraphSeparator || last == QChar::LineSeparator
                    || last == QLatin1Char('\n');
    }
    QString line = lineEnded ? text : QLatin1Char('\n') + text;
    if (!line.endsWith(QLatin1Char('\n')))
        line += QLatin1Char('\n');
    if (!d->pending.empty()) {
        Impl::Pending p;
        p.text = paneLines(line);
        p.listText = line;
        p.caretStays = true;
        d->pending.push_back(std::move(p));
        return;
    }
    // Put in with a cursor of its own: the user's caret and selection stay.
    QTextCursor cursor(d->text->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(paneLines(line));
    d->addListPieces(line, true);
}

void TextPane::addText(const PreparedText& prepared, bool moveCaret, std::function<void()> whenIn)
{
    if (prepared.isNull() || prepared.text().isEmpty()) {
        addText(prepared.text(), moveCaret, std::move(whenIn));
        return;
    }
    Impl::Pending p;
    p.text = prepared.shown();
    p.listText = prepared.text();
    p.moveCaret = moveCaret;
    p.whenIn = std::move(whenIn);
    p.prepared = prepared;
    d->pending.push_back(std::move(p));
    if (!d->sliceTimer.isActive())
        d->sliceTimer.start();
}

void TextPane::appendSlices()
{
    QElapsedTimer budget;
    budget.start();
    while (!d->pending.empty()) {
        Impl::Pending& p = d->pending.front();
        if (!p.prepared.isNull() && p.done == 0) {
            if (d->length() == 0) {
                if (!p.prepared.isReady()) {
                    // Resumed when the document is built; the queue waits.
                    if (!std::exchange(p.waiting, true)) {
                        QPointer<TextPane> self(this);
                        p.prepared.whenReady(this, [self] {
                            if (self)
                                self->appendSlices();
                        });
                    }
                    return;
                }
                d->swapIn(p);
                break;   // the event loop runs after the swap
            }
            p.prepared = {};  // the box holds text: this one goes in slices
        }
        if (p.done < p.text.size()) {
            if (budget.elapsed() >= kSliceBudgetMs)
                break;
            d->insertSlice(p);
            continue;
        }
        // This text is in: its list pieces, then whoever waits for it. That
        // may add text again, so the queue is looked at afresh afterwards.
        Impl::Pending finished = std::move(p);
        d->pending.pop_front();
        d->addListPieces(finished.listText, false);
        if (finished.whenIn) {
            QPointer<TextPane> self(this);
            finished.whenIn();
            if (!self)
                return;
        }
    }
    if (!d->pending.empty() && !d->sliceTimer.isActive())
        d->sliceTimer.start();
}

void TextPane::dropPending()
{
    // What was still to go in is cleared with the rest; whoever waits for
    // it hears that it is in, from the event loop.
    std::deque<Impl::Pending> dropped = std::exchange(d->pending, {});
    d->sliceTimer.stop();
    for (Impl::Pending& p : dropped) {
        if (p.whenIn)
            QTimer::singleShot(0, this, std::move(p.whenIn));
    }
}

void TextPane::clearText()
{
    dropPending();
    if (d->length() <= kSliceChars) {
        d->text->clear();
        emit cleared();
        return;
    }
    // A long history is not cleared in place (that frees every one of its
    // lines here): the box gets a new empty document.
    auto* empty = new QTextDocument;
    empty->setDefaultFont(d->text->font());
    empty->setDocumentLayout(new QPlainTextDocumentLayout(empty));
    d->showDocument(empty);
    emit cleared();
}

bool TextPane::replaceText(int position, int length, const QString& text)
{
    if (!d->pending.empty() || position < 0 || length < 0 || position > d->length() - length)
        return false;
    const QString lines = paneLines(text);
    QTextCursor cursor(d->text->document());
    cursor.setPosition(position);
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    cursor.insertText(lines);
    emit textReplaced(position, length, int(lines.size()));
    return true;
}

bool TextPane::insertText(int position, const QString& text)
{
    if (!d->pending.empty() || position < 0 || position > d->length() || text.isEmpty())
        return false;
    QTextCursor cursor(d->text->document());
    cursor.setPosition(position);
    cursor.insertText(paneLines(text));
    return true;
}

int TextPane::appendPosition() const
{
    qsizetype end = d->length();
    for (const Impl::Pending& p : d->pending)
        end += p.text.size() - p.done;
    return int(end);
}

bool TextPane::isAppending() const
{
    return !d->pending.empty();
}

QString TextPane::text() const
{
    return d->text->toPlainText();
}

void TextPane::setText(const QString& text)
{
    dropPending();
    d->text->setPlainText(paneLines(text));
}

int TextPane::selectionStart() const
{
    return d->text->textCursor().selectionStart();
}

void TextPane::setSelectionStart(int pos)
{
    QTextCursor c = d->text->textCursor();
    c.setPosition(std::clamp(pos, 0, d->length()));
    d->text->setTextCursor(c);
}

int TextPane::selectionLength() const
{
    const QTextCursor c = d->text->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void TextPane::setSelectionLength(int length)
{
    QTextCursor c = d->text->textCursor();
    const int start = c.selectionStart();
    const int end = std::clamp(start + std::max(length, 0), start, d->length());
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    d->text->setTextCursor(c);
}

QString TextPane::selectedText() const
{
    return plainSelection(d->text->textCursor());
}

void TextPane::setSelectedText(const QString& text)
{
    QTextCursor c = d->text->textCursor();
    c.insertText(paneLines(text));
    d->text->setTextCursor(c);
}

QString TextPane::selectedRichText() const
{
    const QTextCursor c = d->text->textCursor();
    if (!c.hasSelection())
        return QString();
    return QTextDocumentFragment(c).toHtml();
}

void TextPane::setSelectedRichText(const QString& text)
{
    setSelectedText(text);
}

QString TextPane::richText() const
{
    return d->text->document()->toHtml();
}

QColor TextPane::textColor() const
{
    const QBrush brush = d->text->textCursor().charFormat().foreground();
    if (brush.style() != Qt::NoBrush)
        return brush.color();
    return d->text->palette().color(QPalette::Text);
}

void TextPane::setTextColor(const QColor& color)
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

QFont TextPane::font() const
{
    return d->text->font();
}

void TextPane::setFont(const QFont& font)
{
    d->text->setFont(font);
}

int TextPane::lineOfPosition(int position) const
{
    const QTextDocument* doc = d->text->document();
    return doc->findBlock(std::clamp(position, 0, d->length())).blockNumber();
}

int TextPane::lineStart(int line) const
{
    const QTextBlock block = d->text->document()->findBlockByNumber(line);
    return block.isValid() ? block.position() : -1;
}

int TextPane::lineLength(int line) const
{
    const QTextBlock block = d->text->document()->findBlockByNumber(line);
    return block.isValid() ? block.length() - 1 : 0;
}

QString TextPane::lineText(int line) const
{
    const QTextBlock block = d->text->document()->findBlockByNumber(line);
    return block.isValid() ? block.text() : QString();
}

TextPane::ShownLine TextPane::shownLineAt(int position) const
{
    QTextDocument* doc = d->text->document();
    const QTextBlock block = doc->findBlock(std::clamp(position, 0, d->length()));
    if (!block.isValid())
        return {};
    // The box lays out only what it shows; the caret's paragraph is laid
    // out here if it is not yet.
    if (auto* layout = qobject_cast<QPlainTextDocumentLayout*>(doc->documentLayout()))
        layout->ensureBlockLayout(block);
    const QTextLayout* lines = block.layout();
    if (!lines || lines->lineCount() == 0)
        return {block.firstLineNumber(), block.position(), block.text()};
    const int inBlock = std::clamp(position - block.position(), 0, block.length() - 1);
    QTextLine line = lines->lineForTextPosition(inBlock);
    if (!line.isValid())
        line = lines->lineAt(lines->lineCount() - 1);
    return {block.firstLineNumber() + line.lineNumber(), block.position() + line.textStart(),
            block.text().mid(line.textStart(), line.textLength())};
}

QString TextPane::pathInFolder(const QString& folder, const QString& name)
{
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

bool TextPane::saveFile(const QString& fileName, SaveFormat format)
{
    QSaveFile file(pathInFolder(QCoreApplication::applicationDirPath(), fileName));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString content = format == SaveFormat::Rich ? richText() : text();
    file.write(content.toUtf8());
    return file.commit();
}

QWidget* TextPane::editor() const
{
    return d->text;
}

QListWidget* TextPane::list() const
{
    return d->list;
}

QPlainTextEdit* TextPane::textBox() const
{
    return d->text;
}

void TextPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    d->text->setGeometry(0, 0, width(), height());
    d->list->move(2 * width(), 2 * height());
}

void TextPane::focusInEvent(QFocusEvent* event)
{
    // Normally the focus proxy already sent the focus on; this covers a
    // focus given while the proxy was unset.
    d->text->setFocus(event->reason());
}

bool TextPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != d->text)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        emit keyDown(VirtualKeys::fromKeyEvent(key), shiftState(key));
        if (const int code = VirtualKeys::characterCode(key))
            emit keyPressed(code);
        break;
    }
    case QEvent::KeyRelease: {
        // A held key repeats its key-down only; it goes up once.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            emit keyUp(VirtualKeys::fromKeyEvent(key), shiftState(key));
        break;
    }
    case QEvent::FocusIn:
        emit gotFocus(static_cast<QFocusEvent*>(event)->reason());
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}
