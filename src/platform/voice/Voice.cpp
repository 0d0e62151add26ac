/*
 * Chooses a speech backend from a character file and stands between it and the caller. Requests
 * get a number of their own here, and a table links the backend's number to it, so a completion
 * can be passed on under the number the caller knows. Replacing the backend settles the requests
 * still in that table.
 */
#include "platform/voice/Voice.h"

#include "platform/voice/CharacterFile.h"
#include "platform/voice/EspeakVoice.h"
#include "platform/voice/SpeechDispatcherVoice.h"

Voice::Voice(std::shared_ptr<AudioSink> espeakSink, QObject* parent)
    : SpeechBackend(parent), m_espeakSink(std::move(espeakSink))
{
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
        // Stopped after disconnecting, so a completion this causes is not passed on as well as
        // posted below. Clearing the table keeps old numbers from matching those of the next
        // backend.
        m_backend->stopAll();
        for (Request outer : std::as_const(m_outer))
            postComplete(outer);
        m_outer.clear();
    }
    m_backend = std::move(voice);
    connect(m_backend.get(), &SpeechBackend::requestComplete, this, [this](quint64 inner) {
        const auto it = m_outer.find(inner);
        if (it == m_outer.end())
            return;
        const Request outer = it.value();
        // Removed before the signal, because a slot may make new requests and change the table,
        // which would leave the iterator invalid.
        m_outer.erase(it);
        emit requestComplete(outer);
    });
}

SpeechBackend::Request Voice::load(const QString& characterId, const QString& characterFile)
{
    // An older load error would otherwise keep hiding the backend's own. A load that fails here
    // leaves the previous backend in place.
    m_error.clear();
    const std::optional<CharacterFile> file = CharacterFile::read(characterFile, &m_error);
    if (!file)
        return completeLater();

    const QString kind = file->backend.toLower();
    if (kind == QLatin1String("espeak")) {
        EspeakVoiceOptions voice;
        // An empty voice leaves the name the options start with.
        if (!file->voice.isEmpty())
            voice.name = file->voice;
        voice.language = file->language;
        replaceBackend(std::make_unique<EspeakVoice>(voice, m_espeakSink));
    } else if (kind == QLatin1String("speechd")) {
        SpeechDispatcherOptions options;
        options.voice = file->voice;
        options.language = file->language;
        replaceBackend(std::make_unique<SpeechDispatcherVoice>(options));
    } else {
        m_error = QStringLiteral("The character file %1 names an unknown speech backend \"%2\"")
                      .arg(characterFile, file->backend);
        return completeLater();
    }
    return forward(m_backend->load(characterId, characterFile));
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
