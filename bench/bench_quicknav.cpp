// The element map on a long page: its reading (load end to page read) with
// the map and without it (the page's outline neither read nor placed); the
// map is read after the page, and map_after_read_ms is how long after the
// page read it was in. Then a quick-key jump from places all over it, on
// the real main window, shown, on the default settings (an empty settings
// store: the side bar shows the Accessibility Browser, which reads each
// page's tree as it does for a user). The page is the generated index of
// 100,000 links under 20,000 headings.
#include "PaneParts.h"
#include "BenchmarkMeasures.h"
#include "GeneratedPages.h"
#include "MainWindowHarness.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/browsing/LineMeaning.h"
#include "pane/browsing/QuickNavigator.h"
#include "pane/browsing/VisitedLinks.h"
#include "shell/MainApp.h"
#include "sidebar/history/HistoryDatabase.h"
#include "platform/web/BrowserControl.h"
#include "textpane/TextPane.h"

#include "PageBenchmarkMain.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

struct Fixture {
    TestHttpServer server;
    std::unique_ptr<MainWindowHarness> harness;

    Fixture()
    {
        server.route("/index.html", indexPage(100000, 20000));
        harness = std::make_unique<MainWindowHarness>();
        harness->enableSpeech();
        // A history of some weeks' reading, a tenth of it on the page's site
        // but none of the page's links (V still passes every element): its
        // links are looked up in it once the map is in.
        if (HistoryDatabase* history = harness->app().history()) {
            const QDateTime time = QDateTime::currentDateTimeUtc().addSecs(-3600);
            for (int i = 0; i < 2000; ++i) {
                const QString page = i % 10 == 0 ? server.url(QStringLiteral("/read/%1.html").arg(i)).toString()
                                                 : QStringLiteral("https://site%1.test/page.html").arg(i);
                history->record(page, QStringLiteral("Read"), time);
            }
            history->flush(60000);
        }
    }
    double historyAnswerMs = 0;   // the last reading's: map in to the history's answer

    // Milliseconds from the end of the load to the page read; -1 on failure.
    // With the map, mapAfterReadMs is how long after the page read the map
    // was in (it is read after the page).
    double readOnce(bool withMap, double* mapAfterReadMs = nullptr)
    {
        BrowserPane* pane = harness->pane();
        parts(pane).browser()->setElementMapOn(withMap);
        const double atRead = loadEndToPageRead(pane, server.url(QStringLiteral("/index.html")).toString(), 180000);
        QElapsedTimer sinceRead;
        sinceRead.start();
        if (withMap && !waitFor([&] { return !parts(pane).quickNavigator().awaitingMap(); }, 60000))
            return -1;
        if (mapAfterReadMs)
            *mapAfterReadMs = double(sinceRead.nsecsElapsed()) / 1e6;
        // The history's answer for the page's links, on its worker thread.
        QElapsedTimer sinceMap;
        sinceMap.start();
        if (withMap && !waitFor([&] { return !parts(pane).historyVisits().awaiting(); }, 60000))
            return -1;
        historyAnswerMs = double(sinceMap.nsecsElapsed()) / 1e6;
        parts(pane).browser()->setElementMapOn(true);
        return atRead;
    }
    // The page read with its map, unless it already is: its quick keys'
    // navigator; none when it could not be read (the state says so).
    QuickNavigator* readWithMap(benchmark::State& state)
    {
        QuickNavigator& quick = parts(harness->pane()).quickNavigator();
        if (quick.elements().size() < 100000 && readOnce(true) < 0) {
            state.SkipWithError("page not read");
            return nullptr;
        }
        return &quick;
    }
};

Fixture* fixture = nullptr;

void BM_ReadIndexPage(benchmark::State& state)
{
    const bool withMap = state.range(0) != 0;
    double mapAfterRead = 0;
    for (auto _ : state) {
        double mapMs = 0;
        const double ms = fixture->readOnce(withMap, &mapMs);
        if (ms < 0) {
            state.SkipWithError("page not read");
            return;
        }
        mapAfterRead = std::max(mapAfterRead, mapMs);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["elements"] = double(parts(fixture->harness->pane()).quickNavigator().elements().size());
    if (withMap) {
        state.counters["map_after_read_ms"] = mapAfterRead;
        state.counters["history_answer_ms"] = fixture->historyAnswerMs;
    }
}

// One jump from a place a fraction of the way into the text: the caret set
// there, then the key's work (search, caret move, what is said).
void BM_QuickJump(benchmark::State& state)
{
    QuickNavigator* read = fixture->readWithMap(state);
    if (!read)
        return;
    QuickNavigator& quick = *read;
    BrowserPane* pane = fixture->harness->pane();
    TextPane& text = *parts(pane).textPane();
    const int length = text.appendPosition();
    const int fraction = int(state.range(0));
    const auto target = static_cast<QuickNavigator::Target>(state.range(1));
    const int level = int(state.range(2));
    const int at = int(qint64(length) * fraction / 100);
    for (auto _ : state) {
        text.setSelectionStart(at);
        QElapsedTimer clock;
        clock.start();
        quick.jump(target, true, level);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

// A line read with the arrow keys a fraction of the way into the text:
// the roles of what it holds, with the lists and tables it enters or leaves.
void BM_LineWithRoles(benchmark::State& state)
{
    QuickNavigator* read = fixture->readWithMap(state);
    if (!read)
        return;
    QuickNavigator& quick = *read;
    BrowserPane* pane = fixture->harness->pane();
    const TextPane& text = *parts(pane).textPane();
    const int at = int(qint64(text.appendPosition()) * state.range(0) / 100);
    const TextPane::ShownLine line = text.shownLineAt(at);
    LineMeaning meaning([](const QString& address) { return address.endsWith(QLatin1String("/7.html")); });
    const int from = line.start - quick.bodyStart();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        benchmark::DoNotOptimize(
            meaning.describe(quick.elements(), from, from + int(line.text.size()), line.text));
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

BENCHMARK(BM_LineWithRoles)->Arg(0)->Arg(50)->Arg(99)
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

BENCHMARK(BM_ReadIndexPage)->Arg(0)->Arg(1)->Arg(0)->Arg(1)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
// Heading (0), link (2); level 3 is on no heading of the page, nor is a
// button (6) or a visited link (14, each link's address looked up): the
// search passes every element after the caret.
BENCHMARK(BM_QuickJump)
    ->Args({0, 0, 0})->Args({50, 0, 0})->Args({99, 0, 0})
    ->Args({50, 2, 0})->Args({0, 0, 3})->Args({0, 6, 0})->Args({0, 14, 0})
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    return runPageBenchmarks(argc, argv, &fixture);
}
