#pragma once
#include <QString>
#include <cstdint>
#include <optional>

// Conversions between the store's text forms and values. The strict parsers
// fail on text that is not a number, giving the failure's description, the
// way the load handler reports it ("FormLoad Error: " + description).
namespace SettingsValues {

template <typename T>
struct Parsed {
    std::optional<T> value;
    QString error; // description when value is empty: "Type mismatch" or "Overflow"
    explicit operator bool() const { return value.has_value(); }
};

// A 16-bit integer (menu indexes). Surrounding blanks are allowed; a fraction
// rounds half to even; anything else is "Type mismatch", out of range "Overflow".
Parsed<std::int16_t> parseInt16(const QString& text);

// A single-precision real (window placement, twips).
Parsed<float> parseSingle(const QString& text);

// Lenient: the leading number of the text, blanks ignored, the rest dropped;
// text with no leading number reads as 0 (the splitter ratios).
double leadingNumber(const QString& text);

// Flags count as on only when the text equals "True" exactly.
inline bool isTrue(const QString& text) { return text == QLatin1String("True"); }
// A flag of our own (not one of the original keys): "True" or "False";
// any other text is no choice and keeps fallback.
inline bool flagOr(const QString& text, bool fallback)
{
    if (text == QLatin1String("True"))
        return true;
    return text == QLatin1String("False") ? false : fallback;
}
inline QString flagText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

// A real as decimal text, up to seven significant digits, point separator.
QString singleText(double value);

}
