// The snapshot of a freshly loaded document: every pass loads the page anew
// (a new document, so nothing of an earlier read is reused) and then times
// one read as the page reading takes it (without the element map), from the
// call to the snapshot in our hands (a small page has read itself at its
// load's end and sent the reading: that read is part of its load, and the
// time here is what is left after). Pages, served from 127.0.0.1: the
// generated 10 MB index with 100,000 links and 20,000 headings, Python's
// stdtypes reference with its style sheets and scripts, and Python's
// genindex-all.
//
// Counters: when the text came (text_first_ms); the same snapshot with the
// element map, as the reading takes it when the side bar lists headings and
// landmarks (with_map_ms); and, for that one-piece read, the script's run
// in the page and the transfer of its JSON text (script_ms), the parse of
// that text into the snapshot (parse_ms, off the interface thread in the
// program), the size of the text, and for comparison a plain QJsonDocument
// parse of the same text.
#include "BenchmarkMeasures.h"
#include "FreshPageBrowser.h"
#include "PageBenchmarkMain.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "platform/web/BrowserControl.h"
#include "platform/web/PageScripts.h"
#include "platform/web/SnapshotJson.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

struct Bench : FreshPageBrowser {
    // The snapshot, and when its text had come (ms after the call).
    DocumentSnapshot snapshot(bool withElementMap, double* textAfterMs = nullptr)
    {
        DocumentSnapshot result;
        bool done = false;
        QElapsedTimer clock;
        clock.start();
        browser.takeSnapshot(
            [&](const DocumentSnapshot& s) {
                result = s;
                done = true;
            },
            [&](const QString&, const QString&) {
                if (textAfterMs)
                    *textAfterMs = double(clock.nsecsElapsed()) / 1e6;
            },
            withElementMap);
        waitFor([&] { return done; }, 60000);
        return result;
    }

    QVariant run(const QString& script)
    {
        QVariant result;
        bool done = false;
        browser.view()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                              [&](const QVariant& v) {
                                                  result = v;
                                                  done = true;
                                              });
        waitFor([&] { return done; }, 60000);
        return result;
    }
};

Bench* bench = nullptr;

void snapshotOf(benchmark::State& state, const char* path)
{
    const QString p = QString::fromLatin1(path);
    if (p.startsWith(QLatin1String("/doc/")) && !QFile::exists(kPythonDocFolder + p.mid(4))) {
        state.SkipWithError("page not available (python3.11-doc)");
        return;
    }
    std::vector<double> textFirst, withMap, textScript, script, parse, plainJson;
    qsizetype links = 0, text = 0, bytes = 0;
    // A new document of the page for each read, or the run ends.
    const auto fresh = [&] {
        if (bench->loadFresh(p))
            return true;
        state.SkipWithError("page did not load");
        return false;
    };
    for (auto _ : state) {
        state.PauseTiming();
        if (!fresh())
            return;
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        double textAfter = -1;
        const DocumentSnapshot doc = bench->snapshot(false, &textAfter);
        state.SetIterationTime(msSince(clock) / 1000.0);
        textFirst.push_back(textAfter);
        if (!doc.valid) {
            state.SkipWithError("no snapshot");
            return;
        }
        links = doc.links.size();
        text = doc.bodyText.size();

        // With the element map, and the parts of that read, each on a
        // fresh document: the script and its text's transfer, then the parse.
        state.PauseTiming();
        if (!fresh())
            return;
        clock.start();
        benchmark::DoNotOptimize(bench->snapshot(true).links.size());
        withMap.push_back(msSince(clock));
        if (!fresh())
            return;
        clock.start();
        benchmark::DoNotOptimize(bench->run(PageScripts::snapshotText(SnapshotJson::kMaxPageText, SnapshotJson::kMaxTitle)).toList().size());
        textScript.push_back(msSince(clock));
        clock.start();
        const QString json = bench->run(PageScripts::snapshot()).toString();
        script.push_back(msSince(clock));
        clock.start();
        const QByteArray utf8 = json.toUtf8();
        benchmark::DoNotOptimize(SnapshotJson::parseSnapshot(utf8).links.size());
        parse.push_back(msSince(clock));
        clock.start();
        benchmark::DoNotOptimize(QJsonDocument::fromJson(json.toUtf8()).isObject());
        plainJson.push_back(msSince(clock));
        bytes = utf8.size();
        state.ResumeTiming();
    }
    state.counters["links"] = double(links);
    state.counters["text_chars"] = double(text);
    state.counters["json_mb"] = double(bytes) / 1e6;
    state.counters["text_first_ms"] = median(textFirst);
    state.counters["with_map_ms"] = median(withMap);
    state.counters["text_script_ms"] = median(textScript);
    state.counters["script_ms"] = median(script);
    state.counters["parse_ms"] = median(parse);
    state.counters["qjsondocument_ms"] = median(plainJson);
}

struct Snapshot {
    const char* name;
    const char* path;
    int rounds;
};

// Each page a snapshot is taken of.
const Snapshot kSnapshots[] = {
    {"BM_Snapshot_Index100000Links", "/index.html", 3},
    {"BM_Snapshot_Stdtypes", "/doc/library/stdtypes.html", 5},
    {"BM_Snapshot_GenindexAll", "/doc/genindex-all.html", 5},
};
[[maybe_unused]] const bool kRegistered = registerTimedCases(kSnapshots, [](benchmark::State& state, const Snapshot& c) {
    snapshotOf(state, c.path);
});

} // namespace

int main(int argc, char** argv)
{
    return runPageBenchmarks(argc, argv, &bench);
}
