// Speech through speech-dispatcher, timed at a stand-in daemon on a UNIX
// socket (SSIP as the daemon speaks it, answering at once):
//  - an ordinary request to its text arriving whole at the daemon, while
//    the previous one is still being spoken (a CANCEL SELF goes first);
//  - a queued request to its text arriving (no cancel);
//  - a stop-all to the CANCEL SELF arriving.
// What the real daemon adds (synthesis, audio) is not part of these.
#include "BenchmarkMeasures.h"
#include "HeadlessEnvironment.h"
#include "StandInSpeechd.h"
#include "WaitFor.h"
#include "platform/voice/SpeechDispatcherVoice.h"
#include "speech/SpeechEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

struct SpeechdRig {
    QTemporaryDir dir;
    StandInSpeechd daemon{dir.filePath(QStringLiteral("speechd.sock"))};
    std::unique_ptr<SpeechEngine> engine;

    bool start()
    {
        SpeechDispatcherOptions options;
        options.address = daemon.address();
        engine = std::make_unique<SpeechEngine>(std::make_unique<SpeechDispatcherVoice>(options));
        engine->start();
        if (!waitFor([this] { return engine->isReady(); }, 10000))
            return false;
        engine->setRate(2);
        engine->setPitch(2);
        daemon.setSpeakingTime(1h);  // every message is still being spoken when the next comes
        return true;
    }
    ~SpeechdRig()
    {
        if (engine)
            engine->unload();
    }
};

// Runs the event loop until the signal fires (or 5 s pass); the time taken
// in milliseconds, negative when it never came.
template <typename Signal>
double timeUntil(StandInSpeechd& daemon, Signal signal, const std::function<bool(const QString&)>& wanted,
                 const std::function<void()>& action)
{
    QEventLoop loop;
    bool came = false;
    QElapsedTimer clock;
    qint64 ns = 0;
    const auto c = QObject::connect(&daemon, signal, &loop, [&](const QString& s) {
        if (came || !wanted(s))
            return;
        ns = clock.nsecsElapsed();
        came = true;
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    clock.start();
    action();
    if (!came)
        loop.exec();
    QObject::disconnect(c);
    return came ? double(ns) / 1e6 : -1;
}


void BM_SayToTextAtTheDaemon(benchmark::State& state)
{
    SpeechdRig rig;
    if (!rig.start()) {
        state.SkipWithError("speech-dispatcher voice did not become ready");
        return;
    }
    const bool queued = state.range(0) != 0;
    int n = 0;
    timeRoundsAsLatencies(state, "the text never reached the daemon", [&] {
        const QString text = QStringLiteral("Link number %1 of the page").arg(++n);
        return timeUntil(rig.daemon, &StandInSpeechd::messageReceived,
                         [&](const QString& s) { return s == text; }, [&] {
                             if (queued)
                                 rig.engine->sayQueued(text);
                             else
                                 rig.engine->say(text, false);
                         });
    });
}

void BM_StopAllToCancelAtTheDaemon(benchmark::State& state)
{
    SpeechdRig rig;
    if (!rig.start()) {
        state.SkipWithError("speech-dispatcher voice did not become ready");
        return;
    }
    timeRoundsAsLatencies(state, "no CANCEL SELF reached the daemon", [&] {
        state.PauseTiming();
        rig.engine->say(QStringLiteral("A long page announcement"), true);
        waitFor([&] { return !rig.daemon.isQuiet(); }, 5000);
        state.ResumeTiming();
        return timeUntil(rig.daemon, &StandInSpeechd::commandReceived,
                         [](const QString& s) { return s == QLatin1String("CANCEL SELF"); },
                         [&] { rig.engine->stopAll(); });
    });
}

} // namespace

BENCHMARK(BM_SayToTextAtTheDaemon)->Arg(0)->Arg(1)->ArgName("queued")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_StopAllToCancelAtTheDaemon)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

int main(int argc, char** argv)
{
    useHeadlessDefaults();
    PrivateFolders folders;
    setenv("SPEECHD_CMD", "/bin/false", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
