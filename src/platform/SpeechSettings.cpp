/*
 * Reads and writes the speech choices through a SettingsGroup for the main window's section, made
 * afresh for each call, so no value is cached here. Punctuation and key echo are turned between
 * typed values and stored names on the way.
 */
#include "platform/SpeechSettings.h"

#include "platform/SettingsGroup.h"
#include "platform/voice/PunctuationLevel.h"


namespace SpeechSettings {

namespace {
SettingsGroup window()
{
    return SettingsGroup(Store::kTitle);
}
} // namespace

QString backend()
{
    return window().choice(Store::kVoiceBackend);
}

void setBackend(const QString& value)
{
    window().setChoice(Store::kVoiceBackend, value);
}

QString voiceName()
{
    return window().text(Store::kVoiceName);
}

void setVoiceName(const QString& name)
{
    window().setText(Store::kVoiceName, name);
}

std::optional<int> volume()
{
    return window().number(Store::kVolume);
}

void setVolume(int percent)
{
    window().setNumber(Store::kVolume, percent);
}

Punctuation punctuation()
{
    // A name that fromName gives no level for reads as Some.
    return PunctuationLevel::fromName(window().choice(Store::kPunctuation)).value_or(Punctuation::Some);
}

void setPunctuation(Punctuation level)
{
    window().setChoice(Store::kPunctuation, PunctuationLevel::name(level));
}

bool keyEchoSaysKeyNames()
{
    // Any name other than "keys" counts as characters.
    return window().choice(Store::kKeyEchoSays) == QLatin1String("keys");
}

void setKeyEchoSaysKeyNames(bool keyNames)
{
    window().setChoice(Store::kKeyEchoSays, keyNames ? QStringLiteral("keys") : QStringLiteral("characters"));
}

} // namespace SpeechSettings
