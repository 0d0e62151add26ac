#pragma once
#include "TimedAudioSink.h"

#include <chrono>
#include <cstdint>

// Drops the sound but notes when the first samples of each utterance
// arrived and when each flush ended, for latency measurements.
class NullAudioSink : public TimedAudioSink {
public:
    bool open(int sampleRate, QString* error) override;
    int sampleRate() const override;
    void beginUtterance() override;
    void write(const qint16* samples, std::size_t count) override;
    void flush() override;

    std::uint64_t samplesWritten() const;

private:
    int m_rate = 0;
    bool m_awaitingFirst = false;
    std::uint64_t m_samples = 0;
};
