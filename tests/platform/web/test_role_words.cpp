// What a page's elements are called, in English and through the German
// catalogue: one and many are texts of their own, never "1 row(s)".
#include "platform/Translations.h"
#include "platform/web/RoleWords.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One phrase in both languages. The words are a function rather than a finished string so that
// they are made when a test calls them, under the translator installed at that moment; a stored
// string would keep the language it was built in.
struct Case {
    const char* what;
    std::function<QString()> words;
    const char* english;
    const char* german;
};

// What detail means depends on the kind: the heading case passes 3 as its level, the table case 2
// as its rows. For checked, 1 is on and 0 is off; the default -1 is neither, so the password field
// is expected without any state after its name.
PageElement element(PageElement::Kind kind, int detail = 0, const char* role = "", qint8 checked = -1)
{
    PageElement e;
    e.kind = kind;
    e.detail = detail;
    e.role = QString::fromLatin1(role);
    e.checked = checked;
    return e;
}

const QList<Case>& cases()
{
    using K = PageElement::Kind;
    // Built on the first call and shared by both tests, which is safe because the entries hold
    // functions and not their results. A column count of 0 stands for unknown, so table(5, 0)
    // speaks of rows only, whereas a list of 0 is still spoken, with the plural. The "%1" in the
    // picture's text is part of that text and must come through unfilled.
    static const QList<Case> all{
        {"a list of one", [] { return RoleWords::list(1); }, "list of 1 item", "Liste mit 1 Eintrag"},
        {"a list of three", [] { return RoleWords::list(3); }, "list of 3 items", "Liste mit 3 Einträgen"},
        {"an empty list", [] { return RoleWords::list(0); }, "list of 0 items", "Liste mit 0 Einträgen"},
        {"one row, columns unknown", [] { return RoleWords::table(1, 0); }, "table with 1 row", "Tabelle mit 1 Zeile"},
        {"rows, columns unknown", [] { return RoleWords::table(5, 0); }, "table with 5 rows", "Tabelle mit 5 Zeilen"},
        {"one by one", [] { return RoleWords::table(1, 1); }, "table with 1 row and 1 column",
         "Tabelle mit 1 Zeile und 1 Spalte"},
        {"one row, three columns", [] { return RoleWords::table(1, 3); }, "table with 1 row and 3 columns",
         "Tabelle mit 1 Zeile und 3 Spalten"},
        {"four rows, one column", [] { return RoleWords::table(4, 1); }, "table with 4 rows and 1 column",
         "Tabelle mit 4 Zeilen und 1 Spalte"},
        {"four rows, three columns", [] { return RoleWords::table(4, 3); }, "table with 4 rows and 3 columns",
         "Tabelle mit 4 Zeilen und 3 Spalten"},
        {"a text field", [] { return RoleWords::field(QStringLiteral("text")); }, "edit", "Eingabefeld"},
        {"a type it does not know", [] { return RoleWords::field(QStringLiteral("color")); }, "edit", "Eingabefeld"},
        {"a check box in capitals, checked", [] { return RoleWords::field(QStringLiteral("CHECKBOX"), 1); },
         "check box, checked", "Kontrollkästchen, aktiviert"},
        {"a radio button, not checked", [] { return RoleWords::field(QStringLiteral("radio"), 0); },
         "radio button, not checked", "Optionsfeld, nicht aktiviert"},
        {"a switch, on", [] { return RoleWords::field(QStringLiteral("switch"), 1); }, "switch, on",
         "Ein-/Aus-Schalter, ein"},
        {"a switch, off", [] { return RoleWords::field(QStringLiteral("switch"), 0); }, "switch, off",
         "Ein-/Aus-Schalter, aus"},
        {"a reset button", [] { return RoleWords::field(QStringLiteral("reset")); }, "button", "Schalter"},
        {"a multiple select", [] { return RoleWords::field(QStringLiteral("select-multiple")); }, "list box",
         "Listenfeld"},
        {"a heading", [] { return RoleWords::of(element(K::Heading, 3)); }, "heading level 3",
         "Überschrift Ebene 3"},
        {"a visited link", [] { return RoleWords::of(element(K::Link), true); }, "visited link", "besuchter Link"},
        {"a table element", [] { return RoleWords::of(element(K::Table, 2)); }, "table with 2 rows",
         "Tabelle mit 2 Zeilen"},
        {"a password field element", [] { return RoleWords::of(element(K::Field, 0, "password")); }, "password edit",
         "Kennwortfeld"},
        {"a navigation landmark", [] { return RoleWords::landmark(QStringLiteral("navigation")); },
         "navigation landmark", "Bereich Navigation"},
        {"a landmark role it does not know", [] { return RoleWords::landmark(QStringLiteral("doc-toc")); },
         "doc-toc landmark", "Bereich doc-toc"},
        {"a picture's text", [] { return RoleWords::fromImage(QStringLiteral("SUBSCRIBE %1")); },
         "SUBSCRIBE %1, text from image", "SUBSCRIBE %1, Text aus Bild"},
        {"a passage in a language", [] { return RoleWords::of(element(K::Language)); }, "", ""},
    };
    return all;
}

// Installs no translator of its own, so it counts on none being left behind by another test.
TEST(RoleWords, EnglishSaysOneAndManyApart)
{
    for (const Case& c : cases())
        EXPECT_EQ(c.words(), QString::fromUtf8(c.english)) << c.what;
}

TEST(RoleWords, GermanReordersAndDeclinesFromTheCatalogue)
{
    QTranslator german;
    // Needs the compiled catalogue in the shipped folder. Stopping here, with the folder printed,
    // tells a missing file apart from wrong translations, which would otherwise show as a failure
    // in nearly every case.
    ASSERT_TRUE(german.load(QDir(Translations::shippedFolder()).filePath(QStringLiteral("orlavo_de.qm"))))
        << Translations::shippedFolder().toStdString();
    ASSERT_TRUE(QCoreApplication::installTranslator(&german));
    // EXPECT lets the loop go on after a mismatch, so all wrong phrases are reported in one run
    // and the removal below is still reached.
    for (const Case& c : cases())
        EXPECT_EQ(c.words(), QString::fromUtf8(c.german)) << c.what;
    // The translator is installed for the whole application, so it's taken out again before later
    // tests ask for their words.
    QCoreApplication::removeTranslator(&german);
}

} // namespace
