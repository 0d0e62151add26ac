#include "platform/voice/SpeechDispatcherVoice.h"

#include "platform/voice/SpeechProsody.h"
#include "platform/voice/SpeechTags.h"

#include <libspeechd.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

const QString kNoAnswer = QStringLiteral("Speech Dispatcher did not answer");

// How long the destructor waits for the worker before leaving it behind.
constexpr auto kCloseWait = std::chrono::milliseconds(250);

} // namespace

// State shared between the backend and its worker thread. The worker may
// outlive the backend when the daemon hangs, so it holds this by
// shared_ptr and reaches the backend only while `owner` is set.
struct SpeechDispatcherVoice::Shared {
    enum class Kind { Open, Speak, Cancel };
    struct Command {
        Kind kind = Kind::Cancel;
        Request request = 0;
        QString characterId;
        SpeechTags tags;
    };

    SpeechDispatcherOptions options;

    std::mutex mutex;  // guards the fields up to finishedRunning
    std::condition_variable wake;
    std::deque<Command> commands;
    bool quitting = false;
    Request abandonedOpen = 0;  // the open of this load timed out: close what it gives
    bool finishedRunning = false;

    std::mutex ownerMutex;
    SpeechDispatcherVoice* owner = nullptr;

    std::weak_ptr<Shared> selfRef;  // for the callback registry

    // Worker thread only.
    SPDConnection* connection = nullptr;
    std::optional<int> sentRate;
    std::optional<int> sentPitch;

    // Runs f with the backend on its own thread, if the backend still exists.
    void toOwner(std::function<void(SpeechDispatcherVoice*)> f)
    {
        std::lock_guard lock(ownerMutex);
        if (SpeechDispatcherVoice* o = owner)
            QMetaObject::invokeMethod(o, [o, f = std::move(f)] { f(o); }, Qt::QueuedConnection);
    }

    void post(Command c, bool first = false)
    {
        {
            std::lock_guard lock(mutex);
            if (first)
                commands.push_front(std::move(c));
            else
                commands.push_back(std::move(c));
        }
        wake.notify_one();
    }

    void reportDone(long long messageId)
    {
        toOwner([messageId](SpeechDispatcherVoice* o) { o->messageDone(messageId); });
    }

    void run();
    void open(const Command& c);
    void say(const Command& c);
    void closeConnection();
};

namespace {

// libspeechd's callbacks carry no context but the message id, which the
// daemon never reuses: every connected backend hears of every message and
// keeps the ones it sent.
struct Registry {
    std::mutex mutex;
    std::map<const void*, std::weak_ptr<SpeechDispatcherVoice::Shared>> clients;
    static Registry& instance()
    {
        static Registry* registry = new Registry;  // outlives detached workers
        return *registry;
    }
};

// Called on libspeechd's event thread when a message ended or was cancelled.
void onMessageDone(size_t messageId, size_t, SPDNotificationType)
{
    std::vector<std::shared_ptr<SpeechDispatcherVoice::Shared>> listeners;
    {
        Registry& r = Registry::instance();
        std::lock_guard lock(r.mutex);
        for (const auto& [key, weak] : r.clients)
            if (auto shared = weak.lock())
                listeners.push_back(std::move(shared));
    }
    for (const auto& shared : listeners)
        shared->reportDone(static_cast<long long>(messageId));
}

// Reads "unix_socket:<path>" or "inet_socket:<host>:<port>".
std::optional<SPDConnectionAddress> parseAddress(const QString& text, QByteArray& storage)
{
    SPDConnectionAddress a{};
    if (text.startsWith(QLatin1String("unix_socket:"))) {
        storage = text.mid(12).toLocal8Bit();
        a.method = SPD_METHOD_UNIX_SOCKET;
        a.unix_socket_name = storage.data();
        return a;
    }
    if (text.startsWith(QLatin1String("inet_socket:"))) {
        const QString rest = text.mid(12);
        const qsizetype colon = rest.lastIndexOf(QLatin1Char(':'));
        storage = (colon < 0 ? rest : rest.left(colon)).toLocal8Bit();
        a.method = SPD_METHOD_INET_SOCKET;
        a.inet_socket_host = storage.data();
        a.inet_socket_port = colon < 0 ? 6560 : rest.mid(colon + 1).toInt();
        return a;
    }
    return std::nullopt;
}

} // namespace

void SpeechDispatcherVoice::Shared::run()
{
    for (;;) {
        Command c;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return quitting || !commands.empty(); });
            if (quitting)
                break;
            c = std::move(commands.front());
            commands.pop_front();
        }
        switch (c.kind) {
        case Kind::Open: open(c); break;
        case Kind::Speak: say(c); break;
        case Kind::Cancel:
            if (connection)
                spd_cancel(connection);
            break;
        }
    }
    closeConnection();
    std::lock_guard lock(mutex);
    finishedRunning = true;
    wake.notify_all();
}

void SpeechDispatcherVoice::Shared::open(const Command& c)
{
    closeConnection();
    QString error;
    QByteArray storage;
    std::optional<SPDConnectionAddress> address;
    if (!options.address.isEmpty()) {
        address = parseAddress(options.address, storage);
        if (!address)
            error = QStringLiteral("Speech Dispatcher address not understood: %1").arg(options.address);
    }
    if (error.isEmpty()) {
        char* detail = nullptr;
        // Start the daemon only when we go to the user's usual one.
        SPDConnection* conn = spd_open2("Orlavo 2000", "main", nullptr, SPD_MODE_THREADED,
                                        address ? &*address : nullptr, address ? 0 : 1, &detail);
        if (!conn) {
            error = kNoAnswer;
            if (detail && *detail)
                error += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(detail).trimmed());
        } else if (spd_set_data_mode(conn, SPD_DATA_TEXT) != 0) {
            // Connected, but the daemon does not answer commands.
            spd_close(conn);
            error = kNoAnswer;
        } else {
            connection = conn;
            {
                Registry& r = Registry::instance();
                std::lock_guard lock(r.mutex);
                // A weak reference: the worker's own keeps the state alive.
                r.clients[this] = selfRef;
            }
            conn->callback_end = onMessageDone;
            conn->callback_cancel = onMessageDone;
            spd_set_notification_on(conn, SPD_END);
            spd_set_notification_on(conn, SPD_CANCEL);
            if (!options.language.isEmpty())
                spd_set_language(conn, options.language.toUtf8().constData());
            if (!options.voice.isEmpty() && options.voice != options.language)
                spd_set_synthesis_voice(conn, options.voice.toUtf8().constData());
            sentRate.reset();
            sentPitch.reset();
        }
        free(detail);
    }
    bool abandoned;
    {
        std::lock_guard lock(mutex);
        abandoned = abandonedOpen == c.request;
    }
    if (abandoned) {
        closeConnection();
        return;
    }
    const bool ok = connection != nullptr;
    toOwner([r = c.request, id = c.characterId, ok, error](SpeechDispatcherVoice* o) {
        o->opened(r, id, ok, error);
    });
}

void SpeechDispatcherVoice::Shared::say(const Command& c)
{
    long long messageId = -1;
    if (connection) {
        const int rate = SpeechProsody::speechdRate(c.tags.rate);
        const int pitch = SpeechProsody::speechdPitch(c.tags.pitch);
        if (sentRate != rate && spd_set_voice_rate(connection, rate) == 0)
            sentRate = rate;
        if (sentPitch != pitch && spd_set_voice_pitch(connection, pitch) == 0)
            sentPitch = pitch;
        const QByteArray text = plainSpeechText(c.tags.text).toUtf8();
        messageId = spd_say(connection, SPD_TEXT, text.constData());
    }
    toOwner([r = c.request, messageId](SpeechDispatcherVoice* o) { o->queued(r, messageId); });
}

void SpeechDispatcherVoice::Shared::closeConnection()
{
    if (!connection)
        return;
    {
        Registry& r = Registry::instance();
        std::lock_guard lock(r.mutex);
        r.clients.erase(this);
    }
    spd_close(connection);
    connection = nullptr;
}

SpeechDispatcherVoice::SpeechDispatcherVoice(SpeechDispatcherOptions options, QObject* parent)
    : SpeechBackend(parent), m_options(std::move(options)), m_shared(std::make_shared<Shared>())
{
    m_shared->options = m_options;
    m_shared->owner = this;
    m_shared->selfRef = m_shared;
    std::thread([shared = m_shared] { shared->run(); }).detach();

    m_loadTimer.setSingleShot(true);
    connect(&m_loadTimer, &QTimer::timeout, this, [this] {
        // The daemon did not answer in time: give up on this load.
        {
            std::lock_guard lock(m_shared->mutex);
            m_shared->abandonedOpen = m_pendingLoad;
        }
        const Request r = m_pendingLoad;
        m_pendingLoad = 0;
        m_lastError = kNoAnswer;
        emit requestComplete(r);
    });
}

SpeechDispatcherVoice::~SpeechDispatcherVoice()
{
    {
        std::lock_guard lock(m_shared->ownerMutex);
        m_shared->owner = nullptr;
    }
    std::unique_lock lock(m_shared->mutex);
    m_shared->quitting = true;
    m_shared->commands.clear();
    m_shared->wake.notify_all();
    // A worker stuck in a call to a hung daemon is left to finish on its own.
    m_shared->wake.wait_for(lock, kCloseWait, [this] { return m_shared->finishedRunning; });
}

SpeechBackend::Request SpeechDispatcherVoice::load(const QString& characterId, const QString&)
{
    const Request request = newRequest();
    if (m_pendingLoad) {
        // One connection attempt at a time; a second load while one is under
        // way fails rather than queueing behind a daemon that may not answer.
        QMetaObject::invokeMethod(
            this,
            [this, request] {
                m_lastError = QStringLiteral("Speech Dispatcher is still being reached");
                emit requestComplete(request);
            },
            Qt::QueuedConnection);
        return request;
    }
    m_pendingLoad = request;
    m_connected = false;
    m_shared->post({Shared::Kind::Open, request, characterId, {}});
    m_loadTimer.start(m_options.timeout);
    return request;
}

SpeechBackend::Request SpeechDispatcherVoice::show(const QString&)
{
    const Request request = newRequest();
    postComplete(request);
    return request;
}

SpeechBackend::Request SpeechDispatcherVoice::speak(const QString& characterId,
                                                    const QString& utterance)
{
    const Request request = newRequest();
    if (!m_connected || !m_loaded.contains(characterId)) {
        postComplete(request);
        return request;
    }
    m_outstanding.insert(request);
    m_shared->post({Shared::Kind::Speak, request, characterId, parseSpeechTags(utterance)});
    return request;
}

bool SpeechDispatcherVoice::isLoaded(const QString& characterId) const
{
    return m_connected && m_loaded.contains(characterId);
}

void SpeechDispatcherVoice::stopAll()
{
    {
        std::lock_guard lock(m_shared->mutex);
        std::erase_if(m_shared->commands,
                      [](const Shared::Command& c) { return c.kind == Shared::Kind::Speak; });
    }
    if (m_connected)
        m_shared->post({Shared::Kind::Cancel}, true);
    // Everything under way or queued ends now; what the daemon reports for
    // those messages later is ignored.
    for (Request r : m_outstanding)
        postComplete(r);
    m_outstanding.clear();
    m_byMessage.clear();
    m_earlyDone.clear();
}

void SpeechDispatcherVoice::opened(Request request, const QString& characterId, bool ok,
                                   const QString& error)
{
    if (request != m_pendingLoad)
        return;  // already given up on
    m_loadTimer.stop();
    m_pendingLoad = 0;
    m_connected = ok;
    if (ok)
        m_loaded.insert(characterId);
    if (!error.isEmpty())
        m_lastError = error;
    emit requestComplete(request);
}

void SpeechDispatcherVoice::queued(Request request, long long messageId)
{
    if (!m_outstanding.count(request))
        return;  // stopped meanwhile
    if (messageId < 0) {
        m_lastError = QStringLiteral("Speech Dispatcher did not take the text");
        complete(request);
        return;
    }
    if (m_earlyDone.remove(messageId)) {
        complete(request);
        return;
    }
    m_byMessage.insert(messageId, request);
}

void SpeechDispatcherVoice::messageDone(long long messageId)
{
    const auto it = m_byMessage.find(messageId);
    if (it == m_byMessage.end()) {
        // Perhaps ours before spd_say returned, perhaps another connection's.
        if (m_outstanding.size() > m_byMessage.size()) {
            if (m_earlyDone.size() >= 64)
                m_earlyDone.clear();
            m_earlyDone.insert(messageId);
        }
        return;
    }
    const Request r = it.value();
    m_byMessage.erase(it);
    complete(r);
}

void SpeechDispatcherVoice::complete(Request request)
{
    if (m_outstanding.erase(request))
        emit requestComplete(request);
}


