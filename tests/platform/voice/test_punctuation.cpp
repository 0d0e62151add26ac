// Punctuation levels on both backends: Speech Dispatcher is told the level
// before the text it applies to, and eSpeak NG says the marks of its level
// by name ("<" as "less than" at "some" and above, not at "none"). What
// eSpeak says is read from its phoneme trace of the synthesis.
#include "CompletionLog.h"
#include "StandInSpeechd.h"
#include "WaitFor.h"
#include "platform/voice/EspeakVoice.h"
#include "NullAudioSink.h"
#include "platform/voice/PunctuationLevel.h"
#include "platform/voice/SpeechDispatcherVoice.h"

#include <QFile>
#include <QTemporaryDir>
#include <espeak-ng/speak_lib.h>
#include <gtest/gtest.h>

#include <cstdio>

using namespace std::chrono_literals;

namespace {

const QString kGenie = QStringLiteral("Genie");
const QString kText = QStringLiteral("a < b ^ c");

Utterance at(Punctuation level, const QString& text = kText)
{
    Utterance u{text};
    u.punctuation = level;
    return u;
}

struct LevelCase {
    Punctuation level;
    const char* name;
    bool saysLessThan;   // eSpeak NG says "<" by name
    bool saysCaret;      // and "^"
};

constexpr LevelCase kLevels[] = {
    {Punctuation::None, "none", false, false},
    {Punctuation::Some, "some", true, false},
    {Punctuation::Most, "most", true, true},
    {Punctuation::All, "all", true, true},
};

} // namespace

TEST(PunctuationLevel, NamesGoBothWays)
{
    for (const LevelCase& c : kLevels) {
        EXPECT_EQ(PunctuationLevel::name(c.level), QLatin1String(c.name));
        EXPECT_EQ(PunctuationLevel::fromName(QString::fromLatin1(c.name).toUpper()), c.level);
    }
    EXPECT_EQ(PunctuationLevel::fromName(QStringLiteral("many")), std::nullopt);
    EXPECT_EQ(Utterance{}.punctuation, Punctuation::Some);
}

TEST(Punctuation, SpeechDispatcherIsToldTheLevelOfEachText)
{
    InstantSpeechd speechd;
    StandInSpeechd& daemon = speechd.daemon;
    SpeechDispatcherOptions options;
    options.address = daemon.address();
    SpeechDispatcherVoice voice(options);
    CompletionLog done(voice);
    ASSERT_TRUE(done.waitFor(voice.load(kGenie, QString())));
    for (const LevelCase& c : kLevels) {
        const auto say = voice.speak(kGenie, at(c.level));
        ASSERT_TRUE(done.waitFor(say)) << c.name;
        const StandInSpeechd::Message& m = daemon.messages().last();
        EXPECT_EQ(m.punctuation, QLatin1String(c.name));
        EXPECT_EQ(m.text, kText);   // the mark reaches the daemon as written
    }
    // A level is sent once, not before every text.
    const int sent = daemon.count(QStringLiteral("SET SELF PUNCTUATION"));
    ASSERT_TRUE(done.waitFor(voice.speak(kGenie, at(Punctuation::All))));
    EXPECT_EQ(daemon.count(QStringLiteral("SET SELF PUNCTUATION")), sent);
}

TEST(Punctuation, EspeakSaysTheMarksOfItsLevel)
{
    auto sink = std::make_shared<NullAudioSink>();
    EspeakVoice voice(EspeakVoiceOptions(), sink);
    CompletionLog done(voice);
    ASSERT_TRUE(done.waitFor(voice.load(kGenie, QString())));
    ASSERT_TRUE(voice.isLoaded(kGenie)) << qPrintable(voice.lastError());

    QTemporaryDir dir;
    for (const LevelCase& c : kLevels) {
        const QString tracePath = dir.filePath(QString::fromLatin1(c.name));
        FILE* trace = std::fopen(QFile::encodeName(tracePath).constData(), "w");
        ASSERT_TRUE(trace);
        // No synthesis runs between requests: the trace is set while idle.
        espeak_SetPhonemeTrace(espeakPHONEMES_SHOW, trace);
        const auto say = voice.speak(kGenie, at(c.level));
        const bool spoken = done.waitFor(say, 10000);
        espeak_SetPhonemeTrace(0, nullptr);
        std::fclose(trace);
        ASSERT_TRUE(spoken) << c.name;
        QFile read(tracePath);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        const QString phonemes = QString::fromUtf8(read.readAll());
        // "less" is l'Es in eSpeak's English phonemes, "circumflex" s'3:kVm.
        EXPECT_EQ(phonemes.contains(QStringLiteral("l'Es")), c.saysLessThan)
            << c.name << ": " << phonemes.toStdString();
        EXPECT_EQ(phonemes.contains(QStringLiteral("s'3:kVm")), c.saysCaret)
            << c.name << ": " << phonemes.toStdString();
    }
}
