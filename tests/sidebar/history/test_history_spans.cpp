// The day and week folders of the history tree for a given today.
#include "sidebar/history/HistorySpans.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
// Keeps the order of the spans, so the comparisons also check that the newest comes first.
QStringList labelsOf(const std::vector<HistorySpan>& spans)
{
    QStringList out;
    for (const HistorySpan& span : spans)
        out << span.label;
    return out;
}

// A fixed date makes the weekday names and week limits below constant, whatever day the tests run
// on.
const QDate kWednesday(2025, 5, 14);
}

TEST(HistorySpans, LabelsByKeptDaysTable)
{
    // The seven days from Wednesday 14 May back to Thursday 8 May, each with a folder of its own.
    const QStringList week{"Today", "Yesterday", "Monday", "Sunday", "Saturday", "Friday", "Thursday"};
    // Zero and one kept days both give today alone. The eighth day, 7 May, opens Last Week with a
    // single day, and 30 days reach 29 back, where days 28 and 29 begin 4 Weeks Ago.
    const struct {
        int keptDays;
        QStringList labels;
    } cases[] = {
        {0, {"Today"}},
        {1, {"Today"}},
        {2, {"Today", "Yesterday"}},
        {7, week},
        {8, week + QStringList{"Last Week"}},
        {20, week + QStringList{"Last Week", "2 Weeks Ago"}},
        {30, week + QStringList{"Last Week", "2 Weeks Ago", "3 Weeks Ago", "4 Weeks Ago"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(labelsOf(historySpans(kWednesday, c.keptDays)), c.labels) << c.keptDays;
}

TEST(HistorySpans, SpansCoverEveryKeptDayOnce)
{
    // Values on both sides of 7 and 14, where single days end and a new week begins, and longer
    // ones that end within a week.
    for (int kept : {1, 6, 7, 13, 14, 15, 20, 45}) {
        const std::vector<HistorySpan> spans = historySpans(kWednesday, kept);
        QDate expectedNewest = kWednesday;
        for (const HistorySpan& span : spans) {
            EXPECT_EQ(span.last, expectedNewest) << kept << " " << span.label.toStdString();
            EXPECT_LE(span.first, span.last);
            // The next span must end on the day before this one begins, which rules out both gaps
            // and overlaps.
            expectedNewest = span.first.addDays(-1);
        }
        // The last span stops at the oldest kept day, even in mid-week: 15 days end on 30 April.
        EXPECT_EQ(spans.back().first, kWednesday.addDays(-(kept - 1))) << kept;
    }
}

TEST(HistorySpans, TagsAndTimesOfASpan)
{
    const std::vector<HistorySpan> spans = historySpans(kWednesday, 20);
    EXPECT_EQ(spans[0].dates(), "Wednesday 14 May 2025");
    EXPECT_EQ(spans[2].dates(), "Monday 12 May 2025");
    EXPECT_EQ(spans[7].label, "Last Week");
    EXPECT_EQ(spans[7].dates(), "1 May 2025 to 7 May 2025");
    // Kept days cut this week short: 20 days end on 25 April, so it has six days rather than
    // seven.
    EXPECT_EQ(spans[8].dates(), "25 April 2025 to 30 April 2025");
    EXPECT_EQ(spans[0].from(), kWednesday.startOfDay().toMSecsSinceEpoch());
    EXPECT_EQ(spans[0].to(), QDate(2025, 5, 15).startOfDay().toMSecsSinceEpoch());
    EXPECT_EQ(spans[7].from(), QDate(2025, 5, 1).startOfDay().toMSecsSinceEpoch());
    // The end is the first moment of 8 May, so that the whole of 7 May belongs to the span.
    EXPECT_EQ(spans[7].to(), QDate(2025, 5, 8).startOfDay().toMSecsSinceEpoch());
}
