#pragma once
// Asks a Speech Dispatcher voice for the daemon's voices and waits for them.
#include "WaitFor.h"
#include "platform/voice/SpeechDispatcherVoice.h"

#include <QObject>
#include <optional>

// The voices listed; none when no answer came within timeoutMs.
inline std::optional<VoiceList> listVoicesOf(SpeechDispatcherVoice& voice, int timeoutMs = 5000)
{
    std::optional<VoiceList> listed;
    const QMetaObject::Connection answer = QObject::connect(
        &voice, &SpeechDispatcherVoice::voicesListed, [&](const VoiceList& v) { listed = v; });
    voice.listVoices();
    waitFor([&] { return listed.has_value(); }, timeoutMs);
    QObject::disconnect(answer);
    return listed;
}
