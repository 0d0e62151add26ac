// The real program, started as a user's desktop starts it: with a page to
// open, its own settings, its own voice file, and no engine variables set.
#include "StandInSpeechd.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Whether some message began with text: a title may reach the daemon in one
// message with what was queued behind it.
bool heardFirst(const QStringList& texts, const QString& text)
{
    for (const QString& t : texts)
        if (t == text || t.startsWith(text + QLatin1Char(' ')))
            return true;
    return false;
}

// Settings, data and runtime folders of the started program's own.
class ProgramFolders {
public:
    ProgramFolders()
    {
        QFile::setPermissions(m_root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const char* name : {"config", "data", "runtime"})
            QDir(m_root.path()).mkdir(QString::fromLatin1(name));
        QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString path(const char* name) const { return m_root.filePath(QString::fromLatin1(name)); }
    QString userFolder() const { return path("config") + QStringLiteral("/Orlavo 2000"); }

    QProcessEnvironment environment(const QString& speechdAddress) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
                   QStringLiteral("--disable-gpu --disable-background-networking"));
        env.insert(QStringLiteral("SPEECHD_ADDRESS"), speechdAddress);
        // The program sets up what the engine needs by itself.
        env.remove(QStringLiteral("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"));
        env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
        return env;
    }

private:
    QTemporaryDir m_root{QDir::tempPath() + QStringLiteral("/orlavo-start-XXXXXX")};
};

QString programPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/orlavo");
}

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Ends a started program when the test ends, however it ended.
struct Started {
    QProcess process;
    ~Started()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(5000);
    }
};

// Speech on from the start, through the user's own voice file naming
// Speech Dispatcher (the shipped one chooses by itself).
void speakThroughSpeechDispatcher(const ProgramFolders& folders)
{
    {
        QSettings settings(folders.userFolder() + QStringLiteral("/orlavo.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Orlavo 2000/Settings/Speech"), QStringLiteral("True"));
    }
    writeFile(folders.userFolder() + QStringLiteral("/quellon.acf"),
              "[Genie]\nBackend=speechd\nVoice=\nLanguage=en\n");
}

TEST(ProgramStart, AnAddressOnTheCommandLineIsReadFirstAndALaterStartOpensItsPageInANewWindow)
{
    ProgramFolders folders;
    StandInSpeechd speechd(folders.path("runtime") + QStringLiteral("/speechd.sock"));
    speakThroughSpeechDispatcher(folders);

    TestHttpServer server;
    server.route(QStringLiteral("/one.html"), TestHttpServer::htmlPage(QStringLiteral("Page One"), "first"));
    server.route(QStringLiteral("/two.html"), TestHttpServer::htmlPage(QStringLiteral("Page Two"), "second"));
    // The page comes only once the voice is ready, so that none of its
    // reading falls before the voice can speak it.
    server.hold(QStringLiteral("/one.html"));

    Started first;
    first.process.setProcessEnvironment(folders.environment(speechd.address()));
    first.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.process.start(programPath(), {server.url(QStringLiteral("/one.html")).toString()});
    ASSERT_TRUE(first.process.waitForStarted(10000));
    ASSERT_TRUE(waitFor([&] { return speechd.texts().contains(QStringLiteral("Hello, welcome to Orlavo 2000")); },
                        30000))
        << "the user's voice file did not bring Speech Dispatcher: " << speechd.texts().join('|').toStdString();
    server.release(QStringLiteral("/one.html"));
    ASSERT_TRUE(waitFor([&] { return heardFirst(speechd.texts(), QStringLiteral("Page One")); }, 30000))
        << speechd.texts().join('|').toStdString() << " requests: " << server.requests().join('|').toStdString();
    EXPECT_FALSE(speechd.texts().contains(QStringLiteral("Welcome to Orlavo 2000")))
        << "the home page was read: " << speechd.texts().join('|').toStdString();
    EXPECT_EQ(server.requestCount(QStringLiteral("/one.html")), 1);

    // A second start with a page hands it over and ends; the running
    // program reads it in a new window, with the same voice.
    Started second;
    second.process.setProcessEnvironment(folders.environment(speechd.address()));
    second.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.process.start(programPath(), {server.url(QStringLiteral("/two.html")).toString()});
    ASSERT_TRUE(waitFor([&] { return second.process.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process.exitCode(), 0);
    EXPECT_TRUE(waitFor([&] { return heardFirst(speechd.texts(), QStringLiteral("Page Two")); }, 30000))
        << speechd.texts().join('|').toStdString();
    EXPECT_EQ(speechd.texts().count(QStringLiteral("Hello, welcome to Orlavo 2000")), 1)
        << "one voice for both windows";
    EXPECT_EQ(first.process.state(), QProcess::Running);

    // A start without an address, as from the desktop's menu, also goes to
    // the running program: a new window with the home page.
    Started third;
    third.process.setProcessEnvironment(folders.environment(speechd.address()));
    third.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    third.process.start(programPath(), {});
    ASSERT_TRUE(waitFor([&] { return third.process.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(third.process.exitCode(), 0);
    EXPECT_TRUE(waitFor([&] { return speechd.texts().contains(QStringLiteral("Welcome to Orlavo 2000")); }, 30000))
        << speechd.texts().join('|').toStdString();
    EXPECT_EQ(speechd.texts().count(QStringLiteral("Hello, welcome to Orlavo 2000")), 1)
        << "one voice for every window";
}

// An address that cannot be opened, given by a desktop's launcher, does not
// keep the program from starting: the home page opens and the user hears why.
TEST(ProgramStart, AnAddressThatCannotBeOpenedIsSaidAndTheHomePageOpens)
{
    ProgramFolders folders;
    StandInSpeechd speechd(folders.path("runtime") + QStringLiteral("/speechd.sock"));
    speakThroughSpeechDispatcher(folders);
    Started program;
    program.process.setProcessEnvironment(folders.environment(speechd.address()));
    program.process.start(programPath(), {QStringLiteral("javascript:alert(1)")});
    ASSERT_TRUE(program.process.waitForStarted(10000));
    const QString why = QStringLiteral("Cannot open \"javascript:alert(1)\": only web addresses (http, https) "
                                       "and files can be opened.");
    EXPECT_TRUE(waitFor([&] { return speechd.texts().contains(why); }, 30000))
        << speechd.texts().join('|').toStdString();
    EXPECT_TRUE(speechd.texts().contains(QStringLiteral("Welcome to Orlavo 2000")))
        << speechd.texts().join('|').toStdString();
    EXPECT_EQ(program.process.state(), QProcess::Running);
}

TEST(ProgramStart, ADesktopInGermanHearsTheProgramInGermanWithAGermanVoice)
{
    // The desktop's language as each of its variables gives it.
    struct Case { const char* variable; const char* value; };
    const Case cases[] = {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "de_AT.UTF-8"}, {"LANGUAGE", "de:en"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
        ProgramFolders folders;
        StandInSpeechd speechd(folders.path("runtime") + QStringLiteral("/speechd.sock"));
        {
            QSettings settings(folders.userFolder() + QStringLiteral("/orlavo.ini"), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Orlavo 2000/Settings/Speech"), QStringLiteral("True"));
        }
        // A voice file naming no language: the voice takes the window's.
        writeFile(folders.userFolder() + QStringLiteral("/quellon.acf"), "[Genie]\nBackend=speechd\n");
        QProcessEnvironment env = folders.environment(speechd.address());
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            env.remove(QString::fromLatin1(variable));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QString::fromLatin1(c.variable), QString::fromLatin1(c.value));
        Started program;
        program.process.setProcessEnvironment(env);
        program.process.start(programPath(), {});
        ASSERT_TRUE(program.process.waitForStarted(10000));
        // The start page read; what the window said before the voice was
        // ready is not heard.
        ASSERT_TRUE(waitFor([&] { return speechd.texts().contains(QStringLiteral("Welcome to Orlavo 2000")); },
                            30000))
            << speechd.texts().join('|').toStdString();
        const QStringList said = speechd.texts();
        EXPECT_EQ(said.value(0), QStringLiteral("Hallo, willkommen bei Orlavo 2000")) << said.join('|').toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("Arbeite...")) || said.contains(QStringLiteral("Fertig")))
            << said.join('|').toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("Working...")) || said.contains(QStringLiteral("Done")))
            << said.join('|').toStdString();
        EXPECT_GE(speechd.count(QStringLiteral("SET SELF LANGUAGE de")), 1) << speechd.commands().join('|').toStdString();
    }
}

TEST(ProgramStart, HelpAndVersionPrintAndEndWithoutAWindowSystem)
{
    struct Case {
        const char* argument;
        const char* printed;
    };
    for (const Case& c : {Case{"--help", "Usage: orlavo"}, Case{"--version", "Orlavo 2000 1.0.0"}}) {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(env);
        program.start(programPath(), {QString::fromLatin1(c.argument)});
        ASSERT_TRUE(program.waitForFinished(10000)) << c.argument;
        EXPECT_EQ(program.exitCode(), 0) << c.argument;
        EXPECT_TRUE(program.readAllStandardOutput().contains(c.printed)) << c.argument;
    }
    // Without a desktop the program says what is missing and ends.
    QProcess headless;
    QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        bare.remove(QString::fromLatin1(variable));
    headless.setProcessEnvironment(bare);
    headless.start(programPath(), {});
    ASSERT_TRUE(headless.waitForFinished(10000));
    EXPECT_EQ(headless.exitCode(), 1);
    EXPECT_TRUE(headless.readAllStandardError().contains("no desktop session"));

    QProcess refused;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    refused.setProcessEnvironment(env);
    refused.start(programPath(), {QStringLiteral("--no-such-option")});
    ASSERT_TRUE(refused.waitForFinished(20000));
    EXPECT_EQ(refused.exitCode(), 2);
    EXPECT_TRUE(refused.readAllStandardError().contains("no-such-option"));
}

} // namespace
