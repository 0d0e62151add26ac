#pragma once
#include <QLocale>
#include <QString>
#include <QStringList>

class QObject;

// The program's texts in the user's language. The program is written in
// English; a translation is a catalogue translations/orlavo_<language>.qm
// among the shipped files (see DataFiles), built from the .ts catalogues.
namespace Translations {

// The catalogue to load for the user's languages, most wanted first (as
// QLocale::uiLanguages gives them: "de-DE", "de", ...), among the languages
// that have one ("de", "pt_BR", ...): the first language that has a
// catalogue, or none when English (the program's own) comes before it.
// Empty: no translation.
QString catalogueFor(const QStringList& wantedLanguages, const QStringList& available);

// The languages that have a catalogue in folder.
QStringList availableIn(const QString& folder);

// The folder of the shipped catalogues.
QString shippedFolder();

// Installs the catalogue for locale's languages, with Qt's own texts
// (standard buttons, file dialog) in the same language when Qt has them,
// for as long as owner lives. Returns the catalogue's language, empty when
// none was installed.
QString install(QObject* owner, const QLocale& locale = QLocale::system());

} // namespace Translations
