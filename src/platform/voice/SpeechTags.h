#pragma once
#include <QString>
#include <optional>

// The leading prosody tags of an utterance as the speech engine composes
// it: "\Pit=<n>\\Spd=<n>\<text>". Pitch is the base pitch in hertz, rate
// the speed in words per minute; an absent or empty value means the
// voice's default.
struct SpeechTags {
    std::optional<int> pitch;
    std::optional<int> rate;
    // Everything after the tags, untouched: plain text, never markup.
    QString text;
};

// Reads the "\Pit=...\" and "\Spd=...\" tags at the start of the
// utterance, in any order; stops at the first thing that is not one of
// them, which begins the text.
SpeechTags parseSpeechTags(const QString& utterance);

// The text as a speech engine may be given it: control characters (which
// some engines read as embedded commands) become spaces, tabs and line
// breaks stay.
QString plainSpeechText(const QString& text);
