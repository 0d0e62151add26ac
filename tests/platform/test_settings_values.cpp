/*
 * Checks how settings text becomes numbers and flags, and how values become text again. The strict
 * parsers return an optional value with an error text, so their cases compare one or the other.
 * leadingNumber and flagOr give a result even for unreadable text: zero, or the fallback passed
 * in. Values written as text are compared as exact strings, and one is parsed back as well.
 */
#include "platform/SettingsValues.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace SettingsValues;

TEST(SettingsValues, StrictInt16)
{
    // The error text is compared only where no value is expected.
    struct Case { const char* text; std::optional<int> value; const char* error; };
    const Case cases[] = {
        {"5", 5, ""}, {" 3 ", 3, ""}, {"-2", -2, ""}, {"+4", 4, ""},
        {"2.5", 2, ""}, {"3.5", 4, ""}, {"1e2", 100, ""},        // half to even, exponent
        {"32767", 32767, ""}, {"-32768", -32768, ""},
        {"32768", std::nullopt, "Overflow"}, {"1e9", std::nullopt, "Overflow"},
        {"abc", std::nullopt, "Type mismatch"}, {"", std::nullopt, "Type mismatch"},
        {"5x", std::nullopt, "Type mismatch"}, {"0x10", std::nullopt, "Type mismatch"},
        {"inf", std::nullopt, "Type mismatch"}, {"nan", std::nullopt, "Type mismatch"},
        {".", std::nullopt, "Type mismatch"}, {"1e", std::nullopt, "Type mismatch"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseInt16(QString::fromLatin1(c.text));
        SCOPED_TRACE(c.text);
        // Has to be fatal: the loop goes on to dereference parsed.value, which must not be empty.
        ASSERT_EQ(parsed.value.has_value(), c.value.has_value());
        if (c.value)
            EXPECT_EQ(*parsed.value, *c.value);
        else
            EXPECT_EQ(parsed.error, QString::fromLatin1(c.error));
    }
}

TEST(SettingsValues, StrictSingle)
{
    EXPECT_FLOAT_EQ(*parseSingle(QStringLiteral("8500")).value, 8500.f);
    EXPECT_FLOAT_EQ(*parseSingle(QStringLiteral(" 12.25 ")).value, 12.25f);
    EXPECT_FLOAT_EQ(*parseSingle(QStringLiteral("-3e2")).value, -300.f);
    EXPECT_EQ(parseSingle(QStringLiteral("x500")).error, QStringLiteral("Type mismatch"));
    EXPECT_EQ(parseSingle(QStringLiteral("500,5")).error, QStringLiteral("Type mismatch"));
    // The largest float is about 3.4e38, so this is a well-formed number that does not fit.
    EXPECT_EQ(parseSingle(QStringLiteral("1e39")).error, QStringLiteral("Overflow"));
}

TEST(SettingsValues, LeadingNumberReadsWhatItCanAndZeroOtherwise)
{
    struct Case { const char* text; double value; };
    // Blanks are skipped even between digits, so " 1 2" is 12. An exponent without digits is
    // dropped, so "1e" is 1, where parseInt16 refuses it.
    const Case cases[] = {
        {"0.3", 0.3}, {"0.42abc", 0.42}, {" 1 2", 12}, {"-.5", -0.5}, {".25", 0.25},
        {"2e-1x", 0.2}, {"1e", 1}, {"abc", 0}, {"", 0}, {"-", 0}, {"0", 0}, {"1.2.3", 1.2},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(SettingsValues, TextForms)
{
    EXPECT_TRUE(isTrue(QStringLiteral("True")));
    EXPECT_FALSE(isTrue(QStringLiteral("true")));
    EXPECT_FALSE(isTrue(QStringLiteral("-1")));
    EXPECT_EQ(flagText(true), QStringLiteral("True"));
    EXPECT_EQ(flagText(false), QStringLiteral("False"));
    EXPECT_EQ(singleText(7500), QStringLiteral("7500"));
    // Seven significant digits are kept: 1234.5678 becomes 1234.568.
    EXPECT_EQ(singleText(1234.5678), QStringLiteral("1234.568"));
    EXPECT_FLOAT_EQ(*parseSingle(singleText(0.1234567)).value, 0.1234567f);
}

TEST(SettingsValues, AFlagOfOurOwnThatIsNeitherTrueNorFalseKeepsItsDefault)
{
    // "True" and "False" are paired with the opposite fallback, which shows that the text wins.
    // "false" with fallback true stays true, and " True" with fallback false stays false, so
    // neither case nor blanks are forgiven.
    const struct {
        const char* text;
        bool fallback;
        bool expected;
    } cases[] = {
        {"True", false, true},  {"False", true, false}, {"true", true, true},   {"false", true, true},
        {"yes", true, true},    {"1", false, false},    {"", true, true},       {" True", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingsValues::flagOr(QString::fromLatin1(c.text), c.fallback), c.expected) << c.text;
}
