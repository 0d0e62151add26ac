// Hostile pages on the real main window: how long the window goes without
// running a 5 ms timer while the page does its worst (the longest time the
// user could not move or be heard), and from the good address sent to the
// good page read. The window is shown and runs on the default settings (an
// empty settings store: the Accessibility Browser in the side bar reads
// each page's tree, hostile ones included, as it does for a user).
#include "PaneParts.h"
#include "BenchmarkMeasures.h"
#include "BoxCatcher.h"
#include "MainWindowHarness.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "textpane/TextPane.h"

#include "PageBenchmarkMain.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

// Both arguments go into the markup unescaped, so a caller can pass live script or meta tags. The
// body also lands outside any paragraph.
QByteArray page(const QByteArray& head, const QByteArray& body)
{
    return "<html><head><title>Hostile</title>" + head + "</head><body>" + body + "</body></html>";
}

struct Fixture {
    TestHttpServer server;
    std::unique_ptr<MainWindowHarness> harness;

    Fixture()
    {
        server.route("/good.html", TestHttpServer::htmlPage("Good page", "<p>The good text</p>"));
        server.route("/endless-script.html", page("", "Busy<script>for (;;) {}</script>"));
        server.route("/refresh0.html", page("<meta http-equiv='refresh' content='0'>", "again"));
        server.route("/popups.html", page("", "<script>for (var i = 0; i < 500; ++i) "
                                              "window.open('/good.html?' + i);</script>"));
        server.route("/alerts.html",
                     page("", "<script>setInterval(function () { alert('Hello'); }, 300);</script>"));
        server.routeNeverEnding("/never-ends.html", "<html><head><title>Hostile</title></head><body>");
        server.routeGenerated("/big.bin", qint64(200) << 20, "application/octet-stream");
        // Pages too big to read whole.
        server.route("/title1mb.html", "<html><head><title>" + QByteArray("Long title ").repeated(100000)
                                           + "</title></head><body><p>Under a long title</p></body></html>");
        server.route("/oneline20mb.html", page("", QByteArray("word ").repeated(4 << 20)));
        server.route("/body100mb.html",
                     page("", QByteArray("<p>Many words of a page far too long to read.</p>\n")
                                  .repeated(2 << 20)));
        server.route("/deep.html",
                     page("", "<script>var n = document.body;"
                              "for (var i = 0; i < 100000; ++i) { var d = document.createElement('div');"
                              "n.appendChild(d); n = d; }</script>"));
        server.route("/reload-at-load.html",
                     page("", "<script>addEventListener('load', function () { location.reload(); });</script>"));
        QByteArray frames;
        for (int i = 0; i < 2000; ++i)
            frames += "<iframe src='/frame.html?" + QByteArray::number(i) + "'></iframe>";
        server.route("/frames.html", page("", frames));
        server.route("/frame.html", TestHttpServer::htmlPage("Frame", "<p>in a frame</p>"));
        QByteArray links;
        for (int i = 0; i < 300000; ++i)
            links += "<a href='/l" + QByteArray::number(i) + "'>L" + QByteArray::number(i) + "</a> ";
        server.route("/links300k.html", page("", links));
        harness = std::make_unique<MainWindowHarness>();
        harness->enableSpeech();
    }

    // Runs the hostile page for holdMs, then sends the good address. Gives
    // the milliseconds to the good page read (-1 if it was not) and the
    // longest stall of the window's event loop over the whole run.
    double run(const char* path, int holdMs, double* longestStallMs)
    {
        BrowserPane* pane = harness->pane();
        BoxCatcher boxes;
        // How long the user could not move or be heard meanwhile.
        StallWatch watch;
        parts(pane).pageReadTimer()->start();
        pane->navigate(server.url(QString::fromLatin1(path)).toString());
        runEventsFor(holdMs);

        bool read = false;
        auto c = QObject::connect(pane, &BrowserPane::pageRead, [&] {
            read = parts(pane).textPane()->text().contains(QStringLiteral("The good text"));
        });
        QElapsedTimer clock;
        clock.start();
        parts(pane).pageReadTimer()->start();
        pane->navigate(server.url(QStringLiteral("/good.html")).toString());
        waitFor([&] { return read; }, 30000);
        const double ms = read ? double(clock.nsecsElapsed()) / 1e6 : -1;
        QObject::disconnect(c);
        *longestStallMs = watch.longestMs();
        return ms;
    }
};

// A pointer, because a static object would build its window before main() had run.
Fixture* fixture = nullptr;

void hostile(benchmark::State& state, const char* path, int holdMs)
{
    timeRoundsWithStalls(state, "the good page was not read",
                         [&](double* stall) { return fixture->run(path, holdMs, stall); });
}

struct HostilePage {
    const char* name;
    const char* path;
    int holdMs;
    int rounds;
};

// Each page, and how long the window holds it before the good address goes out.
const HostilePage kHostilePages[] = {
    {"BM_AfterEndlessScript", "/endless-script.html", 1500, 3},
    {"BM_AfterRefreshLoop", "/refresh0.html", 1500, 3},
    {"BM_After500Popups", "/popups.html", 1500, 3},
    {"BM_AfterAlertLoop", "/alerts.html", 1500, 3},
    {"BM_AfterNeverEndingPage", "/never-ends.html", 1500, 3},
    {"BM_After200MBDownload", "/big.bin", 1500, 3},
    {"BM_After1MBTitle", "/title1mb.html", 2000, 3},
    {"BM_After20MBOneLineBody", "/oneline20mb.html", 5000, 2},
    {"BM_After100MBBody", "/body100mb.html", 5000, 2},
    {"BM_AfterDOMDepth100000", "/deep.html", 5000, 2},
    {"BM_AfterReloadAtLoad", "/reload-at-load.html", 1500, 3},
    // The next page typed while these still load, and once they are read.
    {"BM_While2000Iframes", "/frames.html", 1500, 2},
    {"BM_After2000Iframes", "/frames.html", 12000, 2},
    {"BM_While300000Links", "/links300k.html", 1500, 2},
    {"BM_After300000Links", "/links300k.html", 12000, 2},
};
[[maybe_unused]] const bool kRegistered = registerTimedCases(kHostilePages, [](benchmark::State& state, const HostilePage& c) {
    hostile(state, c.path, c.holdMs);
});

} // namespace

int main(int argc, char** argv)
{
    // Passes the pointer's own address so that it can be filled in; the benchmarks use it without
    // a null check.
    return runPageBenchmarks(argc, argv, &fixture);
}
