// The Speech Dispatcher voice against Debian's own daemon, started privately
// (PrivateSpeechd): the punctuation level it is sent is the one the daemon
// applies, read from what its log says it made of the text: "<" is said
// from "some" on, as eSpeak NG says it at the same levels.
#include "CompletionLog.h"
#include "PrivateSpeechd.h"
#include "VoiceListing.h"
#include "WaitFor.h"
#include "platform/voice/EspeakVoice.h"
#include "NullAudioSink.h"
#include "platform/voice/SpeechDispatcherVoice.h"
#include "platform/voice/Voice.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kGenie = QStringLiteral("Genie");

// What the daemon's symbol tables made of a text, as its log tells.
QString spokenAs(PrivateSpeechd& daemon, const QString& text)
{
    // Matches a log entry such as 'symbols.dic' translated 'a < b' to 'a less than b' and captures
    // the second text. The input is escaped so that its characters are matched literally.
    const QRegularExpression made(QStringLiteral("'symbols\\.dic' translated '%1' to '([^']*)'")
                                      .arg(QRegularExpression::escape(text)));
    // The log may hold several entries for the same text; the last one counts. With none the
    // result is empty, which callers use to poll.
    QString last;
    for (auto it = made.globalMatch(daemon.log()); it.hasNext();)
        last = it.next().captured(1);
    return last.simplified();
}

class RealDaemon : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in SetUp keeps the test body from running, so the tests can
        // use the three pointers without checking them.
        if (!PrivateSpeechd::installed())
            GTEST_SKIP() << "speech-dispatcher is not installed (scripts/install-deps.sh --test)";
        daemon = std::make_unique<PrivateSpeechd>();
        ASSERT_TRUE(daemon->running()) << daemon->failure().toStdString();
        SpeechDispatcherOptions options;
        options.address = daemon->address();
        // The voice's own language: the tests look for the English "less" and for a return to "en"
        // after a German text.
        options.language = QStringLiteral("en");
        voice = std::make_unique<SpeechDispatcherVoice>(options);
        done = std::make_unique<CompletionLog>(*voice);
        ASSERT_TRUE(done->waitFor(voice->load(kGenie, QString())));
        ASSERT_TRUE(voice->isLoaded(kGenie)) << voice->lastError().toStdString();
    }
    // Says the text at that level and waits until the daemon has made it
    // into what its module speaks.
    QString say(const QString& text, Punctuation level)
    {
        Utterance u{text};
        u.punctuation = level;
        EXPECT_TRUE(done->waitFor(voice->speak(kGenie, u), 10000));
        // The request can complete before the log entry can be read, so the log is polled. After a
        // timeout the returned text is empty, which the caller has to check.
        waitFor([&] { return !spokenAs(*daemon, text).isEmpty(); }, 5000);
        return spokenAs(*daemon, text);
    }

    // Members are destroyed in reverse order: the log before the voice it watches, and the voice
    // before the daemon it talks to.
    std::unique_ptr<PrivateSpeechd> daemon;
    std::unique_ptr<SpeechDispatcherVoice> voice;
    std::unique_ptr<CompletionLog> done;
};

} // namespace

TEST_F(RealDaemon, TheLevelSentIsTheLevelSpoken)
{
    // Each case has letters of its own, because spokenAs() searches the whole log by text and
    // would otherwise find an earlier case's entry. The level changes from case to case.
    const struct {
        const char* text;
        Punctuation level;
        bool saysLess;
    } cases[] = {
        {"a < b", Punctuation::Most, true},
        {"c < d", Punctuation::None, false},
        {"e < f", Punctuation::All, true},
        {"g < h", Punctuation::Some, true},
    };
    for (const auto& c : cases) {
        const QString made = say(QString::fromLatin1(c.text), c.level);
        SCOPED_TRACE(std::string(c.text) + " made into " + made.toStdString());
        EXPECT_FALSE(made.isEmpty());
        EXPECT_EQ(made.contains(QStringLiteral("less")), c.saysLess);
    }
    EXPECT_TRUE(daemon->commands().contains(QStringLiteral("SET SELF PUNCTUATION most")))
        << daemon->commands().join(" | ").toStdString();
}

TEST_F(RealDaemon, ListsTheModulesVoicesByNameAndLanguage)
{
    const std::optional<VoiceList> answer = listVoicesOf(*voice);
    ASSERT_TRUE(answer);
    const VoiceList& listed = *answer;
    EXPECT_GT(listed.size(), 20);
    bool german = false;
    // An exact comparison: an entry with a regional tag such as "de-at" would not count.
    for (const VoiceEntry& v : listed)
        german |= v.language == QLatin1String("de") && !v.name.isEmpty();
    EXPECT_TRUE(german);
}

TEST(RealDaemonAuto, TheShippedAutoTakesTheDaemonAndFallsBackWhenItStops)
{
    if (!PrivateSpeechd::installed())
        GTEST_SKIP() << "speech-dispatcher is not installed (scripts/install-deps.sh --test)";
    // Held by pointer so that the test can stop the daemon halfway through.
    auto daemon = std::make_unique<PrivateSpeechd>();
    ASSERT_TRUE(daemon->running()) << daemon->failure().toStdString();
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing, so the end of the test can restore either state.
    const QByteArray saved = qgetenv("SPEECHD_ADDRESS");
    qputenv("SPEECHD_ADDRESS", daemon->address().toUtf8());
    {
        Voice auto_(std::make_shared<NullAudioSink>());
        CompletionLog done(auto_);
        QStringList told;
        QObject::connect(&auto_, &SpeechBackend::told, [&](const QString& t) { told << t; });
        const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/quellon.acf");
        ASSERT_TRUE(done.waitFor(auto_.load(kGenie, shipped)));
        // The cast gives null for any other backend, so this shows which one was chosen.
        ASSERT_TRUE(qobject_cast<SpeechDispatcherVoice*>(auto_.backend())) << auto_.lastError().toStdString();
        ASSERT_TRUE(done.waitFor(auto_.speak(kGenie, Utterance{QStringLiteral("through the daemon")})));
        EXPECT_TRUE(waitFor([&] { return daemon->queuedTexts().contains(QStringLiteral("through the daemon")); }, 5000));
        daemon.reset();   // the daemon stops
        // The request that meets the missing daemon. The test waits for the told signal, not for
        // this completion, then expects eSpeak in place and a single message.
        auto_.speak(kGenie, Utterance{QStringLiteral("nobody there")});
        ASSERT_TRUE(waitFor([&] { return !told.isEmpty(); }, 10000));
        EXPECT_TRUE(qobject_cast<EspeakVoice*>(auto_.backend()));
        EXPECT_EQ(told.size(), 1);
    }
    if (saved.isNull())
        qunsetenv("SPEECHD_ADDRESS");
    else
        qputenv("SPEECHD_ADDRESS", saved);
}

TEST_F(RealDaemon, AGermanTextIsSpokenInGermanAndTheNextInTheVoicesOwn)
{
    Utterance german{QStringLiteral("x < y")};
    german.language = QStringLiteral("de");
    german.punctuation = Punctuation::Most;
    ASSERT_TRUE(done->waitFor(voice->speak(kGenie, german), 10000));
    Utterance english{QStringLiteral("v < w")};
    english.punctuation = Punctuation::Most;
    ASSERT_TRUE(done->waitFor(voice->speak(kGenie, english), 10000));
    // Only the second text is polled for; the German one was completed before it was sent.
    ASSERT_TRUE(waitFor([&] { return !spokenAs(*daemon, QStringLiteral("v < w")).isEmpty(); }, 5000));
    // The daemon's German tables read the mark in German, its English ones in English.
    EXPECT_TRUE(spokenAs(*daemon, QStringLiteral("x < y")).contains(QStringLiteral("kleiner")))
        << spokenAs(*daemon, QStringLiteral("x < y")).toStdString();
    EXPECT_TRUE(spokenAs(*daemon, QStringLiteral("v < w")).contains(QStringLiteral("less")));
    const QStringList sent = daemon->commands();
    // The first switch to German against the last one to English: an "en" sent while loading comes
    // earlier and cannot satisfy the check. indexOf gives -1 if German was never sent.
    const qsizetype de = sent.indexOf(QStringLiteral("SET SELF LANGUAGE de"));
    ASSERT_GE(de, 0) << sent.join(" | ").toStdString();
    EXPECT_GT(sent.lastIndexOf(QStringLiteral("SET SELF LANGUAGE en")), de);
}
