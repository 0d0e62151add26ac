#pragma once
// What the test audio outputs share: when each utterance's first samples
// came and when each flush ended, kept under one lock, for latency checks.
#include "platform/voice/AudioSink.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

class TimedAudioSink : public AudioSink {
public:
    using Clock = std::chrono::steady_clock;

    // When the first samples of each utterance arrived, in order.
    std::vector<Clock::time_point> firstSampleTimes() const
    {
        std::lock_guard lock(m_mutex);
        return m_firstSamples;
    }
    // When each flush had finished, in order.
    std::vector<Clock::time_point> flushTimes() const
    {
        std::lock_guard lock(m_mutex);
        return m_flushes;
    }
    // Waits until the first samples of `count` utterances have arrived.
    bool waitForUtterances(std::size_t count, std::chrono::milliseconds timeout) const
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] { return m_firstSamples.size() >= count; });
    }

protected:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<Clock::time_point> m_firstSamples;
    std::vector<Clock::time_point> m_flushes;
};
