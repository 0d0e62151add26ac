/*
 * Plays one channel of 16-bit samples through a pcaudiolib device. Until open has succeeded,
 * write, drain and flush do nothing, so a caller need not check for a sound card.
 */
#include "platform/voice/PcAudioSink.h"

#include <QCoreApplication>
#include <pcaudiolib/audio.h>

PcAudioSink::~PcAudioSink()
{
    if (!m_device)
        return;
    if (m_open)
        audio_object_close(m_device);
    audio_object_destroy(m_device);
}

bool PcAudioSink::open(int sampleRate, QString* error)
{
    m_rate = sampleRate;
    if (m_open)
        return true;
    // The device object survives a failed open, so a later call tries again with the same one; the
    // destructor frees it even if it was never opened.
    if (!m_device)
        m_device = create_audio_device_object(nullptr, "Orlavo 2000", "Speech");
    if (!m_device) {
        if (error)
            *error = QCoreApplication::translate("PcAudioSink", "No audio output is available");
        return false;
    }
    const int rc = audio_object_open(m_device, AUDIO_OBJECT_FORMAT_S16LE, uint32_t(sampleRate), 1);
    if (rc != 0) {
        if (error)
            *error = QCoreApplication::translate("PcAudioSink", "No audio output is available: %1")
                         .arg(QString::fromLocal8Bit(audio_object_strerror(m_device, rc)));
        return false;
    }
    m_open = true;
    return true;
}

void PcAudioSink::write(const qint16* samples, std::size_t count)
{
    // count is in samples, the library wants bytes: 441 samples are 882 bytes.
    if (m_open && count > 0)
        audio_object_write(m_device, samples, count * sizeof(qint16));
}

void PcAudioSink::drain()
{
    if (m_open)
        audio_object_drain(m_device);
}

void PcAudioSink::flush()
{
    if (m_open)
        audio_object_flush(m_device);
}
