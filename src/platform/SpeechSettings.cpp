#include "platform/SpeechSettings.h"

#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "platform/voice/PunctuationLevel.h"

namespace SpeechSettings {

namespace {
QString read(const QString& key, const QString& defaultValue)
{
    return SettingsStore::read(Store::kTitle, Store::kSettings, key, defaultValue);
}
void write(const QString& key, const QString& value)
{
    SettingsStore::write(Store::kTitle, Store::kSettings, key, value);
}
} // namespace

Punctuation punctuation()
{
    return PunctuationLevel::fromName(read(Store::kPunctuation, QStringLiteral("some")))
        .value_or(Punctuation::Some);
}

void setPunctuation(Punctuation level)
{
    write(Store::kPunctuation, PunctuationLevel::name(level));
}

} // namespace SpeechSettings
