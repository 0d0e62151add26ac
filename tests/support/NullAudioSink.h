#pragma once
#include "platform/voice/AudioSink.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

// Drops the sound but notes when the first samples of each utterance
// arrived and when each flush ended, for latency measurements.
class NullAudioSink : public AudioSink {
public:
    using Clock = std::chrono::steady_clock;

    bool open(int sampleRate, QString* error) override;
    int sampleRate() const override;
    void beginUtterance() override;
    void write(const qint16* samples, std::size_t count) override;
    void flush() override;

    // When the first samples of each utterance arrived, in order.
    std::vector<Clock::time_point> firstSampleTimes() const;
    // When each flush had finished, in order.
    std::vector<Clock::time_point> flushTimes() const;
    std::uint64_t samplesWritten() const;
    // Waits until the first samples of `count` utterances have arrived.
    bool waitForUtterances(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    int m_rate = 0;
    bool m_awaitingFirst = false;
    std::uint64_t m_samples = 0;
    std::vector<Clock::time_point> m_firstSamples;
    std::vector<Clock::time_point> m_flushes;
};
