// Placing the page's elements in its body text.
#include "platform/web/PageElements.h"

#include <gtest/gtest.h>

namespace {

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
    const auto placed = PageElements::locate(body, links, {heading(2, "Details"), heading(2, "Intro")});
    ASSERT_EQ(placed.size(), 4);
    EXPECT_EQ(placed[0].position, 0);   // not drawn: where the search stood
    EXPECT_EQ(placed[1].position, 0);   // "Top"
    EXPECT_EQ(placed[2].position, body.indexOf(QStringLiteral("Details")));
    EXPECT_EQ(placed[3].position, body.indexOf(QStringLiteral("Intro")));
}

} // namespace
