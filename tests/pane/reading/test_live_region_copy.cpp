// Finding a live region's former text in the text pane: blanks match any
// blanks, and of several places the one nearest where it was last seen.
#include "pane/reading/LiveRegionCopy.h"

#include <gtest/gtest.h>

namespace {

TEST(LiveRegionCopy, FindsTheFormerTextLooselyAndNearestItsLastPlace)
{
    const QString pane = QStringLiteral("Title\nCart: 0\nitems\nTotal 5 euros\nCart: 0 items\nend");
    const struct {
        const char* name;
        const char* text;
        int from;
        int near;
        int position;   // -1: not found
        int length;
    } cases[] = {
        {"first place, a line break between its words", "Cart: 0 items", 0, -1, 6, 13},
        {"the place nearest the last one", "Cart: 0 items", 0, 40, 34, 13},
        {"not before the page's text", "Title", 1, -1, -1, 0},
        {"blanks inside a line", "5   euros", 0, -1, 26, 7},
        {"a text the pane does not hold", "Cart: 9 items", 0, -1, -1, 0},
        {"no words at all", "  ", 0, -1, -1, 0},
        {"page text is no pattern", "Cart: .*", 0, -1, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto place = LiveRegionCopy::find(pane, QString::fromLatin1(c.text), c.from, c.near);
        if (c.position < 0) {
            EXPECT_FALSE(place.has_value());
            continue;
        }
        ASSERT_TRUE(place.has_value());
        EXPECT_EQ(place->position, c.position);
        EXPECT_EQ(place->length, c.length);
    }
}

} // namespace
