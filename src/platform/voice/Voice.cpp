#include "platform/voice/Voice.h"

#include "platform/voice/CharacterFile.h"
#include "platform/voice/EspeakVoice.h"
#include "platform/voice/LanguageTag.h"
#include "platform/voice/SpeechDispatcherVoice.h"

#include <QCoreApplication>

namespace {

// The language the program's own texts are in: its translation names it
// (this text translated), English without one.
QString interfaceLanguage()
{
    const QString tag = LanguageTag::sanitized(QCoreApplication::translate(
        "Voice", "en", "the language of this translation, as an eSpeak NG voice name (de, pt-br)"));
    return tag.isEmpty() ? QStringLiteral("en") : tag;
}
}

Voice::Voice(std::shared_ptr<AudioSink> espeakSink, QObject* parent)
    : SpeechBackend(parent), m_espeakSink(std::move(espeakSink))
{
    m_autoTimer.setSingleShot(true);
    connect(&m_autoTimer, &QTimer::timeout, this, [this] { settleAuto(false); });
}

Voice::~Voice() = default;

SpeechBackend::Request Voice::completeLater()
{
    const Request request = newRequest();
    postComplete(request);
    return request;
}

// The entry is stored after the backend call has returned, so a backend must not signal completion
// from inside that call: it would find no entry and be lost.
SpeechBackend::Request Voice::forward(Request inner)
{
    const Request request = newRequest();
    m_outer.insert(inner, request);
    return request;
}

void Voice::replaceBackend(std::unique_ptr<SpeechBackend> voice)
{
    if (m_backend) {
        // Requests the old voice still owes are completed here.
        m_backend->disconnect(this);
        m_backend->stopAll();
        for (Request outer : std::as_const(m_outer))
            postComplete(outer);
        m_outer.clear();
    }
    // The old voice may be in the middle of reporting to us: it goes from
    // the event loop.
    if (m_backend)
        m_backend.release()->deleteLater();
    m_backend = std::move(voice);
    connect(m_backend.get(), &SpeechBackend::told, this, &SpeechBackend::told);
    if (auto* daemon = qobject_cast<SpeechDispatcherVoice*>(m_backend.get())) {
        connect(daemon, &SpeechDispatcherVoice::lost, this, [this] {
            if (m_mayFallBack)
                fallBackToEspeak(tr("Speech Dispatcher stopped answering; speaking with eSpeak NG"));
        });
        // A daemon that says nothing leaves the user with no voice at all,
        // whichever backend was chosen.
        connect(daemon, &SpeechDispatcherVoice::silent, this,
                [this] {
                    fallBackToEspeak(
                        tr("Speech Dispatcher takes the text but does not speak; speaking with eSpeak NG"));
                });
    }
    connect(m_backend.get(), &SpeechBackend::requestComplete, this, [this](quint64 inner) {
        if (m_autoLoad && inner == m_autoLoad->inner) {
            settleAuto(m_backend->isLoaded(m_autoLoad->characterId));
            return;
        }
        const auto it = m_outer.find(inner);
        if (it == m_outer.end())
            return;
        const Request outer = it.value();
        m_outer.erase(it);
        emit requestComplete(outer);
    });
}

SpeechBackend::Request Voice::load(const QString& characterId, const QString& characterFile)
{
    m_error.clear();
    std::optional<CharacterFile> file = CharacterFile::read(characterFile, &m_error);
    if (!file)
        return completeLater();

    const QString kind = (m_chosenBackend.isEmpty() ? file->backend : m_chosenBackend).toLower();
    if (!m_chosenVoice.isEmpty())
        file->voice = m_chosenVoice;
    // A file that names neither a voice nor a language speaks the language
    // the window's texts are in.
    if (file->voice.isEmpty() && file->language.isEmpty())
        file->voice = file->language = interfaceLanguage();
    m_espeakOptions = EspeakVoiceOptions();
    if (!file->voice.isEmpty())
        m_espeakOptions.name = file->voice;
    m_espeakOptions.language = file->language;
    m_autoLoad.reset();
    m_autoTimer.stop();
    m_mayFallBack = false;
    m_loadedId = characterId;
    if (kind == QLatin1String("espeak")) {
        useEspeak();
    } else if (kind == QLatin1String("auto")) {
        // The desktop's own voice: the daemon's default voice and language,
        // unless the user chose a voice.
        SpeechDispatcherOptions options;
        options.voice = m_chosenVoice;
        replaceBackend(std::make_unique<SpeechDispatcherVoice>(options));
        const Request outer = newRequest();
        m_autoLoad = AutoLoad{m_backend->load(characterId, characterFile), outer, characterId,
                              characterFile};
        m_autoTimer.start(kAutoWait);
        return outer;
    } else if (kind == QLatin1String("speechd")) {
        SpeechDispatcherOptions options;
        options.voice = file->voice;
        options.language = file->language;
        replaceBackend(std::make_unique<SpeechDispatcherVoice>(options));
    } else {
        m_error = tr("The character file %1 names an unknown speech backend \"%2\"")
                      .arg(characterFile, file->backend);
        return completeLater();
    }
    return forward(m_backend->load(characterId, characterFile));
}

void Voice::setChoice(const QString& backend, const QString& voiceName)
{
    m_chosenBackend = backend.trimmed();
    // The name goes on to the speech libraries (and into an SSIP command
    // line): nothing in it may read as more than a name.
    m_chosenVoice = voiceName.trimmed().left(CharacterFile::kMaxValueLength);
    for (QChar& c : m_chosenVoice) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
}

void Voice::useEspeak()
{
    replaceBackend(std::make_unique<EspeakVoice>(m_espeakOptions, m_espeakSink));
}

void Voice::settleAuto(bool daemonAnswered)
{
    if (!m_autoLoad)
        return;
    const AutoLoad load = *std::exchange(m_autoLoad, std::nullopt);
    m_autoTimer.stop();
    m_loadedId = load.characterId;
    if (daemonAnswered) {
        m_mayFallBack = true;
        postComplete(load.outer);
        return;
    }
    useEspeak();
    m_outer.insert(m_backend->load(load.characterId, load.characterFile), load.outer);
}

void Voice::fallBackToEspeak(const QString& why)
{
    m_mayFallBack = false;
    useEspeak();
    // Requests made from now on queue behind the load on eSpeak NG's thread.
    m_backend->load(m_loadedId, QString());
    emit told(why);
}

SpeechBackend::Request Voice::show(const QString& characterId)
{
    return m_backend ? forward(m_backend->show(characterId)) : completeLater();
}

SpeechBackend::Request Voice::speak(const QString& characterId, const Utterance& utterance)
{
    return m_backend ? forward(m_backend->speak(characterId, utterance)) : completeLater();
}

bool Voice::isLoaded(const QString& characterId) const
{
    return m_backend && m_backend->isLoaded(characterId);
}

void Voice::stopAll()
{
    if (m_backend)
        m_backend->stopAll();
}

QString Voice::lastError() const
{
    // A load error of our own comes before the backend's; with no backend, ours is the answer even
    // when empty.
    if (!m_error.isEmpty() || !m_backend)
        return m_error;
    return m_backend->lastError();
}
