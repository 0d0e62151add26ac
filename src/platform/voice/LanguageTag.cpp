/*
 * Reduces a language tag to one strict spelling or to nothing, by normalising it first and then
 * testing each subtag.
 */
#include "platform/voice/LanguageTag.h"

#include <QStringList>

namespace LanguageTag {

QString sanitized(const QString& tag)
{
    constexpr int kMaxLength = 35;
    // " pt_BR " becomes "pt-br" before any test.
    const QString t = tag.trimmed().toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    if (t.isEmpty() || t.size() > kMaxLength)
        return {};
    const QStringList parts = t.split(QLatin1Char('-'));
    for (int i = 0; i < parts.size(); ++i) {
        const QString& p = parts.at(i);
        if (p.isEmpty() || p.size() > 8)
            return {};
        for (const QChar c : p) {
            const bool letter = c >= u'a' && c <= u'z';
            const bool digit = c >= u'0' && c <= u'9';
            // Digits are allowed only after the first subtag: "es-419" passes, "e5" does not.
            if (!(letter || (digit && i > 0)))
                return {};
        }
    }
    if (parts.first().size() < 2 || parts.first().size() > 3)
        return {};
    return t;
}

QString primary(const QString& tag)
{
    const QString t = sanitized(tag);
    // A refused tag is empty here, and so is its first section.
    return t.section(QLatin1Char('-'), 0, 0);
}

} // namespace LanguageTag
