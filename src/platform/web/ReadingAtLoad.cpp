/*
 * Collects what one document sends, in a fixed order, and hands it over only when complete.
 * expectDocument opens it, text begins a reading, then come the head and parts, or the whole; take
 * closes it whatever the outcome. A message out of order or from another address is dropped
 * silently.
 */
#include "platform/web/ReadingAtLoad.h"

ReadingAtLoad::ReadingAtLoad(int linkParts, QObject* parent)
    : QObject(parent), m_linkParts(linkParts)
{
}

void ReadingAtLoad::text(const QString& address, const QString& title, const QString& bodyText,
                         bool cut)
{
    if (!m_open)
        return;
    // A second text starts over, so a head and parts counted for the earlier one cannot complete
    // this one.
    forget();
    m_address = address;
    m_reading = SentReading{title, bodyText, cut, {}, {}, std::nullopt};
    m_reading->linkParts.reserve(size_t(m_linkParts));
}

void ReadingAtLoad::part(const QString& address, int index, const QString& json)
{
    // Only the next answer in order, of the document that sent the text.
    if (!m_reading || address != m_address || m_reading->whole)
        return;
    if (index == -1 && !m_headIn) {
        m_reading->head = json;
        // With m_linkParts at 3 the indices taken are -1, 0, 1, 2 in turn; a 2 straight after 0 is
        // dropped and 1 is still awaited.
        m_headIn = true;
    } else if (m_headIn && index == m_partsIn && index < m_linkParts) {
        m_reading->linkParts.push_back(json);
        ++m_partsIn;
    }
}

void ReadingAtLoad::whole(const QString& address, const QString& json)
{
    // A reading has one form only: no whole after a head, and part() takes nothing after a whole.
    if (m_reading && address == m_address && !m_headIn && !m_reading->whole)
        m_reading->whole = json;
}

void ReadingAtLoad::expectDocument()
{
    forget();
    m_open = true;
}

void ReadingAtLoad::forget()
{
    m_address.clear();
    m_reading.reset();
    m_headIn = false;
    m_partsIn = 0;
}

std::optional<SentReading> ReadingAtLoad::take(const QUrl& address, bool withElementMap)
{
    std::optional<SentReading> taken;
    const bool allIn = m_reading
                       && (withElementMap ? m_reading->whole.has_value()
                                          : m_headIn && m_partsIn == m_linkParts);
    if (allIn && QUrl(m_address) == address)
        taken = std::move(m_reading);
    // Needed after the move too: a moved-from optional still counts as holding a value.
    forget();
    m_open = false;
    return taken;
}
