// A text's language on both backends: eSpeak NG takes a voice of that
// language, Speech Dispatcher is told SET SELF LANGUAGE; both go back to the
// voice's own after it, and a language without a voice keeps the voice's
// own. Tags from pages are made safe first.
#include "CompletionLog.h"
#include "StandInSpeechd.h"
#include "WaitFor.h"
#include "platform/voice/EspeakVoice.h"
#include "platform/voice/LanguageTag.h"
#include "NullAudioSink.h"
#include "platform/voice/SpeechDispatcherVoice.h"

#include <QTemporaryDir>
#include <espeak-ng/speak_lib.h>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kGenie = QStringLiteral("Genie");

Utterance in(const QString& language, const QString& text)
{
    Utterance u{text};
    u.language = language;
    return u;
}

// The first language of the voice eSpeak spoke with last.
QString espeakLanguage()
{
    const espeak_VOICE* v = espeak_GetCurrentVoice();
    return v && v->languages ? QString::fromUtf8(v->languages + 1) : QString();
}

} // namespace

TEST(LanguageTag, OnlyPlainTagsPass)
{
    const std::pair<const char*, const char*> cases[] = {
        {"de", "de"},         {" DE ", "de"},        {"en-GB", "en-gb"}, {"pt_BR", "pt-br"},
        {"zh-Hant-TW", "zh-hant-tw"}, {"gsw", "gsw"}, {"", ""},          {"e", ""},
        {"english", ""},      {"de;rm -rf", ""},     {"de\nSPEAK", ""},  {"12", ""},
        {"de--at", ""},       {"de-", ""},           {"x-klingon-and-more-than-thirty-five", ""},
    };
    for (const auto& [tag, safe] : cases)
        EXPECT_EQ(LanguageTag::sanitized(QString::fromUtf8(tag)), QString::fromUtf8(safe)) << tag;
    EXPECT_EQ(LanguageTag::primary(QStringLiteral("de-AT")), QStringLiteral("de"));
}

TEST(Language, EspeakSpeaksEachLanguageWithItsVoiceAndComesBack)
{
    EspeakVoice voice(EspeakVoiceOptions(), std::make_shared<NullAudioSink>());
    CompletionLog done(voice);
    ASSERT_TRUE(done.waitFor(voice.load(kGenie, QString())));
    const std::pair<const char*, const char*> cases[] = {
        {"de", "de"}, {"", "en"}, {"fr", "fr"}, {"es", "es"},
        // No voice of that language: the voice's own.
        {"tlh", "en"},
    };
    for (const auto& [language, spoken] : cases) {
        ASSERT_TRUE(done.waitFor(voice.speak(kGenie, in(QString::fromLatin1(language),
                                                        QStringLiteral("Guten Tag"))), 10000));
        EXPECT_TRUE(espeakLanguage().startsWith(QString::fromLatin1(spoken)))
            << language << " spoken with " << espeakLanguage().toStdString();
    }
}

TEST(Language, SpeechDispatcherIsToldTheLanguageAndGoesBackToItsOwn)
{
    InstantSpeechd speechd;
    StandInSpeechd& daemon = speechd.daemon;
    SpeechDispatcherOptions options;
    options.address = daemon.address();
    options.language = QStringLiteral("en");
    options.voice = QStringLiteral("english-us");
    SpeechDispatcherVoice voice(options);
    CompletionLog done(voice);
    ASSERT_TRUE(done.waitFor(voice.load(kGenie, QString())));
    ASSERT_TRUE(done.waitFor(voice.speak(kGenie, in(QStringLiteral("de-AT"), QStringLiteral("Servus")))));
    ASSERT_TRUE(done.waitFor(voice.speak(kGenie, in(QStringLiteral("de"), QStringLiteral("noch")))));
    ASSERT_TRUE(done.waitFor(voice.speak(kGenie, in(QString(), QStringLiteral("back")))));
    const QList<StandInSpeechd::Message>& m = daemon.messages();
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m[0].language, QStringLiteral("de"));
    EXPECT_EQ(m[1].language, QStringLiteral("de"));
    EXPECT_EQ(m[2].language, QStringLiteral("en"));
    // Once into German, once back, and the chosen voice again after it.
    EXPECT_EQ(daemon.count(QStringLiteral("SET SELF LANGUAGE de")), 1);
    EXPECT_EQ(daemon.count(QStringLiteral("SET SELF SYNTHESIS_VOICE english-us")), 2);
}
