#pragma once
#include "platform/voice/Utterance.h"

#include <QString>
#include <optional>

// The speech choices kept beside the menus' "Rate" and "Pitch", in the
// main window's settings group (the Speech Settings dialog writes them). A
// value missing or not understood reads as its default.
namespace SpeechSettings {

// "VoiceBackend": "auto", "speechd" or "espeak"; empty (the default): the
// voice file's.
QString backend();
void setBackend(const QString& backend);
// "VoiceName": the voice's name for that backend; empty (the default): the
// voice file's, or the backend's own default.
QString voiceName();
void setVoiceName(const QString& name);
// "Volume": percent, 0 to 100; absent (the default): the voice's own.
std::optional<int> volume();
void setVolume(int percent);
// "Punctuation": "none", "some" (the default), "most" or "all".
Punctuation punctuation();
void setPunctuation(Punctuation level);
// "KeyEchoSays": "characters" (the default: what a key types) or "keys"
// (the key's name).
bool keyEchoSaysKeyNames();
void setKeyEchoSaysKeyNames(bool keyNames);

} // namespace SpeechSettings
