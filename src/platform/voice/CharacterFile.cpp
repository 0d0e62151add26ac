#include "platform/voice/CharacterFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

std::optional<CharacterFile> CharacterFile::read(const QString& path, QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<CharacterFile> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("The character file %1 was not found").arg(path));
    if (QFile probe(path); !probe.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("The character file %1 cannot be read").arg(path));

    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return fail(QStringLiteral("The character file %1 cannot be read").arg(path));
    if (!ini.childGroups().contains(QStringLiteral("Genie")))
        return fail(QStringLiteral("The character file %1 has no \"Genie\" section").arg(path));
    ini.beginGroup(QStringLiteral("Genie"));
    CharacterFile file;
    file.backend = ini.value(QStringLiteral("Backend")).toString().trimmed();
    file.voice = ini.value(QStringLiteral("Voice")).toString().trimmed();
    file.language = ini.value(QStringLiteral("Language")).toString().trimmed();
    return file;
}
