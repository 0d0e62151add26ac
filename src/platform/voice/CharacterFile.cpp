/*
 * Reads a character file in two stages: plain file checks first, then a parse through QSettings.
 * Each failure leaves through one lambda that fills in the message and returns nullopt, so a
 * caller gets either all three names or none.
 */
#include "platform/voice/CharacterFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {
// This file's texts in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CharacterFile)
};
} // namespace

std::optional<CharacterFile> CharacterFile::read(const QString& path, QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<CharacterFile> {
        // error may be null when the caller wants no text; on success it is left untouched.
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (!info.isFile())
        return fail(Texts::tr("The character file %1 was not found").arg(path));
    // QSettings does not report a missing file as an error, so existence and readability are
    // tested before it is used.
    if (QFile probe(path); !probe.open(QIODevice::ReadOnly))
        return fail(Texts::tr("The character file %1 cannot be read").arg(path));
    if (info.size() > kMaxFileBytes)
        return fail(Texts::tr("The character file %1 is too large to be one").arg(path));

    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return fail(Texts::tr("The character file %1 cannot be read").arg(path));
    if (!ini.childGroups().contains(QStringLiteral("Genie")))
        return fail(Texts::tr("The character file %1 has no \"Genie\" section").arg(path));
    ini.beginGroup(QStringLiteral("Genie"));
    CharacterFile file;
    // fields and keys run in parallel: entry i of one belongs to entry i of the other.
    QString* const fields[] = {&file.backend, &file.voice, &file.language};
    const QString keys[] = {QStringLiteral("Backend"), QStringLiteral("Voice"),
                            QStringLiteral("Language")};
    for (int i = 0; i < 3; ++i) {
        // A missing key gives an empty name, not a failure. Blanks at the ends do not count
        // towards the length: 100 characters pass, 101 are refused.
        QString value = ini.value(keys[i]).toString().trimmed();
        // The names go on to the speech libraries as they are: nothing a
        // library could read as more than a name.
        if (value.size() > kMaxValueLength)
            return fail(Texts::tr("The character file %1 has a %2 longer than %3 characters")
                            .arg(path, keys[i])
                            .arg(kMaxValueLength));
        // Replacing one for one keeps the length just checked.
        for (QChar& c : value) {
            if (c.category() == QChar::Other_Control)
                c = QLatin1Char(' ');
        }
        *fields[i] = value;
    }
    return file;
}
