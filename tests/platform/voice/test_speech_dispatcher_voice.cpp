// The Speech Dispatcher voice when the daemon is absent or does not
// answer: the load completes with a clear error, nothing hangs.
#include "CompletionLog.h"
#include "platform/Translations.h"
#include "platform/voice/SpeechDispatcherVoice.h"
#include "platform/voice/SpeechTags.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Each test points a SpeechDispatcherVoice at an address that gives no usable daemon, waits on a
// CompletionLog for the load's id, then checks isLoaded and lastError. A request returns an id at
// once and completes later, so a failed load still has to report its id. The log is attached
// before the first request so that it sees every completion.
const QString kGenie = QStringLiteral("Genie");

TEST(SpeechDispatcherVoice, AbsentDaemonFailsTheLoadClearly)
{
    QTemporaryDir dir;
    SpeechDispatcherOptions options;
    // The directory is new and empty, so nothing listens at this path and the connection itself
    // fails.
    options.address = QStringLiteral("unix_socket:") + dir.filePath(QStringLiteral("speechd.sock"));
    options.timeout = 2000ms;
    SpeechDispatcherVoice voice(options);
    CompletionLog done(voice);
    const auto load = voice.load(kGenie, QString());
    // The wait outlasts the 2000 ms timeout above, so a load that uses its whole timeout still
    // passes.
    ASSERT_TRUE(done.waitFor(load, 5000));
    EXPECT_FALSE(voice.isLoaded(kGenie));
    EXPECT_TRUE(voice.lastError().startsWith(QStringLiteral("Speech Dispatcher did not answer")))
        << qPrintable(voice.lastError());
    // Speech and stop-all still behave: requests complete, nothing blocks.
    const auto show = voice.show(kGenie);
    const auto say = voice.speak(kGenie, parseSpeechTags(QStringLiteral(R"(\Pit=90\\Spd=150\Hello)")));
    voice.stopAll();
    ASSERT_TRUE(done.waitFor(say));
    // The list comparison also fixes order and number: an id completed twice, or speech completed
    // before the show, fails here.
    EXPECT_EQ(done.completed, (QList<quint64>{load, show, say}));
}

TEST(SpeechDispatcherVoice, SilentDaemonTimesOut)
{
    // A socket that accepts connections and never replies, like a daemon
    // stuck without a sound card.
    QTemporaryDir dir;
    QLocalServer silent;
    // No code takes the pending connections or writes to them, so a client can connect but reads
    // nothing.
    ASSERT_TRUE(silent.listen(dir.filePath(QStringLiteral("speechd.sock"))));
    SpeechDispatcherOptions options;
    options.address = QStringLiteral("unix_socket:") + silent.fullServerName();
    options.timeout = 300ms;
    {
        // The inner scope destroys the voice while the server is still listening, so its
        // destructor runs against a silent peer and not a closed socket.
        SpeechDispatcherVoice voice(options);
        CompletionLog done(voice);
        QElapsedTimer clock;
        clock.start();
        const auto load = voice.load(kGenie, QString());
        ASSERT_TRUE(done.waitFor(load, 5000));
        // This bound is tighter than the wait above: a load that took 4000 ms would pass waitFor
        // but fail here. With a 300 ms timeout it leaves ample room for a slow machine.
        EXPECT_LT(clock.elapsed(), 3000);
        EXPECT_FALSE(voice.isLoaded(kGenie));
        EXPECT_EQ(voice.lastError(), QStringLiteral("Speech Dispatcher did not answer"));
        const auto say = voice.speak(kGenie, Utterance{QStringLiteral("Hello")});
        ASSERT_TRUE(done.waitFor(say));
    }
    // Destroying the voice while its worker still waits did not block.
    silent.close();
}

TEST(SpeechDispatcherVoice, UnknownAddressFailsTheLoad)
{
    SpeechDispatcherOptions options;
    options.address = QStringLiteral("carrier_pigeon:home");
    SpeechDispatcherVoice voice(options);
    CompletionLog done(voice);
    const auto load = voice.load(kGenie, QString());
    ASSERT_TRUE(done.waitFor(load));
    EXPECT_FALSE(voice.isLoaded(kGenie));
    // Only the address is looked for, so the wording around it may change.
    EXPECT_TRUE(voice.lastError().contains(QStringLiteral("carrier_pigeon:home")));
}

TEST(SpeechDispatcherVoice, FailuresAreToldInTheUsersLanguage)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QDir(Translations::shippedFolder()).filePath(QStringLiteral("orlavo_de.qm"))));
    // The translator must be in place before the voice runs, since lastError is compared as
    // finished text.
    ASSERT_TRUE(QCoreApplication::installTranslator(&german));
    QTemporaryDir dir;
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(dir.filePath(QStringLiteral("speechd.sock"))));
    const struct {
        const char* what;
        QString address;
        QString told;
    } cases[] = {
        {"a daemon that never replies", QStringLiteral("unix_socket:") + silent.fullServerName(),
         QStringLiteral("Speech Dispatcher hat nicht geantwortet")},
        {"an address of no known kind", QStringLiteral("carrier_pigeon:home"),
         QStringLiteral("Speech-Dispatcher-Adresse nicht verstanden: carrier_pigeon:home")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SpeechDispatcherOptions options;
        options.address = c.address;
        options.timeout = 300ms;
        SpeechDispatcherVoice voice(options);
        CompletionLog done(voice);
        const auto load = voice.load(kGenie, QString());
        ASSERT_TRUE(done.waitFor(load, 5000));
        EXPECT_FALSE(voice.isLoaded(kGenie));
        EXPECT_EQ(voice.lastError(), c.told);
    }
    // Tests that run later in this process compare English messages, so the German ones must not
    // stay installed.
    QCoreApplication::removeTranslator(&german);
}

} // namespace
