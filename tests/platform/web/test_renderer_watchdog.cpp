#include "platform/web/BrowserProfile.h"
#include "platform/web/RendererWatchdog.h"
#include "platform/web/WebPage.h"

#include "TestHttpServer.h"
#include "WaitFor.h"

#include <QFile>
#include <QTest>
#include <QThread>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// Whether a process has ended: gone, or a zombie its parent has not reaped.
bool processEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray fields = stat.readAll();
    const qsizetype end = fields.lastIndexOf(')');
    return end >= 0 && fields.mid(end + 2, 1) == "Z";
}

} // namespace

// A navigation run into a renderer being ended is dropped by the engine
// with that renderer, and the old page stays: the navigation that replaces
// a stuck renderer runs once the engine has told the renderer's end, also
// on a machine too busy to tell it at once.
TEST(RendererWatchdog, TheNavigationThatReplacesARendererRunsOnceItsEndIsTold)
{
    TestHttpServer server;
    server.route("/stuck.html", "<title>Stuck</title><script>for (;;) {}</script>");
    server.route("/next.html", "<title>Next</title><p>Same site</p>");
    QWebEngineView view;
    auto* page = new WebPage(browserProfile(), &view);
    view.setPage(page);
    view.resize(400, 300);
    view.show();
    RendererWatchdog watchdog(page);
    bool ended = false;
    // As the browser control does: the watchdog hears of every end.
    QObject::connect(page, &QWebEnginePage::renderProcessTerminated, [&] {
        ended = true;
        watchdog.rendererEnded();
    });

    const struct {
        const char* name;
        int heldMs;   // how long the window is held once the renderer has ended
    } cases[] = {
        {"its end told at once", 0},
        {"its end told late", 3 * RendererWatchdog::kAnswerMs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page->load(server.url("/stuck.html"));
        ASSERT_TRUE(waitFor([&] { return page->title() == QStringLiteral("Stuck"); }, 10000));
        watchdog.ask();
        ASSERT_TRUE(waitFor([&] { return watchdog.unansweredMs() >= RendererWatchdog::kAnswerMs; }, 10000));
        const qint64 stuck = page->renderProcessPid();
        ASSERT_GT(stuck, 0);

        ended = false;
        bool ran = false, endToldFirst = false;
        watchdog.replaceRenderer([&] {
            ran = true;
            endToldFirst = ended;
            page->load(server.url("/next.html"));
        });
        ASSERT_TRUE(waitFor([&] { return processEnded(stuck); }, 10000));
        QThread::msleep(c.heldMs);
        ASSERT_TRUE(waitFor([&] { return ran; }, 15000));
        EXPECT_TRUE(endToldFirst);
        EXPECT_TRUE(waitFor([&] { return page->title() == QStringLiteral("Next"); }, 10000)) << page->url().toString().toStdString();
    }
}
