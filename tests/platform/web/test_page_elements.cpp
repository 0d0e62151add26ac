// Placing the page's elements in its body text.
#include "platform/web/PageElements.h"
#include "platform/web/SnapshotJson.h"

#include <gtest/gtest.h>

namespace {

// linksBefore gives the entry's place in the document as the number of links that come before it:
// 0 puts it ahead of the first link, 2 after the second. This is how locate() can merge the
// outline with the separate link list. For a heading, detail is the level.
OutlineEntry heading(int linksBefore, const char* text)
{
    OutlineEntry e;
    e.kind = PageElement::Kind::Heading;
    e.linksBefore = linksBefore;
    e.detail = 2;
    e.text = QString::fromUtf8(text);
    e.name = e.text;
    return e;
}

// The links inside are the next ones in the list after linksBefore: with 0 and 2, links 0 and 1
// belong to the heading. They follow it in the result and are placed within its line.
OutlineEntry headingHolding(int linksBefore, int linksInside, const char* text)
{
    OutlineEntry e = heading(linksBefore, text);
    e.linksInside = linksInside;
    return e;
}

// The links are all marked as drawn, so locate() looks for their texts. They can share one target
// because the tests using them compare places only.
QVector<PageElements::Link> shownLinks(std::initializer_list<const char*> texts)
{
    QVector<PageElements::Link> out;
    for (const char* t : texts)
        out.append({QString::fromUtf8(t), QStringLiteral("/x"), true});
    return out;
}

OutlineEntry field(int linksBefore, const char* label)
{
    OutlineEntry e;
    e.kind = PageElement::Kind::Field;
    e.linksBefore = linksBefore;
    e.role = QStringLiteral("submit");
    e.text = QString::fromUtf8(label);
    e.name = e.text;
    return e;
}

TEST(PageElements, TextInsideAWordIsNotAPlaceAndTheNextElementsStayRight)
{
    // The button's label is not in the text (a button's value); "go" inside
    // "algorithm" must not pull the search past the headings.
    const QString body = QStringLiteral("Search\nIntro\nThe algorithm runs.\nDetails\n");
    const auto placed = PageElements::locate(body, {},
                                             {field(0, "Go"), heading(0, "Intro"), heading(0, "Details")});
    // A field whose label is not found is kept, at the place the search has reached, here 0.
    // Taking the "go" at 19 would leave "Intro", at 7, behind the search.
    ASSERT_EQ(placed.size(), 3);
    EXPECT_EQ(placed[0].position, 0);
    EXPECT_EQ(placed[1].position, body.indexOf(QStringLiteral("Intro")));
    EXPECT_EQ(placed[2].position, body.indexOf(QStringLiteral("Details")));
}

TEST(PageElements, ALinkNotDrawnIsNotLookedForAndTakesTheSearchPlace)
{
    // A hidden menu link "Details" would otherwise be found at the heading
    // and push the search past "Intro".
    const QString body = QStringLiteral("Top\nDetails\nIntro text\nDetails again\n");
    const QVector<PageElements::Link> links{{QStringLiteral("Details"), QStringLiteral("/d"), false},
                                            {QStringLiteral("Top"), QStringLiteral("/t"), true}};
    // Both headings come after the two links, so the result is link, link, heading, heading.
    // "Intro" has no line of its own here and is found at 12, where the line "Intro text" starts.
    const auto placed = PageElements::locate(body, links, {heading(2, "Details"), heading(2, "Intro")});
    ASSERT_EQ(placed.size(), 4);
    EXPECT_EQ(placed[0].position, 0);   // not drawn: where the search stood
    EXPECT_EQ(placed[1].position, 0);   // "Top"
    EXPECT_EQ(placed[2].position, body.indexOf(QStringLiteral("Details")));
    EXPECT_EQ(placed[3].position, body.indexOf(QStringLiteral("Intro")));
}

// Each case: the body text, the links, the outline, and where each placed
// element (in document order) must start: the text at that place.
struct Placement {
    const char* what;
    const char* body;
    QVector<PageElements::Link> links;
    QVector<OutlineEntry> outline;
    // The length of this list also fixes how many elements are kept, so a heading that is left out
    // has no string here. Where a text repeats, the string runs on to tell the places apart:
    // "bytes and" is the link at 38, not the one in the heading at 7.
    std::vector<const char*> startsWith;
};

TEST(PageElements, HeadingsAreFoundAsLinesOfTheirOwnAndLinksAroundThemStayOnTheirSide)
{
    // In the contents case the links take 9 and 15, so the headings are found after them, at 21
    // and 39. In the alias case the link's text shows only at 54, past the next heading at 26, so
    // the link stays at 5, the end of "Alias". A whole line that matches wins over an earlier line
    // that only begins with the words: "BYTES OBJECTS" at 35, not the sentence at 6.
    const std::vector<Placement> cases{
        {"links in a heading are in its line, not in the paragraph that repeats them",
         "Types: bytes, bytearray\nThe types are bytes and bytearray.\nBytes Objects\nBytes objects are.\n",
         shownLinks({"bytes", "bytearray", "bytes", "bytearray"}),
         {headingHolding(0, 2, "Types: bytes, bytearray"), heading(4, "Bytes Objects")},
         {"Types: bytes", "bytes, bytearray\nThe", "bytearray\nThe", "bytes and", "bytearray.", "Bytes Objects\n"}},
        {"a paragraph beginning with the words of a heading in capitals is not the heading",
         "Intro\nBytes objects are immutable.\nBYTES OBJECTS\n",
         {}, {heading(0, "Intro"), heading(0, "Bytes Objects")},
         {"Intro", "BYTES OBJECTS\n"}},
        {"a link whose text shows again past the heading stays before it",
         "Alias\nThe types are here.\nGeneric Alias Type\nUsed for type annotations.\n",
         shownLinks({"type annotations"}),
         {heading(0, "Alias"), heading(1, "Generic Alias Type")},
         {"Alias\n", "\nThe types", "Generic Alias Type"}},
        {"a contents list repeating the headings is passed by its links",
         "Contents\nIntro\nUsage\nIntro\nSome words.\nUsage\nMore words.\n",
         shownLinks({"Intro", "Usage"}),
         {heading(0, "Contents"), heading(2, "Intro"), heading(2, "Usage")},
         {"Contents", "Intro\nUsage\nIntro", "Usage\nIntro", "Intro\nSome", "Usage\nMore"}},
        {"a heading not in the text is not shown and is left out",
         "Shown\nText.\n",
         {}, {heading(0, "Hidden"), heading(0, "Shown")},
         {"Shown"}},
        {"a heading in capitals by its style is found by its letters",
         "INSTALLING\nRun it.\n",
         {}, {heading(0, "Installing")},
         {"INSTALLING"}},
    };
    for (const Placement& c : cases) {
        const QString body = QString::fromUtf8(c.body);
        const auto placed = PageElements::locate(body, c.links, c.outline);
        // The sizes must agree before the loop below indexes startsWith. A failed ASSERT ends the
        // whole test, so the cases after it do not run.
        ASSERT_EQ(placed.size(), qsizetype(c.startsWith.size())) << c.what;
        for (qsizetype i = 0; i < placed.size(); ++i) {
            EXPECT_TRUE(body.mid(placed[i].position).startsWith(QString::fromUtf8(c.startsWith[size_t(i)])))
                << c.what << ": element " << i << " at \"" << body.mid(placed[i].position, 20).toStdString()
                << "\"";
            // Equal places are allowed, since an element that is not found shares the place the
            // search had reached.
            if (i > 0)
                EXPECT_GE(placed[i].position, placed[i - 1].position) << c.what;
        }
    }
}

TEST(PageElements, TheSnapshotsOutlineIsReadAndPlacedInTheTextReadApart)
{
    // Two links, the first in the heading; a hidden one marked "x"; a field.
    const QByteArray json = R"({"title":"T","location":"http://h/p","origin":"http://h",
        "links":[["e1","a","","Go","#go"],["e2","a","","menu","/m"],["e3","a","","next","/n"]],
        "anchors":[],"frames":[],"forms":[],
        "outline":[["h",0,2,"Start Go",1],["x",1],["f",3,"text","Name","Name","e9"],
                   ["h",3,9,"End"],["h",-5,2,"Bad order"],"junk",["q",1]]})";
    const QString body = QStringLiteral("Start Go\nmenu\nthen next\nName \nEnd\n");
    // In the outline, the row for "Start Go" has 0 links before it, level 2 and 1 link inside,
    // while the "x" row holds the index of the hidden link. The last three rows must add no
    // element and must not make the snapshot invalid.
    const DocumentSnapshot doc = SnapshotJson::parseSnapshot(json, body);
    ASSERT_TRUE(doc.valid);
    using K = PageElement::Kind;
    struct Expected {
        K kind;
        const char* at;
        int detail;
    };
    // A heading's detail is its level, and the 9 given for "End" comes back as 6. A link's detail
    // is its index in the link list. The hidden link stays at 8, the end of "Start Go", although
    // "menu" is in the text at 9.
    const std::vector<Expected> expected{{K::Heading, "Start Go", 2}, {K::Link, "Go\n", 0},
                                         {K::Link, "\nmenu", 1}, {K::Link, "next", 2},
                                         {K::Field, "Name", 0}, {K::Heading, "End", 6}};
    ASSERT_EQ(doc.elements.size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const PageElement& e = doc.elements[qsizetype(i)];
        EXPECT_EQ(e.kind, expected[i].kind) << i;
        EXPECT_TRUE(body.mid(e.position).startsWith(QString::fromUtf8(expected[i].at)))
            << i << " at \"" << body.mid(e.position, 12).toStdString() << "\"";
        if (e.kind != K::Field)
            EXPECT_EQ(e.detail, expected[i].detail) << i;
    }
    // The field has index 4 because one heading and the three links come before it.
    EXPECT_EQ(doc.elements[4].id, QStringLiteral("e9"));
    EXPECT_EQ(doc.elements[4].role, QStringLiteral("text"));
    EXPECT_EQ(doc.elements[0].name, QStringLiteral("Start Go"));
}

PageElement placed(PageElement::Kind kind, int position, int length = 0, const char* id = "")
{
    PageElement e;
    e.kind = kind;
    e.position = position;
    e.length = length;
    if (kind == PageElement::Kind::Language)
        e.detail = length;
    e.id = QString::fromLatin1(id);
    return e;
}

// A picture's text put in at position 20 in front of the element at index
// 2 (the picture at 20 itself stays): what moves, what grows, what stays.
TEST(PageElements, TextPutInMovesTheElementsAfterItAndGrowsThoseHoldingIt)
{
    using K = PageElement::Kind;
    const QVector<PageElement> before{
        placed(K::List, 10, 30),          // holds the place: grows
        placed(K::Language, 0, 15),       // ends before it: stays
        placed(K::Graphic, 20, 0, "e1"),  // the picture: stays where its text begins
        placed(K::Heading, 20),           // after it at the same place: moves
        placed(K::Link, 25),
        placed(K::Table, 50, 10),
    };
    struct Case {
        int index;
        int position;
        int length;
    };
    const Case cases[] = {{0, 10, 38}, {1, 0, 15}, {2, 20, 0}, {3, 28, 0}, {4, 33, 0}, {5, 58, 10}};
    QVector<PageElement> elements = before;
    PageElements::textInserted(elements, 3, 20, 8);
    for (const Case& c : cases) {
        const PageElement& e = elements.at(c.index);
        EXPECT_EQ(e.position, c.position) << c.index;
        EXPECT_EQ(e.kind == K::Language ? e.detail : e.length, c.length) << c.index;
    }
    // Nothing put in moves nothing.
    QVector<PageElement> same = before;
    PageElements::textInserted(same, 3, 20, 0);
    for (int i = 0; i < same.size(); ++i)
        EXPECT_EQ(same.at(i).position, before.at(i).position) << i;
}

// Only an element of the kind and id asked, without a name of its own,
// takes a picture's text.
TEST(PageElements, APicturesTextNamesOnlyTheUnnamedElementOfItsKindAndId)
{
    using K = PageElement::Kind;
    QVector<PageElement> elements{placed(K::Field, 0, 0, "e1"), placed(K::Graphic, 5, 0, "e1"),
                                  placed(K::Field, 9, 0, "e2"), placed(K::Field, 12, 0, "e3")};
    elements[3].name = QStringLiteral("Send");
    struct Case {
        K kind;
        const char* id;
        bool named;
        int index;          // the element looked at after
        const char* name;
    };
    const Case cases[] = {
        {K::Field, "e1", true, 0, "JOIN"},     // the button
        {K::Field, "e1", false, 1, ""},        // ...not the picture with its id
        {K::Field, "e3", false, 3, "Send"},    // a name of its own stays
        {K::Field, "e9", false, 2, ""},        // no such element
        {K::Field, "", false, 2, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageElements::nameFromImage(elements, c.kind, QString::fromLatin1(c.id), QStringLiteral("JOIN")),
                  c.named) << c.id;
        EXPECT_EQ(elements.at(c.index).name, QString::fromLatin1(c.name)) << c.id;
        EXPECT_EQ(elements.at(c.index).nameFromImage, *c.name && c.index != 3) << c.id;
    }
}

}  // namespace
