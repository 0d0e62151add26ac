#pragma once
#include "platform/voice/AudioSink.h"

#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>

// Writes the sound to a 16-bit mono WAV file. The header is brought up to
// date after each utterance and when the sink is destroyed, so the file is
// complete whenever the voice is idle. Sound already written cannot be
// taken back: flush drops nothing.
class WavFileSink : public AudioSink {
public:
    explicit WavFileSink(const QString& path);
    ~WavFileSink() override;

    bool open(int sampleRate, QString* error) override;
    int sampleRate() const override { return m_rate; }
    void write(const qint16* samples, std::size_t count) override;
    void drain() override;
    void flush() override {}

    std::uint64_t samplesWritten() const;

private:
    void writeHeader();

    std::string m_path;
    mutable std::mutex m_mutex;
    std::ofstream m_file;
    int m_rate = 0;
    std::uint64_t m_samples = 0;
};
