#include "platform/SpeechSettings.h"

#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "platform/voice/PunctuationLevel.h"

#include <QStringList>
#include <algorithm>

namespace SpeechSettings {

namespace {
QString read(const QString& key, const QString& defaultValue = QString())
{
    return SettingsStore::read(Store::kTitle, Store::kSettings, key, defaultValue).trimmed();
}
void write(const QString& key, const QString& value)
{
    SettingsStore::write(Store::kTitle, Store::kSettings, key, value);
}
const QStringList kBackends{QStringLiteral("auto"), QStringLiteral("speechd"), QStringLiteral("espeak")};
} // namespace

QString backend()
{
    const QString stored = read(Store::kVoiceBackend).toLower();
    return kBackends.contains(stored) ? stored : QString();
}

void setBackend(const QString& value)
{
    write(Store::kVoiceBackend, kBackends.contains(value) ? value : QString());
}

QString voiceName()
{
    return read(Store::kVoiceName);
}

void setVoiceName(const QString& name)
{
    write(Store::kVoiceName, name.trimmed());
}

std::optional<int> volume()
{
    bool ok = false;
    const int percent = read(Store::kVolume).toInt(&ok);
    if (!ok || percent < 0 || percent > 100)
        return std::nullopt;
    return percent;
}

void setVolume(int percent)
{
    write(Store::kVolume, QString::number(std::clamp(percent, 0, 100)));
}

Punctuation punctuation()
{
    return PunctuationLevel::fromName(read(Store::kPunctuation, QStringLiteral("some")))
        .value_or(Punctuation::Some);
}

void setPunctuation(Punctuation level)
{
    write(Store::kPunctuation, PunctuationLevel::name(level));
}

bool keyEchoSaysKeyNames()
{
    return read(Store::kKeyEchoSays).compare(QLatin1String("keys"), Qt::CaseInsensitive) == 0;
}

void setKeyEchoSaysKeyNames(bool keyNames)
{
    write(Store::kKeyEchoSays, keyNames ? QStringLiteral("keys") : QStringLiteral("characters"));
}

} // namespace SpeechSettings
