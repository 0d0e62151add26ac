#pragma once
#include <QDate>
#include <QString>

#include <vector>

// The day folders of the history tree: "Today", "Yesterday", the weekday
// names for the five days before, then one folder a week: "Last Week",
// "2 Weeks Ago", "3 Weeks Ago", ... Newest first, none reaching past the
// kept days.
struct HistorySpan {
    QString label;
    QDate first;   // the oldest day of the span
    QDate last;    // the newest, inclusive

    // The span's dates as the tag says them ("Monday 12 May 2025", or
    // "28 April 2025 to 4 May 2025").
    QString dates() const;
    // [from, to) in milliseconds since the epoch, local days.
    qint64 from() const;
    qint64 to() const;
};

// The spans covering today and the keptDays - 1 days before it (at least
// today).
std::vector<HistorySpan> historySpans(const QDate& today, int keptDays);
