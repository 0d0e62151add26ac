// Keyboard echo and silencing in the real main window, speaking through
// eSpeak NG with the voice the character file names:
//  - a key press to the first samples of its name: the key is posted to
//    the application's event queue for the window's focused widget (the
//    text pane), as the window system delivers a real key, so it waits
//    behind whatever the window is doing; idle, and while the generated
//    10 MB index with 100,000 links is being read (from the end of its
//    load to its title said). Median, p99 and max; the reading run also
//    reports the longest time the window's event loop did not turn.
//  - Control (echo off) to the audio output flushed, with an output that
//    holds audio as a sound card does, while a long announcement plays.
#include "PaneParts.h"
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
#include "textpane/TextPane.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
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

BENCHMARK(BM_KeyPressToFirstSamples_Idle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_KeyPressToFirstSamples_WhileReading100000Links)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ControlToOutputFlushed_HoldingOutput)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char** argv)
{
    return runPageBenchmarks(argc, argv);
}
