#pragma once
#include "platform/SettingsKeys.h"

#include <QObject>
#include <QString>
#include <QVariant>

class StoreProblems;

// The per-user settings store: text values addressed by application,
// section and key, kept in an INI file under XDG_CONFIG_HOME
// ("Orlavo 2000/orlavo.ini"). Each write is flushed at once through
// QSettings, which writes a temporary file and renames it, so a crash never
// leaves a half-written file.
//
// The file is untrusted: one larger than any settings file could be is set
// aside (renamed with ".too-large" added) and the defaults apply. A value
// that cannot be saved (a read-only or full folder) leaves the program
// going; problems() says each kind of trouble once per process.
class SettingsStore {
public:
    static constexpr qint64 kMaxFileBytes = 1 << 20;

    // The stored text, or the default converted to text when the key is absent.
    static QString read(const QString& application, const QString& section,
                        const QString& key, const QVariant& defaultValue);
    // Whether the key holds a value (a setting the user or a handler wrote).
    static bool contains(const QString& application, const QString& section, const QString& key);
    // False when the value could not be saved.
    static bool write(const QString& application, const QString& section,
                      const QString& key, const QString& value);
    // Full path of the backing file (for the README and tests).
    static QString filePath();
    // Where the store's troubles are told; null without an application object.
    static StoreProblems* problems();
};

// The store's troubles, each kind told once per process as a sentence for
// the user. It belongs to the application object.
class StoreProblems : public QObject {
    Q_OBJECT
public:
    explicit StoreProblems(QObject* parent) : QObject(parent) {}
    // Emits found() the first time a kind of trouble is told.
    void tell(const QString& kind, const QString& description);

signals:
    void found(const QString& description);

private:
    QStringList m_told;
};
