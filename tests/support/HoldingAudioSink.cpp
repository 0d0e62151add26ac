/*
 * Stands in for a sound card by counting samples rather than playing them: the samples are never
 * read, only how many are held and the time up to which they have played. No thread drains the
 * buffer. Each write, drain or query first calls play(), which works out from the clock what has
 * been heard since the last call. One mutex guards this state, and m_changed wakes waiting
 * callers.
 */
#include "HoldingAudioSink.h"

#include <algorithm>

HoldingAudioSink::HoldingAudioSink(std::chrono::milliseconds buffer) : m_buffer(buffer) {}

bool HoldingAudioSink::open(int sampleRate, QString*)
{
    std::lock_guard lock(m_mutex);
    m_rate = sampleRate;
    m_playedUpTo = Clock::now();
    return true;
}

int HoldingAudioSink::sampleRate() const
{
    std::lock_guard lock(m_mutex);
    return m_rate;
}

std::uint64_t HoldingAudioSink::capacity() const
{
    // At 22050 samples a second and 200 ms this gives 4410; at least 1, so that a write can still
    // progress before a rate is set.
    return std::max<std::uint64_t>(1, std::uint64_t(m_rate) * std::uint64_t(m_buffer.count()) / 1000);
}

void HoldingAudioSink::play() const
{
    const auto now = Clock::now();
    if (m_held == 0 || m_rate <= 0) {
        // Idle time is skipped, or samples written later would count as already heard.
        m_playedUpTo = now;
        return;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - m_playedUpTo);
    const std::uint64_t played = std::uint64_t(elapsed.count()) * std::uint64_t(m_rate) / 1000000;
    if (played == 0)
        return;
    if (played >= m_held) {
        m_held = 0;
        m_playedUpTo = now;
    } else {
        m_held -= played;
        // Advances only by the time the whole samples took, so rounding does not add up: at 22050,
        // 1000 µs plays 22 samples, which is 997 µs, and 3 µs carry over.
        m_playedUpTo += std::chrono::microseconds(played * 1000000 / std::uint64_t(m_rate));
    }
}

void HoldingAudioSink::beginUtterance()
{
    std::lock_guard lock(m_mutex);
    m_awaitingFirst = true;
}

void HoldingAudioSink::write(const qint16*, std::size_t count)
{
    std::unique_lock lock(m_mutex);
    if (count == 0)
        return;
    if (m_awaitingFirst) {
        m_awaitingFirst = false;
        m_firstSamples.push_back(Clock::now());
        m_changed.notify_all();
    }
    // A changed count tells a blocked write that a flush came, even if the buffer has filled again
    // since.
    const std::uint64_t flushesBefore = m_flushCount;
    std::uint64_t left = count;
    while (left > 0) {
        play();
        const std::uint64_t room = capacity() > m_held ? capacity() - m_held : 0;
        if (room > 0) {
            const std::uint64_t now = std::min(room, left);
            m_held += now;
            left -= now;
            m_changed.notify_all();
            continue;
        }
        // Full: wait until a part has played, or a flush drops the rest.
        m_changed.wait_for(lock, std::chrono::milliseconds(5));
        if (m_flushCount != flushesBefore)
            return;
    }
}

void HoldingAudioSink::drain()
{
    std::unique_lock lock(m_mutex);
    const std::uint64_t flushesBefore = m_flushCount;
    for (;;) {
        play();
        if (m_held == 0 || m_flushCount != flushesBefore)
            return;
        m_changed.wait_for(lock, std::chrono::milliseconds(5));
    }
}

void HoldingAudioSink::flush()
{
    {
        std::lock_guard lock(m_mutex);
        m_held = 0;
        // Restarts the clock, so that samples written next are not shortened by time from before
        // the flush.
        m_playedUpTo = Clock::now();
        ++m_flushCount;
        m_flushes.push_back(Clock::now());
    }
    m_changed.notify_all();
}

std::uint64_t HoldingAudioSink::heldSamples() const
{
    std::lock_guard lock(m_mutex);
    play();
    return m_held;
}


bool HoldingAudioSink::waitUntilHolding(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] {
        play();
        return m_held > 0;
    });
}
