// A page opened in a window that is already running, as a user waits for
// it: from the moment the address is handed to the browser to the first
// audio samples of the page's title (eSpeak NG into an output that takes
// samples as fast as they come). Pages, served from 127.0.0.1: an ordinary
// short page, Python's stdtypes reference with its style sheets and
// scripts, Python's genindex-all, and the generated 10 MB index with
// 100,000 links and 20,000 headings.
//
// In the same run, the same page in a bare QWebEngineView of this process,
// from the address handed over to the end of its load (the floor), and
// `w3m -dump` of the same file. The settings are the default ones (an empty
// store) but for speech, switched on. Also the longest time the window's event
// loop did not turn between the end of the load and the title: how long a
// key would have waited.
#include "PaneParts.h"
#include "BenchmarkMeasures.h"
#include "GeneratedPages.h"
#include "MainWindowHarness.h"
#include "PageBenchmarkMain.h"
#include "TestHttpServer.h"
#include "TimedVoice.h"
#include "W3mDump.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "NullAudioSink.h"
#include "platform/voice/Voice.h"
#include "platform/web/BrowserControl.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

using Clock = std::chrono::steady_clock;
const QString kDocFolder = QStringLiteral("/usr/share/doc/python3.11/html");

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Fixture {
    TestHttpServer server;
    QTemporaryDir files;
    QHash<QString, QString> fileOf;   // path on the server -> the same document on disk
    std::shared_ptr<NullAudioSink> sink = std::make_shared<NullAudioSink>();
    TimedVoice* voice = nullptr;
    std::unique_ptr<MainWindowHarness> harness;
    QWebEngineProfile bareProfile{QStringLiteral("Bare")};
    QWebEngineView bare;
    int pass = 0;

    Fixture()
    {
        server.serveFolder(QStringLiteral("/doc/"), kDocFolder);
        fileOf.insert(QStringLiteral("/doc/library/stdtypes.html"),
                      kDocFolder + QStringLiteral("/library/stdtypes.html"));
        fileOf.insert(QStringLiteral("/doc/genindex-all.html"),
                      kDocFolder + QStringLiteral("/genindex-all.html"));
        addPage(QStringLiteral("/ordinary.html"),
                "<!doctype html><title>Ordinary</title><h1>News</h1>"
                    + QByteArray("<p>A paragraph of ordinary text with <a href='/x'>a link</a>.</p>\n")
                          .repeated(40));
        addPage(QStringLiteral("/index.html"), indexPage());

        MainWindowHarness::Options options;
        options.voice = timedEspeakVoice(sink, &voice);
        harness = std::make_unique<MainWindowHarness>(options);
        harness->enableSpeech();
        // The default settings otherwise: the side bar's default content is
        // rebuilt with each page, as a user on a first start hears it.
        bare.setPage(new QWebEnginePage(&bareProfile, &bare));
        bare.resize(parts(harness->pane()).browser()->view()->size());
        bare.show();
    }

    void addPage(const QString& path, const QByteArray& body)
    {
        server.route(path, body);
        const QString file = files.filePath(path.mid(1));
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write(body);
        fileOf.insert(path, file);
    }

    // Milliseconds from the address handed over to the title's first
    // samples (negative on failure), and the longest event-loop stall from
    // the end of the load to the title.
    double readOnce(const QString& path, double* longestStallMs, double* afterLoadMs)
    {
        BrowserPane* pane = harness->pane();
        const QString address = server.url(path + QStringLiteral("?pass=%1").arg(++pass)).toString();
        QString title;
        Clock::time_point loadEnd;
        auto ended = QObject::connect(parts(pane).browser(), &BrowserControl::loadEnded, [&] {
            if (parts(pane).browser()->locationUrl() == address && title.isEmpty()) {
                loadEnd = Clock::now();
                title = parts(pane).browser()->locationName();
            }
        });
        bool read = false;
        auto done = QObject::connect(pane, &BrowserPane::pageRead, [&] { read = !title.isEmpty(); });
        QElapsedTimer sinceTurn;
        double stall = 0;
        QTimer heartbeat;
        heartbeat.setTimerType(Qt::PreciseTimer);
        QObject::connect(&heartbeat, &QTimer::timeout, [&] {
            if (!title.isEmpty() && !read)
                stall = std::max(stall, double(sinceTurn.nsecsElapsed()) / 1e6);
            sinceTurn.restart();
        });
        sinceTurn.start();
        heartbeat.start(1);

        const Clock::time_point start = Clock::now();
        parts(pane).pageReadTimer()->start();
        pane->navigate(address);
        std::optional<Clock::time_point> heard;
        waitFor(
            [&] {
                if (!read)
                    return false;
                const auto asked = voice->lastAsked(title);
                if (!asked || *asked < start)
                    return false;
                heard = firstAtOrAfter(sink->firstSampleTimes(), *asked);
                return heard.has_value();
            },
            120000);
        QObject::disconnect(ended);
        QObject::disconnect(done);
        *longestStallMs = stall;
        if (!heard)
            return -1;
        *afterLoadMs = ms(*heard - loadEnd);
        return ms(*heard - start);
    }

    double bareLoad(const QString& path)
    {
        bool ended = false;
        auto c = QObject::connect(bare.page(), &QWebEnginePage::loadFinished, [&] { ended = true; });
        const Clock::time_point start = Clock::now();
        bare.load(server.url(path + QStringLiteral("?pass=%1").arg(++pass)));
        const bool ok = waitFor([&] { return ended; }, 120000);
        QObject::disconnect(c);
        return ok ? ms(Clock::now() - start) : -1;
    }
};

Fixture* fixture = nullptr;

void readPage(benchmark::State& state, const char* path)
{
    const QString p = QString::fromLatin1(path);
    if (!QFile::exists(fixture->fileOf.value(p))) {
        state.SkipWithError("page not available (python3.11-doc)");
        return;
    }
    std::vector<double> ours, afterLoad, bare, w3m;
    double longestStall = 0;
    for (auto _ : state) {
        double stall = 0, after = 0;
        const double heard = fixture->readOnce(p, &stall, &after);
        const double floor = fixture->bareLoad(p);
        if (heard < 0 || floor < 0) {
            state.SkipWithError("the page was not read");
            return;
        }
        state.SetIterationTime(heard / 1000.0);
        ours.push_back(heard);
        afterLoad.push_back(after);
        bare.push_back(floor);
        w3m.push_back(w3mDumpMs(fixture->fileOf.value(p)));
        longestStall = std::max(longestStall, stall);
    }
    state.counters["title_heard_ms"] = median(ours);
    state.counters["load_end_to_title_ms"] = median(afterLoad);
    state.counters["bare_load_ms"] = median(bare);
    state.counters["ratio_vs_bare"] = median(ours) / median(bare);
    state.counters["w3m_ms"] = median(w3m);
    state.counters["longest_stall_ms"] = longestStall;
}

struct Reading {
    const char* name;
    const char* path;
    int rounds;
};

// Each page read on the window.
const Reading kReadings[] = {
    {"BM_ReadOrdinaryPage", "/ordinary.html", 10},
    {"BM_ReadStdtypes", "/doc/library/stdtypes.html", 5},
    {"BM_ReadGenindexAll", "/doc/genindex-all.html", 5},
    {"BM_ReadIndex100000Links", "/index.html", 3},
};
[[maybe_unused]] const bool kRegistered = registerTimedCases(kReadings, [](benchmark::State& state, const Reading& c) {
    readPage(state, c.path);
});

} // namespace

int main(int argc, char** argv)
{
    return runPageBenchmarks(argc, argv, &fixture);
}
