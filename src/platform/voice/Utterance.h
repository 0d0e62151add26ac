#pragma once
#include <QString>
#include <optional>

// How an utterance meets the speech before it.
enum class Interruption {
    Queue,   // waits until everything before it has been spoken
    CutOff,  // ends current and queued speech first
};

// Which punctuation marks are spoken by name, as Speech Dispatcher's levels:
// none, some (the marks that carry meaning in running text: & # @ / < ...),
// most (all but . , ? ! $ and the apostrophe), all.
enum class Punctuation { None, Some, Most, All };

// One request to a voice: the text and how to say it, as values. Rate is
// the speed in words per minute, pitch the base pitch in hertz; an absent
// value means the voice's default. The text is plain text, never markup.
struct Utterance {
    QString text;
    std::optional<int> rate;
    std::optional<int> pitch;
    Interruption interruption = Interruption::Queue;
    Punctuation punctuation = Punctuation::Some;
    std::optional<int> volume;   // percent, 0..100; absent: the voice's own
    // The text's language (a tag as LanguageTag makes it safe): a voice of
    // that language says it where the backend has one; empty, or a language
    // without a voice: the voice's own.
    QString language;

    // Nothing to say: empty or blanks only. A voice speaks no such text.
    bool isSilent() const { return text.trimmed().isEmpty(); }
};
