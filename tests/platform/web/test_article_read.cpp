/*
 * Hands ArticleRead::parse small JSON answers and checks the Article that comes back. The tests
 * share no state and need no browser or page. One covers answers that count as no article, one
 * reads a whole article with its outline, and one feeds in outlines with bad entries. An outline
 * entry is an array of a kind letter, a position in the text, a number, a label and an address; a
 * bad entry costs that entry, not the article.
 */
#include "platform/web/ArticleRead.h"

#include <gtest/gtest.h>

namespace {

TEST(ArticleReadParse, AnAnswerWithoutAnArticleIsNone)
{
    // `found` must be the boolean true and `text` a string with more than white space in it: the
    // string "yes" and the number 5 both fail. The JSON is the failure message, so a broken case
    // can be told from the others.
    for (const char* json : {"", "null", "[]", "{\"found\": false}", "{\"found\": true}",
                             "{\"found\": true, \"text\": \"   \"}", "{\"found\": \"yes\", \"text\": \"x\"}",
                             "{\"found\": true, \"text\": 5}", "not json"}) {
        EXPECT_FALSE(ArticleRead::parse(QString::fromLatin1(json)).found) << json;
    }
}

TEST(ArticleReadParse, TitleBylineTextAndItsElementsInPlace)
{
    // Positions count from 0 and include the line breaks: "Intro" and its break take 0 to 5, so
    // "Said" starts at 6 and "tides" at 15. The last two entries share position 17, so equal
    // positions still count as in order.
    const Article article = ArticleRead::parse(QStringLiteral(
        R"({"found": true, "title": "Ferry", "byline": "By Ann", "text": "Intro\nSaid\nSee tides here",)"
        R"( "outline": [["h", 6, 2, "Said", ""], ["a", 15, 0, "tides", "http://127.0.0.1/t.html"],)"
        R"( ["l", 17, 3, "", ""], ["t", 17, 4, "", ""]]})"));
    ASSERT_TRUE(article.found);
    EXPECT_EQ(article.title, QStringLiteral("Ferry"));
    EXPECT_EQ(article.byline, QStringLiteral("By Ann"));
    EXPECT_EQ(article.text, QStringLiteral("Intro\nSaid\nSee tides here"));
    ASSERT_EQ(article.elements.size(), 4);
    const PageElement& heading = article.elements.at(0);
    EXPECT_EQ(heading.kind, PageElement::Kind::Heading);
    EXPECT_EQ(heading.detail, 2);
    EXPECT_EQ(article.text.mid(heading.position, 4), QStringLiteral("Said"));
    const PageElement& link = article.elements.at(1);
    EXPECT_EQ(link.kind, PageElement::Kind::Link);
    EXPECT_EQ(link.role, QStringLiteral("http://127.0.0.1/t.html"));
    EXPECT_EQ(link.detail, 0);
    EXPECT_EQ(article.text.mid(link.position, 5), QStringLiteral("tides"));
    EXPECT_EQ(article.elements.at(2).kind, PageElement::Kind::List);
    EXPECT_EQ(article.elements.at(3).kind, PageElement::Kind::Table);
    ASSERT_EQ(article.links.size(), 1);
    EXPECT_EQ(article.links.at(0).innerText, QStringLiteral("tides"));
    EXPECT_EQ(article.links.at(0).href, QStringLiteral("http://127.0.0.1/t.html"));
}

TEST(ArticleReadParse, EntriesOutOfTheTextOrOutOfOrderOrOfNoKindAreLeftOut)
{
    struct Case {
        const char* outline;
        int kept;
    };
    // Positions are held against a text of ten characters. In the third case the entry at 3 is
    // kept and the one at 1 after it is dropped, which leaves one.
    const Case cases[] = {
        {R"([["h", 100, 2, "Far", ""]])", 0},          // past the text's end
        {R"([["h", -1, 2, "Before", ""]])", 0},
        {R"([["h", 3, 2, "B", ""], ["h", 1, 2, "A", ""]])", 1},   // going back
        {R"([["x", 1, 0, "What", ""]])", 0},
        {R"([["h", 1]])", 0},                         // too short
        {R"([["h", 1, 9, "Deep", ""]])", 1},           // level kept within 1 to 6
        {R"("nothing")", 0},
    };
    for (const Case& c : cases) {
        const Article article = ArticleRead::parse(
            QStringLiteral(R"({"found": true, "text": "0123456789", "outline": %1})").arg(QLatin1String(c.outline)));
        ASSERT_TRUE(article.found) << c.outline;
        EXPECT_EQ(article.elements.size(), c.kept) << c.outline;
        for (const PageElement& e : article.elements)
            if (e.kind == PageElement::Kind::Heading)
                EXPECT_TRUE(e.detail >= 1 && e.detail <= 6) << c.outline;
    }
}

} // namespace
