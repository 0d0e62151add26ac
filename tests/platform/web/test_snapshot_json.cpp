// Links as the page script sends them, [id, kind, name, text, address]:
// the id as "e" and its number, the kind and the shortened address read
// back in full.
#include "platform/web/SnapshotJson.h"

#include <gtest/gtest.h>

namespace {

// One row: tuple is pasted unchanged into the links array, so it can hold malformed entries too,
// and what only labels failures. The last four are the UTF-8 texts the parsed link must equal.
struct LinkCase {
    const char* what;
    const char* tuple;
    const char* id;
    const char* typeName;
    const char* text;
    const char* href;
};

TEST(SnapshotJson, LinkTuplesReadBackTheirKindTextAndWholeAddress)
{
    // A leading "#" joins the page's location with its own fragment cut, so "#go" replaces "#top"
    // but keeps "?q=1"; a leading "/" joins the origin, and a full address stays. An address that
    // is no string reads as empty, and an id such as -9.5 as an empty id, without the link being
    // dropped.
    const LinkCase cases[] = {
        {"fragment on the page", R"([1,"a","","Go","#go"])", "e1", "HTMLAnchorElement", "Go",
         "http://h:8/dir/p?q=1#go"},
        {"path on the site", R"([22,"area","","Map","/m/x.html"])", "e22", "HTMLAreaElement", "Map",
         "http://h:8/m/x.html"},
        {"another site", R"(["e3","a","","Far","https://far.example/"])", "e3", "HTMLAnchorElement",
         "Far", "https://far.example/"},
        {"non-ASCII path", R"(["e4","a","","Ä","/ä/ö"])", "e4", "HTMLAnchorElement", "Ä",
         "http://h:8/ä/ö"},
        {"non-ASCII fragment", R"(["e5","a","","x","#ü"])", "e5", "HTMLAnchorElement", "x",
         "http://h:8/dir/p?q=1#ü"},
        {"no address", R"(["e6","a","","none",""])", "e6", "HTMLAnchorElement", "none", ""},
        {"address not a string", R"(["e7","a","","odd",7])", "e7", "HTMLAnchorElement", "odd", ""},
        {"other kind, blanks in the text", R"(["e8","SVGAElement","","\n  two \t words\n","/s"])",
         "e8", "SVGAElement", "two words", "http://h:8/s"},
        {"id neither a count nor a string", R"([-9.5,"a","","bad","/b"])", "", "HTMLAnchorElement",
         "bad", "http://h:8/b"},
    };
    for (const LinkCase& c : cases) {
        const QByteArray json = QByteArray(R"({"title":"T","location":"http://h:8/dir/p?q=1#top",)")
                                + R"("origin":"http://h:8","links":[)" + c.tuple
                                + R"(],"anchors":[],"frames":[],"forms":[]})";
        const DocumentSnapshot doc = SnapshotJson::parseSnapshot(json);
        ASSERT_TRUE(doc.valid) << c.what;
        // Stops here on another count, since front() on an empty list is undefined.
        ASSERT_EQ(doc.links.size(), 1) << c.what;
        const ElementInfo& link = doc.links.front();
        EXPECT_EQ(link.id, QString::fromUtf8(c.id)) << c.what;
        EXPECT_EQ(link.typeName, QString::fromUtf8(c.typeName)) << c.what;
        EXPECT_EQ(link.innerText, QString::fromUtf8(c.text)) << c.what;
        EXPECT_EQ(link.href, QString::fromUtf8(c.href)) << c.what;
    }
}

TEST(SnapshotJson, APageWithoutASiteKeepsItsPathsAsSent)
{
    // With an empty origin there is nothing to put before "/d/up.html", so it stays a bare path.
    // "#h" needs only the location and is still made whole.
    const QByteArray json = R"({"title":"T","location":"file:///d/p.html","origin":"",
        "links":[["e1","a","","Up","/d/up.html"],["e2","a","","Here","#h"]],
        "anchors":[],"frames":[],"forms":[]})";
    const DocumentSnapshot doc = SnapshotJson::parseSnapshot(json);
    // Both rows are indexed below, so a wrong count must end the test first.
    ASSERT_EQ(doc.links.size(), 2);
    EXPECT_EQ(doc.links[0].href, QStringLiteral("/d/up.html"));
    EXPECT_EQ(doc.links[1].href, QStringLiteral("file:///d/p.html#h"));
}

} // namespace
