// Keyboard echo through real eSpeak NG into a null audio output:
//  - a key press to the first samples of its name reaching the output;
//  - Control to the output flushed (speech silenced).
#include "BenchmarkMeasures.h"
#include "WaitFor.h"
#include "platform/voice/EspeakVoice.h"
#include "platform/voice/NullAudioSink.h"
#include "speech/SpeechEngine.h"

#include "HeadlessEnvironment.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Clock = NullAudioSink::Clock;

// An engine on eSpeak NG with the null output, ready, echo on, and a
// focused field in a shown window to type into.
struct EchoRig {
    std::shared_ptr<NullAudioSink> sink = std::make_shared<NullAudioSink>();
    std::unique_ptr<SpeechEngine> engine;
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);

    bool start()
    {
        engine = std::make_unique<SpeechEngine>(std::make_unique<EspeakVoice>(EspeakVoiceOptions(), sink));
        engine->start(nullptr);
        if (!waitFor([this] { return engine->isReady(); }, 20000))
            return false;
        engine->setRate(2);
        engine->setPitch(2);
        engine->keyboardEcho = true;
        window.show();
        field->setFocus();
        return QTest::qWaitForWindowExposed(&window);
    }
    ~EchoRig()
    {
        if (engine)
            engine->unload();
    }
};

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}


void BM_KeyPressToFirstSamples(benchmark::State& state)
{
    EchoRig rig;
    if (!rig.start()) {
        state.SkipWithError("the eSpeak NG voice did not become ready");
        return;
    }
    const Qt::Key keys[] = {Qt::Key_A, Qt::Key_Tab, Qt::Key_F5, Qt::Key_PageDown};
    std::vector<double> latencies;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t before = rig.sink->firstSampleTimes().size();
        const auto t0 = Clock::now();
        QTest::keyClick(rig.field, keys[i++ % std::size(keys)]);
        if (!rig.sink->waitForUtterances(before + 1, std::chrono::seconds(5))) {
            state.SkipWithError("no samples reached the output");
            return;
        }
        const double latency = ms(rig.sink->firstSampleTimes()[before] - t0);
        state.SetIterationTime(latency / 1000.0);
        latencies.push_back(latency);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    reportLatencies(state, latencies);
}

void BM_ControlToOutputFlushed(benchmark::State& state)
{
    EchoRig rig;
    if (!rig.start()) {
        state.SkipWithError("the eSpeak NG voice did not become ready");
        return;
    }
    const QString announcement = QStringLiteral(
        "Welcome to the page. This is a long announcement that keeps the voice busy "
        "for a good while, so that Control has something to silence.");
    std::vector<double> latencies;
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t spoken = rig.sink->firstSampleTimes().size();
        rig.engine->say(announcement, true);
        if (!rig.sink->waitForUtterances(spoken + 1, std::chrono::seconds(5))) {
            state.SkipWithError("the announcement was not heard");
            return;
        }
        const std::size_t flushes = rig.sink->flushTimes().size();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        QTest::keyClick(rig.field, Qt::Key_Control);
        // The stop-all flushes twice: at once, then after any write under way.
        const auto times = rig.sink->flushTimes();
        if (times.size() < flushes + 2) {
            state.SkipWithError("Control did not flush the output");
            return;
        }
        const double latency = ms(times[flushes + 1] - t0);
        state.SetIterationTime(latency / 1000.0);
        latencies.push_back(latency);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    reportLatencies(state, latencies);
}

} // namespace

BENCHMARK(BM_KeyPressToFirstSamples)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_ControlToOutputFlushed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char** argv)
{
    useHeadlessDefaults();
    PrivateFolders folders;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
