// The Speech Dispatcher voice against a stand-in daemon speaking SSIP on a
// local socket: what the voice sends, how the daemon's end and cancel
// events complete its requests, text that looks like protocol, and a daemon
// that stops answering or goes away.
#include "CompletionLog.h"
#include "StandInSpeechd.h"
#include "VoiceListing.h"
#include "WaitFor.h"
#include "platform/voice/SpeechDispatcherVoice.h"
#include "platform/voice/SpeechTags.h"
#include "platform/voice/SsipConnection.h"

#include <QLocalSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kGenie = QStringLiteral("Genie");

bool hasCommand(const StandInSpeechd& d, const QString& part)
{
    for (const QString& c : d.commands())
        if (c.contains(part, Qt::CaseInsensitive))
            return true;
    return false;
}

QString sent(const StandInSpeechd& d)
{
    return d.commands().join(QLatin1Char('|'));
}

class StandInDaemon : public ::testing::Test {
protected:
    void SetUp() override
    {
        daemon = std::make_unique<StandInSpeechd>(dir.filePath(QStringLiteral("speechd.sock")));
        options.address = daemon->address();
        options.timeout = 2000ms;
        options.retryInterval = 50ms;
    }
    // A voice, loaded.
    std::unique_ptr<SpeechDispatcherVoice> loadedVoice()
    {
        auto voice = std::make_unique<SpeechDispatcherVoice>(options);
        CompletionLog done(*voice);
        const auto load = voice->load(kGenie, QString());
        EXPECT_TRUE(done.waitFor(load));
        EXPECT_TRUE(voice->isLoaded(kGenie)) << qPrintable(voice->lastError());
        return voice;
    }

    QTemporaryDir dir;
    std::unique_ptr<StandInSpeechd> daemon;
    SpeechDispatcherOptions options;
};

// The stand-in itself answers as the daemon does, including the two ways a
// client can go wrong with an empty text.
TEST_F(StandInDaemon, AnswersAsTheDaemonDoes)
{
    QLocalSocket raw;
    raw.connectToServer(dir.filePath(QStringLiteral("speechd.sock")));
    ASSERT_TRUE(raw.waitForConnected(2000));
    QByteArray received;
    auto exchange = [&](const QByteArray& out, const QByteArray& expected) {
        received.clear();
        raw.write(out);
        raw.flush();
        return waitFor([&] {
            received += raw.readAll();
            return received.endsWith(expected);
        }, 2000);
    };
    const struct {
        const char* out;
        const char* answer;
    } exchanges[] = {
        // A client name with a space is two words: refused.
        {"SET SELF CLIENT_NAME joe:Orlavo 2000:main\r\n", "311 ERR COULDNT SET CLIENT_NAME\r\n"},
        {"SET SELF CLIENT_NAME joe:orlavo-2000:main\r\n", "208 OK CLIENT NAME SET\r\n"},
        {"SET SELF PRIORITY message\r\n", "202 OK PRIORITY SET\r\n"},
        {"SET SELF RATE 101\r\n", "409 ERR RATE TOO HIGH\r\n"},
        {"SPEAK\r\n", "230 OK RECEIVING DATA\r\n"},
        {"first line\r\n..dotted\r\n.\r\n", "225-1\r\n225 OK MESSAGE QUEUED\r\n"},
        // An empty message: the daemon queues nothing.
        {"SPEAK\r\n", "230 OK RECEIVING DATA\r\n"},
        {".\r\n", "227 OK MESSAGE CANCELED\r\n"},
        {"HISTORY GET CLIENT_ID\r\n", "245-1\r\n245 OK CLIENT ID SENT\r\n"},
    };
    for (const auto& e : exchanges)
        ASSERT_TRUE(exchange(e.out, e.answer)) << e.out << " got: " << received.constData();
    EXPECT_EQ(daemon->texts(), QStringList{QStringLiteral("first line\n.dotted")});
    EXPECT_EQ(daemon->clientNames(), QStringList{QStringLiteral("joe:orlavo-2000:main")});

    // A client that sends no end of data after an empty text: its next
    // command is taken as message text and never answered.
    raw.write("SPEAK\r\n");
    ASSERT_TRUE(exchange("", "230 OK RECEIVING DATA\r\n"));
    received.clear();
    raw.write("CANCEL SELF\r\n");
    raw.flush();
    ASSERT_TRUE(waitFor([&] { return !daemon->commandsInData().isEmpty(); }, 2000));
    EXPECT_EQ(daemon->commandsInData(), QStringList{QStringLiteral("CANCEL SELF")});
    runEventsFor(20);
    EXPECT_TRUE(raw.readAll().isEmpty());
}

TEST_F(StandInDaemon, SpeaksPlainTextAndCompletesOnTheDaemonsEvents)
{
    daemon->setSpeakingTime(1h);
    options.language = QStringLiteral("en");
    SpeechDispatcherVoice voice(options);
    CompletionLog done(voice);

    const auto load = voice.load(kGenie, QString());
    ASSERT_TRUE(done.waitFor(load));
    ASSERT_TRUE(voice.isLoaded(kGenie)) << qPrintable(voice.lastError());
    EXPECT_TRUE(hasCommand(*daemon, QStringLiteral("SSML_MODE off")));
    EXPECT_TRUE(hasCommand(*daemon, QStringLiteral("NOTIFICATION END on")));
    EXPECT_TRUE(hasCommand(*daemon, QStringLiteral("LANGUAGE en")));
    // A name the daemon takes, so that its per-client settings apply.
    ASSERT_EQ(daemon->clientNames().size(), 1) << qPrintable(sent(*daemon));
    EXPECT_TRUE(daemon->clientNames().first().endsWith(QStringLiteral(":orlavo-2000:main")));

    // Very Slow, Very High; the text, markup-like or not, goes as written.
    const auto say = voice.speak(kGenie, parseSpeechTags(QStringLiteral(R"(\Pit=130\\Spd=50\<b>Hi</b> & [[h@loU]])")));
    ASSERT_TRUE(waitFor([&] { return daemon->messages().size() == 1; }, 5000)) << qPrintable(sent(*daemon));
    EXPECT_EQ(daemon->texts().value(0), QStringLiteral("<b>Hi</b> & [[h@loU]]"));
    EXPECT_TRUE(hasCommand(*daemon, QStringLiteral("RATE -100")));
    EXPECT_TRUE(hasCommand(*daemon, QStringLiteral("PITCH 100")));
    EXPECT_TRUE(hasCommand(*daemon, QStringLiteral("PRIORITY message")));
    runEventsFor(20);
    EXPECT_FALSE(done.completed.contains(say)) << "completes when the daemon says it ended";
    daemon->endCurrent();
    ASSERT_TRUE(done.waitFor(say));

    // A stop-all completes what is under way and cancels it at the daemon.
    const auto a = voice.speak(kGenie, parseSpeechTags(QStringLiteral(R"(\Pit=90\\Spd=150\first)")));
    const auto b = voice.speak(kGenie, parseSpeechTags(QStringLiteral(R"(\Pit=90\\Spd=150\second)")));
    ASSERT_TRUE(waitFor([&] { return daemon->messages().size() >= 2; }, 5000));
    voice.stopAll();
    ASSERT_TRUE(done.waitFor(b));
    EXPECT_EQ(done.completed, (QList<quint64>{load, say, a, b}));
    EXPECT_TRUE(waitFor([&] { return hasCommand(*daemon, QStringLiteral("CANCEL")); }, 5000));
    // Normal rate and pitch are the daemon's defaults.
    const auto c = voice.speak(kGenie, parseSpeechTags(QStringLiteral(R"(\Pit=90\\Spd=150\third)")));
    ASSERT_TRUE(waitFor([&] { return daemon->texts().contains(QStringLiteral("third")); }, 5000));
    EXPECT_TRUE(hasCommand(*daemon, QStringLiteral("RATE 0")));
    EXPECT_TRUE(hasCommand(*daemon, QStringLiteral("PITCH 0")));
    daemon->endCurrent();
    ASSERT_TRUE(done.waitFor(c));
}

// Whatever the text holds, it reaches the daemon as that text: a line that
// is a lone dot, a leading dot, protocol words, CR LF in the middle.
TEST_F(StandInDaemon, TextThatLooksLikeProtocolArrivesAsText)
{
    auto voice = loadedVoice();
    CompletionLog done(*voice);
    const QStringList texts{
        QStringLiteral("."),
        QStringLiteral(".hidden file"),
        QStringLiteral("one\r\n.\r\ntwo"),
        QStringLiteral("line one\nline two\rline three"),
        QStringLiteral("CANCEL SELF"),
        QStringLiteral("SPEAK"),
        QStringLiteral("a\x01" "300S b\x1b[0m"),
        QStringLiteral("ünïcødé € 中文"),
    };
    const QStringList expected{
        QStringLiteral("."),
        QStringLiteral(".hidden file"),
        QStringLiteral("one\n.\ntwo"),
        QStringLiteral("line one\nline two\nline three"),
        QStringLiteral("CANCEL SELF"),
        QStringLiteral("SPEAK"),
        QStringLiteral("a 300S b [0m"),
        QStringLiteral("ünïcødé € 中文"),
    };
    quint64 last = 0;
    for (const QString& t : texts)
        last = voice->speak(kGenie, Utterance{t});
    ASSERT_TRUE(done.waitFor(last));
    EXPECT_EQ(daemon->texts(), expected);
    EXPECT_EQ(voice->faultCount(), 0) << qPrintable(voice->lastError());
    // The message data is what SSIP asks for.
    EXPECT_EQ(SsipConnection::messageData(QStringLiteral(".a\nb\r\n.")),
              QByteArray("..a\r\nb\r\n..\r\n.\r\n"));
    EXPECT_EQ(SsipConnection::messageData(QString()), QByteArray(".\r\n"));
}

// A daemon that stops answering in the middle of a session: the waits end at
// their deadline, nothing is left waiting, and speech comes back with it.
TEST_F(StandInDaemon, ADaemonThatStopsAnsweringIsLeftAtTheDeadlineAndReachedAgain)
{
    options.timeout = 300ms;
    auto voice = loadedVoice();
    CompletionLog done(*voice);
    const auto before = voice->speak(kGenie, Utterance{QStringLiteral("before")});
    ASSERT_TRUE(done.waitFor(before));

    daemon->setAnswering(false);
    const auto lost = voice->speak(kGenie, Utterance{QStringLiteral("while stuck")});
    const auto queued = voice->speak(kGenie, Utterance{QStringLiteral("queued while stuck")});
    // Each completes after the deadline and a failed attempt to reconnect.
    ASSERT_TRUE(done.waitFor(queued, 5000));
    EXPECT_TRUE(done.completed.contains(lost));
    EXPECT_EQ(voice->faultCount(), 1);
    EXPECT_TRUE(voice->lastError().startsWith(QStringLiteral("Speech Dispatcher did not answer")))
        << qPrintable(voice->lastError());

    daemon->setAnswering(true);
    quint64 after = 0;
    ASSERT_TRUE(waitFor([&] {
        if (daemon->texts().contains(QStringLiteral("after")))
            return true;
        if (!after || done.completed.contains(after))
            after = voice->speak(kGenie, Utterance{QStringLiteral("after")});
        return false;
    }, 5000)) << qPrintable(voice->lastError());
    EXPECT_TRUE(done.waitFor(after));
}

// A daemon that closes the connection: it is opened again at once, and what
// was waiting is spoken on the new one.
TEST_F(StandInDaemon, AClosedConnectionIsOpenedAgainAndTheQueueSpoken)
{
    daemon->setSpeakingTime(1h);
    auto voice = loadedVoice();
    CompletionLog done(*voice);
    const auto first = voice->speak(kGenie, Utterance{QStringLiteral("first")});
    ASSERT_TRUE(waitFor([&] { return daemon->messages().size() == 1; }, 5000));
    daemon->dropClients();
    const auto second = voice->speak(kGenie, Utterance{QStringLiteral("second")});
    ASSERT_TRUE(waitFor([&] { return daemon->texts().contains(QStringLiteral("second")); }, 5000))
        << qPrintable(voice->lastError());
    EXPECT_EQ(daemon->connections(), 2);
    EXPECT_EQ(voice->faultCount(), 1);
    // The message the old connection had queued will never report its end.
    EXPECT_TRUE(done.waitFor(first));
    EXPECT_FALSE(done.completed.contains(second));
    daemon->endCurrent();
    daemon->endCurrent();
    EXPECT_TRUE(done.waitFor(second));
}

} // namespace

TEST_F(StandInDaemon, ListsItsVoicesAndSetsTheVolumeOnlyWhenChosen)
{
    daemon->setSpeakingTime(0ms);
    daemon->setVoices({{QStringLiteral("English (America)"), QStringLiteral("en-US")},
                       {QStringLiteral("German"), QStringLiteral("de")}});
    auto voice = loadedVoice();
    const std::optional<VoiceList> answer = listVoicesOf(*voice);
    ASSERT_TRUE(answer);
    const VoiceList& listed = *answer;
    EXPECT_EQ(listed, (VoiceList{{QStringLiteral("English (America)"), QStringLiteral("en-US")},
                                 {QStringLiteral("German"), QStringLiteral("de")}}));

    // The desktop's volume stays until one is chosen: 50 percent is the
    // middle of the daemon's -100..100.
    CompletionLog done(*voice);
    ASSERT_TRUE(done.waitFor(voice->speak(kGenie, Utterance{QStringLiteral("own volume")})));
    EXPECT_EQ(daemon->count(QStringLiteral("SET SELF VOLUME")), 0);
    Utterance half{QStringLiteral("half")};
    half.volume = 50;
    ASSERT_TRUE(done.waitFor(voice->speak(kGenie, half)));
    EXPECT_TRUE(hasCommand(*daemon, QStringLiteral("SET SELF VOLUME 0")));
    EXPECT_EQ(daemon->messages().last().volume, 0);
}
