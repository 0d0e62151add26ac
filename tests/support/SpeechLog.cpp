/*
 * Keeps one ordered list of events and answers each query by filtering it afresh. An utterance is
 * stored both as tag text and as received, and markCut later flags it in place through its request
 * number.
 */
#include "SpeechLog.h"

#include "platform/voice/SpeechTags.h"

QStringList SpeechLog::utterances() const
{
    QStringList out;
    for (const Event& e : m_events)
        if (e.kind == Kind::Speak)
            out << e.utterance;
    return out;
}

QStringList SpeechLog::texts() const
{
    QStringList out;
    for (const Event& e : m_events)
        if (e.kind == Kind::Speak)
            out << e.spoken.text;
    return out;
}

QStringList SpeechLog::cutTexts() const
{
    QStringList out;
    for (const Event& e : m_events)
        if (e.kind == Kind::Speak && e.cut)
            out << e.spoken.text;
    return out;
}

QStringList SpeechLog::speechSequence() const
{
    QStringList out;
    for (const Event& e : m_events) {
        if (e.kind == Kind::Speak)
            out << QStringLiteral("speak ") + e.spoken.text;
        else if (e.kind == Kind::Stop)
            out << QStringLiteral("stop");
    }
    return out;
}

int SpeechLog::stopCount() const
{
    int n = 0;
    for (const Event& e : m_events)
        n += e.kind == Kind::Stop;
    return n;
}

void SpeechLog::clear()
{
    m_events.clear();
}

void SpeechLog::record(Event event)
{
    m_events.push_back(std::move(event));
}

void SpeechLog::recordSpeech(const QString& characterId, const Utterance& utterance,
                             quint64 request)
{
    // The tag text serves utterances(), while the copy in spoken supplies the plain text for
    // texts(), cutTexts() and speechSequence().
    Event event{Kind::Speak, characterId, composeSpeechTags(utterance), request};
    event.spoken = utterance;
    m_events.push_back(std::move(event));
}

void SpeechLog::markCut(quint64 request)
{
    // The kind is checked as well because loads and shows carry request numbers too. A number
    // without a recorded utterance changes nothing.
    for (Event& e : m_events)
        if (e.kind == Kind::Speak && e.request == request)
            e.cut = true;
}
