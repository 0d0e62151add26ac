// Voice with the backend "auto": Speech Dispatcher when its daemon answers
// at the load (a stand-in daemon here), eSpeak NG when none answers within
// the wait, and eSpeak NG, told once, when the daemon is lost later.
#include "CompletionLog.h"
#include "StandInSpeechd.h"
#include "WaitFor.h"
#include "platform/voice/EspeakVoice.h"
#include "NullAudioSink.h"
#include "platform/voice/SpeechDispatcherVoice.h"
#include "platform/voice/Voice.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kGenie = QStringLiteral("Genie");

// Points SPEECHD_ADDRESS at an address for the test's length.
class DaemonAddress {
public:
    explicit DaemonAddress(const QString& address) : m_saved(qgetenv("SPEECHD_ADDRESS"))
    {
        qputenv("SPEECHD_ADDRESS", address.toUtf8());
    }
    ~DaemonAddress()
    {
        if (m_saved.isNull())
            qunsetenv("SPEECHD_ADDRESS");
        else
            qputenv("SPEECHD_ADDRESS", m_saved);
    }

private:
    QByteArray m_saved;
};

// A voice, its completions, and what it told the user.
struct ToldVoice {
    explicit ToldVoice(std::shared_ptr<NullAudioSink> sink) : voice(std::move(sink)), done(voice)
    {
        QObject::connect(&voice, &SpeechBackend::told, [this](const QString& text) { told << text; });
    }
    Voice voice;
    CompletionLog done;
    QStringList told;
};

class AutoVoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = dir.filePath(QStringLiteral("quellon.acf"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Genie]\nBackend=auto\nVoice=en\nLanguage=en\n");
    }
    QString socket() const { return dir.filePath(QStringLiteral("speechd.sock")); }
    // The voice speaks through eSpeak NG: text is heard as samples.
    void expectHeardThroughESpeak(Voice& voice, CompletionLog& done, const QString& text)
    {
        EXPECT_TRUE(qobject_cast<EspeakVoice*>(voice.backend()));
        const auto before = sink->samplesWritten();
        const auto say = voice.speak(kGenie, Utterance{text});
        ASSERT_TRUE(done.waitFor(say, 10000));
        EXPECT_GT(sink->samplesWritten(), before + 1000);
    }

    QTemporaryDir dir;
    QString file;
    std::shared_ptr<NullAudioSink> sink = std::make_shared<NullAudioSink>();
};

} // namespace

TEST_F(AutoVoice, ADaemonThatAnswersGivesTheDesktopsOwnVoice)
{
    StandInSpeechd daemon(socket());
    DaemonAddress address(daemon.address());
    Voice voice(sink);
    CompletionLog done(voice);
    const auto load = voice.load(kGenie, file);
    ASSERT_TRUE(done.waitFor(load));
    ASSERT_TRUE(voice.isLoaded(kGenie)) << qPrintable(voice.lastError());
    EXPECT_TRUE(qobject_cast<SpeechDispatcherVoice*>(voice.backend()));
    // The daemon's own language and voice: none is asked for.
    EXPECT_EQ(daemon.count(QStringLiteral("SET SELF LANGUAGE")), 0);
    EXPECT_EQ(daemon.count(QStringLiteral("SET SELF SYNTHESIS_VOICE")), 0);
    const auto say = voice.speak(kGenie, Utterance{QStringLiteral("Hello")});
    ASSERT_TRUE(done.waitFor(say));
    EXPECT_EQ(daemon.texts(), QStringList{"Hello"});
    EXPECT_EQ(sink->samplesWritten(), 0u);
}

TEST_F(AutoVoice, WithoutADaemonOrWithASilentOneESpeakSpeaksWithinTheWait)
{
    for (const bool daemonListens : {false, true}) {
        SCOPED_TRACE(daemonListens ? "a daemon that never answers" : "no daemon");
        std::unique_ptr<StandInSpeechd> daemon;
        if (daemonListens) {
            daemon = std::make_unique<StandInSpeechd>(socket());
            daemon->setAnswering(false);
        }
        DaemonAddress address(QStringLiteral("unix_socket:") + socket());
        Voice voice(sink);
        CompletionLog done(voice);
        QElapsedTimer clock;
        clock.start();
        const auto load = voice.load(kGenie, file);
        ASSERT_TRUE(done.waitFor(load, 5000));
        const qint64 waited = clock.elapsed();
        EXPECT_LT(waited, Voice::kAutoWait.count() + 500);
        if (daemonListens)
            EXPECT_GE(waited, Voice::kAutoWait.count() - 50);
        ASSERT_TRUE(voice.isLoaded(kGenie)) << qPrintable(voice.lastError());
        expectHeardThroughESpeak(voice, done, QStringLiteral("Hello"));
    }
}

TEST_F(AutoVoice, ADaemonLostLaterGivesWayToESpeakAndIsToldOnce)
{
    auto daemon = std::make_unique<StandInSpeechd>(socket());
    DaemonAddress address(daemon->address());
    ToldVoice heard(sink);
    auto& [voice, done, told] = heard;
    ASSERT_TRUE(done.waitFor(voice.load(kGenie, file)));
    ASSERT_TRUE(qobject_cast<SpeechDispatcherVoice*>(voice.backend()));
    ASSERT_TRUE(done.waitFor(voice.speak(kGenie, Utterance{QStringLiteral("first")})));

    daemon.reset();   // the daemon goes away and its socket with it
    voice.speak(kGenie, Utterance{QStringLiteral("into the void")});
    ASSERT_TRUE(waitFor([&] { return !told.isEmpty(); }, 10000));
    EXPECT_EQ(told, QStringList{"Speech Dispatcher stopped answering; speaking with eSpeak NG"});

    // Speech goes on through eSpeak NG, and nothing more is told.
    expectHeardThroughESpeak(voice, done, QStringLiteral("still speaking"));
    EXPECT_EQ(told.size(), 1);
}

// A daemon that takes every text and speaks none leaves the user with no
// voice at all: eSpeak NG takes over, told once, whichever backend the
// voice file chose.
TEST_F(AutoVoice, ADaemonThatTakesTextButNeverSpeaksGivesWayToESpeak)
{
    for (const char* backend : {"auto", "speechd"}) {
        SCOPED_TRACE(backend);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("[Genie]\nBackend=") + backend + "\nVoice=en\nLanguage=en\n");
        f.close();
        StandInSpeechd daemon(socket());
        daemon.setSpeaking(false);
        DaemonAddress address(daemon.address());
        ToldVoice heard(sink);
        auto& [voice, done, told] = heard;
        ASSERT_TRUE(done.waitFor(voice.load(kGenie, file)));
        ASSERT_TRUE(qobject_cast<SpeechDispatcherVoice*>(voice.backend()));
        // The user keeps cutting speech off meanwhile, as while arrowing.
        voice.speak(kGenie, Utterance{QStringLiteral("Hello")});
        voice.stopAll();
        voice.speak(kGenie, Utterance{QStringLiteral("Hello again")});
        ASSERT_TRUE(waitFor([&] { return !told.isEmpty(); }, 15000));
        EXPECT_EQ(told, QStringList{"Speech Dispatcher takes the text but does not speak; "
                                    "speaking with eSpeak NG"});
        expectHeardThroughESpeak(voice, done, QStringLiteral("now heard"));
        EXPECT_EQ(told.size(), 1);
    }
}

// A daemon that speaks slowly, with text queued behind a long message for
// longer than the silence limit, is still the voice.
TEST_F(AutoVoice, ADaemonSpeakingSlowlyIsNotTakenForSilent)
{
    StandInSpeechd daemon(socket());
    daemon.setSpeakingTime(std::chrono::milliseconds(2500));
    DaemonAddress address(daemon.address());
    ToldVoice heard(sink);
    auto& [voice, done, told] = heard;
    ASSERT_TRUE(done.waitFor(voice.load(kGenie, file)));
    for (const char* text : {"one", "two", "three", "four"})
        voice.speak(kGenie, Utterance{QString::fromLatin1(text)});
    ASSERT_TRUE(waitFor(
        [&] { return daemon.textsWith(StandInSpeechd::Fate::Ended).size() == 4; }, 20000));
    EXPECT_TRUE(told.isEmpty()) << qPrintable(told.join(QLatin1Char('|')));
    EXPECT_TRUE(qobject_cast<SpeechDispatcherVoice*>(voice.backend()));
}

TEST(ShippedVoiceFile, ChoosesAuto)
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/quellon.acf");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\nBackend=auto\n"));
}
