/*
 * Holds notes until release(), which the timer started by the first of them calls if nothing else
 * has.
 */
#include "pane/reading/PageNotes.h"

#include <utility>

PageNotes::PageNotes(QObject* parent) : QObject(parent)
{
    m_wait.setSingleShot(true);
    m_wait.setInterval(kMaxWaitMs);
    connect(&m_wait, &QTimer::timeout, this, [this] {
        // With a reading under way, timeouts 1 to 3 start the wait again and the fourth releases,
        // after 20 seconds; otherwise the first does, after 5.
        if (m_reading && ++m_waits < kMaxWaits) {
            m_wait.start();
            return;
        }
        release();
    });
}

void PageNotes::keep(const QString& text)
{
    if (m_kept.contains(text))
        return;
    m_kept << text;
    if (!m_wait.isActive()) {
        m_waits = 0;
        m_wait.start();
    }
}

void PageNotes::release()
{
    m_wait.stop();
    m_reading = false;
    // Emptied before the signals go out, so a note kept by a slot starts a new list.
    for (const QString& text : std::exchange(m_kept, {}))
        emit due(text);
}

void PageNotes::told(const QString& address, const QString& text)
{
    if (address != m_toldAddress)
        m_told.clear();
    m_toldAddress = address;
    m_told << text;
}

QStringList PageNotes::toldOf(const QString& address) const
{
    return address == m_toldAddress ? m_told : QStringList();
}
