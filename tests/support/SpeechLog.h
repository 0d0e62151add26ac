#pragma once
#include "platform/voice/Utterance.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

// What a recording voice was asked to do, in order: loads, shows, every
// utterance and every stop-all. Held by std::shared_ptr so that a test can
// keep it while the engine and its voice come and go.
class SpeechLog {
public:
    enum class Kind { Load, Show, Speak, Stop };
    struct Event {
        Kind kind;
        QString characterId;  // load, show, speak
        QString utterance;    // load: the file; speak: the utterance as tag text
        quint64 request = 0;  // load, show, speak
        bool cut = false;     // speak: ended early by a stop-all
        Utterance spoken;     // speak: as received
    };

    const std::vector<Event>& events() const { return m_events; }
    // Every utterance as tag text, in the order spoken.
    QStringList utterances() const;
    // Their texts alone.
    QStringList texts() const;
    // The texts of the utterances a stop-all cut off.
    QStringList cutTexts() const;
    // Speech events in order as readable lines: "speak <text>" and "stop".
    QStringList speechSequence() const;
    int stopCount() const;
    void clear();

    void record(Event event);
    // Records an utterance spoken for that request.
    void recordSpeech(const QString& characterId, const Utterance& utterance, quint64 request);
    // Marks the utterance of that request as cut off.
    void markCut(quint64 request);

private:
    std::vector<Event> m_events;
};
