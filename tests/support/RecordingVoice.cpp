/*
 * Takes speech requests, logs them and signals requestComplete for each instead of making sound.
 * Utterances that take time wait in m_speaking, where the single-shot m_speakTimer runs for the
 * front one; finishCurrent removes it and starts the next. A stop-all empties that queue, marks
 * its entries cut in the log and completes them too.
 */
#include "RecordingVoice.h"

#include "platform/voice/SpeechTags.h"

#include <utility>

RecordingVoice::RecordingVoice(std::shared_ptr<SpeechLog> log, QObject* parent)
    : SpeechBackend(parent), m_log(log ? std::move(log) : std::make_shared<SpeechLog>())
{
    m_speakTimer.setSingleShot(true);
    connect(&m_speakTimer, &QTimer::timeout, this, &RecordingVoice::finishCurrent);
}

void RecordingVoice::setSpeakingDuration(std::chrono::milliseconds duration)
{
    m_duration = duration;
}

void RecordingVoice::setLoadFailure(const QString& description)
{
    m_loadFailure = description;
}

void RecordingVoice::setFirstUtteranceDuration(std::chrono::milliseconds duration)
{
    m_firstDuration = duration;
}

QString RecordingVoice::currentUtterance() const
{
    return m_speaking.empty() ? QString() : m_speaking.front().utterance;
}

SpeechBackend::Request RecordingVoice::load(const QString& characterId,
                                            const QString& characterFile)
{
    const Request request = newRequest();
    m_log->record({SpeechLog::Kind::Load, characterId, characterFile, request});
    // Copied at the time of the call, so a later setLoadFailure does not change the outcome of a
    // load already posted.
    const QString failure = m_loadFailure;
    QMetaObject::invokeMethod(
        this,
        [this, request, characterId, failure] {
            if (failure.isEmpty())
                m_loaded.insert(characterId);
            else
                m_lastError = failure;
            emit requestComplete(request);
        },
        Qt::QueuedConnection);
    return request;
}

SpeechBackend::Request RecordingVoice::show(const QString& characterId)
{
    const Request request = newRequest();
    m_log->record({SpeechLog::Kind::Show, characterId, QString(), request});
    postComplete(request);
    return request;
}

SpeechBackend::Request RecordingVoice::speak(const QString& characterId,
                                             const Utterance& utterance)
{
    // Stopping comes before the silence check, so a silent cutting utterance still silences the
    // voice, and its stop is logged ahead of any new speech.
    if (utterance.interruption == Interruption::CutOff)
        stopAll();
    const Request request = newRequest();
    if (utterance.isSilent()) {
        postComplete(request);
        return request;
    }
    m_log->recordSpeech(characterId, utterance, request);
    // Silent utterances have returned by now, so they do not use up the first-utterance duration.
    const bool first = !std::exchange(m_spokeBefore, true);
    // With m_firstDuration 500 and m_duration 0, the first utterance takes 500 ms. A second one
    // sent meanwhile has duration 0 but still queues, because m_speaking is not empty.
    const auto duration = first && m_firstDuration.count() >= 0 ? m_firstDuration : m_duration;
    if (duration.count() <= 0 && m_speaking.empty()) {
        postComplete(request);
        return request;
    }
    m_speaking.push_back({request, composeSpeechTags(utterance), duration});
    // Started only for a lone entry; restarting it for a queued one would prolong the current
    // utterance.
    if (m_speaking.size() == 1)
        m_speakTimer.start(duration);
    return request;
}

void RecordingVoice::finishCurrent()
{
    if (m_speaking.empty())
        return;
    const Request done = m_speaking.front().request;
    m_speaking.pop_front();
    // The next utterance is started before the signal goes out, so a slot that calls speak or
    // stopAll finds queue and timer in step.
    if (!m_speaking.empty())
        m_speakTimer.start(m_speaking.front().duration);
    emit requestComplete(done);
}

bool RecordingVoice::isLoaded(const QString& characterId) const
{
    return m_loaded.contains(characterId);
}

void RecordingVoice::stopAll()
{
    m_log->record({SpeechLog::Kind::Stop, QString(), QString(), 0});
    m_speakTimer.stop();
    for (const Pending& p : m_speaking) {
        m_log->markCut(p.request);
        postComplete(p.request);
    }
    m_speaking.clear();
}
