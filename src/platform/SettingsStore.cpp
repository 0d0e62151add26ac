/*
 * Keeps settings as text in one INI file and opens a fresh QSettings for each access. Reads,
 * writes and contains first go through usableFile, which checks the size before QSettings parses
 * anything. Trouble with the file is not thrown: a read gives the default, the others return
 * false, and a description goes through tell to the one StoreProblems object, which reports each
 * kind once.
 */
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <optional>

namespace {
// This file's texts in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(SettingsStore)
};

const char kProblemsObjectName[] = "OrlavoStoreProblems";
const QString kTooLarge = QStringLiteral("too large");
const QString kNotSaved = QStringLiteral("not saved");

// For example "Orlavo 2000/Settings/Rate": QSettings makes the part before the first slash the INI
// section. Changing this layout would orphan the values users have stored.
QString groupKey(const QString& application, const QString& section, const QString& key)
{
    // QSettings treats '/' as a group separator; the store's names never hold one.
    return application + QLatin1Char('/') + section + QLatin1Char('/') + key;
}

void tell(const QString& kind, const QString& description)
{
    if (StoreProblems* problems = SettingsStore::problems())
        problems->tell(kind, description);
}

// The store's file, unless it is too large to be one: then it is set aside
// once and the defaults apply; nullopt while it cannot even be set aside.
std::optional<QString> usableFile()
{
    const QString path = SettingsStore::filePath();
    const QFileInfo info(path);
    // A missing file passes, since QSettings reads it as empty and creates it on the first write.
    // A file of exactly kMaxFileBytes is still accepted.
    if (!info.isFile() || info.size() <= SettingsStore::kMaxFileBytes)
        return path;
    const QString aside = path + QStringLiteral(".too-large");
    // QFile::rename does not overwrite, so an earlier copy set aside must go first; only the
    // latest is kept.
    QFile::remove(aside);
    if (QFile::rename(path, aside)) {
        tell(kTooLarge, Texts::tr("The settings file %1 was too large and was set aside as %2; "
                                  "the defaults are used")
                            .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(aside)));
        // The path names no file now, so reads find nothing and the next write starts a new one.
        return path;
    }
    tell(kTooLarge, Texts::tr("The settings file %1 is too large; the defaults are used")
                        .arg(QDir::toNativeSeparators(path)));
    return std::nullopt;
}
} // namespace

QString SettingsStore::filePath()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("Orlavo 2000/orlavo.ini"));
}

StoreProblems* SettingsStore::problems()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    // The object is a child of the application, found again by name, so callers share one and it
    // is deleted with the application. Without an application there is none, and tell drops the
    // message.
    if (auto existing = app->findChild<StoreProblems*>(QLatin1String(kProblemsObjectName),
                                                       Qt::FindDirectChildrenOnly))
        return existing;
    auto* problems = new StoreProblems(app);
    problems->setObjectName(QLatin1String(kProblemsObjectName));
    return problems;
}

QString SettingsStore::read(const QString& application, const QString& section,
                            const QString& key, const QVariant& defaultValue)
{
    const std::optional<QString> file = usableFile();
    if (!file)
        return defaultValue.toString();
    QSettings s(*file, QSettings::IniFormat);
    const QString k = groupKey(application, section, key);
    if (!s.contains(k))
        return defaultValue.toString();
    return s.value(k).toString();
}

bool SettingsStore::contains(const QString& application, const QString& section,
                             const QString& key)
{
    const std::optional<QString> file = usableFile();
    if (!file)
        return false;
    const QSettings s(*file, QSettings::IniFormat);
    return s.contains(groupKey(application, section, key));
}

bool SettingsStore::write(const QString& application, const QString& section,
                          const QString& key, const QString& value)
{
    const std::optional<QString> file = usableFile();
    if (!file)
        return false;
    QSettings s(*file, QSettings::IniFormat);
    // An absent key reads as an empty string, so the test below also asks contains; otherwise
    // writing empty text to a new key would be skipped.
    const QString k = groupKey(application, section, key);
    // Rewriting the file for a value it already holds is work for nothing.
    if (s.contains(k) && s.value(k).toString() == value)
        return true;
    s.setValue(k, value);
    // Written out now, because status() can report a failed save only after the file has been
    // tried; left to the destructor, the error would go unseen.
    s.sync();
    if (s.status() == QSettings::AccessError) {
        tell(kNotSaved, Texts::tr("Settings cannot be saved in %1")
                            .arg(QDir::toNativeSeparators(QFileInfo(*file).absolutePath())));
        return false;
    }
    return true;
}

void StoreProblems::tell(const QString& kind, const QString& description)
{
    if (m_told.contains(kind))
        return;
    // Noted before the signal, so a slot that uses the store and meets the same problem does not
    // come round again. The kind counts as told even when nobody is connected, so listeners should
    // connect early.
    m_told.append(kind);
    emit found(description);
}
