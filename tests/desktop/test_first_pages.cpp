// Pages the program is started with: each opens in a window of its own,
// instead of the home page, and later windows keep the home choice.
#include "MainWindowHarness.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "RecordingVoice.h"
#include "pane/BrowserPane.h"
#include "shell/MainApp.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

TEST(FirstPages, EachPageOpensInAWindowOfItsOwnAndNewWindowsOpenTheHomePage)
{
    MainWindowHarness::clearStore();
    TestHttpServer server;
    server.route(QStringLiteral("/a.html"), TestHttpServer::htmlPage(QStringLiteral("Page A"), "a"));
    server.route(QStringLiteral("/b.html"), TestHttpServer::htmlPage(QStringLiteral("Page B"), "b"));
    const QList<QUrl> pages{server.url(QStringLiteral("/a.html")), server.url(QStringLiteral("/b.html"))};

    QPointer<MainApp> app =
        startup([] { return std::make_unique<RecordingVoice>(); }, pages);
    ASSERT_TRUE(app);
    ASSERT_EQ(app->windows().size(), 2);
    auto readAddress = [&](int window) { return app->windows().at(window)->pane()->startingAddress(); };
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(waitFor([&] { return readAddress(i) == pages.at(i).toString(); }, 20000))
            << i << ": " << readAddress(i).toStdString();
    }
    EXPECT_EQ(app->windows().at(0), app->ownerWindow());

    // File > New Window has no page of its own: the home choice holds.
    MainWindow* third = app->openWindow();
    EXPECT_TRUE(waitFor([&] { return third->pane()->startingAddress().endsWith(QLatin1String("/start.html")); },
                        20000))
        << third->pane()->startingAddress().toStdString();
    EXPECT_EQ(server.requestCount(QStringLiteral("/a.html")), 1);
    EXPECT_EQ(server.requestCount(QStringLiteral("/b.html")), 1);

    for (MainWindow* w : app->windows())
        w->close();
    EXPECT_TRUE(waitFor([&] { return app.isNull(); }, 5000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
