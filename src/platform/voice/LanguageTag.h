#pragma once
#include <QString>

// Language tags as pages write them (lang="de", "en-GB", "pt_BR"), made safe
// to hand a speech library: letters and digits in subtags joined by "-",
// lower case, a primary subtag of two or three letters, at most 35
// characters. Anything else is no language (empty).
namespace LanguageTag {
QString sanitized(const QString& tag);
// The primary subtag ("de" of "de-at"); empty for no language.
QString primary(const QString& tag);
}
