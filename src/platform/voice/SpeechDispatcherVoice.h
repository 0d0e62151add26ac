#pragma once
#include "platform/voice/SpeechBackend.h"

#include <QHash>
#include <QSet>
#include <QTimer>
#include <chrono>
#include <set>
#include <memory>

// How to reach Speech Dispatcher and which voice to ask it for.
struct SpeechDispatcherOptions {
    // "unix_socket:<path>" or "inet_socket:<host>:<port>"; empty takes the
    // library's default (SPEECHD_ADDRESS, else the user's socket, starting
    // the daemon when needed).
    QString address;
    QString language;  // e.g. "en"; empty: the daemon's default
    QString voice;     // a synthesis voice name; empty: by language
    // How long the daemon may take to accept the connection.
    std::chrono::milliseconds timeout{3000};
};

// Speech through the Speech Dispatcher daemon (libspeechd). Every call to
// the daemon runs on a thread of its own, so a daemon that hangs (as it
// does without a sound card) never blocks the caller: a load the daemon
// does not answer within the timeout completes with the error "Speech
// Dispatcher did not answer". Text goes as plain text (never SSML) with
// SPD_TEXT priority; an utterance completes when the daemon reports its
// end or cancellation, and at once when it is stopped or cannot be sent.
class SpeechDispatcherVoice : public SpeechBackend {
    Q_OBJECT
public:
    explicit SpeechDispatcherVoice(SpeechDispatcherOptions options = SpeechDispatcherOptions(),
                                   QObject* parent = nullptr);
    ~SpeechDispatcherVoice() override;

    Request load(const QString& characterId, const QString& characterFile) override;
    Request show(const QString& characterId) override;
    Request speak(const QString& characterId, const QString& utterance) override;
    bool isLoaded(const QString& characterId) const override;
    void stopAll() override;
    QString lastError() const override { return m_lastError; }

    struct Shared;

private:
    void opened(Request request, const QString& characterId, bool ok, const QString& error);
    void queued(Request request, long long messageId);
    void messageDone(long long messageId);
    void complete(Request request);

    SpeechDispatcherOptions m_options;
    std::shared_ptr<Shared> m_shared;
    QSet<QString> m_loaded;
    bool m_connected = false;
    QString m_lastError;
    Request m_pendingLoad = 0;
    QTimer m_loadTimer;
    std::set<Request> m_outstanding;           // speak requests not yet completed
    QHash<long long, Request> m_byMessage;     // daemon message id -> request
    QSet<long long> m_earlyDone;               // ends reported before the id was known
};
