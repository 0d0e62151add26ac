// Start-up: the process marker, the one MainApp, and its end with the last window.
#include "PaneParts.h"
#include "MainWindowHarness.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"

#include "RecordingVoice.h"
#include "platform/SettingsStore.h"
#include "platform/web/BrowserControl.h"
#include "shell/MainApp.h"
#include "shell/MainWindow.h"
#include "shell/ProcessMarker.h"
#include "shell/Startup.h"
#include "speech/SpeechEngine.h"

#include <QAction>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
int markerCount()
{
    const QString title = ProcessMarker::markerTitle(QCoreApplication::applicationPid());
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->windowTitle() == title;
    return n;
}

int visibleMainWindows()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += qobject_cast<MainWindow*>(w) && w->isVisible();
    return n;
}

MainApp::VoiceFactory recording()
{
    return [] { return std::make_unique<RecordingVoice>(); };
}
}

TEST(Startup, MarkerAndOneWindowThenASecondStartDoesNothingAndTheLastCloseEndsAll)
{
    MainWindowHarness::clearStore();
    ASSERT_EQ(markerCount(), 0);
    QPointer<MainApp> app = startup(recording());
    ASSERT_TRUE(app);
    EXPECT_EQ(markerCount(), 1);
    EXPECT_EQ(visibleMainWindows(), 1);
    // The marker's title ends in the process id's digits.
    EXPECT_TRUE(processMarkerExists());

    // A second run of the start procedure in the same process opens nothing.
    EXPECT_EQ(startup(recording()), nullptr);
    EXPECT_EQ(visibleMainWindows(), 1);

    // A second window shares the MainApp; closing the first leaves it working.
    MainWindow* second = app->openWindow();
    ASSERT_TRUE(waitFor([&] { return visibleMainWindows() == 2; }));
    EXPECT_TRUE(app->windows().contains(second));
    app->ownerWindow()->close();
    ASSERT_TRUE(waitFor([&] { return visibleMainWindows() == 1; }));
    ASSERT_TRUE(app);
    EXPECT_EQ(markerCount(), 1);

    // Closing the last window ends the MainApp and removes the marker.
    second->close();
    EXPECT_TRUE(waitFor([&] { return app.isNull() && markerCount() == 0; }));
    // Each pane stored its last address as it went.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(waitFor([] {
        return SettingsStore::read(Store::kPane, Store::kSettings, "StartingAddress", "<absent>")
               != QLatin1String("<absent>");
    }, 5000));
}

TEST(Startup, SayWithSpeechOffOrBeforeAnyInitDoesNothing)
{
    auto log = std::make_shared<SpeechLog>();
    MainApp app([log] { return std::make_unique<RecordingVoice>(log); });
    app.say(QStringLiteral("nobody hears this"), false);
    EXPECT_TRUE(log->texts().isEmpty());
    EXPECT_EQ(app.engine(), nullptr);
}

TEST(Startup, SpeechStartsInALaterWindowOnceTheFirstHasClosed)
{
    MainWindowHarness::clearStore();
    auto log = std::make_shared<SpeechLog>();
    auto* app = new MainApp([log] { return std::make_unique<RecordingVoice>(log); });
    app->start();
    MainWindow* first = app->ownerWindow();
    QPointer<MainWindow> second = app->openWindow();
    first->close();
    ASSERT_TRUE(waitFor([&] { return app->ownerWindow() == nullptr; }));

    // The engine binds to the window that asks, so its start-up completes
    // and that window's "Enable Speech" comes back enabled.
    second->enableSpeechItem()->trigger();
    ASSERT_TRUE(waitFor([&] { return app->engine() && app->engine()->isReady(); }));
    EXPECT_TRUE(second->enableSpeechItem()->isEnabled());
    EXPECT_TRUE(log->texts().contains(QStringLiteral("Hello, welcome to Orlavo 2000")));
    second->close();
    waitFor([&] { return second.isNull(); }, 2000);
    delete app;
}

TEST(Startup, APageReadWhileTheVoiceStartsCutsTheGreetingAndIsHeardInFull)
{
    // Speech was on when the program last ended and the home page is the
    // last one opened; the voice takes two seconds to finish its greeting,
    // as a sound server opening its first stream does.
    TestHttpServer server;
    server.route("/first.html", TestHttpServer::htmlPage(
                                    "First page", "<p>Read while the voice starts</p>"
                                                  "<a href='/next.html'>Next</a>"));
    // Windows of earlier tests store their last address as they go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MainWindowHarness::clearStore();
    const QString address = server.url("/first.html").toString();
    SettingsStore::write(Store::kTitle, Store::kSettings, "Speech", "True");
    SettingsStore::write(Store::kPane, Store::kSettings, "Home", "4");
    SettingsStore::write(Store::kPane, Store::kSettings, "SideBar", "2");
    SettingsStore::write(Store::kPane, Store::kSettings, "StartingAddress", address);

    MainWindowHarness::Options options;
    options.clearStore = false;
    options.waitForFirstPage = false;
    options.voiceSetup = [](RecordingVoice& voice) {
        voice.setFirstUtteranceDuration(std::chrono::milliseconds(2000));
    };
    MainWindowHarness harness(options);
    BrowserPane* pane = harness.pane();
    const QString greeting = QStringLiteral("Hello, welcome to Orlavo 2000");
    bool greetingUnderWayAtTitle = false;
    QObject::connect(parts(pane).browser(), &BrowserControl::loadEnded, [&] {
        if (parts(pane).browser()->locationUrl() != address)
            return;
        SpeechEngine* engine = harness.app().engine();
        greetingUnderWayAtTitle = engine && !engine->isReady()
                                  && harness.speech().texts().contains(greeting);
    });
    ASSERT_TRUE(waitFor([&] { return harness.spoken().contains("First page"); }, 15000));
    ASSERT_TRUE(greetingUnderWayAtTitle) << "the page loaded after the greeting had ended";
    EXPECT_TRUE(harness.window()->enableSpeechItem()->isEnabled());
    const QStringList said = harness.spoken();
    EXPECT_EQ(said.first(), greeting);
    // The reading of the page, every step in its order, right after the
    // greeting: the title cut it off rather than waiting for its end.
    const QStringList reading{"Done", "Extracting Forms ...", "Extracting Links ...",
                              "1 Links in First page", "Done", "First page"};
    const int from = said.lastIndexOf(QStringLiteral("Done"), said.indexOf("First page")) - 4;
    ASSERT_GE(from, 1) << said.join(" | ").toStdString();
    EXPECT_EQ(said.mid(from, reading.size()), reading) << said.join(" | ").toStdString();
    EXPECT_TRUE(said.indexOf(address) > 0) << said.join(" | ").toStdString();
    EXPECT_EQ(harness.speech().cutTexts(), QStringList{greeting})
        << harness.speech().cutTexts().join(" | ").toStdString();
}

TEST(Startup, TheHomePageIsAskedForAsThePaneIsFirstShown)
{
    TestHttpServer server;
    server.route("/home.html", TestHttpServer::htmlPage("Home", "<p>home</p>"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MainWindowHarness::clearStore();
    SettingsStore::write(Store::kPane, Store::kSettings, "Home", "4");
    SettingsStore::write(Store::kPane, Store::kSettings, "StartingAddress",
                         server.url("/home.html").toString());
    MainWindowHarness::Options options;
    options.clearStore = false;
    options.waitForFirstPage = false;
    MainWindowHarness harness(options);
    // The page-read timer's interval is far longer than a request to this
    // machine takes: the request must not wait for the timer's first tick.
    int ticksBeforeRequest = -1;
    int ticks = 0;
    QObject::connect(parts(harness.pane()).pageReadTimer(), &QTimer::timeout, [&] { ++ticks; });
    QObject::connect(&server, &TestHttpServer::requested, [&](const QString& target) {
        if (target == QLatin1String("/home.html") && ticksBeforeRequest < 0)
            ticksBeforeRequest = ticks;
    });
    ASSERT_TRUE(waitFor([&] { return ticksBeforeRequest >= 0; }, 10000));
    EXPECT_EQ(ticksBeforeRequest, 0);
    EXPECT_TRUE(waitFor([&] {
        return harness.pane()->startingAddress() == server.url("/home.html").toString();
    }));
}
