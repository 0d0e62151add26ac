#pragma once
// An audio output that behaves like a sound card: it holds what is written
// in a buffer of fixed length that plays out in real time, so a write blocks
// while the buffer is full and a drain waits until everything was heard. A
// flush drops what is held at once and releases a write or drain under way.
// It notes when each utterance's first samples came and when each flush
// ended, for tests and benchmarks.
#include "TimedAudioSink.h"

#include <chrono>
#include <cstdint>

class HoldingAudioSink : public TimedAudioSink {
public:
    explicit HoldingAudioSink(std::chrono::milliseconds buffer = std::chrono::milliseconds(200));

    bool open(int sampleRate, QString* error) override;
    int sampleRate() const override;
    void beginUtterance() override;
    void write(const qint16* samples, std::size_t count) override;
    void drain() override;
    void flush() override;

    // Samples written and not yet heard.
    std::uint64_t heldSamples() const;
    // Waits until something is held (a write is under way or queued).
    bool waitUntilHolding(std::chrono::milliseconds timeout) const;

private:
    // Moves the play position to now; call with the mutex held.
    void play() const;
    std::uint64_t capacity() const;

    std::chrono::milliseconds m_buffer;
    int m_rate = 0;
    bool m_awaitingFirst = false;
    mutable std::uint64_t m_held = 0;
    mutable Clock::time_point m_playedUpTo;
    std::uint64_t m_flushCount = 0;
};
