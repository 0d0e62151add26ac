#pragma once
#include "platform/voice/Utterance.h"

#include <QString>

// The utterance as tag text, "\Pit=<n>\\Spd=<n>\<text>", for the places
// that keep speech as text (logs, files). Pitch is the base pitch in hertz,
// rate the speed in words per minute; an empty value means the voice's
// default.

// Writes the pitch and speed tags, each value empty when absent, then the
// text as it is.
QString composeSpeechTags(const Utterance& utterance);

// Reads the "\Pit=...\" and "\Spd=...\" tags at the start of the text, in
// any order; stops at the first thing that is not one of them, which begins
// the text. The result queues (Interruption::Queue).
Utterance parseSpeechTags(const QString& tagged);

// The text as a speech engine may be given it: control characters (which
// some engines read as embedded commands) become spaces, tabs and line
// breaks stay.
QString plainSpeechText(const QString& text);
