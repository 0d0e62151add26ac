#pragma once
#include "SpeechLog.h"
#include "platform/voice/SpeechBackend.h"

#include <QSet>
#include <QTimer>
#include <chrono>
#include <deque>
#include <memory>

// A voice for tests: says nothing aloud, records every request in a
// SpeechLog and completes each one from the event loop. Utterances take a
// configurable speaking time (none by default); while one is "current",
// later ones queue behind it and a stop-all cuts the current and queued
// ones, which the log marks. A cutting utterance is logged as a stop-all
// followed by the utterance; a silent one is logged as nothing but its stop.
class RecordingVoice : public SpeechBackend {
    Q_OBJECT
public:
    explicit RecordingVoice(std::shared_ptr<SpeechLog> log = std::make_shared<SpeechLog>(),
                            QObject* parent = nullptr);

    std::shared_ptr<SpeechLog> log() const { return m_log; }
    // How long each utterance is "spoken"; zero completes it at once.
    void setSpeakingDuration(std::chrono::milliseconds duration);
    // How long the very first utterance is "spoken" (the greeting of a voice
    // whose sound takes a while to start), whatever the speaking duration.
    void setFirstUtteranceDuration(std::chrono::milliseconds duration);
    // Makes every following load fail with this description (empty: succeed).
    void setLoadFailure(const QString& description);
    // The utterance being spoken now, or empty.
    QString currentUtterance() const;

    Request load(const QString& characterId, const QString& characterFile) override;
    Request show(const QString& characterId) override;
    Request speak(const QString& characterId, const Utterance& utterance) override;
    bool isLoaded(const QString& characterId) const override;
    void stopAll() override;
    QString lastError() const override { return m_lastError; }

private:
    struct Pending {
        Request request;
        QString utterance;  // as tag text
        std::chrono::milliseconds duration;
    };
    void finishCurrent();

    std::shared_ptr<SpeechLog> m_log;
    std::chrono::milliseconds m_duration{0};
    std::chrono::milliseconds m_firstDuration{-1};   // negative: as any other
    bool m_spokeBefore = false;
    QString m_loadFailure;
    QString m_lastError;
    QSet<QString> m_loaded;
    std::deque<Pending> m_speaking;  // front: current utterance
    QTimer m_speakTimer;
};
