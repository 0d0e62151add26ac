#pragma once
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
        QString utterance;    // speak: as received, tags included
        quint64 request = 0;  // load, show, speak
        bool cut = false;     // speak: ended early by a stop-all
    };

    const std::vector<Event>& events() const { return m_events; }
    // Every utterance, tags included, in the order spoken.
    QStringList utterances() const;
    // The same with the leading tags removed.
    QStringList texts() const;
    // The texts of the utterances a stop-all cut off.
    QStringList cutTexts() const;
    // Speech events in order as readable lines: "speak <text>" and "stop".
    QStringList speechSequence() const;
    int stopCount() const;
    void clear();

    void record(Event event);
    // Marks the utterance of that request as cut off.
    void markCut(quint64 request);

private:
    std::vector<Event> m_events;
};
