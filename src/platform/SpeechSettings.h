#pragma once
#include "platform/voice/Utterance.h"

// The speech choices kept beside the menus' "Rate" and "Pitch", in the
// main window's settings group. A value missing or not understood reads as
// its default.
namespace SpeechSettings {

// "Punctuation": "none", "some" (the default), "most" or "all".
Punctuation punctuation();
void setPunctuation(Punctuation level);

} // namespace SpeechSettings
