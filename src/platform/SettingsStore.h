#pragma once
#include "platform/SettingsKeys.h"

#include <QString>
#include <QVariant>

// The per-user settings store: text values addressed by application,
// section and key, kept in an INI file under XDG_CONFIG_HOME
// ("Orlavo 2000/orlavo.ini"). Each write is flushed at once through
// QSettings, which writes a temporary file and renames it, so a crash never
// leaves a half-written file.
class SettingsStore {
public:
    // The stored text, or the default converted to text when the key is absent.
    static QString read(const QString& application, const QString& section,
                        const QString& key, const QVariant& defaultValue);
    static void write(const QString& application, const QString& section,
                      const QString& key, const QString& value);
    // Full path of the backing file (for the README and tests).
    static QString filePath();
};
