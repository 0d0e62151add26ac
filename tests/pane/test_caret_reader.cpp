/*
 * Checks what CaretReader says after a caret move, first with made-up readings from a table, then
 * with real keys in a window holding an address box, a links list and a text pane. There a key
 * release reaches the event filter or the pane's keyUp signal, the field is read into text, line
 * and position, and readMove passes any words to the callback that fills spoken. One reader serves
 * the three fields and compares each reading with the one before, so the order of keys and focus
 * changes matters.
 */
#include "WaitFor.h"
#include "pane/CaretReader.h"

#include "platform/input/VirtualKeys.h"
#include "textpane/TextPane.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// One key released in a field: what the field reported.
struct Reading {
    const char* text;
    // Zero or more is a line number. -1 asks for the last line again and -2 for the word at the
    // caret; both work on the remembered reading, not on the text and position given with them.
    int line;
    int position;
};

struct ParseCase {
    const char* name;
    std::vector<Reading> readings;
    QStringList spoken;  // everything announced, in order
};

class ParseStringTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseStringTable, AnnouncesWhatTheCaretPassed)
{
    QStringList spoken;
    CaretReader reader([&](const QString& text) { spoken << text; });
    for (const Reading& r : GetParam().readings)
        reader.readMove(QString::fromUtf8(r.text), r.line, r.position);
    EXPECT_EQ(spoken, GetParam().spoken);
}

// Position n is the caret before character n, counted from 0. In "one two three", 5 lies inside
// "two" and gives "two " with its blank; 3, just before the blank, still gives "one ", and 4 gives
// "two ". Backspace turns "abcd" at 2 into "acd" at 1, so the "c" now at 1 is said.
const ParseCase kParseCases[] = {
    {"FirstKeyAtStartSaysNothing", {{"address", 0, 0}}, {}},
    {"ThreeRightSaysThoseThree", {{"hello world", 0, 2}, {"hello world", 0, 5}}, {"he", "llo"}},
    {"LeftSaysWhatItPassed", {{"hello world", 0, 8}, {"hello world", 0, 6}}, {"hello wo", "wo"}},
    {"NoMoveSaysNothing", {{"hello", 0, 3}, {"hello", 0, 3}, {"hello", 0, 3}}, {"hel"}},
    {"AnotherLineSaysTheWholeLine", {{"first", 0, 0}, {"third line", 2, 7}}, {"third line"}},
    // A line with nothing to read says so.
    {"ABlankLineSaysBlank", {{"first", 0, 0}, {"", 1, 0}, {"   ", 2, 1}, {"fourth", 3, 0}},
     {"blank", "blank", "fourth"}},
    {"BackOnAnotherLineAgain",
     {{"first", 3, 1}, {"second", 4, 1}, {"first", 3, 1}},
     {"first", "second", "first"}},
    {"TypingEchoesEachCharacter",
     {{"w", 0, 1}, {"ww", 0, 2}, {"www", 0, 3}},
     {"w", "w", "w"}},
    // Backspace says what now follows the caret, not the deleted character.
    {"BackspaceInTheMiddle", {{"abcd", 0, 2}, {"acd", 0, 1}}, {"ab", "c"}},
    {"BackspaceAtTheEndSaysNothing", {{"abc", 0, 3}, {"ab", 0, 2}}, {"abc"}},
    {"HomeSaysStartUpToOldCaret", {{"hello world", 5, 7}, {"hello world", 5, 0}},
     {"hello world", "hello w"}},
    {"NegativePositionCountsAsStart", {{"abc", 0, 2}, {"abc", 0, -4}}, {"ab", "ab"}},
    // The address box is line 0, the links list line 1.
    {"LinksListAfterAddressBoxSaysItAll",
     {{"http://a.test/", 0, 3}, {"Page has 3 links", 1, 0}},
     {"htt", "Page has 3 links"}},
    {"RepeatLine", {{"one", 0, 1}, {"two two", 7, 2}, {"", -1, 0}}, {"o", "two two", "two two"}},
    {"RepeatLineKeepsTheState",
     {{"abcdef", 0, 2}, {"", -1, 0}, {"abcdef", 0, 4}},
     {"ab", "abcdef", "cd"}},
    {"WordInsideAWord", {{"one two three", 0, 5}, {"", -2, 0}}, {"one t", "two "}},
    {"WordRightAfterABlank", {{"one two three", 0, 4}, {"", -2, 0}}, {"one ", "two "}},
    {"WordBeforeABlank", {{"one two three", 0, 3}, {"", -2, 0}}, {"one", "one "}},
    {"WordAtTheEnd", {{"one two three", 0, 13}, {"", -2, 0}}, {"one two three", "three"}},
    {"WordAtTheStart", {{"one two", 3, 0}, {"", -2, 0}}, {"one two", "one "}},
    {"WordInEmptyHistorySaysNothing", {{"", -2, 0}}, {}},
};

// The case name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ParseStringTable, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CaretReaderState, StartsAtLineZeroPositionZeroEmpty)
{
    CaretReader reader([](const QString&) {});
    EXPECT_EQ(reader.lastLineNumber(), 0);
    EXPECT_EQ(reader.lastPosition(), 0);
    EXPECT_EQ(reader.lastLineText(), QString());
    reader.readMove(QStringLiteral("abc"), 4, 2);
    reader.readMove(QString(), -2, 0);
    EXPECT_EQ(reader.lastLineNumber(), 4);
    EXPECT_EQ(reader.lastPosition(), 2);
    EXPECT_EQ(reader.lastLineText(), QStringLiteral("abc"));
}

// Real keys into real fields, read on key-up the way the pane does it.
class CaretReaderFields : public ::testing::Test, public QObject {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        address = new QComboBox(&window);
        address->setEditable(true);
        links = new QComboBox(&window);
        links->addItems({QStringLiteral("Example page, 2 links"), QStringLiteral("About us")});
        text = new TextPane(&window);
        layout->addWidget(address);
        layout->addWidget(links);
        layout->addWidget(text);
        address->installEventFilter(this);
        links->installEventFilter(this);
        QObject::connect(text, &TextPane::keyUp, [this](int code, Qt::KeyboardModifiers) {
            if (code != VirtualKeys::kTab)
                feed(CaretReader::readTextPane(*text));
        });
        window.resize(500, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Returns false on each path so that the field still gets the key. Reading waits for the
    // release because the press is what moves the caret or changes the text.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyRelease)
            return false;
        const int code = VirtualKeys::fromKeyEvent(static_cast<QKeyEvent*>(event));
        if (code == VirtualKeys::kUp || code == VirtualKeys::kDown)
            return false;
        if (watched == address)
            feed(CaretReader::readAddressBox(*address));
        else if (watched == links)
            feed(CaretReader::readLinksList(*links));
        return false;
    }

    void feed(const CaretReader::Field& field)
    {
        reader.readMove(field.text, field.lineNumber, field.position);
    }

    void focus(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        // The focus may land on an inner widget, such as the pane's editor, so a focused
        // descendant counts too. A failed ASSERT here ends only this helper, not the calling test.
        ASSERT_TRUE(waitFor([&] { return w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()); }, 2000));
    }

    QStringList spoken;
    CaretReader reader{[this](const QString& s) { spoken << s; }};
    QWidget window;
    QComboBox* address = nullptr;
    QComboBox* links = nullptr;
    TextPane* text = nullptr;
};

TEST_F(CaretReaderFields, TextPaneReadsCharactersWordsAndLines)
{
    text->addText(QStringLiteral("Page title\nThe first line of text\nlast"), false);
    focus(text);
    text->setSelectionStart(0);
    QWidget* box = text->editor();

    QTest::keyClick(box, Qt::Key_Shift);  // no move: nothing
    EXPECT_EQ(spoken, QStringList());
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_Right);
    EXPECT_EQ(spoken, (QStringList{"P", "a"}));
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(spoken.last(), QStringLiteral("The first line of text"));
    // Down kept the caret at column 2, so Home passes the two characters between 2 and 0.
    QTest::keyClick(box, Qt::Key_Home);
    EXPECT_EQ(spoken.last(), QStringLiteral("Th"));
    QTest::keyClick(box, Qt::Key_Right, Qt::ControlModifier);  // word jump
    EXPECT_EQ(spoken.last(), QStringLiteral("The "));
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(spoken.last(), QStringLiteral("last"));
    const int before = int(spoken.size());
    QTest::keyPress(box, Qt::Key_Tab);  // Tab leaves the pane and is not read there
    EXPECT_FALSE(box->hasFocus());
    QTest::keyRelease(box, Qt::Key_Tab);
    EXPECT_EQ(spoken.size(), before);
}

TEST_F(CaretReaderFields, AddressBoxEchoesTypingAndLinksListSaysItsEntry)
{
    focus(address);
    QTest::keyClick(address, Qt::Key_Shift);  // position 0 on line 0: nothing
    EXPECT_EQ(spoken, QStringList());
    QTest::keyClicks(address, QStringLiteral("abc"));
    EXPECT_EQ(spoken, (QStringList{"a", "b", "c"}));
    QTest::keyClick(address, Qt::Key_Left);
    QTest::keyClick(address, Qt::Key_Backspace);  // "ac", caret after "a"
    // Left goes from 3 to 2 and says the "c" it passed; Backspace then removes "b" and says the
    // "c" that now follows the caret.
    EXPECT_EQ(spoken, (QStringList{"a", "b", "c", "c", "c"}));
    QTest::keyClick(address, Qt::Key_Home);
    EXPECT_EQ(spoken.last(), QStringLiteral("a"));

    focus(links);
    // Shift moves nothing, but after the address box the reader sees another line and says the
    // whole entry.
    QTest::keyClick(links, Qt::Key_Shift);
    EXPECT_EQ(spoken.last(), QStringLiteral("Example page, 2 links"));
    const int before = int(spoken.size());
    QTest::keyClick(links, Qt::Key_Down);  // announced by the box itself, not here
    QTest::keyClick(links, Qt::Key_End);   // no caret in a drop-down list
    // The filter drops the release of Down. That of End is still read, so the unchanged count
    // shows that the reader saw no move.
    EXPECT_EQ(spoken.size(), before);

    focus(address);
    QTest::keyClick(address, Qt::Key_End);
    EXPECT_EQ(spoken.last(), QStringLiteral("ac"));
}

}  // namespace
