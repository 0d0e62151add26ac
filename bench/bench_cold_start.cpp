// Cold start to the page heard, as a user waits for it: from the moment the
// program's process is started to the first audio samples of the page's
// title, on the default settings (an empty settings store, fresh browser
// data) with the page named on the command line, in a window that is shown.
// Pages, served from 127.0.0.1: Python's stdtypes reference with its style
// sheets and scripts, Python's genindex-all, and a generated 10 MB index with
// 100,000 links and 20,000 headings.
//
// In the same run, for each page: a bare QWebEngineView in a process of its
// own, from process start to the end of its load (the floor nothing of ours
// can beat), and `w3m -dump` of the same file (process start to exit); the
// program and the bare view take turns going first, and the ratio is given
// both of the medians and as the median of each pass's own ratio. Also
// the peak PSS of all the program's processes (the web engine's included)
// from start to 3 s after the title, and the bare view's to 3 s after its
// load's end for comparison.
//
// The voice is eSpeak NG. Its output takes samples as fast as they come, so
// the greeting (which comes first) ends as soon as it is synthesised; the
// RealTimeOutput runs use an output that plays in real time, as a sound card
// does, so the greeting's sound takes its two seconds unless the title cuts
// it; they too are paired with the bare view.
#include "PaneParts.h"
#include "BareView.h"
#include "ChildProgram.h"
#include "GeneratedPages.h"
#include "HeadlessEnvironment.h"
#include "PageBenchmarkMain.h"
#include "ProcessMemory.h"
#include "TestHttpServer.h"
#include "TimedVoice.h"
#include "W3mDump.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "platform/voice/Voice.h"
#include "platform/web/BrowserControl.h"
#include "shell/MainApp.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "speech/SpeechEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <benchmark/benchmark.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
const QString kDocFolder = QStringLiteral("/usr/share/doc/python3.11/html");
constexpr int kChildDeadlineMs = 90000;
constexpr int kPssSampleMs = 100;
// A memory run goes on this long after the title (or the bare view's load
// end): what the reading leaves running counts.
constexpr int kMemoryHoldMs = 3000;

qint64 nanos(Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

// A child reports "<event> <steady clock in ns>" lines on its standard output.
void report(const char* event, Clock::time_point at)
{
    std::printf("%s %lld\n", event, static_cast<long long>(nanos(at)));
    std::fflush(stdout);
}

// Ends a child at once: what was to be measured has been reported, and the
// engine's orderly shutdown is no part of it.
[[noreturn]] void endChild(int code)
{
    std::fflush(stdout);
    _exit(code);
}

// ---- Child: the program, started as the program starts itself.

int runProgram(int argc, char** argv, const QString& address, bool realTimeOutput, bool hold)
{
    setenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    setUpProgramApplication();

    const std::shared_ptr<TimedAudioSink> sink = timedAudioSink(realTimeOutput);
    TimedVoice* voice = nullptr;
    MainApp* main = startup(timedEspeakVoice(sink, &voice), {QUrl(address)});
    if (!main || !main->ownerWindow())
        endChild(2);
    BrowserPane* pane = main->ownerWindow()->pane();
    report("shown", Clock::now());
    // The bare view is given the same size, so both lay out the same page.
    const QSize viewSize = parts(pane).browser()->view()->size();
    std::printf("viewSize %d %d\n", viewSize.width(), viewSize.height());
    QString title;
    QObject::connect(parts(pane).browser(), &BrowserControl::downloadBegan, [&] {
        static bool first = true;
        if (std::exchange(first, false))
            report("loadStarted", Clock::now());
    });
    QObject::connect(parts(pane).browser(), &BrowserControl::loadEnded, [&] {
        if (parts(pane).browser()->locationUrl() != address || !title.isEmpty())
            return;
        report("loadEnded", Clock::now());
        title = parts(pane).browser()->locationName();
    });
    QObject::connect(pane, &BrowserPane::pageRead, [&] {
        if (pane->startingAddress() == address)
            report("pageRead", Clock::now());
    });
    // The engine starts once the desktop has said whether a screen reader runs.
    bool readyReported = false;
    // The title's first samples: the first to arrive after it was asked for.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!readyReported && main->engine() && main->engine()->isReady()) {
            readyReported = true;
            report("speechReady", Clock::now());
        }
        if (title.isEmpty() || !voice)
            return;
        const auto asked = voice->lastAsked(title);
        if (!asked)
            return;
        const auto heard = firstAtOrAfter(sink->firstSampleTimes(), *asked);
        if (!heard)
            return;
        report("titleAsked", *asked);
        report("titleHeard", *heard);
        poll.stop();
        if (!hold)
            endChild(0);
        QTimer::singleShot(kMemoryHoldMs, [] { endChild(0); });
    });
    poll.start(1);
    QTimer::singleShot(kChildDeadlineMs, [] { endChild(3); });
    return app.exec();
}

// ---- Child: a bare view loading the page, nothing else.

int runBare(int argc, char** argv, const QString& address, QSize size, bool hold)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    BareView bare(size);
    QWebEnginePage* page = bare.page;
    QObject::connect(page, &QWebEnginePage::loadStarted, [] { report("loadStarted", Clock::now()); });
    QObject::connect(page, &QWebEnginePage::loadFinished, [&](bool ok) {
        if (page->url().toString() != address)
            return;
        report(ok ? "loadEnded" : "loadFailed", Clock::now());
        if (!ok || !hold)
            endChild(ok ? 0 : 4);
        QTimer::singleShot(kMemoryHoldMs, [] { endChild(0); });
    });
    bare.view.load(QUrl(address));
    QTimer::singleShot(kChildDeadlineMs, [] { endChild(3); });
    return app.exec();
}

// ---- Parent.

struct ChildRun {
    bool ok = false;
    int exitCode = -1;   // the child's, -1 when it crashed or never ended
    QHash<QString, double> msAfterStart;   // event -> ms after the process was started
    QSize viewSize{800, 600};
    double peakPssMb = 0;
    double peakRssMb = 0;   // the largest sum of the processes' resident sets
};

// Starts this program again in a child mode, with settings, data and cache
// folders of its own and empty (a first start of a fresh profile), while
// this process serves the pages. With sampleMemory it samples the PSS of
// the child and its helpers, and the child goes on 3 s after what it
// times; sampling slows the child (the kernel walks every mapping of every
// process), so timed runs do not.
// storedSettings, when given, is the settings store's text at the start.
ChildRun runChild(QStringList arguments, bool sampleMemory = false, const QByteArray& storedSettings = {})
{
    ChildRun run;
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/orlavo-cold-XXXXXX"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* folder : {"config", "data", "cache"})
        QDir(home.path()).mkpath(QString::fromLatin1(folder));
    if (!storedSettings.isEmpty()) {
        QDir(home.path()).mkpath(QStringLiteral("config/Orlavo 2000"));
        QFile store(home.filePath(QStringLiteral("config/Orlavo 2000/orlavo.ini")));
        if (store.open(QIODevice::WriteOnly))
            store.write(storedSettings);
    }
    if (sampleMemory)
        arguments << QStringLiteral("--hold");
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));

    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    bool finished = false;
    QObject::connect(&child, &QProcess::finished, [&] { finished = true; });
    QObject::connect(&child, &QProcess::errorOccurred, [&] { finished = true; });

    // PSS is sampled on a thread of its own: reading it costs the kernel a
    // walk over each process's mappings, which must not hold up the pages
    // this process serves.
    QSet<qint64> helpers;
    qint64 peakKb = 0, peakRssKb = 0;
    std::atomic<qint64> childPid{0};
    std::atomic<bool> sampling{true};
    std::mutex helpersMutex;
    std::thread sampler([&] {
        while (sampling) {
            if (const qint64 pid = childPid; pid && sampleMemory) {
                QSet<qint64> seen;
                const ResidentKb kb = treeResidentKb(pid, &seen);
                std::lock_guard lock(helpersMutex);
                peakKb = std::max(peakKb, kb.pss);
                peakRssKb = std::max(peakRssKb, kb.rss);
                helpers += seen;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(kPssSampleMs));
        }
    });

    const Clock::time_point start = Clock::now();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    childPid = child.processId();
    waitFor([&] { return finished; }, kChildDeadlineMs + 10000);
    sampling = false;
    sampler.join();
    if (!finished) {
        child.kill();
        child.waitForFinished(5000);
    }
    // The engine's helper processes end with their parent; any still there
    // are ended here, each by the id this run saw it under.
    helpers.remove(child.processId());
    for (qint64 pid : std::as_const(helpers))
        if (QFile::exists(QStringLiteral("/proc/%1").arg(pid)))
            ::kill(pid_t(pid), SIGKILL);

    run.ok = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    if (child.exitStatus() == QProcess::NormalExit)
        run.exitCode = child.exitCode();
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() == 3 && parts[0] == "viewSize")
            run.viewSize = QSize(parts[1].toInt(), parts[2].toInt());
        if (parts.size() != 2)
            continue;
        const double ms = double(parts[1].toLongLong() - nanos(start)) / 1e6;
        run.msAfterStart.insert(QString::fromLatin1(parts[0]), ms);
    }
    run.peakPssMb = double(peakKb) / 1024.0;
    run.peakRssMb = double(peakRssKb) / 1024.0;
    return run;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const std::size_t half = v.size() / 2;
    return v.size() % 2 ? v[half] : (v[half - 1] + v[half]) / 2;
}

struct Fixture {
    TestHttpServer server;
    QTemporaryDir files;
    QString generatedFile;

    Fixture()
    {
        server.serveFolder(QStringLiteral("/doc/"), kDocFolder);
        const QByteArray index = indexPage();
        server.route(QStringLiteral("/index.html"), index);
        generatedFile = files.filePath(QStringLiteral("index.html"));
        QFile f(generatedFile);
        if (f.open(QIODevice::WriteOnly))
            f.write(index);
    }
};

Fixture* fixture = nullptr;

struct Page {
    const char* path;   // on the server
    QString file;       // the same document on disk, for w3m
};

Page page(const char* which)
{
    const QString w(QString::fromLatin1(which));
    if (w == QLatin1String("stdtypes"))
        return {"/doc/library/stdtypes.html", kDocFolder + QStringLiteral("/library/stdtypes.html")};
    if (w == QLatin1String("genindex"))
        return {"/doc/genindex-all.html", kDocFolder + QStringLiteral("/genindex-all.html")};
    return {"/index.html", fixture->generatedFile};
}

void coldStart(benchmark::State& state, const char* which, bool realTime)
{
    const Page p = page(which);
    if (!QFile::exists(p.file)) {
        state.SkipWithError("page not available (python3.11-doc)");
        return;
    }
    const QString address = fixture->server.url(QString::fromLatin1(p.path)).toString();
    std::vector<double> ours, bare, w3m, loadStart, bareLoadStart, loadEnd, read, paired,
        loadEndToTitle, ready, shown;
    QSize viewSize{-1, -1};
    int pass = 0;
    for (auto _ : state) {
        // The two take turns going first: the one that goes second finds
        // the files the first read in the page cache.
        const auto runView = [&] {
            return runChild({QStringLiteral("--bare"), address, QString::number(viewSize.width()),
                             QString::number(viewSize.height())});
        };
        QStringList programArguments{QStringLiteral("--program"), address};
        if (realTime)
            programArguments << QStringLiteral("--real-time-output");
        ChildRun program, view;
        if (pass++ % 2 == 0 || !viewSize.isValid()) {
            program = runChild(programArguments);
            viewSize = program.viewSize;
            view = runView();
        } else {
            view = runView();
            program = runChild(programArguments);
        }
        if (!program.ok || !view.ok || !program.msAfterStart.contains(QStringLiteral("titleHeard"))) {
            state.SkipWithError("a child run failed");
            return;
        }
        const double heard = program.msAfterStart.value(QStringLiteral("titleHeard"));
        state.SetIterationTime(heard / 1000.0);
        ours.push_back(heard);
        loadStart.push_back(program.msAfterStart.value(QStringLiteral("loadStarted")));
        shown.push_back(program.msAfterStart.value(QStringLiteral("shown")));
        bareLoadStart.push_back(view.msAfterStart.value(QStringLiteral("loadStarted")));
        loadEnd.push_back(program.msAfterStart.value(QStringLiteral("loadEnded")));
        loadEndToTitle.push_back(heard - loadEnd.back());
        ready.push_back(program.msAfterStart.value(QStringLiteral("speechReady")));
        // The run ends with the title's first samples, often before the
        // reading's end: page_read_ms counts the runs that saw it (-1: none).
        if (program.msAfterStart.contains(QStringLiteral("pageRead")))
            read.push_back(program.msAfterStart.value(QStringLiteral("pageRead")));
        bare.push_back(view.msAfterStart.value(QStringLiteral("loadEnded")));
        paired.push_back(heard / bare.back());
        if (!realTime)
            w3m.push_back(w3mDumpMs(p.file));
    }
    state.counters["title_heard_ms"] = median(ours);
    state.counters["ratio_vs_bare"] = median(ours) / median(bare);
    state.counters["paired_ratio_vs_bare"] = median(paired);
    state.counters["bare_load_ms"] = median(bare);
    state.counters["load_end_to_title_ms"] = median(loadEndToTitle);
    state.counters["greeting_done_ms"] = median(ready);
    state.counters["shown_ms"] = median(shown);
    state.counters["load_start_ms"] = median(loadStart);
    state.counters["bare_load_start_ms"] = median(bareLoadStart);
    state.counters["load_end_ms"] = median(loadEnd);
    state.counters["page_read_ms"] = median(read);
    if (realTime)
        return;
    state.counters["w3m_ms"] = median(w3m);
    state.counters["ratio_vs_w3m"] = median(ours) / median(w3m);
}

// Peak memory in runs of their own, sampled every 100 ms from the process
// start until 3 s after the title (the bare view: after its load's end);
// the program and the bare view take turns going first, and the medians of
// the runs' peaks are compared.
void peakMemory(benchmark::State& state, const char* which, const QByteArray& storedSettings)
{
    const Page p = page(which);
    if (!QFile::exists(p.file)) {
        state.SkipWithError("page not available (python3.11-doc)");
        return;
    }
    const QString address = fixture->server.url(QString::fromLatin1(p.path)).toString();
    std::vector<double> pss, barePss, rss, bareRss, paired;
    QSize viewSize{-1, -1};
    int pass = 0;
    for (auto _ : state) {
        const auto runView = [&] {
            return runChild({QStringLiteral("--bare"), address, QString::number(viewSize.width()),
                             QString::number(viewSize.height())},
                            true);
        };
        const auto runProgram = [&] {
            return runChild({QStringLiteral("--program"), address}, true, storedSettings);
        };
        ChildRun program, view;
        if (pass++ % 2 == 0 || !viewSize.isValid()) {
            program = runProgram();
            viewSize = program.viewSize;
            view = runView();
        } else {
            view = runView();
            program = runProgram();
        }
        if (!program.ok || !view.ok) {
            const std::string error = "a child run failed: program exit " + std::to_string(program.exitCode)
                                      + ", bare view exit " + std::to_string(view.exitCode);
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(program.msAfterStart.value(QStringLiteral("titleHeard")) / 1000.0);
        pss.push_back(program.peakPssMb);
        barePss.push_back(view.peakPssMb);
        rss.push_back(program.peakRssMb);
        bareRss.push_back(view.peakRssMb);
        paired.push_back(program.peakPssMb / view.peakPssMb);
    }
    state.counters["peak_pss_mb"] = median(pss);
    state.counters["bare_peak_pss_mb"] = median(barePss);
    state.counters["pss_ratio_vs_bare"] = median(pss) / median(barePss);
    state.counters["paired_pss_ratio_vs_bare"] = median(paired);
    state.counters["peak_rss_sum_mb"] = median(rss);
    state.counters["bare_peak_rss_sum_mb"] = median(bareRss);
    state.counters["rss_ratio_vs_bare"] = median(rss) / median(bareRss);
}

struct ColdStart {
    const char* name;
    const char* page;
    bool realTime;
    int rounds;
};

// Each page opened at start-up, with the text pane written as it is read or not.
const ColdStart kColdStarts[] = {
    {"BM_ColdStart_Stdtypes", "stdtypes", false, 5},
    {"BM_ColdStart_GenindexAll", "genindex", false, 5},
    {"BM_ColdStart_Index100000Links", "index", false, 3},
    {"BM_ColdStart_RealTimeOutput_Stdtypes", "stdtypes", true, 5},
    {"BM_ColdStart_RealTimeOutput_GenindexAll", "genindex", true, 5},
    {"BM_ColdStart_RealTimeOutput_Index100000Links", "index", true, 3},
};
[[maybe_unused]] const bool kRegistered = registerTimedCases(kColdStarts, [](benchmark::State& state, const ColdStart& c) {
    coldStart(state, c.page, c.realTime);
});

struct MemoryCase {
    const char* name;
    const char* page;
    const char* storedSettings;   // empty: the default settings
    int rounds;
};
// The side bar on Favorites, which builds no tree of the page: what the
// default side bar (the Accessibility Browser) costs.
const char kFavoritesSideBar[] = "[pnlBrowser]\nSettings\\SideBar=2\n";
const MemoryCase kMemoryCases[] = {
    {"BM_PeakMemoryTo3sAfterTitle_Stdtypes", "stdtypes", "", 3},
    {"BM_PeakMemoryTo3sAfterTitle_GenindexAll", "genindex", "", 3},
    {"BM_PeakMemoryTo3sAfterTitle_Index100000Links", "index", "", 3},
    {"BM_PeakMemoryTo3sAfterTitle_Stdtypes_SideBarFavorites", "stdtypes", kFavoritesSideBar, 3},
    {"BM_PeakMemoryTo3sAfterTitle_GenindexAll_SideBarFavorites", "genindex", kFavoritesSideBar, 3},
    {"BM_PeakMemoryTo3sAfterTitle_Index100000Links_SideBarFavorites", "index", kFavoritesSideBar, 3},
};
[[maybe_unused]] const bool kMemoryRegistered = registerTimedCases(kMemoryCases, [](benchmark::State& state, const MemoryCase& c) {
    peakMemory(state, c.page, QByteArray(c.storedSettings));
});

} // namespace

int main(int argc, char** argv)
{
    const auto flag = [&](const char* name) {
        for (int i = 2; i < argc; ++i)
            if (qstrcmp(argv[i], name) == 0)
                return true;
        return false;
    };
    if (argc >= 3 && qstrcmp(argv[1], "--program") == 0) {
        useHeadlessDefaults();
        return runProgram(1, argv, QString::fromUtf8(argv[2]), flag("--real-time-output"),
                          flag("--hold"));
    }
    if (argc >= 5 && qstrcmp(argv[1], "--bare") == 0) {
        useHeadlessDefaults();
        return runBare(1, argv, QString::fromUtf8(argv[2]), QSize(atoi(argv[3]), atoi(argv[4])),
                       flag("--hold"));
    }
    return runPageBenchmarks(argc, argv, &fixture);
}
