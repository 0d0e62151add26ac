/*
 * Converts punctuation levels to names and back through one table.
 */
#include "platform/voice/PunctuationLevel.h"

#include <array>

namespace PunctuationLevel {

namespace {
// The index is the enum's value, so the order must match Punctuation.
constexpr std::array<const char*, 4> kNames{"none", "some", "most", "all"};
}

QString name(Punctuation level)
{
    return QString::fromLatin1(kNames.at(static_cast<std::size_t>(level)));
}

std::optional<Punctuation> fromName(const QString& text)
{
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // " Most " matches index 2; blanks and case are ignored.
        if (text.trimmed().compare(QLatin1String(kNames[i]), Qt::CaseInsensitive) == 0)
            return static_cast<Punctuation>(i);
    }
    return std::nullopt;
}

} // namespace PunctuationLevel
