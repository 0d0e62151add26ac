// Appends to the text pane and line lookups in a large history; a page's
// prepared text shown in the empty pane.
#include "textpane/PreparedText.h"
#include "textpane/TextPane.h"

#include "BenchmarkMeasures.h"
#include "PageBenchmarkMain.h"
#include "WaitFor.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

// Page-like text: lines of about 80 characters, words separated by blanks.
QString pageText(qsizetype size)
{
    const QString line = QStringLiteral(
        "The quick brown fox jumps over the lazy dog while the page text goes on and on\n");
    QString text;
    text.reserve(size + line.size());
    while (text.size() < size)
        text += line;
    text.truncate(size);
    return text;
}

void showPane(TextPane& pane)
{
    pane.resize(800, 300);
    pane.show();
    QApplication::processEvents();
}

// Appends text and waits until it is all in (a long text goes in slices).
void addAndWait(TextPane& pane, const QString& text, bool moveCaret)
{
    bool in = false;
    pane.addText(text, moveCaret, [&] { in = true; });
    while (!in)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_AddText(benchmark::State& state)
{
    const QString text = pageText(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto pane = std::make_unique<TextPane>();
        showPane(*pane);
        state.ResumeTiming();
        // A long text goes in slice by slice: the time is until it is all in.
        addAndWait(*pane, text, false);
        QApplication::processEvents();  // the paint that follows the append
        state.PauseTiming();
        pane.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddText)->Arg(1 << 10)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

// A page's text prepared off the interface thread (as the page reading
// prepares it), from its addition to the empty pane until it is all in:
// "longest_stall_ms" is the longest the pane's thread went without running
// a 1 ms timer meanwhile. The page has this many lines of about 50
// characters (120,000 lines: the 10 MB index's text).
void BM_PreparedPageShown(benchmark::State& state)
{
    const int lines = int(state.range(0));
    QString text;
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("Entry %1, with some plain words on it: entry %1.\n").arg(i);
    double longest = 0;
    for (auto _ : state) {
        auto pane = std::make_unique<TextPane>();
        showPane(*pane);
        const PreparedText prepared = pane->prepareText(text);
        bool ready = false;
        prepared.whenReady(pane.get(), [&] { ready = true; });
        if (!waitFor([&] { return ready; }, 60000)) {
            state.SkipWithError("the text was never prepared");
            return;
        }
        StallWatch watch(1);
        QElapsedTimer clock;
        clock.start();
        bool in = false;
        pane->addText(prepared, false, [&] { in = true; });
        if (!waitFor([&] { return in; }, 60000)) {
            state.SkipWithError("the text never went in");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        longest = std::max(longest, watch.stopMs());
    }
    state.counters["longest_stall_ms"] = longest;
}
BENCHMARK(BM_PreparedPageShown)->Arg(10000)->Arg(120000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A status line appended to a history that already holds 10 MB.
void BM_AddStatusLineToLargeHistory(benchmark::State& state)
{
    TextPane pane;
    showPane(pane);
    addAndWait(pane, pageText(10 << 20), false);
    for (auto _ : state) {
        pane.addText(QStringLiteral("Done\n"), true);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_AddStatusLineToLargeHistory)->Unit(benchmark::kMillisecond);

// What the pane does on every key released in the text: caret, line, line text.
void BM_LineLookupAtEndOf10MB(benchmark::State& state)
{
    TextPane pane;
    showPane(pane);
    addAndWait(pane, pageText(10 << 20), true);
    const int end = int(pane.text().size()) - 1;
    for (auto _ : state) {
        const int line = pane.lineOfPosition(end);
        benchmark::DoNotOptimize(line);
        benchmark::DoNotOptimize(pane.lineStart(line));
        benchmark::DoNotOptimize(pane.lineText(line));
    }
}
BENCHMARK(BM_LineLookupAtEndOf10MB)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return runPageBenchmarks(argc, argv);
}
