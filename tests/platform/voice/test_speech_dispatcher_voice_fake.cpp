// The Speech Dispatcher voice against a small stand-in daemon speaking the
// SSIP protocol on a local socket: what the voice sends, and how the
// daemon's end and cancel events complete its requests.
#include "CompletionLog.h"
#include "platform/voice/SpeechDispatcherVoice.h"
#include "platform/voice/SpeechTags.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kGenie = QStringLiteral("Genie");

// Answers every command with success, takes SPEAK data and numbers the
// messages; the test decides when a message ends.
class FakeSpeechd : public QObject {
public:
    explicit FakeSpeechd(const QString& path)
    {
        m_server.listen(path);
        connect(&m_server, &QLocalServer::newConnection, this, [this] {
            m_client = m_server.nextPendingConnection();
            connect(m_client, &QLocalSocket::readyRead, this, &FakeSpeechd::readLines);
        });
    }
    QString address() const { return QStringLiteral("unix_socket:") + m_server.fullServerName(); }

    void endMessage(int id) { event(702, id, "END"); }

    QStringList commands;  // every command line, data excluded
    QStringList texts;     // the text of each message
    int lastMessage = 0;

private:
    void send(const QByteArray& s)
    {
        m_client->write(s);
        m_client->flush();
    }
    void event(int code, int id, const char* what)
    {
        send(QByteArray::number(code) + '-' + QByteArray::number(id) + "\r\n" +
             QByteArray::number(code) + "-1\r\n" + QByteArray::number(code) + ' ' + what + "\r\n");
    }
    void readLines()
    {
        while (m_client->canReadLine()) {
            const QString line = QString::fromUtf8(m_client->readLine()).chopped(2);
            if (m_inData) {
                if (line == QLatin1String(".")) {
                    m_inData = false;
                    texts << m_data.join(QLatin1Char('\n'));
                    m_data.clear();
                    ++lastMessage;
                    send("225-" + QByteArray::number(lastMessage) + "\r\n225 OK MESSAGE QUEUED\r\n");
                } else {
                    m_data << line;
                }
                continue;
            }
            commands << line;
            const QString command = line.toUpper();
            if (command == QLatin1String("SPEAK")) {
                m_inData = true;
                send("230 OK RECEIVING DATA\r\n");
            } else if (command.startsWith(QLatin1String("HISTORY GET CLIENT_ID"))) {
                send("245-1\r\n245 OK CLIENT ID SENT\r\n");
            } else if (command == QLatin1String("QUIT")) {
                send("231 HAPPY HACKING\r\n");
            } else if (command.startsWith(QLatin1String("CANCEL"))) {
                send("210 OK CANCELLED\r\n");
                event(703, lastMessage, "CANCELLED");
            } else {
                send("200 OK\r\n");
            }
        }
    }

    QLocalServer m_server;
    QLocalSocket* m_client = nullptr;
    bool m_inData = false;
    QStringList m_data;
};

bool hasCommand(const FakeSpeechd& d, const QString& part)
{
    for (const QString& c : d.commands)
        if (c.contains(part, Qt::CaseInsensitive))
            return true;
    return false;
}

TEST(SpeechDispatcherVoice, SpeaksPlainTextAndCompletesOnTheDaemonsEvents)
{
    QTemporaryDir dir;
    FakeSpeechd daemon(dir.filePath(QStringLiteral("speechd.sock")));
    SpeechDispatcherOptions options;
    options.address = daemon.address();
    options.language = QStringLiteral("en");
    SpeechDispatcherVoice voice(options);
    CompletionLog done(voice);

    const auto load = voice.load(kGenie, QString());
    ASSERT_TRUE(done.waitFor(load));
    ASSERT_TRUE(voice.isLoaded(kGenie)) << qPrintable(voice.lastError());
    EXPECT_TRUE(hasCommand(daemon, QStringLiteral("SSML_MODE off")));
    EXPECT_TRUE(hasCommand(daemon, QStringLiteral("NOTIFICATION END on")));
    EXPECT_TRUE(hasCommand(daemon, QStringLiteral("LANGUAGE en")));

    // Very Slow, Very High; the text, markup-like or not, goes as written.
    const auto say = voice.speak(kGenie, parseSpeechTags(QStringLiteral(R"(\Pit=130\\Spd=50\<b>Hi</b> & [[h@loU]])")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.lastMessage == 1; }, 5000))
        << qPrintable(daemon.commands.join(QLatin1Char('|')));
    EXPECT_EQ(daemon.texts.value(0), QStringLiteral("<b>Hi</b> & [[h@loU]]"));
    EXPECT_TRUE(hasCommand(daemon, QStringLiteral("RATE -100")));
    EXPECT_TRUE(hasCommand(daemon, QStringLiteral("PITCH 100")));
    EXPECT_TRUE(hasCommand(daemon, QStringLiteral("PRIORITY message")));
    QTest::qWait(20);
    EXPECT_FALSE(done.completed.contains(say)) << "completes when the daemon says it ended";
    daemon.endMessage(1);
    ASSERT_TRUE(done.waitFor(say));

    // A stop-all completes what is under way and cancels it at the daemon.
    const auto a = voice.speak(kGenie, parseSpeechTags(QStringLiteral(R"(\Pit=90\\Spd=150\first)")));
    const auto b = voice.speak(kGenie, parseSpeechTags(QStringLiteral(R"(\Pit=90\\Spd=150\second)")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.lastMessage >= 2; }, 5000));
    voice.stopAll();
    ASSERT_TRUE(done.waitFor(b));
    EXPECT_EQ(done.completed, (QList<quint64>{load, say, a, b}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return hasCommand(daemon, QStringLiteral("CANCEL")); }, 5000));
    // Normal rate and pitch are the daemon's defaults.
    const auto c = voice.speak(kGenie, parseSpeechTags(QStringLiteral(R"(\Pit=90\\Spd=150\third)")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.texts.contains(QStringLiteral("third")); }, 5000));
    EXPECT_TRUE(hasCommand(daemon, QStringLiteral("RATE 0")));
    EXPECT_TRUE(hasCommand(daemon, QStringLiteral("PITCH 0")));
    daemon.endMessage(daemon.lastMessage);
    ASSERT_TRUE(done.waitFor(c));
}

} // namespace
