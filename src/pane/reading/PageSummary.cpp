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
    QStringList parts;
    const auto add = [&parts](int count, const char* one, const char* many) {
        if (count > 0)
            parts << QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
    };
    add(counts.headings, "heading", "headings");
    add(counts.links, "link", "links");
    add(counts.forms, "form", "forms");
    add(counts.landmarks, "landmark", "landmarks");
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
        const auto at = [&counts](int i) { return i < counts.size() ? qMax(0, counts.at(i).toInt()) : 0; };
        self->m_text = phrase({at(0), at(1), at(2), at(3)});
        self->m_counted = true;
        if (std::exchange(self->m_due, false) && self->m_on && !self->m_text.isEmpty())
            self->m_announcer.sayQueued(self->m_text);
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
    if (!m_text.isEmpty())
        m_announcer.sayQueued(m_text);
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
    QTimer::singleShot(kLongestWaitMs, this, [self, reading = m_readings] {
        if (self && self->m_readings == reading)
            if (auto then = std::exchange(self->m_then, {}))
                then();
    });
}
