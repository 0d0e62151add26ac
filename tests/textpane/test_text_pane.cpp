/*
 * Drives a TextPane through its public calls and through simulated keys, and checks the text box,
 * the list of text pieces and the callbacks that tell when a text is in. Long texts go in over
 * several turns of the event loop, so those tests wait for the callback or for isAppending to turn
 * false before they read the whole text. Positions count UTF-16 units from 0, with a line break as
 * one. The key tests build on the same fixture and log the pane's signals in the order they come.
 */
#include "StackedWindow.h"
#include "textpane/TextPane.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "WaitFor.h"

namespace {

// Googletest makes a new fixture for each test, so each one starts with an empty box and an empty
// list.
class TextPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The small size matters: the 60-line history must overflow the view, and the paragraph of
        // twenty words in the shown-lines test must wrap.
        pane.resize(400, 150);
        pane.show();
        // A fatal failure here makes googletest skip the test body, so nothing is measured on a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    }

    // Reads the rows from top to bottom, oldest first, so that one comparison covers both the
    // order and the content of the pieces.
    QStringList listItems() const
    {
        QStringList items;
        for (int i = 0; i < pane.list()->count(); ++i)
            items << pane.list()->item(i)->text();
        return items;
    }

    // A history longer than the view, so that scrolling matters.
    void fillHistory()
    {
        QString page;
        for (int i = 0; i < 60; ++i)
            page += QStringLiteral("history line %1\n").arg(i);
        pane.addText(page, true);
    }

    TextPane pane;
};

// An empty text must leave the caret, the selection and the list alone, whichever value the caret
// argument has. Without that, an empty status line would throw away what the user had selected.
TEST_F(TextPaneTest, EmptyTextChangesNothing)
{
    pane.addText(QStringLiteral("Working...\nDone\n"), true);
    pane.setSelectionStart(2);
    pane.setSelectionLength(5);
    const int items = pane.list()->count();

    pane.addText(QString(), false);
    pane.addText(QString(), true);

    EXPECT_EQ(pane.text(), QStringLiteral("Working...\nDone\n"));
    EXPECT_EQ(pane.selectionStart(), 2);
    EXPECT_EQ(pane.selectionLength(), 5);
    EXPECT_EQ(pane.list()->count(), items);
}

// The second argument of addText decides where the caret goes: false puts it on the first
// character of the new text, true at the very end. Either way the old selection is gone.
TEST_F(TextPaneTest, CaretRestsOnFirstCharacterOfPageAndAtEndAfterStatusLine)
{
    fillHistory();
    // Text is added at the end, so the length before the call is the index of the page's first
    // character.
    const int pageStart = int(pane.text().size());
    pane.setSelectionStart(3);  // the user had selected something near the top
    pane.setSelectionLength(10);
    pane.textBox()->verticalScrollBar()->setValue(0);

    pane.addText(QStringLiteral("Page Title\nBody text of the page"), false);
    EXPECT_EQ(pane.selectionStart(), pageStart);
    EXPECT_EQ(pane.selectionLength(), 0);
    EXPECT_EQ(pane.text().mid(pane.selectionStart(), 10), QStringLiteral("Page Title"));
    // Lets pending layout and scrolling happen before the caret's rectangle is compared with the
    // view.
    QApplication::processEvents();
    EXPECT_TRUE(pane.textBox()->viewport()->rect().contains(pane.textBox()->cursorRect().center()))
        << "the new page is scrolled into view";

    // A selection at the top again, so that the caret has to travel to the end when the status
    // line comes.
    pane.setSelectionStart(0);
    pane.setSelectionLength(4);
    pane.addText(QStringLiteral("Done\n"), true);
    EXPECT_EQ(pane.selectionStart(), pane.text().size());
    EXPECT_EQ(pane.selectionLength(), 0);
    EXPECT_TRUE(pane.text().endsWith(QStringLiteral("Body text of the pageDone\n")));
}

TEST_F(TextPaneTest, LineEndsOfEveryKindGiveOneLineBreak)
{
    pane.addText(QStringLiteral("one\r\ntwo\rthree\n"), true);
    EXPECT_EQ(pane.text(), QStringLiteral("one\ntwo\nthree\n"));
    EXPECT_EQ(pane.lineText(1), QStringLiteral("two"));
}

// No line in the box is longer than 10,000 characters, however the text
// goes in: a long line breaks at its last space within the bound (the text
// keeps its length), or at the bound when it has none.
TEST_F(TextPaneTest, NoLineInTheBoxIsLongerThanTheBound)
{
    // The spaces stand at 4, 9, 14 and so on, so the last one among the first 10,000 characters is
    // at 9999. It turns into the break, and the next line starts at 10000 and breaks at 19999 in
    // the same way.
    const QString words = QStringLiteral("word ").repeated(5000);   // 25,000 characters
    const QString solid = QStringLiteral("x").repeated(25000);
    QString wordsBroken = words;
    wordsBroken[9999] = QLatin1Char('\n');
    wordsBroken[19999] = QLatin1Char('\n');
    // With no space to replace, the breaks are extra characters: 25,000 become 25,002, in lines of
    // 10,000, 10,000 and 5,000.
    const QString solidBroken = solid.left(10000) + QLatin1Char('\n') + solid.mid(10000, 10000)
                                + QLatin1Char('\n') + solid.mid(20000);
    struct Case {
        const char* name;
        QString text;
        QString shown;
        bool prepared;
    };
    const std::vector<Case> cases{
        {"a line of words", QStringLiteral("Title\n") + words, QStringLiteral("Title\n") + wordsBroken,
         false},
        {"a line without a space", solid + QStringLiteral("\nlast"),
         solidBroken + QStringLiteral("\nlast"), false},
        {"a prepared line of words", QStringLiteral("Title\n") + words,
         QStringLiteral("Title\n") + wordsBroken, true},
        {"a short line", QStringLiteral("short\n"), QStringLiteral("short\n"), false},
    };
    for (const Case& c : cases) {
        pane.clearText();
        bool in = false;
        if (c.prepared) {
            // A text this long yields a prepared text that is not null, and the overload that
            // takes it must break lines just as the plain one does.
            const PreparedText prepared = pane.prepareText(c.text);
            ASSERT_FALSE(prepared.isNull()) << c.name;
            pane.addText(prepared, false, [&] { in = true; });
        } else {
            pane.addText(c.text, false, [&] { in = true; });
        }
        // Waits for the callback and for the end of appending, so that the text is compared when
        // it is complete.
        ASSERT_TRUE(waitFor([&] { return in && !pane.isAppending(); }, 10000)) << c.name;
        EXPECT_EQ(pane.text(), c.shown) << c.name;
        // The length of a QTextBlock counts its separator, hence the 1 taken off.
        for (QTextBlock b = pane.textBox()->document()->begin(); b.isValid(); b = b.next())
            EXPECT_LE(b.length() - 1, 10000) << c.name;
    }
}

// The list takes the text in pieces of 127 characters with the rest in the last one: 300 gives
// 127, 127 and 46. The newest piece is both current and selected.
TEST_F(TextPaneTest, PiecesOf127CharactersNewestSelected)
{
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QChar(u'a' + i % 26);
    pane.addText(text, false);

    const QStringList items = listItems();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], text.mid(0, 127));
    EXPECT_EQ(items[1], text.mid(127, 127));
    EXPECT_EQ(items[2], text.mid(254));
    EXPECT_EQ(items[2].size(), 46);
    EXPECT_EQ(pane.list()->currentRow(), 2);
    EXPECT_TRUE(pane.list()->item(2)->isSelected());
}

// The list stops after 100 pieces of 127 characters, which is 12,700, while the box takes all
// 20,000. The last row is therefore 99.
TEST_F(TextPaneTest, LongTextReachesListOnlyForItsFirst12700Characters)
{
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QChar(u'0' + i % 10);
    pane.addText(text, false);
    ASSERT_TRUE(waitFor([&] { return !pane.isAppending(); }, 5000));

    // The box breaks the line at 10,000 characters; the list has the text as it came.
    EXPECT_EQ(pane.text(), text.left(10000) + QLatin1Char('\n') + text.mid(10000));
    const QStringList items = listItems();
    ASSERT_EQ(items.size(), 100);
    EXPECT_EQ(items.join(QString()), text.left(12700));
    EXPECT_EQ(pane.list()->currentRow(), 99);
}

// The list is measured before a text is added, not after. With 100 items "a" still joins them and
// makes 101; "b" then finds 101, so the list is emptied and holds "b" alone.
TEST_F(TextPaneTest, ListIsEmptiedOnlyWhenItHoldsMoreThan100Items)
{
    // Exactly 100 full pieces, which brings the list to the limit without passing it.
    pane.addText(QString(12700, QLatin1Char('x')), true);
    ASSERT_EQ(pane.list()->count(), 100);

    pane.addText(QStringLiteral("a"), true);  // 100 items: kept
    EXPECT_EQ(pane.list()->count(), 101);
    EXPECT_EQ(pane.list()->item(100)->text(), QStringLiteral("a"));

    pane.addText(QStringLiteral("b"), true);  // 101 items: emptied first
    EXPECT_EQ(listItems(), QStringList{QStringLiteral("b")});
    EXPECT_EQ(pane.list()->currentRow(), 0);
}

// addText lets events run between its list pieces, so a call from a timer can land inside another
// call. The box already holds the outer text by then, and "inner" follows it whole; in the list it
// comes between the outer text's 127 characters and the remaining 73.
TEST_F(TextPaneTest, NestedAddTextDuringTheYieldAppendsAfterTheOuterText)
{
    const QString outer = QString(200, QLatin1Char('o'));
    // A zero timer needs a running event loop, and the one inside addText below is the first it
    // meets.
    QTimer::singleShot(0, &pane, [this] { pane.addText(QStringLiteral("inner"), true); });
    pane.addText(outer, false);

    EXPECT_EQ(pane.text(), outer + QStringLiteral("inner"));
    EXPECT_EQ(listItems(), (QStringList{outer.left(127), QStringLiteral("inner"), outer.mid(127)}));
}

// A page of many lines, long enough to go in slice by slice.
QString longPage(int lines, const QString& lineEnd = QStringLiteral("\n"))
{
    // The title and the numbered lines all end with lineEnd, so the page closes with an empty last
    // line.
    QString page = QStringLiteral("Title") + lineEnd;
    for (int i = 0; i < lines; ++i)
        page += QStringLiteral("line %1 of a long page").arg(i) + lineEnd;
    return page;
}

// Follows a long text from its first slice to its callback. The caret must be on the page's first
// character at once and still be there at the end, so a reader can begin before the rest has
// arrived.
TEST_F(TextPaneTest, ALongTextGoesInSliceBySliceWithTheEventLoopRunning)
{
    pane.addText(QStringLiteral("Done\n"), true);
    const int start = int(pane.text().size());
    const QString page = longPage(20000);
    int timersRun = 0;
    int whenInCalls = 0;
    QString textWhenIn;
    // A timer of interval 0 fires on each turn of the event loop, so its count shows whether the
    // loop ran.
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++timersRun; });
    tick.start(0);
    // Copies the text at the moment of the call, which proves that the callback comes after the
    // last slice and not before it.
    pane.addText(page, false, [&] {
        ++whenInCalls;
        textWhenIn = pane.text();
    });
    // The first slice is in at once, with the caret on its first character.
    EXPECT_TRUE(pane.isAppending());
    EXPECT_LT(pane.text().size(), start + page.size());
    EXPECT_EQ(pane.selectionStart(), start);
    EXPECT_EQ(whenInCalls, 0);
    // Counted after addText has returned, so ticks during the call itself don't pass for ticks
    // between slices.
    const int timersBefore = timersRun;

    ASSERT_TRUE(waitFor([&] { return whenInCalls > 0; }, 10000));
    EXPECT_GT(timersRun, timersBefore + 1) << "the event loop ran between slices";
    EXPECT_EQ(whenInCalls, 1);
    EXPECT_EQ(textWhenIn, QStringLiteral("Done\n") + page);
    EXPECT_FALSE(pane.isAppending());
    EXPECT_EQ(pane.selectionStart(), start);
    EXPECT_EQ(pane.lineText(pane.lineOfPosition(pane.selectionStart())), QStringLiteral("Title"));
    // The status line's piece, then the page's first 100.
    EXPECT_EQ(pane.list()->count(), 101);
    // Row 0 is the piece "Done\n"; the page begins in row 1.
    EXPECT_EQ(pane.list()->item(1)->text(), page.left(127));
}

// Texts added while another is still going in wait their turn. Both the box and the callbacks must
// keep the order of the calls, even for a status line short enough to go in at once.
TEST_F(TextPaneTest, TextsAddedWhileALongTextGoesInFollowItInOrder)
{
    const QString page = longPage(20000);
    QStringList order;
    pane.addText(page, false, [&] { order << QStringLiteral("page"); });
    // A status line and a second long text, both while the page goes in.
    pane.addText(QStringLiteral("Working...\n"), true, [&] { order << QStringLiteral("status"); });
    // CR LF line ends, so that a text that had to wait is shown to be normalized too.
    const QString second = longPage(5000, QStringLiteral("\r\n"));
    pane.addText(second, true, [&] { order << QStringLiteral("second"); });
    ASSERT_TRUE(waitFor([&] { return order.size() == 3; }, 10000));
    EXPECT_EQ(order, (QStringList{"page", "status", "second"}));
    QString normalized = second;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(pane.text(), page + QStringLiteral("Working...\n") + normalized);
    // The last one moves the caret to the very end.
    EXPECT_EQ(pane.selectionStart(), pane.text().size());
}

// Cuts must fall between characters. In the second case 16,383 x's put the first emoji's two
// halves at 16383 and 16384, on either side of a cut after 16 * 1024 units. The line bound meets
// pairs there too: after the first 10,000 x's, 6,383 remain, which leaves 3,617 units, an odd
// number, so that line has to stop at 9,999.
TEST_F(TextPaneTest, ASliceNeverSplitsACharacterOrALineEnd)
{
    struct Case {
        const char* name;
        QString text;
        QString expected;
    };
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");   // one character, two units
    QString crlf;
    for (int i = 0; i < 9000; ++i)
        crlf += QStringLiteral("ab\r\n");
    QString lf = crlf;
    lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The long lines are broken at the line bound, never inside a character.
    const std::vector<Case> cases{
        {"one long line of surrogate pairs", emoji.repeated(30000), emoji.repeated(30000)},
        {"a surrogate pair across the first slice's end",
         QString(16 * 1024 - 1, QLatin1Char('x')) + emoji.repeated(9000),
         QString(16 * 1024 - 1, QLatin1Char('x')) + emoji.repeated(9000)},
        {"carriage return and line feed pairs", crlf, lf},
    };
    for (const Case& c : cases) {
        pane.clearText();
        bool in = false;
        pane.addText(c.text, true, [&] { in = true; });
        ASSERT_TRUE(waitFor([&] { return in; }, 10000)) << c.name;
        const QString shown = pane.text();
        // Texts with line ends of their own have short lines and must match exactly. The others
        // gain breaks at the line bound, so the breaks are taken out before comparing and the
        // lines are then checked one by one.
        if (c.text.contains(QLatin1Char('\n')) || c.text.contains(QLatin1Char('\r'))) {
            EXPECT_EQ(shown, c.expected) << c.name;
            continue;
        }
        EXPECT_EQ(QString(shown).remove(QLatin1Char('\n')), c.expected) << c.name;
        for (const QString& line : shown.split(QLatin1Char('\n'))) {
            EXPECT_LE(line.size(), 10000) << c.name;
            // The test for an empty line comes first because front and back need at least one
            // character. A line that begins with a low half or ends with a high half would mean a
            // pair was split.
            EXPECT_FALSE(line.isEmpty() || line.front().isLowSurrogate() || line.back().isHighSurrogate())
                << c.name;
        }
    }
}

// Clearing ends an append at once, but the callback of the dropped text still runs; code that
// waits for it would otherwise wait for ever.
TEST_F(TextPaneTest, ClearTextDropsWhatWasStillGoingInAndItsWaiterStillHears)
{
    bool pageIn = false;
    pane.addText(longPage(20000), false, [&] { pageIn = true; });
    // The rest means something only if the page is still going in when the box is cleared.
    ASSERT_TRUE(pane.isAppending());
    pane.clearText();
    EXPECT_FALSE(pane.isAppending());
    EXPECT_EQ(pane.text(), QString());
    ASSERT_TRUE(waitFor([&] { return pageIn; }, 5000));
    pane.addText(QStringLiteral("Next page"), false);
    // Gives any slice left over from the dropped page time to turn up before the text is compared.
    runEventsFor(50);
    EXPECT_EQ(pane.text(), QStringLiteral("Next page"));
}

// A prepared text must end up like a plain one: same line ends, same caret rule, same order with
// texts added after it. The cases cover an empty box with either caret rule and a box that already
// has text.
TEST_F(TextPaneTest, APreparedTextGoesIntoAnEmptyBoxWholeAndOtherwiseLikeAnyText)
{
    const QString page = longPage(20000, QStringLiteral("\r\n"));
    QString shown = page;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A short text gives a null result, so callers have to check before they add it.
    EXPECT_TRUE(pane.prepareText(QStringLiteral("short")).isNull());
    struct Case {
        const char* name;
        QString before;   // in the box when the prepared text is added
        bool moveCaret;
    };
    const std::vector<Case> cases{
        {"into the empty box, caret on its first character", QString(), false},
        {"into the empty box, caret at the end", QString(), true},
        {"after text already there", QStringLiteral("Done\n"), false},
    };
    for (const Case& c : cases) {
        pane.clearText();
        // For the first two cases this adds an empty text, which leaves the box empty.
        pane.addText(c.before, true);
        const PreparedText prepared = pane.prepareText(page);
        ASSERT_FALSE(prepared.isNull()) << c.name;
        bool in = false;
        pane.addText(prepared, c.moveCaret, [&] { in = true; });
        // Texts added meanwhile follow it.
        pane.addText(QStringLiteral("after"), true);
        ASSERT_TRUE(waitFor([&] { return in; }, 10000)) << c.name;
        // Compares the beginning only, since "after" may or may not be in when the callback has
        // run.
        EXPECT_TRUE(pane.text().startsWith(c.before + shown)) << c.name;
        EXPECT_TRUE(waitFor([&] { return !pane.isAppending(); }, 5000)) << c.name;
        EXPECT_EQ(pane.text(), c.before + shown + QStringLiteral("after")) << c.name;
        // The caret rule holds for the prepared text; "after" then moved it on.
        pane.setSelectionStart(int(c.before.size()));
        EXPECT_EQ(pane.lineText(pane.lineOfPosition(pane.selectionStart())), QStringLiteral("Title"))
            << c.name;
        EXPECT_EQ(pane.lineText(1), c.before.isEmpty() ? QStringLiteral("line 0 of a long page")
                                                       : QStringLiteral("Title"))
            << c.name;
    }
    // The box still edits and undoes as before.
    pane.setSelectionStart(0);
    // The selection is empty here, so the X is inserted at the caret and replaces nothing. The box
    // still holds the last case's text, which starts with "Done".
    pane.setSelectedText(QStringLiteral("X"));
    EXPECT_TRUE(pane.text().startsWith(QStringLiteral("XDone")));
    pane.textBox()->undo();
    EXPECT_TRUE(pane.text().startsWith(QStringLiteral("Done")));
}

// Covers two ways for a prepared text to go unused: it is destroyed without being added, or it is
// added and then cleared away. In the second the callback must still come, and the text must not
// appear later.
TEST_F(TextPaneTest, APreparedTextNobodyAddsOrThatIsClearedAwayIsLetGo)
{
    {
        const PreparedText unused = pane.prepareText(longPage(20000));
    }
    bool in = false;
    pane.addText(pane.prepareText(longPage(20000)), false, [&] { in = true; });
    pane.clearText();
    ASSERT_TRUE(waitFor([&] { return in; }, 10000));
    runEventsFor(200);   // the builds end; their documents go
    EXPECT_EQ(pane.text(), QString());
}

TEST_F(TextPaneTest, ALongHistoryClearsAndTheBoxGoesOnAsBefore)
{
    // Runs the same steps for a plain and a prepared page, since the two reach the box by
    // different overloads.
    for (bool prepared : {false, true}) {
        const QString page = longPage(20000);
        bool in = false;
        if (prepared)
            pane.addText(pane.prepareText(page), false, [&] { in = true; });
        else
            pane.addText(page, false, [&] { in = true; });
        ASSERT_TRUE(waitFor([&] { return in; }, 10000));
        pane.clearText();
        EXPECT_EQ(pane.text(), QString());
        pane.addText(QStringLiteral("Done\n"), true);
        pane.addText(QStringLiteral("Title\nshort page"), false);
        EXPECT_EQ(pane.text(), QStringLiteral("Done\nTitle\nshort page"));
        // "Done\n" has 5 characters, so the caret is on the T of "Title".
        EXPECT_EQ(pane.selectionStart(), 5);
        EXPECT_EQ(pane.lineText(1), QStringLiteral("Title"));
        // Empties the box for the second round, whose prepared page is then added to an empty box
        // like the plain one.
        pane.clearText();
    }
}

// The list is a record of its own: clearing the box leaves its pieces in place.
TEST_F(TextPaneTest, ClearTextEmptiesTheBoxButNotTheList)
{
    pane.addText(QStringLiteral("some text"), true);
    pane.clearText();
    EXPECT_EQ(pane.text(), QString());
    EXPECT_EQ(pane.list()->count(), 1);
}

// Setting the colour must override colours that parts of the text already have, change no
// character, and hold for text added later.
TEST_F(TextPaneTest, ForeColorRecoloursTheWholeTextAndKeepsIt)
{
    pane.addText(QStringLiteral("red part\nblue part\nplain part"), true);
    QTextCursor c(pane.textBox()->document());
    QTextCharFormat red;
    red.setForeground(Qt::red);
    // "red part" covers positions 0 to 8 and the break is at 8, so "blue part", 9 characters long,
    // runs from 9 to 18.
    c.setPosition(0);
    c.setPosition(8, QTextCursor::KeepAnchor);
    c.mergeCharFormat(red);
    QTextCharFormat blue;
    blue.setForeground(Qt::blue);
    c.setPosition(9);
    c.setPosition(18, QTextCursor::KeepAnchor);
    c.mergeCharFormat(blue);
    const QString before = pane.text();

    const QColor green(0, 128, 0);
    pane.setTextColor(green);

    EXPECT_EQ(pane.text(), before);
    EXPECT_EQ(pane.textColor(), green);
    // A fragment without a brush of its own is drawn in the palette's text colour, so that colour
    // stands in for it below.
    const QColor shown = pane.textBox()->palette().color(QPalette::Text);
    for (QTextBlock b = pane.textBox()->document()->begin(); b.isValid(); b = b.next()) {
        // Fragments are runs of one format, so a part that kept its old colour would show up here
        // as a run of its own.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QBrush brush = it.fragment().charFormat().foreground();
            const QColor color = brush.style() == Qt::NoBrush ? shown : brush.color();
            EXPECT_EQ(color, green) << it.fragment().text().toStdString();
        }
    }
    pane.addText(QStringLiteral("\nlater"), true);  // new text takes it too
    // Two characters before the end, which is inside the added word "later".
    pane.setSelectionStart(int(pane.text().size()) - 2);
    EXPECT_EQ(pane.textColor(), green);
}

// A separator is added only when the folder doesn't end in one. A final backslash counts as one,
// and the root folder "/" must not give "//history.htm".
TEST(TextPanePath, FolderGetsOneSeparator)
{
    struct Case {
        const char* folder;
        const char* expected;
    };
    const Case cases[] = {
        {"/opt/orlavo", "/opt/orlavo/history.htm"},
        {"/opt/orlavo/", "/opt/orlavo/history.htm"},
        {"C:\\Orlavo\\", "C:\\Orlavo\\history.htm"},
        {"/", "/history.htm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextPane::pathInFolder(QString::fromUtf8(c.folder), QStringLiteral("history.htm")),
                  QString::fromUtf8(c.expected));
}

TEST_F(TextPaneTest, SaveFileWritesIntoTheApplicationFolder)
{
    pane.addText(QStringLiteral("Title\nSaved text"), true);
    // The process id keeps test runs that share the folder from writing the same file.
    const QString name = QStringLiteral("ctltext-save-%1").arg(QCoreApplication::applicationPid());
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);

    ASSERT_TRUE(pane.saveFile(name + QStringLiteral(".txt"), TextPane::SaveFormat::PlainText));
    QFile plain(path + QStringLiteral(".txt"));
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(plain.readAll()), QStringLiteral("Title\nSaved text"));
    plain.remove();

    // Without a format argument the file is written as HTML.
    ASSERT_TRUE(pane.saveFile(name + QStringLiteral(".htm")));
    QFile rich(path + QStringLiteral(".htm"));
    ASSERT_TRUE(rich.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(rich.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("<html"))) << html.left(80).toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("Saved text")));
    rich.remove();

    // A folder that doesn't exist makes the save fail and report false.
    EXPECT_FALSE(pane.saveFile(QStringLiteral("no-such-folder/x.txt")));
}

TEST_F(TextPaneTest, LinesAreLogicalLines)
{
    const QString longLine = QString(500, QLatin1Char('w'));  // wraps on screen, one line here
    pane.addText(QStringLiteral("ab\n") + longLine + QStringLiteral("\n\nlast"), true);
    struct Case {
        int position;
        int line;
    };
    // "ab" and its break fill 0 to 2, so the long line starts at 3. Its 500 characters and break
    // put the empty line at 504 and "last" at 505.
    const int longStart = 3, emptyStart = 3 + 501, lastStart = emptyStart + 1;
    // Positions outside the text are clamped: -5 gives the first line and 1000000 the last.
    const Case cases[] = {{0, 0},          {2, 0},     {3, 1},        {longStart + 499, 1},
                          {emptyStart, 2}, {lastStart, 3}, {lastStart + 4, 3}, {-5, 0},
                          {1000000, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(pane.lineOfPosition(c.position), c.line) << c.position;

    EXPECT_EQ(pane.lineStart(1), longStart);
    EXPECT_EQ(pane.lineLength(1), 500);
    EXPECT_EQ(pane.lineText(1), longLine);
    EXPECT_EQ(pane.lineStart(2), emptyStart);
    EXPECT_EQ(pane.lineLength(2), 0);
    EXPECT_EQ(pane.lineText(3), QStringLiteral("last"));
    EXPECT_EQ(pane.lineStart(4), -1);
    EXPECT_EQ(pane.lineText(4), QString());
}

TEST_F(TextPaneTest, ShownLinesAreTheLinesAsWrappedOnScreen)
{
    QString paragraph;
    for (int i = 0; i < 20; ++i)
        paragraph += QStringLiteral("word%1 ").arg(i);
    // Drops the space after the last word, so that the paragraph ends in a letter and its length
    // is that of its words and inner spaces.
    paragraph = paragraph.trimmed();
    pane.addText(QStringLiteral("short\n") + paragraph + QStringLiteral("\n\nlast"), true);
    const int paragraphStart = 6;

    // A short paragraph is one line.
    const TextPane::ShownLine shortLine = pane.shownLineAt(2);
    EXPECT_EQ(shortLine.text, QStringLiteral("short"));
    EXPECT_EQ(shortLine.start, 0);

    // The long one wraps: its lines follow one another without gap or
    // overlap, each numbered one after the last.
    QString joined;
    // The position where the next line has to start. It moves on by the length of each line's
    // text, so a gap or an overlap shows as a wrong start.
    int position = paragraphStart;
    int number = shortLine.number + 1;
    int lines = 0;
    while (position < paragraphStart + paragraph.size()) {
        const TextPane::ShownLine line = pane.shownLineAt(position);
        ASSERT_EQ(line.start, position);
        // Must be fatal: an empty line would not move the position, and the loop would never end.
        ASSERT_FALSE(line.text.isEmpty());
        EXPECT_EQ(line.number, number++);
        // Any position inside the line gives the same line.
        EXPECT_EQ(pane.shownLineAt(position + int(line.text.size()) / 2).start, line.start);
        joined += line.text;
        position += int(line.text.size());
        ++lines;
    }
    EXPECT_GT(lines, 1) << "the paragraph does not wrap at this width";
    // This holds only if the shown lines keep the spaces at which they wrap.
    EXPECT_EQ(joined, paragraph);
    // The end of the paragraph belongs to its last line; an empty paragraph
    // is a line of its own; positions beyond the text give the last line.
    EXPECT_EQ(pane.shownLineAt(paragraphStart + int(paragraph.size())).number, number - 1);
    // One past the end skips the paragraph's line break and lands on the empty line.
    const TextPane::ShownLine empty = pane.shownLineAt(paragraphStart + int(paragraph.size()) + 1);
    EXPECT_TRUE(empty.text.isEmpty());
    EXPECT_EQ(empty.number, number);
    EXPECT_EQ(pane.shownLineAt(1000000).text, QStringLiteral("last"));
    EXPECT_EQ(pane.shownLineAt(-3).start, 0);
}

// Reads and replaces a selection. Setting the start also empties the selection, so the length has
// to be set after it.
TEST_F(TextPaneTest, SelectionReadsAsPlainTextAndRichFragment)
{
    pane.addText(QStringLiteral("first line\nsecond line"), true);
    // From 6, 11 characters make "line", the break and "second" (4 + 1 + 6).
    pane.setSelectionStart(6);
    pane.setSelectionLength(11);
    EXPECT_EQ(pane.selectedText(), QStringLiteral("line\nsecond"));
    EXPECT_TRUE(pane.selectedRichText().contains(QStringLiteral("second")));
    EXPECT_TRUE(pane.selectedRichText().contains(QStringLiteral("<html")));

    pane.setSelectedRichText(QStringLiteral("<b>bold?</b>"));  // inserted as it stands
    EXPECT_EQ(pane.text(), QStringLiteral("first <b>bold?</b> line"));

    pane.setSelectionStart(0);
    // The HTML is longer than the plain text, so this length runs past the end and must be cut
    // back to it.
    pane.setSelectionLength(int(pane.richText().size()));  // longer than the text: all of it
    EXPECT_EQ(pane.selectionLength(), pane.text().size());
    EXPECT_EQ(pane.selectedRichText().isEmpty(), false);
    pane.setSelectionStart(3);
    EXPECT_EQ(pane.selectedRichText(), QString());
}

TEST(TextPaneFocus, FocusOnTheControlPassesToTheTextBoxAndIsReported)
{
    QWidget window;
    // Takes the focus first, so that the pane really gains it later. The window is the parent of
    // both widgets and deletes them.
    auto* other = new QLineEdit(&window);
    auto* pane = new TextPane(&window);
    ASSERT_TRUE(showStacked(window, {other, pane}));
    other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }, 2000));

    int focusReports = 0;
    QObject::connect(pane, &TextPane::gotFocus, [&] { ++focusReports; });
    pane->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pane->editor()->hasFocus(); }, 2000));
    // The focus goes to the pane and on to its editor, yet this must count as a single report.
    EXPECT_EQ(focusReports, 1);
}

// Logs key signals as short strings. A key-up entry also holds the selection start at that moment,
// which shows whether the caret had moved by the time the signal came.
class TextPaneKeys : public TextPaneTest {
protected:
    void SetUp() override
    {
        TextPaneTest::SetUp();
        pane.addText(QStringLiteral("alpha beta\ngamma"), true);
        pane.activateWindow();
        pane.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return pane.editor()->hasFocus(); }, 2000));
        // Adding the text left the caret at its end, 16; the tests count from 0. The log is
        // connected afterwards, so setting up leaves no entries in it.
        pane.setSelectionStart(0);
        QObject::connect(&pane, &TextPane::keyDown, [this](int code, Qt::KeyboardModifiers) {
            log << QStringLiteral("down %1").arg(code);
        });
        QObject::connect(&pane, &TextPane::keyPressed,
                         [this](int ascii) { log << QStringLiteral("press %1").arg(ascii); });
        QObject::connect(&pane, &TextPane::keyUp, [this](int code, Qt::KeyboardModifiers shift) {
            // The suffix appears only when Shift is the sole modifier reported.
            log << QStringLiteral("up %1 at %2").arg(code).arg(pane.selectionStart())
                       + (shift == Qt::ShiftModifier ? QStringLiteral(" shift") : QString());
        });
    }
    QStringList log;
};

// Right moves to 1 and End to 10, the end of "alpha beta". Down then finds "gamma" with 5
// characters, too short for column 10, and stops at its end, 11 + 5 = 16.
TEST_F(TextPaneKeys, RealKeysRaiseVirtualKeyEventsAfterTheCaretMoved)
{
    QTest::keyClick(pane.editor(), Qt::Key_Right);
    QTest::keyClick(pane.editor(), Qt::Key_End);
    QTest::keyClick(pane.editor(), Qt::Key_Down);
    EXPECT_EQ(log, (QStringList{QStringLiteral("down 39"), QStringLiteral("up 39 at 1"),
                                QStringLiteral("down 35"), QStringLiteral("up 35 at 10"),
                                QStringLiteral("down 40"), QStringLiteral("up 40 at 16")}));
}

TEST_F(TextPaneKeys, CharacterKeysAlsoRaiseKeyPressAndTheBoxStaysEditable)
{
    QTest::keyClicks(pane.editor(), QStringLiteral("Xy"));
    // The down and up codes name the key and the press code the character: "y" gives 89 for the
    // key but 121 for the press.
    EXPECT_EQ(log, (QStringList{QStringLiteral("down 88"), QStringLiteral("press 88"),
                                QStringLiteral("up 88 at 1"), QStringLiteral("down 89"),
                                QStringLiteral("press 121"), QStringLiteral("up 89 at 2")}));
    EXPECT_TRUE(pane.text().startsWith(QStringLiteral("Xyalpha")));

    log.clear();
    QTest::keyClick(pane.editor(), Qt::Key_1, Qt::KeypadModifier);
    // The keypad digit reports a code of its own, 97, and still types its character, which moves
    // the caret to 3.
    EXPECT_EQ(log.first(), QStringLiteral("down 97"));
    EXPECT_EQ(log.last(), QStringLiteral("up 97 at 3"));

    log.clear();
    QTest::keyClick(pane.editor(), Qt::Key_Right, Qt::ShiftModifier);
    // The test library presses Shift before the arrow and releases it after, so 16 encloses 39.
    // The selection grows to the right, so its start stays at 3, and Shift's own release no longer
    // reports the modifier.
    EXPECT_EQ(log, (QStringList{QStringLiteral("down 16"), QStringLiteral("down 39"),
                                QStringLiteral("up 39 at 3 shift"), QStringLiteral("up 16 at 3")}));
    EXPECT_EQ(pane.selectedText(), QStringLiteral("a"));

    QApplication::clipboard()->setText(QStringLiteral("pasted "));
    QTest::keyClick(pane.editor(), Qt::Key_V, Qt::ControlModifier);
    // The paste replaces the selected "a", which is why "lpha" follows it.
    EXPECT_TRUE(pane.text().startsWith(QStringLiteral("Xy1pasted lpha"))) << pane.text().toStdString();
}

}  // namespace
