// The speech tag parser, the plain-text filter and the mapping of the
// tags onto each voice's scale.
#include "platform/voice/SpeechProsody.h"
#include "platform/voice/SpeechTags.h"

#include <gtest/gtest.h>

namespace {

struct TagCase {
    const char* utterance;
    std::optional<int> pitch;
    std::optional<int> rate;
    const char* text;
};

class SpeechTagsTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(SpeechTagsTest, ReadsLeadingTags)
{
    const TagCase& c = GetParam();
    const Utterance tags = parseSpeechTags(QString::fromUtf8(c.utterance));
    EXPECT_EQ(tags.pitch, c.pitch);
    EXPECT_EQ(tags.rate, c.rate);
    EXPECT_EQ(tags.text, QString::fromUtf8(c.text));
}

const TagCase kTagCases[] = {
    {R"(\Pit=90\\Spd=150\Hello)", 90, 150, "Hello"},
    {R"(\Pit=50\\Spd=250\Very fast and low)", 50, 250, "Very fast and low"},
    // Empty values (rate and pitch never set): the voice's defaults.
    {R"(\Pit=\\Spd=\Hello)", std::nullopt, std::nullopt, "Hello"},
    {R"(\Pit=130\\Spd=\x)", 130, std::nullopt, "x"},
    // Empty text: the two tags alone.
    {R"(\Pit=90\\Spd=150\)", 90, 150, ""},
    // Either order, one tag only, or none.
    {R"(\Spd=100\\Pit=70\Hi)", 70, 100, "Hi"},
    {R"(\Spd=200\Hi)", std::nullopt, 200, "Hi"},
    {"Just text", std::nullopt, std::nullopt, "Just text"},
    {"", std::nullopt, std::nullopt, ""},
    // Values beyond the menus pass through for the mapping to clamp.
    {R"(\Pit=-10\\Spd=300\x)", -10, 300, "x"},
    // Backslashes already replaced by the engine stay as they are.
    {R"(\Pit=90\\Spd=150\C:/temp/file)", 90, 150, "C:/temp/file"},
    // Text that looks like markup is text.
    {R"(\Pit=90\\Spd=150\<speak><prosody rate="x-slow">hi</prosody></speak>)", 90, 150,
     R"(<speak><prosody rate="x-slow">hi</prosody></speak>)"},
    {R"(\Pit=90\\Spd=150\[[h@'loU]] &amp; <audio src="x"/>)", 90, 150,
     R"([[h@'loU]] &amp; <audio src="x"/>)"},
    // A tag-like piece after the text has begun is text, not a tag.
    {R"(\Pit=90\\Spd=150\say \Spd=450\ now)", 90, 150, R"(say \Spd=450\ now)"},
    // Malformed tags end the tags: the rest, as written, is text.
    {R"(\Pit=abc\Hello)", std::nullopt, std::nullopt, R"(\Pit=abc\Hello)"},
    {R"(\Pit=90)", std::nullopt, std::nullopt, R"(\Pit=90)"},
    {R"(\Vol=50\Hello)", std::nullopt, std::nullopt, R"(\Vol=50\Hello)"},
    {R"(\Pit=99999999999\x)", std::nullopt, std::nullopt, R"(\Pit=99999999999\x)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SpeechTagsTest, ::testing::ValuesIn(kTagCases));

TEST(SpeechTags, PlainTextRemovesControlCharactersOnly)
{
    // U+0001 starts eSpeak's embedded commands ("\x01" "300S" would set the speed).
    EXPECT_EQ(plainSpeechText(QStringLiteral("a\x01" "300S b\x1b[0m\x7f")),
              QStringLiteral("a 300S b [0m "));
    EXPECT_EQ(plainSpeechText(QStringLiteral("line\none\ttab\r")), QStringLiteral("line\none\ttab\r"));
    EXPECT_EQ(plainSpeechText(QStringLiteral("<b>&amp; ünïcødé</b>")),
              QStringLiteral("<b>&amp; ünïcødé</b>"));
}

// The five menu steps: distinct, rising, "Normal" at the voice's default,
// within the voice's range.
TEST(SpeechProsody, MenuStepsAreDistinctMonotonicAndCentred)
{
    const int rates[] = {50, 100, 150, 200, 250};
    const int pitches[] = {50, 70, 90, 110, 130};
    for (int i = 1; i < 5; ++i) {
        EXPECT_GT(SpeechProsody::espeakRate(rates[i]), SpeechProsody::espeakRate(rates[i - 1]));
        EXPECT_GT(SpeechProsody::espeakPitch(pitches[i]), SpeechProsody::espeakPitch(pitches[i - 1]));
        EXPECT_GT(SpeechProsody::speechdRate(rates[i]), SpeechProsody::speechdRate(rates[i - 1]));
        EXPECT_GT(SpeechProsody::speechdPitch(pitches[i]), SpeechProsody::speechdPitch(pitches[i - 1]));
    }
    EXPECT_EQ(SpeechProsody::espeakRate(150), 175);
    EXPECT_EQ(SpeechProsody::espeakPitch(90), 50);
    EXPECT_EQ(SpeechProsody::speechdRate(150), 0);
    EXPECT_EQ(SpeechProsody::speechdPitch(90), 0);
    EXPECT_GE(SpeechProsody::espeakRate(50), SpeechProsody::kEspeakMinRate);
    EXPECT_GE(SpeechProsody::espeakPitch(50), 0);
    EXPECT_LE(SpeechProsody::espeakPitch(130), 100);
}

TEST(SpeechProsody, DefaultsAndClamping)
{
    EXPECT_EQ(SpeechProsody::espeakRate(std::nullopt), 175);
    EXPECT_EQ(SpeechProsody::espeakPitch(std::nullopt), 50);
    EXPECT_EQ(SpeechProsody::speechdRate(std::nullopt), 0);
    EXPECT_EQ(SpeechProsody::speechdPitch(std::nullopt), 0);
    EXPECT_EQ(SpeechProsody::espeakRate(-1000000), 80);
    EXPECT_EQ(SpeechProsody::espeakRate(INT_MAX), 450);
    EXPECT_EQ(SpeechProsody::espeakPitch(INT_MIN), 0);
    EXPECT_EQ(SpeechProsody::espeakPitch(1000), 100);
    EXPECT_EQ(SpeechProsody::speechdRate(INT_MAX), 100);
    EXPECT_EQ(SpeechProsody::speechdPitch(INT_MIN), -100);
}

} // namespace
