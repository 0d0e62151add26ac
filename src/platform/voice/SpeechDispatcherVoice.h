#pragma once
#include "platform/voice/SpeechBackend.h"
#include "platform/voice/SsipConnection.h"
#include "platform/voice/VoiceEntry.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QTimer>
#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <set>

// How to reach Speech Dispatcher and which voice to ask it for.
struct SpeechDispatcherOptions {
    // "unix_socket:<path>" or "inet_socket:<host>:<port>"; empty takes
    // SPEECHD_ADDRESS, else the user's socket, and starts the daemon there
    // when nobody listens yet.
    QString address;
    QString language;  // e.g. "en"; empty: the daemon's default
    QString voice;     // a synthesis voice name; empty: by language
    // How long the daemon may take to accept the connection and to answer
    // each command.
    std::chrono::milliseconds timeout{3000};
    // After the daemon could not be reached, how long until an utterance
    // tries again (meanwhile utterances complete unspoken).
    std::chrono::milliseconds retryInterval{1000};
    // How long the daemon may hold text it took without beginning any of
    // it, while nothing of ours is being spoken, before it counts as silent.
    std::chrono::milliseconds silenceLimit{6000};
};

// Speech through the Speech Dispatcher daemon, spoken to in SSIP over its
// socket from the event loop: nothing ever blocks the caller, and every
// answer has a deadline (SsipConnection).
//
// Our own rule decides what is cut off, the daemon only queues: every
// message goes with priority "message", which the daemon never cancels by
// itself, and a cutting utterance or a stop-all sends "CANCEL SELF" first.
// Text goes as plain text (never SSML); an utterance without text is never
// sent. A request completes when the daemon reports the message's end or
// cancellation, at once when it is stopped or cannot be sent, and at the
// latest when it has had time enough to be spoken.
//
// A connection that breaks (no answer in time, out of step, closed) is
// opened again at once; the utterance it was sending is sent again on the
// new one, and what was queued waits for it. When the daemon cannot be
// reached, what waits is completed unspoken, and the next utterance tries
// again (at most once a retry interval).
class SpeechDispatcherVoice : public SpeechBackend {
    Q_OBJECT
public:
    explicit SpeechDispatcherVoice(SpeechDispatcherOptions options = SpeechDispatcherOptions(),
                                   QObject* parent = nullptr);
    ~SpeechDispatcherVoice() override;

    Request load(const QString& characterId, const QString& characterFile) override;
    Request show(const QString& characterId) override;
    Request speak(const QString& characterId, const Utterance& utterance) override;
    bool isLoaded(const QString& characterId) const override;
    void stopAll() override;
    QString lastError() const override { return m_lastError; }

    // Asks the daemon for its synthesis voices (of its default output
    // module); voicesListed follows from the event loop, empty when the
    // daemon cannot be asked or does not say.
    void listVoices();

    // How often an open connection broke and was opened again.
    int faultCount() const { return m_faults; }
    // Nothing waits to be sent to the daemon or answered by it.
    bool isIdle() const;

signals:
    // A connection that worked broke and the daemon could not be reached
    // again: what waited was dropped.
    void lost();
    // The daemon takes text but speaks none of it: a message it took was
    // not begun within the silence limit, nothing else being spoken.
    // Emitted once per voice.
    void silent();
    void voicesListed(const VoiceList& voices);

private:
    enum class Phase { Closed, Opening, SettingUp, Ready };
    enum class Step { None, Setup, Cancel, Rate, Pitch, Punctuation, Volume, Language, ListVoices, Speak, Text };
    struct Pending {
        Request request = 0;
        Utterance utterance;
    };

    void openConnection();
    void onOpened();
    void onAnswered(int code, const QList<QByteArray>& lines);
    Request answerText(int code, const QList<QByteArray>& lines);
    Request dropCurrent();
    void onBroken(const QString& reason);
    void onMessageBegan(qint64 messageId);
    void onMessageEnded(qint64 messageId);
    // Starts the silence limit for text taken while nothing is spoken.
    void watchSilence();
    void forgetSilence();
    // Sends whatever comes next when nothing is in flight.
    void pump();
    void sendCommand(Step step, const QByteArray& command);
    void finishLoad(bool ok, const QString& error);
    void complete(Request request);
    void completeLater(Request request);
    void dropEverything();
    void watchEnd(Request request, const Utterance& utterance);
    void checkEnds();

    SpeechDispatcherOptions m_options;
    SsipConnection m_connection;
    std::optional<SpeechDispatcherAddress> m_address;
    bool m_mayStartDaemon = false;
    Phase m_phase = Phase::Closed;
    Step m_step = Step::None;
    QList<QByteArray> m_setup;  // setup commands still to send
    QElapsedTimer m_lastAttempt;
    int m_faults = 0;
    bool m_spokeSinceOpen = false;  // the daemon took a message on this connection
    bool m_wasReady = false;        // a connection has worked since the load

    QSet<QString> m_loaded;
    QString m_loadingId;
    Request m_pendingLoad = 0;
    QString m_lastError;

    std::deque<Pending> m_queue;        // not yet sent
    std::optional<Pending> m_current;   // being sent
    bool m_currentStopped = false;      // stopped while being sent
    bool m_cancelOwed = false;          // CANCEL SELF still to send
    std::optional<int> m_sentRate;
    std::optional<int> m_sentPitch;
    std::optional<Punctuation> m_sentPunctuation;
    std::optional<int> m_sentVolume;
    // The language of the last text, when it was not the voice's own.
    QString m_textLanguage;
    bool m_voicesWanted = false;
    std::set<Request> m_outstanding;    // speak requests not yet completed
    QHash<qint64, Request> m_byMessage; // queued at the daemon
    std::multimap<qint64, Request> m_endDeadlines;  // by clock time in ms
    QElapsedTimer m_clock;
    QTimer m_endTimer;
    // Messages the daemon took and has not begun, and those it is speaking.
    QSet<qint64> m_unbegun;
    QSet<qint64> m_speaking;
    QTimer m_silenceTimer;
    bool m_silenceTold = false;
};
