/*
 * Speaks through a Speech Dispatcher daemon as a state machine that sends SSIP commands one by
 * one. speak and stopAll record what is wanted and call pump, which sends the next command;
 * onAnswered takes the reply and calls pump again. A request accepted for speaking stays in
 * m_outstanding until its end is reported, its deadline passes, the daemon refuses it, or a stop
 * or broken connection drops it. m_byMessage ties the daemon's message ids to these requests. A
 * character must have been loaded before speak sends anything for it.
 */
#include "platform/voice/SpeechDispatcherVoice.h"

#include "platform/voice/LanguageTag.h"
#include "platform/voice/PunctuationLevel.h"
#include "platform/voice/SpeechProsody.h"

#include <QLocale>

#include <pwd.h>
#include <unistd.h>

namespace {

// Time an utterance is given to be spoken before it counts as ended: a
// fixed allowance and a share per character, enough at the slowest rate.
constexpr qint64 kEndAllowanceMs = 5000;
// The time runs from the daemon's acceptance of the text: 50 characters get 5000 + 50 * 200 =
// 15000 ms.
constexpr qint64 kEndPerCharacterMs = 200;

// The user part of the client name: SSIP allows letters, digits, dashes
// and underscores only.
QByteArray clientUser()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) {
        // Without USER the password database gives the name; if that has no entry either, the
        // fixed name at the end is used.
        if (const passwd* entry = getpwuid(getuid()))
            user = QString::fromLocal8Bit(entry->pw_name);
    }
    QByteArray out;
    for (const QChar c : std::as_const(user)) {
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')
                             || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
        // Works on UTF-16 units, so "jörg.m" becomes "j_rg_m". A colon must not get through, since
        // it separates the parts of the client name.
        out += allowed ? char(c.unicode()) : '_';
    }
    return out.isEmpty() ? QByteArrayLiteral("user") : out;
}

bool succeeded(int code)
{
    // The whole 2xx range counts: 299 passes, 300 does not.
    return code >= 200 && code < 300;
}

} // namespace

SpeechDispatcherVoice::SpeechDispatcherVoice(SpeechDispatcherOptions options, QObject* parent)
    : SpeechBackend(parent), m_options(std::move(options)), m_connection(m_options.timeout)
{
    m_clock.start();
    m_endTimer.setSingleShot(true);
    connect(&m_endTimer, &QTimer::timeout, this, &SpeechDispatcherVoice::checkEnds);
    connect(&m_connection, &SsipConnection::opened, this, &SpeechDispatcherVoice::onOpened);
    connect(&m_connection, &SsipConnection::answered, this, &SpeechDispatcherVoice::onAnswered);
    connect(&m_connection, &SsipConnection::broken, this, &SpeechDispatcherVoice::onBroken);
    connect(&m_connection, &SsipConnection::messageBegan, this,
            &SpeechDispatcherVoice::onMessageBegan);
    connect(&m_connection, &SsipConnection::messageEnded, this,
            &SpeechDispatcherVoice::onMessageEnded);
    m_silenceTimer.setSingleShot(true);
    // Fires when the daemon has accepted text but begun none of it within the limit. It stays
    // quiet if a stop has emptied m_unbegun meanwhile, and m_silenceTold keeps the signal from
    // being repeated.
    connect(&m_silenceTimer, &QTimer::timeout, this, [this] {
        if (m_silenceTold || m_unbegun.isEmpty() || !m_speaking.isEmpty())
            return;
        m_silenceTold = true;
        m_lastError = tr("Speech Dispatcher takes the text but does not speak");
        emit silent();
    });
}

SpeechDispatcherVoice::~SpeechDispatcherVoice()
{
    // Disconnected first, so that closing cannot call slots of an object being destroyed.
    m_connection.disconnect(this);
    m_connection.close();
}

SpeechBackend::Request SpeechDispatcherVoice::load(const QString& characterId, const QString&)
{
    const Request request = newRequest();
    // Zero means no load is pending, as request ids start at 1. A second load fails on its own and
    // leaves the first attempt running; its error is set inside the queued call, just before the
    // completion it belongs to.
    if (m_pendingLoad) {
        // One connection attempt at a time.
        QMetaObject::invokeMethod(
            this,
            [this, request] {
                m_lastError = tr("Speech Dispatcher is still being reached");
                emit requestComplete(request);
            },
            Qt::QueuedConnection);
        return request;
    }
    // A daemon may be started only for the address taken from the environment, not for one given
    // in the options.
    if (m_options.address.isEmpty()) {
        m_address = SpeechDispatcherAddress::fromEnvironment();
        m_mayStartDaemon = true;
    } else {
        m_address = SpeechDispatcherAddress::parse(m_options.address);
        m_mayStartDaemon = false;
    }
    if (!m_address) {
        const QString written = m_options.address.isEmpty()
                                    ? qEnvironmentVariable("SPEECHD_ADDRESS")
                                    : m_options.address;
        m_lastError = tr("Speech Dispatcher address not understood: %1").arg(written);
        completeLater(request);
        return request;
    }
    // Requests from before this load complete unspoken. m_wasReady is cleared so that a failure to
    // connect is reported as a failed load and not as a lost connection.
    dropEverything();
    m_wasReady = false;
    m_pendingLoad = request;
    m_loadingId = characterId;
    m_lastAttempt.invalidate();
    openConnection();
    return request;
}

SpeechBackend::Request SpeechDispatcherVoice::show(const QString&)
{
    const Request request = newRequest();
    completeLater(request);
    return request;
}

SpeechBackend::Request SpeechDispatcherVoice::speak(const QString& characterId,
                                                    const Utterance& utterance)
{
    // This must come before the new request is recorded, or stopAll would end that one too.
    if (utterance.interruption == Interruption::CutOff)
        stopAll();
    const Request request = newRequest();
    // Nothing to say, or no such character: the request still completes, without an error.
    if (!m_loaded.contains(characterId) || utterance.isSilent()) {
        completeLater(request);
        return request;
    }
    if (m_phase == Phase::Closed) {
        // Soon after a failed attempt the utterance is dropped rather than connecting again, so a
        // missing daemon does not cost a new attempt for every utterance.
        if (m_lastAttempt.isValid() && m_lastAttempt.elapsed() < m_options.retryInterval.count()) {
            completeLater(request);
            return request;
        }
        openConnection();
    }
    m_outstanding.insert(request);
    m_queue.push_back({request, utterance});
    pump();
    return request;
}

bool SpeechDispatcherVoice::isLoaded(const QString& characterId) const
{
    return m_loaded.contains(characterId);
}

bool SpeechDispatcherVoice::isIdle() const
{
    // Messages the daemon has accepted do not count, even while they are being spoken: they have
    // left m_current and are known only in m_byMessage.
    return m_step == Step::None && m_queue.empty() && !m_current && !m_cancelOwed
           && (m_phase == Phase::Ready || m_phase == Phase::Closed);
}

void SpeechDispatcherVoice::listVoices()
{
    // With no connection the list is reported empty from the event loop. Otherwise the wish is
    // kept in a flag until the connection is ready, so several calls before then share one
    // listing.
    if (m_phase != Phase::Ready && m_phase != Phase::SettingUp && m_phase != Phase::Opening) {
        QMetaObject::invokeMethod(this, [this] { emit voicesListed({}); }, Qt::QueuedConnection);
        return;
    }
    m_voicesWanted = true;
    pump();
}

void SpeechDispatcherVoice::stopAll()
{
    // Everything under way or queued ends now; what the daemon reports for
    // those messages later is ignored.
    for (Request r : m_outstanding)
        completeLater(r);
    m_outstanding.clear();
    m_queue.clear();
    m_byMessage.clear();
    m_endDeadlines.clear();
    m_endTimer.stop();
    // What was cancelled may never be reported; the silence limit runs on
    // for the text that comes next, so a user who keeps cutting speech off
    // still learns of a daemon that says nothing.
    m_unbegun.clear();
    m_speaking.clear();
    // A message whose SPEAK may already be out cannot simply be dropped, as the daemon would still
    // wait for its text. It is only marked, and pump or onAnswered disposes of it.
    if (m_current)
        m_currentStopped = true;
    // The cancel is owed rather than sent, because another command may be awaiting its answer.
    // pump sends it ahead of later text, so it cannot cut off the utterance that caused the stop.
    if (m_phase != Phase::Closed)
        m_cancelOwed = true;
    pump();
}

void SpeechDispatcherVoice::openConnection()
{
    if (!m_address)
        return;
    // Both the wait in speak and the give-up test in onBroken measure from this moment.
    m_lastAttempt.start();
    m_spokeSinceOpen = false;
    m_phase = Phase::Opening;
    m_step = Step::None;
    m_connection.open(*m_address, m_mayStartDaemon);
}

void SpeechDispatcherVoice::onOpened()
{
    m_phase = Phase::SettingUp;
    // A new connection starts with the daemon's defaults, so what the last one was told no longer
    // holds and everything is sent afresh. A cancel still owed is void too, since nothing has been
    // queued here yet.
    m_sentRate.reset();
    m_sentPitch.reset();
    m_sentPunctuation.reset();
    m_sentVolume.reset();
    m_textLanguage.clear();
    m_cancelOwed = false;
    // pump sends these one at a time. Without the END notification a spoken request would complete
    // only when its deadline passes.
    m_setup = {"SET SELF CLIENT_NAME " + clientUser() + ":orlavo-2000:main",
               "SET SELF PRIORITY message",
               "SET SELF SSML_MODE off",
               "SET SELF NOTIFICATION BEGIN on",
               "SET SELF NOTIFICATION END on",
               "SET SELF NOTIFICATION CANCEL on"};
    if (!m_options.language.isEmpty())
        m_setup << "SET SELF LANGUAGE " + m_options.language.toUtf8();
    if (!m_options.voice.isEmpty() && m_options.voice != m_options.language)
        m_setup << "SET SELF SYNTHESIS_VOICE " + m_options.voice.toUtf8();
    pump();
}

void SpeechDispatcherVoice::sendCommand(Step step, const QByteArray& command)
{
    m_step = step;
    m_connection.send(command);
}

// Sends at most the next command due, in a fixed order: setup, cancel, voice list, then settings
// and text of the current message. It returns at once while an answer is awaited, so it can be
// called after any change of state.
void SpeechDispatcherVoice::pump()
{
    if (m_step != Step::None || m_connection.isAwaitingAnswer())
        return;
    if (m_phase == Phase::SettingUp) {
        if (!m_setup.isEmpty()) {
            sendCommand(Step::Setup, m_setup.takeFirst());
            return;
        }
        m_phase = Phase::Ready;
        m_wasReady = true;
        if (m_pendingLoad)
            finishLoad(true, QString());
    }
    if (m_phase != Phase::Ready)
        return;
    if (m_cancelOwed) {
        m_cancelOwed = false;
        sendCommand(Step::Cancel, "CANCEL SELF");
        return;
    }
    if (m_voicesWanted) {
        m_voicesWanted = false;
        sendCommand(Step::ListVoices, "LIST SYNTHESIS_VOICES");
        return;
    }
    // Stopped before its SPEAK went out: the daemon knows nothing of it, so it can be dropped
    // here.
    if (m_current && m_currentStopped) {
        m_current.reset();
        m_currentStopped = false;
    }
    if (!m_current) {
        if (m_queue.empty())
            return;
        m_current = std::move(m_queue.front());
        m_queue.pop_front();
    }
    const Utterance& u = m_current->utterance;
    const int rate = SpeechProsody::speechdRate(u.rate);
    const int pitch = SpeechProsody::speechdPitch(u.pitch);
    // One difference is sent per pass, and the next answer leads back here for the rest. After
    // connecting, an utterance without language or volume takes rate, pitch, punctuation and
    // SPEAK; a second one like it takes SPEAK alone.
    if (m_sentRate != rate) {
        m_sentRate = rate;
        sendCommand(Step::Rate, "SET SELF RATE " + QByteArray::number(rate));
    } else if (m_sentPitch != pitch) {
        m_sentPitch = pitch;
        sendCommand(Step::Pitch, "SET SELF PITCH " + QByteArray::number(pitch));
    } else if (const QString language = LanguageTag::primary(u.language); language != m_textLanguage) {
        // Into the text's language, or back to the voice's own: its
        // language and voice as set up, else the desktop's language.
        m_textLanguage = language;
        // A text in "de-AT" sends "de". An untagged text after it sends the configured language,
        // or else the desktop's: "fr_FR" gives "fr", while the locale "C" is no valid tag, leaves
        // the command ending in a blank and so gives "en".
        QByteArray command = "SET SELF LANGUAGE ";
        if (!language.isEmpty())
            command += language.toUtf8();
        else if (!m_options.language.isEmpty())
            command += m_options.language.toUtf8();
        else
            command += LanguageTag::primary(QLocale::system().name()).toUtf8();
        if (command.endsWith(' '))
            command += "en";
        sendCommand(Step::Language, command);
        // Back in the voice's own language, the configured voice has to be chosen again; it waits
        // in m_setup and goes out before the text.
        if (language.isEmpty() && !m_options.voice.isEmpty() && m_options.voice != m_options.language)
            m_setup << "SET SELF SYNTHESIS_VOICE " + m_options.voice.toUtf8();
    } else if (!m_setup.isEmpty()) {
        sendCommand(Step::Setup, m_setup.takeFirst());
    } else if (u.volume && m_sentVolume != SpeechProsody::speechdVolume(*u.volume)) {
        m_sentVolume = SpeechProsody::speechdVolume(*u.volume);
        sendCommand(Step::Volume, "SET SELF VOLUME " + QByteArray::number(*m_sentVolume));
    } else if (m_sentPunctuation != u.punctuation) {
        m_sentPunctuation = u.punctuation;
        sendCommand(Step::Punctuation,
                    "SET SELF PUNCTUATION " + PunctuationLevel::name(u.punctuation).toLatin1());
    } else {
        sendCommand(Step::Speak, "SPEAK");
    }
}

namespace {

// Each line of a voice list: name, language and variant, separated by tabs;
// the last line is the daemon's answer.
VoiceList listedVoices(const QList<QByteArray>& lines)
{
    VoiceList voices;
    // "german\tde\tnone" gives the name "german" and the language "de". The bound leaves out the
    // last line and also holds for an empty list; a line without a tab gets an empty language.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QList<QByteArray> parts = lines.at(i).split('\t');
        const QString name = QString::fromUtf8(parts.value(0)).trimmed();
        if (!name.isEmpty())
            voices.append({name, QString::fromUtf8(parts.value(1)).trimmed()});
    }
    return voices;
}

} // namespace

// The message that never went out: its request is done unless stopped.
SpeechDispatcherVoice::Request SpeechDispatcherVoice::dropCurrent()
{
    // Zero stands for no request to report; a stopped one has already been completed by stopAll.
    const Request done = m_current && !m_currentStopped ? m_current->request : 0;
    m_current.reset();
    m_currentStopped = false;
    return done;
}

// The daemon's answer to the text of the current message: its id, whose
// end is then watched for, or a refusal that finishes the request.
SpeechDispatcherVoice::Request SpeechDispatcherVoice::answerText(int code, const QList<QByteArray>& lines)
{
    bool ok = false;
    const qint64 id = lines.value(0).toLongLong(&ok);
    // 225 with a number means the message is queued. The request stays open, so 0 is returned, and
    // its end comes from onMessageEnded or checkEnds.
    if (code == 225 && ok) {
        m_spokeSinceOpen = true;
        m_byMessage.insert(id, m_current->request);
        watchEnd(m_current->request, m_current->utterance);
        m_unbegun.insert(id);
        watchSilence();
        return 0;
    }
    // 227 also finishes the request, but is not recorded as an error.
    if (code != 227)
        m_lastError = tr("Speech Dispatcher did not take the text (%1)").arg(code);
    return m_current->request;
}

void SpeechDispatcherVoice::onAnswered(int code, const QList<QByteArray>& lines)
{
    // The step is cleared before anything else, since pump sends nothing while one is set.
    const Step step = m_step;
    m_step = Step::None;
    // Completions are reported last: a listener may speak again at once.
    Request done = 0;
    switch (step) {
    case Step::Setup:
        // A setting the daemon refuses leaves its default; speech goes on.
        if (!succeeded(code))
            m_lastError = tr("Speech Dispatcher refused a setting (%1 %2)")
                              .arg(code).arg(QString::fromUtf8(lines.value(lines.size() - 1)));
        break;
    case Step::Rate:
        if (!succeeded(code))
            m_sentRate.reset();
        break;
    case Step::Pitch:
        if (!succeeded(code))
            m_sentPitch.reset();
        break;
    case Step::ListVoices:
        // A refused listing is still answered, with an empty list.
        emit voicesListed(succeeded(code) ? listedVoices(lines) : VoiceList());
        break;
    case Step::Language:
        if (!succeeded(code))
            m_lastError = tr("Speech Dispatcher refused the language (%1)").arg(code);
        break;
    case Step::Volume:
        if (!succeeded(code))
            m_sentVolume.reset();
    m_textLanguage.clear();
        break;
    case Step::Punctuation:
        // A daemon that knows no such level keeps its own; it is not asked
        // again for every message.
        if (!succeeded(code))
            m_lastError = tr("Speech Dispatcher refused the punctuation level (%1)").arg(code);
        break;
    case Step::Speak:
        // 230 asks for the text, so the exchange goes on with the same message and pump must wait
        // for the next answer.
        if (code == 230 && m_current) {
            // Stopped after SPEAK went out: an empty text queues nothing.
            m_step = Step::Text;
            m_connection.sendText(m_currentStopped ? QString() : m_current->utterance.text);
            return;
        }
        m_lastError = tr("Speech Dispatcher did not take the text (%1)").arg(code);
        done = dropCurrent();
        break;
    case Step::Text:
        // For a stopped message the answer is ignored: its request was completed by stopAll, and
        // its id must not enter m_byMessage.
        done = m_current && !m_currentStopped ? answerText(code, lines) : 0;
        m_current.reset();
        m_currentStopped = false;
        break;
    case Step::Cancel:
    case Step::None:
        break;
    }
    pump();
    if (done)
        complete(done);
}

void SpeechDispatcherVoice::onBroken(const QString& reason)
{
    // Whoever asked for the voices gets an empty list instead of waiting for an answer that cannot
    // come.
    if (m_step == Step::ListVoices || m_voicesWanted) {
        m_voicesWanted = false;
        QMetaObject::invokeMethod(this, [this] { emit voicesListed({}); }, Qt::QueuedConnection);
    }
    const Phase phase = m_phase;
    m_phase = Phase::Closed;
    m_step = Step::None;
    m_cancelOwed = false;
    if (phase != Phase::Ready) {
        // Opening or setting up failed.
        const bool deadline = reason.startsWith(QLatin1String("no answer"));
        const QString error = deadline ? tr("Speech Dispatcher did not answer")
                                       : tr("Speech Dispatcher did not answer (%1)").arg(reason);
        if (m_pendingLoad) {
            finishLoad(false, error);
            return;
        }
        m_lastError = error;
        dropEverything();
        // Told only if the connection has been ready since the last load; otherwise nothing was
        // lost.
        if (m_wasReady)
            emit lost();
        return;
    }
    // A working connection broke: the daemon may have queued what we sent,
    // but it will never tell. The utterance half sent is sent again.
    ++m_faults;
    m_lastError = tr("Speech Dispatcher stopped answering (%1)").arg(reason);
    // Goes to the front to keep the order of speech. Its request is still in m_outstanding, so it
    // completes after the second try.
    if (m_current && !m_currentStopped)
        m_queue.push_front(std::move(*m_current));
    m_current.reset();
    m_currentStopped = false;
    // These messages were accepted, so they are completed and not sent again, which could speak
    // them twice. Their deadlines may remain: complete ignores requests no longer outstanding.
    const QHash<qint64, Request> queuedThere = std::exchange(m_byMessage, {});
    forgetSilence();
    for (Request r : queuedThere)
        if (m_outstanding.erase(r))
            completeLater(r);
    // A daemon that breaks every connection at once is not asked again and
    // again: what waits is dropped, and the next utterance tries later.
    if (!m_spokeSinceOpen && m_lastAttempt.isValid()
        && m_lastAttempt.elapsed() < m_options.retryInterval.count()) {
        dropEverything();
        emit lost();
        return;
    }
    openConnection();
}

void SpeechDispatcherVoice::onMessageBegan(qint64 messageId)
{
    m_unbegun.remove(messageId);
    m_speaking.insert(messageId);
    m_silenceTimer.stop();
}

void SpeechDispatcherVoice::watchSilence()
{
    // A running timer is not restarted, or a steady flow of new messages would keep putting the
    // limit off. Nothing is timed while a message is being spoken.
    if (m_speaking.isEmpty() && !m_unbegun.isEmpty() && !m_silenceTimer.isActive())
        m_silenceTimer.start(m_options.silenceLimit);
}

void SpeechDispatcherVoice::forgetSilence()
{
    m_unbegun.clear();
    m_speaking.clear();
    m_silenceTimer.stop();
}

void SpeechDispatcherVoice::onMessageEnded(qint64 messageId)
{
    // Any end shows the daemon at work: what waits behind it has the whole
    // limit again.
    m_unbegun.remove(messageId);
    m_speaking.remove(messageId);
    m_silenceTimer.stop();
    watchSilence();

    // An id that is not found belongs to a message already stopped, timed out or given up.
    const auto it = m_byMessage.find(messageId);
    if (it == m_byMessage.end())
        return;
    const Request r = it.value();
    // Removed before complete, whose listeners may call speak or stopAll and change the table.
    m_byMessage.erase(it);
    complete(r);
}

void SpeechDispatcherVoice::finishLoad(bool ok, const QString& error)
{
    const Request request = m_pendingLoad;
    // Cleared before the signal, so that a listener can start another load at once.
    m_pendingLoad = 0;
    if (ok)
        m_loaded.insert(m_loadingId);
    else
        m_lastError = error;
    emit requestComplete(request);
}

void SpeechDispatcherVoice::dropEverything()
{
    // Unlike stopAll this owes no cancel and discards the current message outright, so it suits
    // only a connection that is gone or about to be replaced.
    for (Request r : m_outstanding)
        completeLater(r);
    m_outstanding.clear();
    m_queue.clear();
    m_current.reset();
    m_currentStopped = false;
    m_byMessage.clear();
    m_endDeadlines.clear();
    m_endTimer.stop();
    forgetSilence();
}

void SpeechDispatcherVoice::complete(Request request)
{
    // Removal from m_outstanding decides who reports a request: when an end notice and a deadline
    // both arrive, only the first emits the signal.
    if (m_outstanding.erase(request))
        emit requestComplete(request);
}

void SpeechDispatcherVoice::completeLater(Request request)
{
    // Does not look at m_outstanding; a caller whose request is in there must remove it, or it
    // would be reported twice.
    postComplete(request);
}

void SpeechDispatcherVoice::watchEnd(Request request, const Utterance& utterance)
{
    const qint64 due = m_clock.elapsed() + kEndAllowanceMs
                       + kEndPerCharacterMs * qint64(utterance.text.size());
    m_endDeadlines.emplace(due, request);
    // The timer follows the earliest deadline, so it is set again only when it is idle or the new
    // one comes first: with 25000 pending, a deadline at 8000 restarts it, one at 30000 does not.
    if (!m_endTimer.isActive() || m_endDeadlines.begin()->first == due)
        m_endTimer.start(int(std::max<qint64>(0, m_endDeadlines.begin()->first - m_clock.elapsed())));
}

void SpeechDispatcherVoice::checkEnds()
{
    const qint64 now = m_clock.elapsed();
    // The first entry is looked up afresh on each pass, because complete can run listeners that
    // add or clear deadlines.
    while (!m_endDeadlines.empty() && m_endDeadlines.begin()->first <= now) {
        const Request r = m_endDeadlines.begin()->second;
        m_endDeadlines.erase(m_endDeadlines.begin());
        // The message id is forgotten too, so a late end notice finds no request.
        for (auto it = m_byMessage.begin(); it != m_byMessage.end(); ++it) {
            if (it.value() == r) {
                m_byMessage.erase(it);
                break;
            }
        }
        complete(r);
    }
    // Entries not yet due need the single-shot timer started again.
    if (!m_endDeadlines.empty())
        m_endTimer.start(int(std::max<qint64>(0, m_endDeadlines.begin()->first - now)));
}
