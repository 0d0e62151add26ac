#pragma once
#include "platform/voice/AudioSink.h"
#include "platform/voice/SpeechBackend.h"

#include <QHash>
#include <memory>

// The voice the speech engine uses by default. Loading a character reads
// its character file (see CharacterFile), creates the backend the file
// names (eSpeak NG or Speech Dispatcher) and hands every request on to it.
// A character file that is missing, unreadable or names an unknown backend
// fails the load: the request still completes and lastError says why.
class Voice : public SpeechBackend {
    Q_OBJECT
public:
    // espeakSink: where an eSpeak NG voice sends its sound; null: the sound card.
    explicit Voice(std::shared_ptr<AudioSink> espeakSink = {}, QObject* parent = nullptr);
    ~Voice() override;

    // The backend in use, null until a character file has been read.
    SpeechBackend* backend() const { return m_backend.get(); }

    Request load(const QString& characterId, const QString& characterFile) override;
    Request show(const QString& characterId) override;
    Request speak(const QString& characterId, const Utterance& utterance) override;
    bool isLoaded(const QString& characterId) const override;
    void stopAll() override;
    QString lastError() const override;

private:
    void replaceBackend(std::unique_ptr<SpeechBackend> voice);
    Request forward(Request inner);
    Request completeLater();

    std::shared_ptr<AudioSink> m_espeakSink;
    std::unique_ptr<SpeechBackend> m_backend;
    QHash<Request, Request> m_outer;  // request of the voice -> our request
    QString m_error;
};
