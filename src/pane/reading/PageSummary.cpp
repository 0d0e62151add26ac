/*
 * Asks the page for its element counts when a reading begins and says the resulting phrase behind
 * the title. The count and the title may come in either order: the later of the two sets off the
 * speech, with m_due marking a title that came first. Each reading raises m_readings, and late
 * answers, timers and speech ends are dropped when their number no longer matches.
 */
#include "pane/reading/PageSummary.h"

#include "platform/Announcer.h"
#include "platform/SettingsGroup.h"
#include "platform/web/BrowserControl.h"
#include "platform/web/PageAidScripts.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <utility>

namespace {
constexpr int kLongestWaitMs = 1000;
}

QString PageSummary::phrase(const Counts& counts)
{
    // One and many are texts of their own: English needs no catalogue.
    QStringList parts;
    // A count of 1 takes the first text and more take the second: 1 heading and 45 links give "1
    // heading, 45 links".
    const auto add = [&parts](int count, const QString& one, const QString& many) {
        if (count > 0)
            parts << (count == 1 ? one : many).arg(count);
    };
    add(counts.headings, tr("%1 heading"), tr("%1 headings"));
    add(counts.links, tr("%1 link"), tr("%1 links"));
    add(counts.forms, tr("%1 form"), tr("%1 forms"));
    add(counts.landmarks, tr("%1 landmark"), tr("%1 landmarks"));
    return parts.join(QStringLiteral(", "));
}

PageSummary::PageSummary(BrowserControl& browser, Announcer& announcer)
    : m_browser(browser), m_announcer(announcer)
{
    m_on = SettingsGroup(Store::kPane).flag(Store::kPageSummary);
}

void PageSummary::setOn(bool on)
{
    m_on = on;
    SettingsGroup(Store::kPane).setFlag(Store::kPageSummary, on);
}

void PageSummary::readingBegun()
{
    const quint64 reading = ++m_readings;
    m_text.clear();
    m_counted = false;
    m_due = false;
    if (std::exchange(m_speaking, false))
        emit speaking(false);
    // What waited on the previous reading is released here, not lost. Emptying m_then before the
    // call keeps it from running twice.
    if (auto then = std::exchange(m_then, {}))
        then();
    // Asked once the reading's own scripts are on their way: the renderer
    // answers in turn, and the count (a third of a second on a page of
    // 100,000 links) must not hold the page's text back.
    QPointer<PageSummary> self(this);
    QTimer::singleShot(0, this, [self, reading] {
        if (self && self->m_readings == reading)
            self->count(reading);
    });
}

void PageSummary::count(quint64 reading)
{
    QPointer<PageSummary> self(this);
    m_browser.runIsolated(PageAidScripts::summary(), [self, reading](const QVariant& answer) {
        if (!self || self->m_readings != reading)
            return;
        const QVariantList counts = answer.toList();
        // An entry that is absent, negative or not a number counts as 0, so a failed script gives
        // an empty phrase.
        const auto at = [&counts](int i) { return i < counts.size() ? qMax(0, counts.at(i).toInt()) : 0; };
        self->m_text = phrase({at(0), at(1), at(2), at(3)});
        self->m_counted = true;
        // The mark is cleared even when the summary has been switched off meanwhile.
        if (std::exchange(self->m_due, false) && self->m_on)
            self->saySummary();
        // Run after saySummary, so that what waited comes behind the queued summary.
        if (auto then = std::exchange(self->m_then, {}))
            then();
    });
}

void PageSummary::titleSaid()
{
    if (!m_on)
        return;
    if (!m_counted) {
        m_due = true;
        return;
    }
    saySummary();
}

void PageSummary::saySummary()
{
    if (m_text.isEmpty())
        return;
    const quint64 reading = m_readings;
    m_speaking = true;
    emit speaking(true);
    QPointer<PageSummary> self(this);
    m_announcer.sayQueuedThen(m_text, [self, reading] {
        // The exchange keeps the end from being told twice.
        if (self && self->m_readings == reading && std::exchange(self->m_speaking, false))
            emit self->speaking(false);
    });
}

void PageSummary::afterSummary(std::function<void()> then)
{
    if (!m_due) {
        then();
        return;
    }
    // A page that does not answer the count holds nothing up for long.
    m_then = std::move(then);
    QPointer<PageSummary> self(this);
    // Only the waiting call is let go: m_due stays set, so a count arriving later is still said.
    QTimer::singleShot(kLongestWaitMs, this, [self, reading = m_readings] {
        if (self && self->m_readings == reading)
            if (auto then = std::exchange(self->m_then, {}))
                then();
    });
}
