#pragma once
#include "platform/voice/AudioSink.h"
#include "platform/voice/EspeakVoice.h"
#include "platform/voice/SpeechBackend.h"

#include <QHash>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

// The voice the speech engine uses by default. Loading a character reads
// its character file (see CharacterFile), creates the backend the file
// names and hands every request on to it:
// - "espeak": the embedded eSpeak NG;
// - "speechd": Speech Dispatcher;
// - "auto": Speech Dispatcher with the desktop's own voice and language when
//   its daemon answers within kAutoWait of the load, else eSpeak NG. A
//   daemon that is lost later (it stopped and cannot be reached again)
//   gives way to eSpeak NG, and the voice tells so once (told()).
// A daemon that takes text but begins none of it (Speech Dispatcher's
// silence limit) gives way to eSpeak NG, told once, with either backend.
// A character file that is missing, unreadable or names an unknown backend
// fails the load: the request still completes and lastError says why.
class Voice : public SpeechBackend {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kAutoWait{1000};

    // espeakSink: where an eSpeak NG voice sends its sound; null: the sound card.
    explicit Voice(std::shared_ptr<AudioSink> espeakSink = {}, QObject* parent = nullptr);
    ~Voice() override;

    // The user's choice over the character file's: a backend ("auto",
    // "speechd", "espeak") and a voice name for it; empty keeps the file's.
    void setChoice(const QString& backend, const QString& voiceName);

    // The backend in use, null until a character file has been read.
    SpeechBackend* backend() const { return m_backend.get(); }

    Request load(const QString& characterId, const QString& characterFile) override;
    Request show(const QString& characterId) override;
    Request speak(const QString& characterId, const Utterance& utterance) override;
    bool isLoaded(const QString& characterId) const override;
    void stopAll() override;
    QString lastError() const override;

private:
    // An "auto" load waiting for the daemon.
    struct AutoLoad {
        Request inner;
        Request outer;
        QString characterId;
        QString characterFile;
    };
    void replaceBackend(std::unique_ptr<SpeechBackend> voice);
    Request forward(Request inner);
    Request completeLater();
    void useEspeak();
    // Ends an "auto" load: the daemon answered, or eSpeak NG takes over.
    void settleAuto(bool daemonAnswered);
    // eSpeak NG takes over from the daemon, and the user is told why.
    void fallBackToEspeak(const QString& why);

    std::shared_ptr<AudioSink> m_espeakSink;
    std::unique_ptr<SpeechBackend> m_backend;
    QHash<Request, Request> m_outer;  // request of the voice -> our request
    QString m_error;
    EspeakVoiceOptions m_espeakOptions;
    QString m_chosenBackend;
    QString m_chosenVoice;
    std::optional<AutoLoad> m_autoLoad;
    QTimer m_autoTimer;
    QString m_loadedId;       // the character an "auto" voice has loaded
    bool m_mayFallBack = false;  // an "auto" voice on Speech Dispatcher
};
