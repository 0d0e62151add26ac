/*
 * Turns stored text into numbers and back. The two strict parsers share strictNumber, which checks
 * the whole text by hand before Qt converts it; each then applies its own range and answers with
 * either a value or a translated description. leadingNumber is the forgiving way: it gathers what
 * it can from the start of the text and gives 0 instead of failing.
 */
#include "platform/SettingsValues.h"

#include <QCoreApplication>
#include <cfloat>
#include <cmath>

namespace SettingsValues {
namespace {

// The descriptions in the user's language, read when a value is refused.
QString typeMismatch()
{
    return QCoreApplication::translate("SettingsValues", "Type mismatch");
}

QString overflow()
{
    return QCoreApplication::translate("SettingsValues", "Overflow");
}

// Accepts only a plain decimal number: optional sign, digits with an optional
// point, an optional exponent; blanks only around it. No "inf", "nan" or hex.
std::optional<double> strictNumber(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    const int n = int(t.size());
    auto digit = [&](int at) { return at < n && t.at(at) >= QLatin1Char('0') && t.at(at) <= QLatin1Char('9'); };
    if (i < n && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        ++i;
    // Counts digits on both sides of the point, so "5." and ".5" pass while "." and "-" fail.
    int digits = 0;
    while (digit(i)) { ++i; ++digits; }
    if (i < n && t.at(i) == QLatin1Char('.')) {
        ++i;
        while (digit(i)) { ++i; ++digits; }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (t.at(i) == QLatin1Char('e') || t.at(i) == QLatin1Char('E'))) {
        ++i;
        if (i < n && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
            ++i;
        if (!digit(i))
            return std::nullopt;
        while (digit(i)) ++i;
    }
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok && !std::isinf(v))
        return std::nullopt;
    return v;
}

}

Parsed<std::int16_t> parseInt16(const QString& text)
{
    const auto number = strictNumber(text);
    if (!number)
        return {std::nullopt, typeMismatch()};
    const double rounded = std::nearbyint(*number); // default rounding: half to even
    // The range is tested after rounding: "32767.4" becomes 32767 and passes, while "32767.5" goes
    // to the even 32768 and overflows. The test must come before the cast, which is undefined for
    // a value that does not fit.
    if (!std::isfinite(rounded) || rounded < -32768.0 || rounded > 32767.0)
        return {std::nullopt, overflow()};
    return {static_cast<std::int16_t>(rounded), {}};
}

Parsed<float> parseSingle(const QString& text)
{
    const auto number = strictNumber(text);
    if (!number)
        return {std::nullopt, typeMismatch()};
    if (!std::isfinite(*number) || std::fabs(*number) > double(FLT_MAX))
        return {std::nullopt, overflow()};
    return {static_cast<float>(*number), {}};
}

double leadingNumber(const QString& text)
{
    // Collect the leading number's characters, skipping blanks anywhere in it.
    QString number;
    bool seenDigit = false, seenPoint = false, seenExponent = false;
    for (const QChar c : text) {
        // Blanks are skipped inside the number too, so "1 2.5 cm" reads as 12.5.
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        const QChar last = number.isEmpty() ? QChar() : number.back();
        if (c.isDigit() && c.unicode() < 128) {
            number.append(c);
            seenDigit = true;
        } else if ((c == QLatin1Char('+') || c == QLatin1Char('-'))
                   && (number.isEmpty() || last == QLatin1Char('e'))) {
            number.append(c);
        } else if (c == QLatin1Char('.') && !seenPoint && !seenExponent) {
            number.append(c);
            seenPoint = true;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E') || c == QLatin1Char('d') || c == QLatin1Char('D'))
                   && seenDigit && !seenExponent) {
            // Each exponent letter is stored as a small e, the one letter the sign test above
            // looks for: "1.5D2" becomes "1.5e2" and reads as 150.
            number.append(QLatin1Char('e'));
            seenExponent = true;
        } else {
            break;
        }
    }
    // Drop a dangling exponent or sign ("1e", "1e-", "-").
    while (!number.isEmpty() && !number.back().isDigit() && number.back() != QLatin1Char('.'))
        number.chop(1);
    if (!seenDigit)
        return 0.0;
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QString singleText(double value)
{
    // Large values take an exponent: 12345678 becomes "1.234568e+07", a form strictNumber accepts.
    return QString::number(value, 'g', 7);
}

}
