// A picture's text put into the text pane where the picture stands.
#include "pane/reading/PictureLines.h"
#include "textpane/TextPane.h"

#include "WaitFor.h"

#include <gtest/gtest.h>

namespace {

using Kind = PageElement::Kind;

PageElement element(Kind kind, int position, int length = 0, const char* id = "")
{
    PageElement e;
    e.kind = kind;
    e.position = position;
    e.length = length;
    e.id = QString::fromLatin1(id);
    return e;
}

struct Pane {
    TextPane text;
    QVector<PageElement> elements;
    int bodyStart = 0;
    bool shown = true;
    PictureLines lines{{text, [this]() -> const QVector<PageElement>& { return elements; },
                        [this] { return bodyStart; }, [this] { return shown; }}};
    int inserted = 0;

    explicit Pane(const QString& head, const QString& body)
    {
        text.addText(head + body, false);
        waitFor([&] { return !text.isAppending(); }, 5000);
        bodyStart = int(head.size());
        QObject::connect(&lines, &PictureLines::inserted, [this](int first, int position, int length) {
            ++inserted;
            PageElements::textInserted(elements, first, position, length);
        });
    }
};

// Where the words go: a line of their own at a line's start, a word among
// the others inside a line (a space put before them where the line has
// none), and always a word in a table, whose lines are its rows. The caret
// stays on the text it was on, at the same place in it.
TEST(PictureLines, TheWordsGoWhereThePictureStandsAndTheCaretStaysOnItsText)
{
    struct Case {
        const char* name;
        const char* body;
        const char* before;     // the picture stands in front of this text
        bool inTable;
        const char* caretOn;    // the caret is this far into this text
        int caretColumn;
        const char* result;     // the body text after
    };
    const Case cases[] = {
        {"own line", "Before\n\nAfter\nEnd\n", "After", false, "End", 2, "Before\n\nWELCOME\nAfter\nEnd\n"},
        {"caret on its line", "Before\nAfter\n", "After", false, "After", 0, "Before\nWELCOME\nAfter\n"},
        {"inside a line", "Click here to go\n", "to go", false, "Click", 3, "Click here WELCOME to go\n"},
        {"no space before", "Clickhere\n", "here", false, "Click", 1, "Click WELCOME here\n"},
        {"in a table", "Name\tPrice\nPrice\t2\n", "Price\t2", true, "Name", 0, "Name\tPrice\nWELCOME Price\t2\n"},
    };
    for (const Case& c : cases) {
        const QString body = QString::fromLatin1(c.body);
        Pane pane(QStringLiteral("Title\n"), body);
        const int at = int(body.indexOf(QLatin1String(c.before), c.inTable ? 6 : 0));
        if (c.inTable)
            pane.elements.push_back(element(Kind::Table, 0, int(body.size())));
        pane.elements.push_back(element(Kind::Graphic, at, 0, "e7"));
        pane.elements.push_back(element(Kind::Link, at + 1));
        const int caret = pane.bodyStart + int(body.indexOf(QLatin1String(c.caretOn))) + c.caretColumn;
        pane.text.setSelectionStart(caret);
        const QString caretText = pane.text.text().mid(caret, 2);

        pane.lines.add(QStringLiteral("e7"), QStringLiteral(" WELCOME "));
        EXPECT_EQ(pane.text.text().mid(pane.bodyStart), QLatin1String(c.result)) << c.name;
        EXPECT_EQ(pane.text.text().mid(pane.text.selectionStart(), 2), caretText) << c.name;
        // The picture stays where its words begin; what follows moves on.
        const int graphic = c.inTable ? 1 : 0;
        EXPECT_EQ(pane.text.text().mid(pane.bodyStart + pane.elements.at(graphic).position, 7),
                  QStringLiteral("WELCOME")) << c.name;
        EXPECT_EQ(pane.text.text().mid(pane.bodyStart + pane.elements.at(graphic + 1).position - 1,
                                       int(qstrlen(c.before))),
                  QLatin1String(c.before)) << c.name;
        // A picture's words go in once.
        const int sent = pane.inserted;
        pane.lines.add(QStringLiteral("e7"), QStringLiteral("WELCOME"));
        EXPECT_EQ(pane.inserted, sent) << c.name;
        EXPECT_EQ(pane.text.text().mid(pane.bodyStart), QLatin1String(c.result)) << c.name;
    }
}

// Words that come while they cannot go in wait: for the page's map, for
// the page's own text to be shown again (not its article); a picture the
// map does not hold, and a reading begun since, put nothing in.
TEST(PictureLines, WordsWaitUntilThePagesTextAndMapAreThere)
{
    const QString body = QStringLiteral("Before\nAfter\n");
    Pane pane(QStringLiteral("Title\n"), body);
    pane.shown = false;
    pane.lines.add(QStringLiteral("e7"), QStringLiteral("WELCOME"));
    pane.lines.add(QStringLiteral("e8"), QStringLiteral("ELSEWHERE"));
    EXPECT_EQ(pane.inserted, 0);
    pane.shown = true;
    pane.lines.place();   // no map yet
    EXPECT_EQ(pane.inserted, 0);
    pane.elements.push_back(element(Kind::Graphic, int(body.indexOf(QLatin1String("After"))), 0, "e7"));
    pane.lines.place();
    EXPECT_EQ(pane.inserted, 1);
    EXPECT_EQ(pane.text.text().mid(pane.bodyStart), QStringLiteral("Before\nWELCOME\nAfter\n"));
    pane.lines.readingBegun();
    pane.elements.push_back(element(Kind::Graphic, int(body.size()), 0, "e8"));
    pane.lines.place();
    EXPECT_EQ(pane.inserted, 1);
}

} // namespace
