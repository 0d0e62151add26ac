/*
 * Compares the phrase PageSummary builds from a page's counts with the exact text expected.
 */
#include "pane/reading/PageSummary.h"

#include <gtest/gtest.h>

namespace {

TEST(PageSummaryPhrase, CountsOfNoneAreLeftOutAndOneIsSingular)
{
    struct Case {
        PageSummary::Counts counts;
        const char* phrase;
    };
    // The counts stand in the phrase's order. A negative one is left out like zero: {-1, 2, 0, 0}
    // gives "2 links".
    const Case cases[] = {
        {{12, 45, 2, 3}, "12 headings, 45 links, 2 forms, 3 landmarks"},
        {{1, 1, 1, 1}, "1 heading, 1 link, 1 form, 1 landmark"},
        {{0, 7, 0, 0}, "7 links"},
        {{3, 0, 0, 2}, "3 headings, 2 landmarks"},
        {{0, 0, 1, 0}, "1 form"},
        {{0, 0, 0, 0}, ""},
        {{-1, 2, 0, 0}, "2 links"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageSummary::phrase(c.counts), QLatin1String(c.phrase)) << c.phrase;
}

} // namespace
