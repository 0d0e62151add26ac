#pragma once
#include "platform/voice/AudioSink.h"

#include <atomic>

struct audio_object;

// The sound card, through pcaudiolib (PulseAudio, ALSA...). Without a
// sound card open fails quietly and the samples are dropped.
class PcAudioSink : public AudioSink {
public:
    PcAudioSink() = default;
    ~PcAudioSink() override;
    PcAudioSink(const PcAudioSink&) = delete;
    PcAudioSink& operator=(const PcAudioSink&) = delete;

    bool open(int sampleRate, QString* error) override;
    int sampleRate() const override { return m_rate; }
    void write(const qint16* samples, std::size_t count) override;
    void drain() override;
    void flush() override;

private:
    audio_object* m_device = nullptr;
    std::atomic<bool> m_open{false};
    int m_rate = 0;
};
