#pragma once
#include "platform/voice/AudioSink.h"
#include "platform/voice/SpeechBackend.h"
#include "platform/voice/VoiceEntry.h"

#include <QSet>
#include <memory>

// Which eSpeak NG voice to speak with.
struct EspeakVoiceOptions {
    QString name = QStringLiteral("en");  // an eSpeak voice name
    QString language;                       // tried when the name is unknown
};

// The embedded eSpeak NG voice. Synthesis runs on a thread of its own, in
// eSpeak's synchronous mode, and the samples go to an AudioSink (the sound
// card by default). Requests are served in order: a load sets the voice up
// and opens the sink, each utterance completes when it has been played or
// cut off. A stop-all aborts the utterance under way within one synthesis
// buffer, flushes the sink and completes the queued utterances unspoken.
// Without a sound card the voice still synthesises and completes every
// request; lastError then tells that there is no audio output.
class EspeakVoice : public SpeechBackend {
    Q_OBJECT
public:
    explicit EspeakVoice(EspeakVoiceOptions voice = EspeakVoiceOptions(), std::shared_ptr<AudioSink> sink = {},
                         QObject* parent = nullptr);
    ~EspeakVoice() override;

    // Every voice eSpeak NG has (its espeak-ng-data), by name, sorted by
    // language; empty when the library cannot start.
    static VoiceList availableVoices();

    Request load(const QString& characterId, const QString& characterFile) override;
    Request show(const QString& characterId) override;
    Request speak(const QString& characterId, const Utterance& utterance) override;
    bool isLoaded(const QString& characterId) const override;
    void stopAll() override;
    QString lastError() const override { return m_lastError; }

private:
    struct Worker;
    void finished(Request request, const QString& loadedId, const QString& error);

    std::unique_ptr<Worker> m_worker;
    QSet<QString> m_loaded;
    QString m_lastError;
};
