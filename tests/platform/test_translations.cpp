// Which translation the program picks for the user's languages, and that the
// shipped German catalogue is found beside the program and installs.
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QStringList list(const char* colonSeparated)
{
    return QString::fromLatin1(colonSeparated).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}
} // namespace

TEST(Translations, CatalogueForTheUsersLanguages)
{
    struct Case { const char* wanted; const char* available; const char* chosen; };
    const Case cases[] = {
        {"de-DE:de", "de", "de"},
        {"de_AT", "de", "de"},                     // a region falls back to its language
        {"DE-ch", "de", "de"},                     // case and separator do not matter
        {"pt-BR:pt", "pt:pt_BR", "pt_BR"},         // the exact region before the language
        {"pt-PT:pt", "pt_BR", ""},                 // another region's catalogue is not taken
        {"en-US:en", "de", ""},                    // English: the program's own texts
        {"en-GB:de", "de", ""},                    // English wanted before German
        {"fr-FR:de-DE:en", "de", "de"},            // no French: the next language
        {"fr-FR:en:de", "de", ""},
        {"C", "de", ""}, {"POSIX", "de", ""},
        {"", "de", ""},
        {"de", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wanted) + " among " + c.available);
        EXPECT_EQ(Translations::catalogueFor(list(c.wanted), list(c.available)), QString::fromLatin1(c.chosen));
    }
}

TEST(Translations, AvailableAreTheCataloguesOfAFolder)
{
    QTemporaryDir dir;
    for (const char* name : {"orlavo_de.qm", "orlavo_pt_BR.qm", "orlavo_fr.ts", "qtbase_it.qm", "orlavo_.txt"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList found = Translations::availableIn(dir.path());
    found.sort();
    EXPECT_EQ(found, (QStringList{QStringLiteral("de"), QStringLiteral("pt_BR")}));
    EXPECT_TRUE(Translations::availableIn(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST(Translations, ShippedGermanCatalogueIsFoundBesideTheProgram)
{
    EXPECT_EQ(Translations::shippedFolder(), QCoreApplication::applicationDirPath() + QStringLiteral("/translations"));
    EXPECT_TRUE(Translations::availableIn(Translations::shippedFolder()).contains(QStringLiteral("de")));
}

TEST(Translations, InstallsOnlyForALanguageThatHasOne)
{
    // English and a language without a catalogue leave the texts alone.
    for (QLocale::Language language : {QLocale::English, QLocale::Finnish}) {
        SCOPED_TRACE(QLocale::languageToString(language).toStdString());
        QObject owner;
        EXPECT_TRUE(Translations::install(&owner, QLocale(language)).isEmpty());
        EXPECT_EQ(QCoreApplication::translate("MainMenu", "&File"), QStringLiteral("&File"));
    }
    {
        // German translates, the program's texts and Qt's own.
        QObject owner;
        EXPECT_EQ(Translations::install(&owner, QLocale(QLocale::German, QLocale::Austria)), QStringLiteral("de"));
        EXPECT_EQ(QCoreApplication::translate("MainMenu", "&File"), QStringLiteral("&Datei"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    }
    // Its translations go with their owner.
    EXPECT_EQ(QCoreApplication::translate("MainMenu", "&File"), QStringLiteral("&File"));
}
