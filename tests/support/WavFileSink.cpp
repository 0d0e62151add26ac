/*
 * Writes 16-bit mono sound to a file whose header first goes out for no samples and is then
 * rewritten in place with the current count on drain and on destruction. One mutex guards the file
 * and the count; writeHeader takes no lock itself, so its callers hold it.
 */
#include "WavFileSink.h"

#include <QFile>

namespace {
// Sends the low byte first, as RIFF wants, whatever the host's byte order: 0x1234 goes out as 34
// 12.
void put16(std::ofstream& f, std::uint16_t v)
{
    const char b[2] = {char(v & 0xff), char(v >> 8)};
    f.write(b, 2);
}
void put32(std::ofstream& f, std::uint32_t v)
{
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff),
                       char(v >> 24)};
    f.write(b, 4);
}
} // namespace

WavFileSink::WavFileSink(const QString& path) : m_path(QFile::encodeName(path).toStdString()) {}

WavFileSink::~WavFileSink()
{
    std::lock_guard lock(m_mutex);
    if (m_file.is_open())
        writeHeader();
}

bool WavFileSink::open(int sampleRate, QString* error)
{
    std::lock_guard lock(m_mutex);
    m_rate = sampleRate;
    // A file already open keeps its sound; opening it again would truncate it.
    if (m_file.is_open())
        return true;
    m_file.open(m_path, std::ios::binary | std::ios::trunc | std::ios::out);
    if (!m_file) {
        if (error)
            *error = QStringLiteral("Cannot write the sound file %1").arg(QString::fromStdString(m_path));
        return false;
    }
    m_samples = 0;
    writeHeader();
    return true;
}

void WavFileSink::write(const qint16* samples, std::size_t count)
{
    std::lock_guard lock(m_mutex);
    if (!m_file.is_open())
        return;
    for (std::size_t i = 0; i < count; ++i)
        put16(m_file, std::uint16_t(samples[i]));
    m_samples += count;
}

void WavFileSink::drain()
{
    std::lock_guard lock(m_mutex);
    if (m_file.is_open())
        writeHeader();
}

std::uint64_t WavFileSink::samplesWritten() const
{
    std::lock_guard lock(m_mutex);
    return m_samples;
}

// RIFF header of 16-bit mono PCM; leaves the file positioned at its end.
void WavFileSink::writeHeader()
{
    // Two bytes a sample. The RIFF size leaves out the first 8 of the 44 header bytes, so 100
    // samples give 200 here and 236 there.
    const std::uint32_t dataBytes = std::uint32_t(m_samples * 2);
    m_file.seekp(0);
    m_file.write("RIFF", 4);
    put32(m_file, 36 + dataBytes);
    m_file.write("WAVEfmt ", 8);
    put32(m_file, 16);
    put16(m_file, 1);  // PCM
    put16(m_file, 1);  // mono
    put32(m_file, std::uint32_t(m_rate));
    put32(m_file, std::uint32_t(m_rate) * 2);
    put16(m_file, 2);
    put16(m_file, 16);
    m_file.write("data", 4);
    put32(m_file, dataBytes);
    m_file.seekp(0, std::ios::end);
    m_file.flush();
}
