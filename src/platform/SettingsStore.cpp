#include "platform/SettingsStore.h"

#include <QSettings>
#include <QStandardPaths>
#include <QDir>

namespace {
QString groupKey(const QString& application, const QString& section, const QString& key)
{
    // QSettings treats '/' as a group separator; the store's names never hold one.
    return application + QLatin1Char('/') + section + QLatin1Char('/') + key;
}

QSettings openStore()
{
    return QSettings(SettingsStore::filePath(), QSettings::IniFormat);
}
}

QString SettingsStore::filePath()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("Orlavo 2000/orlavo.ini"));
}

QString SettingsStore::read(const QString& application, const QString& section,
                            const QString& key, const QVariant& defaultValue)
{
    QSettings s = openStore();
    const QString k = groupKey(application, section, key);
    if (!s.contains(k))
        return defaultValue.toString();
    return s.value(k).toString();
}

void SettingsStore::write(const QString& application, const QString& section,
                          const QString& key, const QString& value)
{
    QSettings s = openStore();
    const QString k = groupKey(application, section, key);
    // Rewriting the file for a value it already holds is work for nothing.
    if (s.contains(k) && s.value(k).toString() == value)
        return;
    s.setValue(k, value);
    s.sync();
}
