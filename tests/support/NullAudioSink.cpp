/*
 * Discards samples at once, keeping only their total and the times of each utterance's first
 * samples and of each flush. Writes never block for playback.
 */
#include "NullAudioSink.h"

bool NullAudioSink::open(int sampleRate, QString*)
{
    std::lock_guard lock(m_mutex);
    m_rate = sampleRate;
    return true;
}

int NullAudioSink::sampleRate() const
{
    std::lock_guard lock(m_mutex);
    return m_rate;
}

void NullAudioSink::beginUtterance()
{
    std::lock_guard lock(m_mutex);
    m_awaitingFirst = true;
}

void NullAudioSink::write(const qint16*, std::size_t count)
{
    // Taken before the lock, so waiting for the mutex does not delay the noted time.
    const auto now = Clock::now();
    {
        std::lock_guard lock(m_mutex);
        m_samples += count;
        // An empty write leaves the flag set, so the utterance's first real samples are the ones
        // timed.
        if (!m_awaitingFirst || count == 0)
            return;
        m_awaitingFirst = false;
        m_firstSamples.push_back(now);
    }
    m_changed.notify_all();
}

void NullAudioSink::flush()
{
    std::lock_guard lock(m_mutex);
    m_flushes.push_back(Clock::now());
}

std::uint64_t NullAudioSink::samplesWritten() const
{
    std::lock_guard lock(m_mutex);
    return m_samples;
}
