#pragma once
#include "platform/voice/Utterance.h"

#include <QString>
#include <optional>

// Punctuation levels by the names the settings store and Speech
// Dispatcher use ("none", "some", "most", "all"), and the marks eSpeak NG
// speaks at "some" and "most" (it has no levels of its own between none
// and all, but speaks the marks of a list).
namespace PunctuationLevel {

QString name(Punctuation level);
// Case-insensitive; nullopt for any other text.
std::optional<Punctuation> fromName(const QString& name);

// The marks spoken at "some" and "most": the ASCII marks of Speech
// Dispatcher's own levels (its symbols.dic), but for the dot, which the
// daemon says only where it ends no sentence and eSpeak NG would say at
// every sentence's end.
inline constexpr wchar_t kSomeMarks[] = L"#%&*+/<=>@";
inline constexpr wchar_t kMostMarks[] = L"\"#%&()*+-/:;<=>@[\\]^_`{|}~";

} // namespace PunctuationLevel
