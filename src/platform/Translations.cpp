/*
 * Chooses a translation catalogue for the user's languages and installs it in the application.
 * install() lists the catalogues in the shipped folder, lets catalogueFor() pick one, then loads
 * it and Qt's own texts to match. An empty language name means the program stays in English.
 */
#include "platform/Translations.h"

#include "platform/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace {
const QString kPrefix = QStringLiteral("orlavo_");
const QString kSuffix = QStringLiteral(".qm");

// "de-DE" and "de_DE" name the same language; compare them alike.
QString normalized(QString language)
{
    return language.replace(QLatin1Char('-'), QLatin1Char('_')).toLower();
}

QString primaryOf(const QString& language)
{
    return language.section(QLatin1Char('_'), 0, 0);
}
} // namespace

QString Translations::catalogueFor(const QStringList& wantedLanguages, const QStringList& available)
{
    // The user's order decides: "en-GB" before "de" gives no catalogue even when a German one
    // exists.
    for (const QString& wanted : wantedLanguages) {
        const QString language = normalized(wanted);
        if (language.isEmpty())
            continue;
        // "C" and "POSIX" are the plain, untranslated program.
        if (language == QLatin1String("c") || language == QLatin1String("posix")
            || primaryOf(language) == QLatin1String("en"))
            return {};
        // The exact language first ("pt_BR"), then its primary one ("pt").
        for (const QString& candidate : {language, primaryOf(language)}) {
            // The whole list is searched for the exact name before the primary one is tried.
            // "pt-BR" can thus settle for "pt", but "pt-PT" does not take "pt_BR". The name is
            // returned as the file spells it, since install() builds the file name from it.
            for (const QString& have : available) {
                if (normalized(have) == candidate)
                    return have;
            }
        }
    }
    return {};
}

QStringList Translations::availableIn(const QString& folder)
{
    QStringList languages;
    const QStringList files =
        QDir(folder).entryList({kPrefix + QLatin1Char('*') + kSuffix}, QDir::Files | QDir::Readable);
    // What lies between prefix and suffix is the language: "orlavo_pt_BR.qm" has 15 characters,
    // less 7 and 3 leaves the 5 of "pt_BR".
    for (const QString& file : files)
        languages << file.mid(kPrefix.size(), file.size() - kPrefix.size() - kSuffix.size());
    return languages;
}

QString Translations::shippedFolder()
{
    return DataFiles::shippedPath(QStringLiteral("translations"));
}

QString Translations::install(QObject* owner, const QLocale& locale)
{
    const QString folder = shippedFolder();
    const QString language = catalogueFor(locale.uiLanguages(), availableIn(folder));
    if (language.isEmpty())
        return {};
    auto* own = new QTranslator(owner);
    // load() tries the name with ".qm" added, so the suffix is left off here.
    if (!own->load(kPrefix + language, folder) || !QCoreApplication::installTranslator(own)) {
        delete own;
        return {};
    }
    // Qt's texts in the same language (Debian: qt6-translations-l10n); the
    // program works in its own words without them.
    auto* qt = new QTranslator(owner);
    if (!qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(qt))
        delete qt;
    return language;
}
