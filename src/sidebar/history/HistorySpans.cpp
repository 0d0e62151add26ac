/*
 * Divides the kept days into the labelled spans of the history tree, counting back from today:
 * single days for the first seven, blocks of seven days after them. A span stores its first and
 * last day, both included, while from() and to() give the half-open range in milliseconds that
 * database queries take.
 */
#include "sidebar/history/HistorySpans.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

namespace {
// This file's texts in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(HistorySpans)
};

constexpr int kDaysNamed = 7;   // today, yesterday and five weekdays

// The day and month names are those of the window's language.
QLocale namesLocale()
{
    return QLocale(Texts::tr("en_GB", "the locale of this translation's day and month names (de_DE)"));
}

QString weekLabel(int weeksAgo)
{
    if (weeksAgo == 1)
        return Texts::tr("Last Week");
    return Texts::tr("%1 Weeks Ago").arg(weeksAgo);
}
}

QString HistorySpan::dates() const
{
    if (first == last)
        return namesLocale().toString(first, QStringLiteral("dddd d MMMM yyyy"));
    return Texts::tr("%1 to %2")
        .arg(namesLocale().toString(first, QStringLiteral("d MMMM yyyy")),
             namesLocale().toString(last, QStringLiteral("d MMMM yyyy")));
}

qint64 HistorySpan::from() const
{
    return first.startOfDay().toMSecsSinceEpoch();
}

qint64 HistorySpan::to() const
{
    // Taking the start of the next day, and not adding 24 hours, stays right when the clocks
    // change and makes one span end exactly where the next begins.
    return last.addDays(1).startOfDay().toMSecsSinceEpoch();
}

std::vector<HistorySpan> historySpans(const QDate& today, int keptDays)
{
    std::vector<HistorySpan> spans;
    // With 20 days kept this is 19: days 0 to 6 stand alone, week 1 holds days 7 to 13, and week 2
    // is cut to days 14 to 19. With 0 or 1 only today remains.
    const int oldest = std::max(1, keptDays) - 1;   // days before today still kept
    for (int ago = 0; ago <= std::min(oldest, kDaysNamed - 1); ++ago) {
        const QDate day = today.addDays(-ago);
        QString label = ago == 0   ? Texts::tr("Today")
                        : ago == 1 ? Texts::tr("Yesterday")
                                   : namesLocale().dayName(day.dayOfWeek(), QLocale::LongFormat);
        spans.push_back({std::move(label), day, day});
    }
    for (int week = 1; week * kDaysNamed <= oldest; ++week) {
        const int newest = week * kDaysNamed;
        const int last = std::min(oldest, newest + kDaysNamed - 1);
        // Both numbers count backwards, so the larger one, last, gives the earlier date and comes
        // first.
        spans.push_back({weekLabel(week), today.addDays(-last), today.addDays(-newest)});
    }
    return spans;
}
