/*
 * Speaks through one voice backend at a time, chosen by the character file, and gives callers its
 * own request numbers in place of the backend's. A successful read in load installs the backend;
 * load, show and speak pass the call on, and m_outer maps each inner number to the caller's until
 * the backend's requestComplete arrives. Without a voice, show and speak still return a number,
 * completed through postComplete.
 */
#include "platform/AgentControl.h"

#include "platform/CharacterFile.h"
#include "platform/EspeakBackend.h"
#include "platform/SpeechDispatcherBackend.h"

AgentControl::AgentControl(std::shared_ptr<AudioSink> espeakSink, QObject* parent)
    : SpeechBackend(parent), m_espeakSink(std::move(espeakSink))
{
}

AgentControl::~AgentControl() = default;

SpeechBackend::Request AgentControl::completeLater()
{
    const Request request = newRequest();
    postComplete(request);
    return request;
}

// The inner call has already returned by now, so the voice must signal completion later than that:
// a number not yet in m_outer is ignored.
SpeechBackend::Request AgentControl::forward(Request inner)
{
    const Request request = newRequest();
    m_outer.insert(inner, request);
    return request;
}

void AgentControl::replaceVoice(std::unique_ptr<SpeechBackend> voice)
{
    if (m_voice) {
        // Requests the old voice still owes are completed here.
        m_voice->disconnect(this);
        // Disconnected first, so that completions raised by stopping cannot reach the slot as
        // well; the loop completes each open request once.
        m_voice->stopAll();
        for (Request outer : std::as_const(m_outer))
            postComplete(outer);
        // The next voice may count from the same numbers, so no old entry may stay.
        m_outer.clear();
    }
    m_voice = std::move(voice);
    connect(m_voice.get(), &SpeechBackend::requestComplete, this, [this](quint64 inner) {
        const auto it = m_outer.find(inner);
        if (it == m_outer.end())
            return;
        const Request outer = it.value();
        // Taken out before the signal, since a slot may start a new request or load, and both
        // change m_outer.
        m_outer.erase(it);
        emit requestComplete(outer);
    });
}

SpeechBackend::Request AgentControl::load(const QString& characterId, const QString& characterFile)
{
    m_error.clear();
    // A file that cannot be read leaves the current voice in place; only the reason in m_error
    // changes.
    const std::optional<CharacterFile> file = CharacterFile::read(characterFile, &m_error);
    if (!file)
        return completeLater();

    const QString kind = file->backend.toLower();
    if (kind == QLatin1String("espeak")) {
        EspeakVoice voice;
        if (!file->voice.isEmpty())
            voice.name = file->voice;
        voice.language = file->language;
        replaceVoice(std::make_unique<EspeakBackend>(voice, m_espeakSink));
    } else if (kind == QLatin1String("speechd")) {
        SpeechDispatcherOptions options;
        options.voice = file->voice;
        options.language = file->language;
        replaceVoice(std::make_unique<SpeechDispatcherBackend>(options));
    } else {
        m_error = QStringLiteral("The character file %1 names an unknown speech backend \"%2\"")
                      .arg(characterFile, file->backend);
        return completeLater();
    }
    return forward(m_voice->load(characterId, characterFile));
}

SpeechBackend::Request AgentControl::show(const QString& characterId)
{
    return m_voice ? forward(m_voice->show(characterId)) : completeLater();
}

SpeechBackend::Request AgentControl::speak(const QString& characterId, const QString& utterance)
{
    return m_voice ? forward(m_voice->speak(characterId, utterance)) : completeLater();
}

bool AgentControl::isLoaded(const QString& characterId) const
{
    return m_voice && m_voice->isLoaded(characterId);
}

void AgentControl::stopAll()
{
    if (m_voice)
        m_voice->stopAll();
}

QString AgentControl::lastError() const
{
    // An error from load itself hides the voice's own until the next load clears it.
    if (!m_error.isEmpty() || !m_voice)
        return m_error;
    return m_voice->lastError();
}
