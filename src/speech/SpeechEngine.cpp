#include "speech/SpeechEngine.h"

#include "platform/DataFiles.h"
#include "platform/input/KeyboardWatch.h"
#include "platform/input/MenuWatch.h"
#include "platform/input/VirtualKeys.h"
#include "platform/voice/LanguageTag.h"
#include "platform/voice/Voice.h"
#include "speech/KeyNames.h"
#include "speech/MenuPhrase.h"


#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <utility>

namespace {

const QString kCharacterId = QStringLiteral("Genie");
const QString kCharacterFile = QStringLiteral("quellon.acf");

} // namespace

struct SpeechEngine::Impl {
    enum class State { Idle, Loading, Showing, Greeting, Ready, Gone };

    std::unique_ptr<SpeechBackend> backend;
    KeyboardWatch keyboardWatch;
    MenuWatch menuWatch;
    QTimer startTick;   // runs the start-up once start has returned
    QTimer deadline;    // the start-up time limit
    QElapsedTimer startClock;
    std::chrono::milliseconds limit{60000};
    QString characterFolder;

    State state = State::Idle;
    SpeechBackend::Request loadRequest = 0;
    SpeechBackend::Request showRequest = 0;
    SpeechBackend::Request greetingRequest = 0;

    int rate = 0;
    int pitch = 0;
    Punctuation punctuation = Punctuation::Some;
    std::optional<int> volume;
    std::int16_t protectionLeft = 0;
    // The protected request still being said, if any.
    SpeechBackend::Request protectedRequest = 0;

    // Requests made while the engine starts, spoken in order once it is
    // ready. Each keeps the rate and pitch it was made with, so a menu
    // preview is heard in the voice it previews.
    struct KeptRequest {
        QString text;
        bool protect;
        bool queued;   // said behind what is being said, cutting nothing
        int rate;
        int pitch;
        QString language;
        std::function<void()> finished;   // called at its end (sayThen), if set
    };
    std::deque<KeptRequest> kept;

    // Callers waiting for the end of a request (sayThen).
    std::unordered_map<SpeechBackend::Request, std::function<void()>> finished;
    std::deque<QString> recent;

    bool starting() const
    {
        return state == State::Idle || state == State::Loading || state == State::Showing
               || state == State::Greeting;
    }
    void keep(const QString& text, bool protect, bool queued, const QString& language = QString(),
              std::function<void()> finished = {});
};

namespace {
// A start-up that never ends must not grow the kept requests without bound;
// past this many the oldest ordinary request goes (it would be cut off by a
// newer one anyway). Protected requests are never dropped.
constexpr std::size_t kMaxKeptRequests = 1000;
}

void SpeechEngine::Impl::keep(const QString& text, bool protect, bool queued,
                              const QString& language, std::function<void()> finished)
{
    kept.push_back({text, protect, queued, rate, pitch, language, std::move(finished)});
    if (kept.size() <= kMaxKeptRequests)
        return;
    // A request waited on is not dropped either: its caller waits for its end.
    const auto oldestOrdinary = std::find_if(kept.begin(), kept.end(), [](const KeptRequest& r) {
        return !r.protect && !r.finished;
    });
    if (oldestOrdinary != kept.end())
        kept.erase(oldestOrdinary);
}

SpeechEngine::SpeechEngine(std::unique_ptr<SpeechBackend> voice, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>())
{
    d->backend = std::move(voice);
    if (!d->backend)
        d->backend = std::make_unique<Voice>();
    // A voice file of the user's own takes the place of the shipped one.
    d->characterFolder = DataFiles::folderFor(kCharacterFile);
    connect(d->backend.get(), &SpeechBackend::requestComplete, this,
            &SpeechEngine::onRequestComplete);
    // What the voice tells about itself is said as any phrase.
    connect(d->backend.get(), &SpeechBackend::told, this,
            [this](const QString& text) { say(text, false); });

    d->startTick.setSingleShot(true);
    d->startTick.setInterval(1);
    connect(&d->startTick, &QTimer::timeout, this, &SpeechEngine::startLoading);
    d->deadline.setSingleShot(true);
    d->deadline.setTimerType(Qt::PreciseTimer);
    connect(&d->deadline, &QTimer::timeout, this, &SpeechEngine::checkStartupLimit);

    connect(&d->keyboardWatch, &KeyboardWatch::keyDown, this, &SpeechEngine::onKeyDown);
    connect(&d->menuWatch, &MenuWatch::highlighted, this, &SpeechEngine::onMenuHighlight);
}

SpeechEngine::~SpeechEngine()
{
    if (d->state != Impl::State::Gone)
        unload();
}

void SpeechEngine::setStartupLimit(std::chrono::milliseconds limit)
{
    d->limit = limit;
}

void SpeechEngine::setCharacterFolder(const QString& folder)
{
    d->characterFolder = folder;
}

void SpeechEngine::start()
{
    if (d->state != Impl::State::Idle)
        return;
    emit speechSwitchUsable(false);
    d->menuWatch.setOn(true);
    d->keyboardWatch.setOn(true);
    d->state = Impl::State::Loading;
    d->startTick.start();
}

void SpeechEngine::startLoading()
{
    if (d->state != Impl::State::Loading)
        return;
    d->startClock.start();
    d->deadline.start(d->limit);
    QString folder = d->characterFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    d->loadRequest = d->backend->load(kCharacterId, folder + kCharacterFile);
}

void SpeechEngine::onRequestComplete(quint64 request)
{
    if (request == d->protectedRequest)
        d->protectedRequest = 0;
    if (auto it = d->finished.find(request); it != d->finished.end()) {
        const std::function<void()> callback = std::move(it->second);
        d->finished.erase(it);
        callback();
        return;
    }
    // A completion moves the sequence on whatever its outcome, as long as
    // the character can be found; otherwise start-up waits for the limit.
    switch (d->state) {
    case Impl::State::Loading:
        if (request == d->loadRequest && d->backend->isLoaded(kCharacterId)) {
            d->state = Impl::State::Showing;
            d->showRequest = d->backend->show(kCharacterId);
        } else if (request == d->loadRequest && !d->backend->lastError().isEmpty()) {
            // A load that failed and says why (a missing or broken voice
            // file) cannot come right by waiting: it is reported at once.
            failStartup();
        }
        break;
    case Impl::State::Showing:
        if (request == d->showRequest && d->backend->isLoaded(kCharacterId)) {
            d->state = Impl::State::Greeting;
            Utterance greeting{tr("Hello, welcome to Orlavo 2000")};
            greeting.punctuation = d->punctuation;
            greeting.volume = d->volume;
            d->greetingRequest = d->backend->speak(kCharacterId, greeting);
        }
        break;
    case Impl::State::Greeting:
        if (request == d->greetingRequest && d->backend->isLoaded(kCharacterId))
            becomeReady();
        break;
    default:
        break;
    }
}

void SpeechEngine::becomeReady()
{
    d->state = Impl::State::Ready;
    d->deadline.stop();
    emit speechSwitchUsable(true);
    // What was asked for during start-up is said now, after the greeting,
    // as if asked for at this moment.
    std::deque<Impl::KeptRequest> kept = std::exchange(d->kept, {});
    for (Impl::KeptRequest& r : kept) {
        if (r.finished)
            sayThenNow(r.text, std::move(r.finished), r.queued, r.rate, r.pitch, r.language);
        else if (r.queued)
            speak(r.text, Interruption::Queue, r.rate, r.pitch, r.language);
        else
            sayNow(r.text, r.protect, r.rate, r.pitch, r.language);
    }
    emit ready();
}

void SpeechEngine::checkStartupLimit()
{
    const auto state = d->state;
    if (state != Impl::State::Loading && state != Impl::State::Showing
        && state != Impl::State::Greeting)
        return;
    const qint64 left = d->limit.count() - d->startClock.elapsed();
    if (left > 0) {
        d->deadline.start(static_cast<int>(left));
        return;
    }
    failStartup();
}

void SpeechEngine::failStartup()
{
    const QString description = d->backend->lastError();
    unload();
    emit startupFailed(description);
}

void SpeechEngine::say(const QString& phrase, bool protect)
{
    remember(phrase);
    if (d->starting()) {
        d->keep(phrase, protect, false);
        return;
    }
    if (d->state == Impl::State::Ready)
        sayNow(phrase, protect, d->rate, d->pitch);
}

void SpeechEngine::sayIn(const QString& language, const QString& phrase, bool protect)
{
    remember(phrase);
    const QString tag = LanguageTag::sanitized(language);
    if (d->starting()) {
        d->keep(phrase, protect, false, tag);
        return;
    }
    if (d->state == Impl::State::Ready)
        sayNow(phrase, protect, d->rate, d->pitch, tag);
}

void SpeechEngine::sayNow(const QString& phrase, bool protect, int rate, int pitch,
                          const QString& language)
{
    // A protected request cuts off and protects itself from the next two
    // ordinary ones, which queue behind it; any other ordinary one cuts off.
    Interruption interruption = Interruption::CutOff;
    if (protect) {
        d->protectionLeft = 2;
    } else if (d->protectionLeft > 0) {
        --d->protectionLeft;
        interruption = Interruption::Queue;
    }
    const SpeechBackend::Request request = speak(phrase, interruption, rate, pitch, language);
    if (protect)
        d->protectedRequest = request;
}

void SpeechEngine::endProtected()
{
    d->protectionLeft = 0;
    const bool speaking = d->protectedRequest != 0;
    d->protectedRequest = 0;
    if (speaking && d->state == Impl::State::Ready)
        d->backend->stopAll();
}

void SpeechEngine::sayThen(const QString& text, std::function<void()> finished)
{
    sayThenIn(QString(), text, std::move(finished));
}

void SpeechEngine::sayThenIn(const QString& language, const QString& text,
                             std::function<void()> finished)
{
    remember(text);
    const QString tag = LanguageTag::sanitized(language);
    if (d->starting()) {
        d->keep(text, false, false, tag, std::move(finished));
        return;
    }
    if (d->state == Impl::State::Ready)
        sayThenNow(text, std::move(finished), false, d->rate, d->pitch, tag);
}

void SpeechEngine::sayTitle(const QString& title, std::function<void()> finished)
{
    const bool greeting = d->state == Impl::State::Greeting;
    sayThen(title, std::move(finished));
    // The greeting under way is cut off, and what was kept is said now,
    // the title last. A voice still loading greets first all the same: the
    // greeting tells that speech has started.
    if (greeting && !title.trimmed().isEmpty())
        cutGreeting();
}

void SpeechEngine::cutGreeting()
{
    d->greetingRequest = 0;
    d->backend->stopAll();
    becomeReady();
}

void SpeechEngine::sayThenNow(const QString& text, std::function<void()> finished, bool queued,
                              int rate, int pitch, const QString& language)
{
    Interruption interruption = queued ? Interruption::Queue : Interruption::CutOff;
    if (!queued && d->protectionLeft > 0) {
        --d->protectionLeft;
        interruption = Interruption::Queue;
    }
    const SpeechBackend::Request request = speak(text, interruption, rate, pitch, language);
    if (request == 0) {
        // Nothing to say is over at once, reported from the event loop all the same.
        QMetaObject::invokeMethod(this, std::move(finished), Qt::QueuedConnection);
        return;
    }
    d->finished[request] = std::move(finished);
}

QStringList SpeechEngine::recentUtterances() const
{
    return QStringList(d->recent.begin(), d->recent.end());
}

void SpeechEngine::remember(const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    d->recent.push_back(text);
    if (d->recent.size() > 100)
        d->recent.pop_front();
}

void SpeechEngine::sayQueued(const QString& text)
{
    remember(text);
    if (d->starting())
        d->keep(text, false, true);
    else if (d->state == Impl::State::Ready)
        speak(text, Interruption::Queue, d->rate, d->pitch);
}

void SpeechEngine::sayQueuedThen(const QString& text, std::function<void()> finished)
{
    remember(text);
    if (d->starting())
        d->keep(text, false, true, QString(), std::move(finished));
    else if (d->state == Impl::State::Ready)
        sayThenNow(text, std::move(finished), true, d->rate, d->pitch, QString());
}

SpeechBackend::Request SpeechEngine::speak(const QString& text, Interruption interruption,
                                           int rate, int pitch, const QString& language)
{
    // A backslash in the text never reaches a voice: stored as tag text it
    // would read as the start of a tag.
    Utterance utterance{text, std::nullopt, std::nullopt, interruption, d->punctuation, d->volume,
                        language};
    utterance.text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (rate != 0)
        utterance.rate = rate;
    if (pitch != 0)
        utterance.pitch = pitch;
    // Nothing to say is a request for silence: a stop, never an empty text.
    if (utterance.isSilent()) {
        if (interruption == Interruption::CutOff)
            d->backend->stopAll();
        return 0;
    }
    return d->backend->speak(kCharacterId, utterance);
}

void SpeechEngine::setRate(int index)
{
    d->rate = index * 50 + 50;
}

void SpeechEngine::setPitch(int index)
{
    d->pitch = index * 20 + 50;
}

void SpeechEngine::setPunctuation(Punctuation level)
{
    d->punctuation = level;
}

Punctuation SpeechEngine::punctuation() const
{
    return d->punctuation;
}

void SpeechEngine::setVolume(std::optional<int> percent)
{
    d->volume = percent;
}

std::optional<int> SpeechEngine::volume() const
{
    return d->volume;
}

void SpeechEngine::setRateValue(int wordsPerMinute)
{
    d->rate = wordsPerMinute;
}

void SpeechEngine::setPitchValue(int hertz)
{
    d->pitch = hertz;
}

int SpeechEngine::rate() const
{
    return d->rate;
}

int SpeechEngine::pitch() const
{
    return d->pitch;
}

void SpeechEngine::stopAll()
{
    // During start-up the greeting plays on, but what was waiting for it
    // is silenced as speech would be.
    d->kept.clear();
    if (d->state == Impl::State::Ready)
        d->backend->stopAll();
}

void SpeechEngine::unload()
{
    d->menuWatch.setOn(false);
    d->keyboardWatch.setOn(false);
    d->startTick.stop();
    d->deadline.stop();
    d->loadRequest = d->showRequest = d->greetingRequest = 0;
    d->kept.clear();
    d->finished.clear();
    d->backend->stopAll();
    d->state = Impl::State::Gone;
}

bool SpeechEngine::isReady() const
{
    return d->state == Impl::State::Ready;
}

void SpeechEngine::onKeyDown(int virtualKey, const QString& typed)
{
    // An echoed key is said protected, which stops all speech first; with
    // echo off, Control alone still silences it.
    // The echo is not kept among the recent utterances: a key pressed to
    // repeat the last one must not become it.
    if (keyboardEcho) {
        const QString name = KeyNames::echo(virtualKey, typed, keyEchoMode);
        // A key typed while the greeting plays cuts it, as a title does:
        // the user hears the key at once, not after the greeting.
        if (d->state == Impl::State::Greeting)
            cutGreeting();
        if (d->state == Impl::State::Ready)
            sayNow(name, true, d->rate, d->pitch);
        else if (d->starting())
            d->keep(name, true, false);
    } else if (virtualKey == VirtualKeys::kControl)
        stopAll();
}

void SpeechEngine::onMenuHighlight(QAction* action, bool menuJustOpened)
{
    const MenuPhrase::Highlight highlight = MenuPhrase::ofAction(action);
    // The values before the preview come back as they were; working back
    // through the index formula would turn a never-set pitch (0) into -10.
    const int rememberedRate = d->rate;
    const int rememberedPitch = d->pitch;
    if (highlight.preview == MenuPhrase::Preview::Rate)
        setRate(highlight.step);
    if (highlight.preview == MenuPhrase::Preview::Pitch)
        setPitch(highlight.step);
    // The first item of a menu that has just opened waits for the menu's
    // name: both are heard whole.
    const QString phrase = MenuPhrase::phrase(highlight);
    if (menuJustOpened)
        sayQueued(phrase);
    else
        say(phrase, false);
    // Back to the chosen values: the preview is for this item alone.
    d->rate = rememberedRate;
    d->pitch = rememberedPitch;
}
