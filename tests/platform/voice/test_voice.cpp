// Voice: the character file picks the voice; bad files fail the
// load cleanly, with the request still completed.
#include "CompletionLog.h"
#include "FileWriting.h"
#include "platform/voice/CharacterFile.h"
#include "platform/voice/EspeakVoice.h"
#include "NullAudioSink.h"
#include "platform/voice/SpeechDispatcherVoice.h"
#include "platform/voice/SpeechTags.h"
#include "platform/voice/Voice.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The tests load a character file into a Voice, then check which backend it chose or which reason
// lastError gives. Most files are written into a temporary directory; one is the shipped file
// beside the test program. The tests that could reach a real daemon redirect SPEECHD_ADDRESS
// before the load and restore it at the end, because the variable belongs to the whole process.
struct BadFileCase {
    const char* name;
    const char* content;  // null: no file at all
    const char* errorPart;
};

// The fixture holds no state; it exists to carry the parameter type for TEST_P.
class VoiceBadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(VoiceBadFile, FailsTheLoadAndStillCompletesIt)
{
    const BadFileCase& c = GetParam();
    QTemporaryDir dir;
    // With null content only the path is built, so the load meets a name with no file behind it.
    const QString path = c.content ? writeFile(dir, QStringLiteral("quellon.acf"), c.content)
                                   : dir.filePath(QStringLiteral("quellon.acf"));
    Voice agent(std::make_shared<NullAudioSink>());
    CompletionLog done(agent);
    const auto load = agent.load(QStringLiteral("Genie"), path);
    ASSERT_TRUE(done.waitFor(load));
    EXPECT_FALSE(agent.isLoaded(QStringLiteral("Genie")));
    // A part is enough, because the full message may carry more, such as the file's path.
    EXPECT_TRUE(agent.lastError().contains(QString::fromUtf8(c.errorPart))) << qPrintable(agent.lastError());
    // Later requests still complete, and a stop-all is harmless.
    agent.stopAll();
    const auto show = agent.show(QStringLiteral("Genie"));
    const auto say = agent.speak(QStringLiteral("Genie"), Utterance{QStringLiteral("Hello")});
    ASSERT_TRUE(done.waitFor(say));
    // The failed load comes first and exactly once, and the requests made after it complete in the
    // order they were made.
    EXPECT_EQ(done.completed, (QList<quint64>{load, show, say}));
}

// The lambda turns each name into part of the test's name, where GoogleTest allows no spaces,
// hence the camel case. The emptyBackend case leaves the key out altogether and must be refused
// like an unknown one.
INSTANTIATE_TEST_SUITE_P(
    Cases, VoiceBadFile,
    ::testing::Values(BadFileCase{"missing", nullptr, "was not found"},
                      BadFileCase{"unknownBackend", "[Genie]\nBackend=festival\nVoice=en\n",
                                  "unknown speech backend \"festival\""},
                      BadFileCase{"emptyBackend", "[Genie]\nVoice=en\n", "unknown speech backend"},
                      BadFileCase{"noGenieSection", "[Other]\nBackend=espeak\n", "no \"Genie\" section"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Voice, UntrustedCharacterFilesFailTheLoadWithAReason)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        // A QByteArray keeps its own length, which the binary case needs: it holds zero bytes, and
        // its 14 is the count up to the last newline. The huge case is the limit in padding plus
        // 23 bytes of header, so it is just over.
        QByteArray content;
        const char* errorPart;
    } cases[] = {
        {"huge", "[Genie]\nBackend=espeak\n" + QByteArray(CharacterFile::kMaxFileBytes, ';'),
         "is too large"},
        {"long voice name", "[Genie]\nBackend=espeak\nVoice=" + QByteArray(5000, 'e') + "\n",
         "has a Voice longer than 100 characters"},
        {"binary", QByteArray("\0\1[Genie\xff\xfe\0=\n\n", 14), "no \"Genie\" section"},
    };
    for (const auto& c : cases) {
        const QString path = writeFile(dir, QString::fromLatin1(c.name) + ".acf", c.content);
        Voice agent(std::make_shared<NullAudioSink>());
        CompletionLog done(agent);
        const auto load = agent.load(QStringLiteral("Genie"), path);
        ASSERT_TRUE(done.waitFor(load)) << c.name;
        EXPECT_FALSE(agent.isLoaded(QStringLiteral("Genie"))) << c.name;
        EXPECT_TRUE(agent.lastError().contains(QString::fromLatin1(c.errorPart)))
            << c.name << ": " << qPrintable(agent.lastError());
    }
    // Control characters in a name read as blanks.
    QString error;
    // The file is read without a Voice because it is valid and the parsed field itself is checked.
    const auto file = CharacterFile::read(
        writeFile(dir, "control.acf", "[Genie]\nBackend=espeak\nVoice=\"en\x01us\"\n"), &error);
    ASSERT_TRUE(file.has_value()) << qPrintable(error);
    EXPECT_EQ(file->voice, QStringLiteral("en us"));
}

TEST(Voice, ShippedCharacterFileSpeaksThroughEspeakWithoutADaemon)
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/quellon.acf");
    ASSERT_TRUE(QFile::exists(path));
    // No daemon listens there, so the shipped "auto" takes eSpeak NG.
    QTemporaryDir dir;
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing; the restore below relies on that difference.
    const QByteArray saved = qgetenv("SPEECHD_ADDRESS");
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + QFile::encodeName(dir.filePath(QStringLiteral("none.sock"))));
    // The test keeps its own share of the sink so that it can count the samples after the voice
    // has written them.
    auto sink = std::make_shared<NullAudioSink>();
    Voice agent(sink);
    CompletionLog done(agent);
    const auto load = agent.load(QStringLiteral("Genie"), path);
    ASSERT_TRUE(done.waitFor(load));
    EXPECT_TRUE(agent.isLoaded(QStringLiteral("Genie"))) << qPrintable(agent.lastError());
    EXPECT_TRUE(qobject_cast<EspeakVoice*>(agent.backend()));
    // Falling back under "auto" is a normal outcome, so it must leave no error behind.
    EXPECT_TRUE(agent.lastError().isEmpty()) << qPrintable(agent.lastError());
    const auto say = agent.speak(QStringLiteral("Genie"), parseSpeechTags(QStringLiteral(R"(\Pit=90\\Spd=150\Hello)")));
    ASSERT_TRUE(done.waitFor(say));
    // Completion alone would not prove speech, so the sink must also have received audio.
    EXPECT_GT(sink->samplesWritten(), 1000u);
    if (saved.isNull())
        qunsetenv("SPEECHD_ADDRESS");
    else
        qputenv("SPEECHD_ADDRESS", saved);
}

TEST(Voice, SpeechdFileMakesASpeechDispatcherVoice)
{
    QTemporaryDir dir;
    const QString path =
        writeFile(dir, QStringLiteral("sd.acf"), "[Genie]\nBackend=speechd\nVoice=en\nLanguage=en\n");
    // Point the library at a socket nobody listens on, so no daemon is started.
    const QByteArray saved = qgetenv("SPEECHD_ADDRESS");
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + QFile::encodeName(dir.filePath(QStringLiteral("none.sock"))));
    Voice agent;
    CompletionLog done(agent);
    agent.load(QStringLiteral("Genie"), path);
    // This is checked before any wait: load has to choose the backend before it returns, even
    // though the connection fails later.
    EXPECT_TRUE(qobject_cast<SpeechDispatcherVoice*>(agent.backend()));
    // The load's id is not kept, so the test waits for one completion of any kind.
    EXPECT_TRUE(done.waitForCount(1, 10000));
    // A file that names speechd outright gets no eSpeak NG in its place when the load fails,
    // unlike "auto" in the test above.
    EXPECT_FALSE(agent.isLoaded(QStringLiteral("Genie")));
    EXPECT_TRUE(agent.lastError().startsWith(QStringLiteral("Speech Dispatcher did not answer")))
        << qPrintable(agent.lastError());
    if (saved.isNull())
        qunsetenv("SPEECHD_ADDRESS");
    else
        qputenv("SPEECHD_ADDRESS", saved);
}

} // namespace
