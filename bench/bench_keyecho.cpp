// Keyboard echo and silencing, speaking through eSpeak NG with the voice
// the character file names:
//  - through the window system: the program started in a process of its
//    own as a first start gives it (an empty settings store, fresh browser
//    data) but for keyboard echo switched on, with the generated 10 MB index
//    named on the command line, in a window on a private X server (Xvfb).
//    From the window's first showing to the end of the page's load, this
//    process presses Shift every 50 ms through XTEST, as a keyboard does;
//    each press is timed to the first samples of its echo. Median, p99 and
//    max; keys the program saw before it had a voice are counted apart.
//    With the instant output and with one that plays in real time; and a
//    bare QWebEngineView loading the same page, whose keys are timed to
//    their delivery to a widget (the floor of what the window adds).
//  - in the window of this process: a key press and release posted to the
//    application's event queue for the focused widget (the text pane), as
//    the window system delivers a real key, so it waits behind whatever
//    the window is doing. It needs no X server and leaves out the start-up,
//    the X connection and the side bar's work (Favorites, auto-focus off),
//    so it shows what the echo itself costs: idle, and while the 10 MB
//    index is being read (from the end of its load to its title said),
//    with the longest time the window's event loop did not turn.
//  - Control (echo off) to the audio output flushed, with an output that
//    holds audio as a sound card does, while a long announcement plays.
#include "PaneParts.h"
#include "BareView.h"
#include "ChildProgram.h"
#include "BenchmarkMeasures.h"
#include "GeneratedPages.h"
#include "HoldingAudioSink.h"
#include "MainWindowHarness.h"
#include "PageBenchmarkMain.h"
#include "TestHttpServer.h"
#include "TimedVoice.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/PaneOptions.h"
#include "NullAudioSink.h"
#include "platform/voice/Voice.h"
#include "platform/web/BrowserControl.h"
#include "shell/MainApp.h"
#include "shell/MainMenu.h"
#include "shell/MainWindow.h"
#include "speech/SpeechEngine.h"
#include "shell/Startup.h"
#include "textpane/TextPane.h"
#ifdef ORLAVO_BENCH_XTEST
#include "PrivateXServer.h"
#endif

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <unistd.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The real main window with speech on, its voice eSpeak NG into `sink`.
template <typename Sink>
struct Rig {
    std::shared_ptr<Sink> sink = std::make_shared<Sink>();
    TimedVoice* voice = nullptr;
    std::unique_ptr<MainWindowHarness> harness;

    explicit Rig(bool echo)
    {
        MainWindowHarness::Options options;
        options.voice = timedEspeakVoice(sink, &voice);
        harness = std::make_unique<MainWindowHarness>(options);
        // The side bar shows Favorites: no tree is rebuilt with each page.
        harness->pane()->options().choose(PaneOptions::Group::SideBar, 2);
        // Auto-focus None: the focus stays in the text pane through a reading.
        harness->pane()->options().choose(PaneOptions::Group::AutoFocus, 0);
        harness->enableSpeech();
        if (echo)
            harness->window()->action(MainMenu::Command::EnableKeyboardEcho)->trigger();
        focusTextPane();
    }

    bool ready() const
    {
        SpeechEngine* engine = harness->app().engine();
        return voice && engine && engine->isReady();
    }

    void focusTextPane()
    {
        harness->window()->activateWindow();
        parts(harness->pane()).textPane()->setFocus(Qt::OtherFocusReason);
        waitFor([this] { return parts(harness->pane()).textPane()->editor()->hasFocus(); }, 2000);
    }

    // Posts a press and release of key to the focused widget; returns when.
    Clock::time_point post(Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = parts(harness->pane()).textPane()->editor();
        const Clock::time_point at = Clock::now();
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
        return at;
    }

    // From `pressed` to the first samples of the utterance `name` asked for
    // after it; negative when none came within the deadline.
    double echoLatency(Clock::time_point pressed, const QString& name, int deadlineMs = 5000)
    {
        std::optional<Clock::time_point> heard;
        waitFor(
            [&] {
                const auto asked = voice->lastAsked(name);
                if (!asked || *asked < pressed)
                    return false;
                heard = firstAtOrAfter(sink->firstSampleTimes(), *asked);
                return heard.has_value();
            },
            deadlineMs);
        return heard ? ms(*heard - pressed) : -1;
    }
};

// The keys pressed in turn, with the names they are echoed by: caret moves
// in the text pane, which the pane reads out as well.
struct EchoKey {
    Qt::Key key;
    const char* name;
};
constexpr EchoKey kKeys[] = {{Qt::Key_Right, "Right"}, {Qt::Key_Left, "Left"},
                             {Qt::Key_Down, "Down"}, {Qt::Key_Up, "Up"}};

void BM_KeyPressToFirstSamples_Idle(benchmark::State& state)
{
    Rig<NullAudioSink> rig(true);
    if (!rig.ready()) {
        state.SkipWithError("speech did not start");
        return;
    }
    std::vector<double> latencies;
    std::size_t i = 0;
    for (auto _ : state) {
        const EchoKey& k = kKeys[i++ % std::size(kKeys)];
        const double latency = rig.echoLatency(rig.post(k.key), QString::fromLatin1(k.name));
        if (latency < 0) {
            state.SkipWithError("no samples of the key's name");
            return;
        }
        state.SetIterationTime(latency / 1000.0);
        latencies.push_back(latency);
        runEventsFor(10);   // the caret reading that follows, as between real keys
    }
    reportLatencies(state, latencies);
}

void BM_KeyPressToFirstSamples_WhileReading100000Links(benchmark::State& state)
{
    Rig<NullAudioSink> rig(true);
    if (!rig.ready()) {
        state.SkipWithError("speech did not start");
        return;
    }
    TestHttpServer server;
    server.route(QStringLiteral("/index.html"), indexPage());
    BrowserPane* pane = rig.harness->pane();
    std::vector<double> latencies;
    double longestStall = 0;
    int pass = 0;
    for (auto _ : state) {
        // Load the page afresh; keys go in from the end of its load to its title.
        bool ended = false, read = false;
        auto c1 = QObject::connect(parts(pane).browser(), &BrowserControl::loadEnded,
                                   [&] { ended = true; });
        auto c2 = QObject::connect(pane, &BrowserPane::pageRead, [&] { read = ended; });
        parts(pane).pageReadTimer()->start();
        pane->navigate(server.url(QStringLiteral("/index.html?pass=%1").arg(++pass)).toString());
        if (!waitFor([&] { return ended; }, 60000)) {
            state.SkipWithError("the page did not load");
            return;
        }
        rig.focusTextPane();
        // The event loop's turns: a 1 ms timer notes the longest gap.
        StallWatch stalls(1);
        QElapsedTimer reading;
        reading.start();
        std::size_t i = 0;
        while (!read) {
            const EchoKey& k = kKeys[i++ % std::size(kKeys)];
            const double latency = rig.echoLatency(rig.post(k.key), QString::fromLatin1(k.name));
            if (latency < 0) {
                state.SkipWithError("no samples of a key's name");
                return;
            }
            latencies.push_back(latency);
            runEventsFor(20);
        }
        longestStall = std::max(longestStall, stalls.stopMs());
        QObject::disconnect(c1);
        QObject::disconnect(c2);
        // An iteration is one reading: from the end of the load to the title.
        state.SetIterationTime(double(reading.nsecsElapsed()) / 1e9);
    }
    reportLatencies(state, latencies);
    state.counters["longest_stall_ms"] = longestStall;
}

void BM_ControlToOutputFlushed_HoldingOutput(benchmark::State& state)
{
    Rig<HoldingAudioSink> rig(false);
    if (!rig.ready()) {
        state.SkipWithError("speech did not start");
        return;
    }
    SpeechEngine* engine = rig.harness->app().engine();
    const QString announcement = QStringLiteral(
        "Welcome to the page. This is a long announcement that keeps the voice busy "
        "for a good while, so that Control has something to silence.");
    std::vector<double> latencies;
    for (auto _ : state) {
        const std::size_t spoken = rig.sink->firstSampleTimes().size();
        engine->say(announcement, true);
        // Playing, with the output's buffer full: a write is waiting on it.
        if (!rig.sink->waitForUtterances(spoken + 1, std::chrono::seconds(5))) {
            state.SkipWithError("the announcement was not heard");
            return;
        }
        runEventsFor(250);
        const std::size_t flushes = rig.sink->flushTimes().size();
        const Clock::time_point pressed = rig.post(Qt::Key_Control);
        // The stop-all flushes twice: at once, then after the write under way.
        if (!waitFor([&] { return rig.sink->flushTimes().size() >= flushes + 2; }, 5000)) {
            state.SkipWithError("Control did not flush the output");
            return;
        }
        const double latency = ms(rig.sink->flushTimes()[flushes + 1] - pressed);
        state.SetIterationTime(latency / 1000.0);
        latencies.push_back(latency);
        if (rig.sink->heldSamples() != 0) {
            state.SkipWithError("sound was still held after the flush");
            return;
        }
    }
    reportLatencies(state, latencies);
}

// ---- Keys through the window system: the program in a child process.

qint64 nanos(Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

// The child reports "<event> <steady clock in ns>" lines on its standard
// output (the clock is the same in both processes).
void report(const char* event, Clock::time_point at)
{
    std::printf("%s %lld\n", event, static_cast<long long>(nanos(at)));
}

// Notes, in order, each press of Shift the window delivers to a widget: the
// k-th delivered is the k-th this process's parent pressed.
class ShiftDeliveries : public QObject {
public:
    std::vector<Clock::time_point> times;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && receiver->isWidgetType() && event->spontaneous()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Shift && !key->isAutoRepeat())
                times.push_back(Clock::now());
        }
        return false;
    }
};

// The program as it starts itself, with the page on the command line; keyboard
// echo switched on as the Speech menu does. Reports the window's X id, when
// the voice was made, the load's end, and then every Shift delivered, every
// "Shift" asked of the voice and every utterance's first samples.
int runWindowSystemChild(int argc, char** argv, const QString& address, bool realTimeOutput)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    setUpProgramApplication();

    const std::shared_ptr<TimedAudioSink> sink = timedAudioSink(realTimeOutput);
    TimedVoice* voice = nullptr;
    std::optional<Clock::time_point> voiceMade;
    MainApp* main = startup(
        [&voiceMade, made = timedEspeakVoice(sink, &voice)] {
            auto timed = made();
            if (!voiceMade)
                voiceMade = Clock::now();
            return timed;
        },
        {QUrl(address)});
    if (!main || !main->ownerWindow())
        _exit(2);
    MainWindow* window = main->ownerWindow();
    window->run(MainMenu::Command::EnableKeyboardEcho);
    ShiftDeliveries deliveries;
    app.installEventFilter(&deliveries);
    std::printf("window %llu\n", static_cast<unsigned long long>(window->winId()));
    std::fflush(stdout);

    BrowserPane* pane = window->pane();
    bool ended = false;
    QObject::connect(parts(pane).browser(), &BrowserControl::loadEnded, [&] {
        if (ended || parts(pane).browser()->locationUrl() != address)
            return;
        ended = true;
        report("loadEnded", Clock::now());
        std::fflush(stdout);
        // The keys pressed up to the load's end have a second to be heard.
        QTimer::singleShot(1000, [&] {
            if (voiceMade)
                report("voiceMade", *voiceMade);
            for (Clock::time_point t : deliveries.times)
                report("delivered", t);
            if (voice)
                for (const TimedVoice::Asked& asked : voice->asked())
                    if (asked.text == QLatin1String("Shift"))
                        report("asked", asked.at);
            for (Clock::time_point t : sink->firstSampleTimes())
                report("samples", t);
            std::fflush(stdout);
            _exit(0);
        });
    });
    QTimer::singleShot(90000, [] { _exit(3); });
    return app.exec();
}

// The floor: a bare QWebEngineView with the same engine set-up loading the
// same page, no program of ours; reports its X id, its load's end and
// every Shift delivered, as the program's child does.
int runWindowSystemBare(int argc, char** argv, const QString& address)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    BareView bare(QSize(1024, 768));
    QWebEnginePage* page = bare.page;
    ShiftDeliveries deliveries;
    app.installEventFilter(&deliveries);
    std::printf("window %llu\n", static_cast<unsigned long long>(bare.view.winId()));
    std::fflush(stdout);
    bool ended = false;
    QObject::connect(page, &QWebEnginePage::loadFinished, [&](bool ok) {
        if (ended || page->url().toString() != address)
            return;
        ended = true;
        if (!ok)
            _exit(4);
        report("loadEnded", Clock::now());
        std::fflush(stdout);
        QTimer::singleShot(1000, [&] {
            for (Clock::time_point t : deliveries.times)
                report("delivered", t);
            std::fflush(stdout);
            _exit(0);
        });
    });
    bare.view.load(QUrl(address));
    QTimer::singleShot(90000, [] { _exit(3); });
    return app.exec();
}

#ifdef ORLAVO_BENCH_XTEST
// What one child run reported, by event, in steady clock time.
struct WindowSystemRun {
    std::vector<Clock::time_point> presses, delivered, asked, samples;
    std::optional<Clock::time_point> voiceMade, loadEnded;
    Clock::time_point shown;   // the window found mapped, the keys' start
    bool ok = false;
};

Clock::time_point fromNanos(qint64 ns)
{
    return Clock::time_point(std::chrono::nanoseconds(ns));
}

// Starts the child on the X server and presses Shift into its window every
// 50 ms from its first showing until it reports its load's end.
WindowSystemRun runWindowSystemRound(const QString& display, const QStringList& arguments)
{
    WindowSystemRun run;
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/orlavo-xkeys-XXXXXX"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* folder : {"config", "data", "cache", "home"}) {
        QDir(home.path()).mkpath(QString::fromLatin1(folder));
    }
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("HOME"), home.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display);

    std::atomic<std::uint64_t> windowId{0};
    std::atomic<bool> stop{false};
    QProcess child;
    child.setProcessEnvironment(env);
    child.setStandardErrorFile(QProcess::nullDevice());
    QByteArray output;
    bool finished = false;
    const auto readLines = [&] {
        output += child.readAllStandardOutput();
        for (const QByteArray& line : output.split('\n')) {
            const QList<QByteArray> parts = line.trimmed().split(' ');
            if (parts.size() == 2 && parts[0] == "window")
                windowId = parts[1].toULongLong();
            if (parts.size() == 2 && parts[0] == "loadEnded")
                stop = true;
        }
    };
    QObject::connect(&child, &QProcess::readyReadStandardOutput, readLines);
    QObject::connect(&child, &QProcess::finished, [&] { finished = true; });
    QObject::connect(&child, &QProcess::errorOccurred, [&] { finished = true; });

    // The keyboard: a thread of its own, so the pages this process serves
    // never hold a key back.
    std::thread keyboard([&] {
        XtestKeyboard keys(display);
        if (!keys.isOpen())
            return;
        const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(60);
        while (!stop && Clock::now() < giveUp && !(windowId && keys.isViewable(windowId)))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        while (!stop && Clock::now() < giveUp && !keys.focus(windowId))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const Clock::time_point shown = Clock::now();
        run.shown = shown;
        for (int k = 0; !stop && Clock::now() < giveUp + std::chrono::seconds(60); ++k) {
            std::this_thread::sleep_until(shown + k * std::chrono::milliseconds(50));
            if (!stop)
                run.presses.push_back(keys.pressShift());
        }
    });
    child.start(QCoreApplication::applicationFilePath(), arguments);
    waitFor([&] { return finished; }, 120000);
    stop = true;
    keyboard.join();
    if (!finished) {
        child.kill();
        child.waitForFinished(5000);
    }
    readLines();
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() != 2 || parts[0] == "window")
            continue;
        const Clock::time_point at = fromNanos(parts[1].toLongLong());
        if (parts[0] == "voiceMade")
            run.voiceMade = at;
        else if (parts[0] == "loadEnded")
            run.loadEnded = at;
        else if (parts[0] == "delivered")
            run.delivered.push_back(at);
        else if (parts[0] == "asked")
            run.asked.push_back(at);
        else if (parts[0] == "samples")
            run.samples.push_back(at);
    }
    run.ok = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
             && run.loadEnded && !run.presses.empty();
    return run;
}

#endif

struct WindowSystemCase {
    const char* name;
    bool realTime;
    bool bare;   // the floor: a bare view, whose keys are timed to their delivery
    int rounds;
};

#ifdef ORLAVO_BENCH_XTEST
// The k-th press to the k-th key the window delivered to a widget, for the
// presses up to the load's end; the longest and the 99th percentile.
void addDeliveries(const WindowSystemRun& run, std::vector<double>& delays)
{
    const std::size_t delivered = std::min(run.presses.size(), run.delivered.size());
    for (std::size_t k = 0; k < delivered && run.presses[k] <= *run.loadEnded; ++k)
        delays.push_back(ms(run.delivered[k] - run.presses[k]));
}

void reportDeliveries(benchmark::State& state, std::vector<double> delays, const char* prefix)
{
    if (delays.empty())
        return;
    std::sort(delays.begin(), delays.end());
    const std::string p(prefix);
    state.counters[p + "p99_ms"] = delays[std::min(delays.size() - 1, delays.size() * 99 / 100)];
    state.counters[p + "max_ms"] = delays.back();
}

void keyEchoThroughWindowSystem(benchmark::State& state, const WindowSystemCase& c)
{
    PrivateXServer server;
    if (server.display().isEmpty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    TestHttpServer pages;
    pages.route(QStringLiteral("/index.html"), indexPage());
    const QString address = pages.url(QStringLiteral("/index.html")).toString();
    std::vector<double> latencies;
    double keys = 0, beforeVoice = 0, unanswered = 0, rounds = 0, over50 = 0, slowest = 0, slowestAt = 0;
    std::vector<double> loadEnds, afterFirstSecond, deliveries;
    QStringList arguments{QString::fromLatin1(c.bare ? "--window-system-bare" : "--window-system-child"), address};
    if (c.realTime)
        arguments << QStringLiteral("--real-time-output");
    for (auto _ : state) {
        const WindowSystemRun run = runWindowSystemRound(server.display(), arguments);
        if (!run.ok) {
            state.SkipWithError("the program's run failed");
            return;
        }
        addDeliveries(run, deliveries);
        if (c.bare) {
            loadEnds.push_back(ms(*run.loadEnded - run.shown));
            state.SetIterationTime(loadEnds.back() / 1000.0);
            continue;
        }
        // The k-th press sent is the k-th delivered; a key delivered before
        // the voice was made has nothing to echo it. Of the rest, each
        // echo asked for is its key's, in order; any key short of an echo
        // is counted at the start, where the echo was being switched on.
        const std::size_t delivered = std::min(run.presses.size(), run.delivered.size());
        std::vector<Clock::time_point> pressed;
        for (std::size_t k = 0; k < delivered; ++k) {
            if (run.presses[k] > *run.loadEnded)
                break;
            if (!run.voiceMade || run.delivered[k] < *run.voiceMade)
                ++beforeVoice;
            else
                pressed.push_back(run.presses[k]);
        }
        keys += double(pressed.size());
        const std::size_t answered = std::min(pressed.size(), run.asked.size());
        unanswered += double(pressed.size() - answered);
        double roundMax = 0;
        for (std::size_t i = 0; i < answered; ++i) {
            const Clock::time_point press = pressed[pressed.size() - answered + i];
            const auto heard = firstAtOrAfter(run.samples, run.asked[i]);
            if (!heard) {
                ++unanswered;
                continue;
            }
            latencies.push_back(ms(*heard - press));
            roundMax = std::max(roundMax, latencies.back());
            over50 += latencies.back() > 50 ? 1 : 0;
            if (press - run.shown >= std::chrono::seconds(1))
                afterFirstSecond.push_back(latencies.back());
            if (latencies.back() > slowest) {
                slowest = latencies.back();
                slowestAt = ms(press - run.shown);
            }
        }
        ++rounds;
        loadEnds.push_back(ms(*run.loadEnded - run.shown));
        // An iteration: the round's slowest echo.
        state.SetIterationTime(roundMax / 1000.0);
    }
    std::sort(loadEnds.begin(), loadEnds.end());
    state.counters["load_end_after_shown_ms"] = loadEnds[loadEnds.size() / 2];
    // Press to the key delivered to a widget: what the window system and the
    // event loop add before any of our work.
    reportDeliveries(state, deliveries, "delivered_");
    if (c.bare)
        return;
    reportLatencies(state, latencies);
    state.counters["keys_timed"] = keys;
    state.counters["keys_before_voice"] = beforeVoice / std::max(1.0, rounds);
    state.counters["keys_unanswered"] = unanswered;
    // Where the slow echoes are: how many took over 50 ms, and when the
    // slowest key was pressed, after the window's showing.
    state.counters["echoes_over_50ms"] = over50;
    state.counters["slowest_pressed_at_ms"] = slowestAt;
    // The keys of the start-up's first second left out.
    if (!afterFirstSecond.empty()) {
        std::sort(afterFirstSecond.begin(), afterFirstSecond.end());
        state.counters["p99_after_first_second_ms"] =
            afterFirstSecond[std::min(afterFirstSecond.size() - 1, afterFirstSecond.size() * 99 / 100)];
        state.counters["max_after_first_second_ms"] = afterFirstSecond.back();
    }
}
#endif

// Both outputs: the instant one, and one that plays at the audio's own rate,
// where an echo waits for what is playing unless it cuts it; and the bare
// view's delivery of the same keys, the floor.
const WindowSystemCase kWindowSystemCases[] = {
    {"BM_XtestShiftEvery50ms_ShownToLoadEnd_Index10MB", false, false, 3},
    {"BM_XtestShiftEvery50ms_ShownToLoadEnd_Index10MB_RealTimeOutput", true, false, 3},
    {"BM_XtestShiftEvery50ms_ShownToLoadEnd_Index10MB_BareView", false, true, 3},
};
[[maybe_unused]] const bool kWindowSystemRegistered =
    registerTimedCases(kWindowSystemCases, [](benchmark::State& state, const WindowSystemCase& c) {
#ifdef ORLAVO_BENCH_XTEST
        keyEchoThroughWindowSystem(state, c);
#else
        (void)c;
        state.SkipWithError("built without libxtst-dev (XTEST)");
#endif
    });

BENCHMARK(BM_KeyPressToFirstSamples_Idle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_KeyPressToFirstSamples_WhileReading100000Links)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ControlToOutputFlushed_HoldingOutput)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--window-system-child") == 0) {
        useHeadlessDefaults();
        const bool realTime = argc >= 4 && qstrcmp(argv[3], "--real-time-output") == 0;
        return runWindowSystemChild(1, argv, QString::fromUtf8(argv[2]), realTime);
    }
    if (argc >= 3 && qstrcmp(argv[1], "--window-system-bare") == 0) {
        useHeadlessDefaults();
        return runWindowSystemBare(1, argv, QString::fromUtf8(argv[2]));
    }
    return runPageBenchmarks(argc, argv);
}
