#include "platform/voice/EspeakVoice.h"

#include "platform/voice/PcAudioSink.h"
#include "platform/voice/PunctuationLevel.h"
#include "platform/voice/SpeechProsody.h"
#include "platform/voice/SpeechTags.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Milliseconds of sound eSpeak hands over per callback: also how long an
// aborted utterance can go on being synthesised.
constexpr int kSynthBufferMs = 20;

// The eSpeak NG library is one engine per process: it is started once and
// every call into it is serialised here, whichever voice object makes it.
struct EspeakEngine {
    std::mutex mutex;
    int sampleRate = 0;  // > 0 once started
    std::string voice;   // the voice last selected
    bool started = false;

    static EspeakEngine& instance()
    {
        static EspeakEngine* engine = new EspeakEngine;  // outlives every thread
        return *engine;
    }
};

// Starts the library on first use; call with the engine mutex held.
bool startEngine(EspeakEngine& engine, t_espeak_callback* callback)
{
    if (engine.started)
        return engine.sampleRate > 0;
    engine.started = true;
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kSynthBufferMs, nullptr,
                                       espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0)
        return false;
    engine.sampleRate = rate;
    espeak_SetSynthCallback(callback);
    return true;
}

// Selects the voice by name, else by language; engine mutex held.
bool selectVoice(EspeakEngine& engine, const std::string& name, const std::string& language)
{
    const std::string key = name + '\n' + language;
    if (engine.voice == key)
        return true;
    bool ok = !name.empty() && espeak_SetVoiceByName(name.c_str()) == EE_OK;
    if (!ok && !language.empty()) {
        espeak_VOICE wanted{};
        wanted.languages = language.c_str();
        ok = espeak_SetVoiceByProperties(&wanted) == EE_OK;
    }
    engine.voice = ok ? key : std::string();
    return ok;
}

// Selects a voice of that language when eSpeak has one; engine mutex held.
// False, with the voice left as it was, when it has none.
bool selectLanguage(EspeakEngine& engine, const std::string& language)
{
    const std::string key = "\nlanguage:" + language;
    if (engine.voice == key)
        return true;
    espeak_VOICE wanted{};
    wanted.languages = language.c_str();
    const espeak_VOICE** matches = espeak_ListVoices(&wanted);
    const std::string primary = language.substr(0, language.find('-'));
    for (int i = 0; matches && matches[i]; ++i) {
        const espeak_VOICE* v = matches[i];
        // A voice of another language "compatible" with it is no voice of it.
        const std::string first = v->languages && v->languages[0] ? v->languages + 1 : "";
        if (first.substr(0, first.find('-')) != primary || !v->identifier)
            continue;
        // It has one: eSpeak picks the best of them.
        if (espeak_SetVoiceByProperties(&wanted) != EE_OK)
            return false;
        engine.voice = key;
        return true;
    }
    return false;
}

// Which marks eSpeak speaks by name; engine mutex held.
void setPunctuation(Punctuation level)
{
    switch (level) {
    case Punctuation::None:
        espeak_SetParameter(espeakPUNCTUATION, espeakPUNCT_NONE, 0);
        break;
    case Punctuation::Some:
        espeak_SetPunctuationList(PunctuationLevel::kSomeMarks);
        espeak_SetParameter(espeakPUNCTUATION, espeakPUNCT_SOME, 0);
        break;
    case Punctuation::Most:
        espeak_SetPunctuationList(PunctuationLevel::kMostMarks);
        espeak_SetParameter(espeakPUNCTUATION, espeakPUNCT_SOME, 0);
        break;
    case Punctuation::All:
        espeak_SetParameter(espeakPUNCTUATION, espeakPUNCT_ALL, 0);
        break;
    }
}

} // namespace

struct EspeakVoice::Worker {
    enum class Kind { Load, Speak };
    struct Job {
        Kind kind;
        Request request;
        QString characterId;
        Utterance utterance;
        quint64 generation;
    };

    EspeakVoice* owner;
    EspeakVoiceOptions voice;
    // The voice's names as eSpeak takes them, converted once.
    std::string voiceName;
    std::string voiceLanguage;
    std::shared_ptr<AudioSink> sink;

    std::mutex mutex;  // guards jobs and quitting
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool quitting = false;
    // Raised by every stop-all: utterances of an older generation are void.
    std::atomic<quint64> generation{0};
    // Held while samples go into the sink, so that a stop-all can be sure
    // no sample of a void utterance follows its flush.
    std::mutex writing;
    bool voiceReady = false;  // worker thread only
    std::thread thread;

    Worker(EspeakVoice* o, EspeakVoiceOptions v, std::shared_ptr<AudioSink> s)
        : owner(o), voice(std::move(v)), voiceName(voice.name.toStdString()),
          voiceLanguage(voice.language.toStdString()), sink(std::move(s))
    {
        thread = std::thread([this] { run(); });
    }

    ~Worker()
    {
        {
            std::lock_guard lock(mutex);
            quitting = true;
            jobs.clear();
        }
        cancel();
        wake.notify_all();
        thread.join();
    }

    void post(Job job)
    {
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
    }

    void cancel()
    {
        ++generation;
        sink->flush();                      // unblocks a write or drain under way
        std::lock_guard lock(writing);      // waits for that write to return
        sink->flush();                      // drops what it may have left
    }

    void run()
    {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return quitting || !jobs.empty(); });
                if (quitting)
                    return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            QString loadedId;
            QString error;
            if (job.kind == Kind::Load) {
                error = setUp();
                if (voiceReady)
                    loadedId = job.characterId;
            } else if (job.generation == generation) {
                error = say(job);
            }
            QMetaObject::invokeMethod(
                owner,
                [o = owner, r = job.request, loadedId, error] { o->finished(r, loadedId, error); },
                Qt::QueuedConnection);
        }
    }

    // Starts the engine, selects the voice and opens the sink. Returns the
    // failure to report, empty when all went well; the voice is usable even
    // when only the sink failed.
    QString setUp()
    {
        EspeakEngine& engine = EspeakEngine::instance();
        int rate = 0;
        {
            std::lock_guard lock(engine.mutex);
            if (!startEngine(engine, &Worker::synthCallback))
                return EspeakVoice::tr("eSpeak NG could not start");
            if (!selectVoice(engine, voiceName, voiceLanguage))
                return EspeakVoice::tr("eSpeak NG has no voice \"%1\"").arg(voice.name);
            rate = engine.sampleRate;
        }
        voiceReady = true;
        QString sinkError;
        if (!sink->open(rate, &sinkError))
            return sinkError;
        return {};
    }

    struct Speaking {
        Worker* worker;
        quint64 generation;
    };
    static thread_local Speaking* current;

    QString say(const Job& job)
    {
        if (!voiceReady)
            return EspeakVoice::tr("No voice is loaded");
        if (job.utterance.isSilent())
            return {};
        const QByteArray text = plainSpeechText(job.utterance.text).toUtf8();
        EspeakEngine& engine = EspeakEngine::instance();
        espeak_ERROR rc;
        {
            std::lock_guard lock(engine.mutex);
            const std::string language = job.utterance.language.toStdString();
            if (language.empty() || !selectLanguage(engine, language))
                selectVoice(engine, voiceName, voiceLanguage);
            espeak_SetParameter(espeakRATE, SpeechProsody::espeakRate(job.utterance.rate), 0);
            espeak_SetParameter(espeakPITCH, SpeechProsody::espeakPitch(job.utterance.pitch), 0);
            espeak_SetParameter(espeakVOLUME, SpeechProsody::espeakVolume(job.utterance.volume), 0);
            setPunctuation(job.utterance.punctuation);
            sink->beginUtterance();
            Speaking speaking{this, job.generation};
            current = &speaking;
            // Plain text only: neither SSML nor phoneme input is enabled.
            rc = espeak_Synth(text.constData(), size_t(text.size()) + 1, 0, POS_CHARACTER, 0,
                              espeakCHARS_UTF8, nullptr, nullptr);
            current = nullptr;
        }
        if (job.generation != generation)
            return {};  // cut off by a stop-all
        sink->drain();
        if (rc != EE_OK)
            return EspeakVoice::tr("eSpeak NG could not speak");
        return {};
    }

    // Called by eSpeak on this thread for each buffer; 1 aborts the utterance.
    int deliver(const short* samples, int count, quint64 utteranceGeneration)
    {
        if (utteranceGeneration != generation)
            return 1;
        if (count <= 0 || !samples)
            return 0;
        std::lock_guard lock(writing);
        if (utteranceGeneration != generation)
            return 1;
        sink->write(reinterpret_cast<const qint16*>(samples), std::size_t(count));
        return 0;
    }

    static int synthCallback(short* samples, int count, espeak_EVENT*)
    {
        Speaking* speaking = current;
        if (!speaking)
            return 0;
        return speaking->worker->deliver(samples, count, speaking->generation);
    }
};

thread_local EspeakVoice::Worker::Speaking* EspeakVoice::Worker::current = nullptr;

VoiceList EspeakVoice::availableVoices()
{
    EspeakEngine& engine = EspeakEngine::instance();
    VoiceList voices;
    std::lock_guard lock(engine.mutex);
    if (!startEngine(engine, &Worker::synthCallback))
        return voices;
    const espeak_VOICE** list = espeak_ListVoices(nullptr);
    for (int i = 0; list && list[i]; ++i) {
        const espeak_VOICE* v = list[i];
        // The first of the voice's languages, after its priority byte.
        const char* language = v->languages && v->languages[0] ? v->languages + 1 : "";
        // "identifier" is the voice's file under voices/ (e.g. "gmw/de");
        // the name the voice is chosen by is its last part.
        QString name = QString::fromUtf8(v->identifier ? v->identifier : "");
        name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
        if (!name.isEmpty())
            voices.append({name, QString::fromUtf8(language)});
    }
    std::stable_sort(voices.begin(), voices.end(), [](const VoiceEntry& a, const VoiceEntry& b) {
        return a.language < b.language;
    });
    return voices;
}

EspeakVoice::EspeakVoice(EspeakVoiceOptions voice, std::shared_ptr<AudioSink> sink, QObject* parent)
    : SpeechBackend(parent)
{
    if (!sink)
        sink = std::make_shared<PcAudioSink>();
    m_worker = std::make_unique<Worker>(this, std::move(voice), std::move(sink));
}

EspeakVoice::~EspeakVoice()
{
    m_worker.reset();
}

SpeechBackend::Request EspeakVoice::load(const QString& characterId, const QString&)
{
    const Request request = newRequest();
    m_worker->post({Worker::Kind::Load, request, characterId, {}, 0});
    return request;
}

SpeechBackend::Request EspeakVoice::show(const QString&)
{
    const Request request = newRequest();
    postComplete(request);
    return request;
}

SpeechBackend::Request EspeakVoice::speak(const QString& characterId, const Utterance& utterance)
{
    if (utterance.interruption == Interruption::CutOff)
        m_worker->cancel();
    const Request request = newRequest();
    m_worker->post({Worker::Kind::Speak, request, characterId, utterance,
                    m_worker->generation.load()});
    return request;
}

bool EspeakVoice::isLoaded(const QString& characterId) const
{
    return m_loaded.contains(characterId);
}

void EspeakVoice::stopAll()
{
    m_worker->cancel();
}

void EspeakVoice::finished(Request request, const QString& loadedId, const QString& error)
{
    if (!loadedId.isEmpty())
        m_loaded.insert(loadedId);
    if (!error.isEmpty())
        m_lastError = error;
    emit requestComplete(request);
}
