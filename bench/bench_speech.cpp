// Speech latencies with real eSpeak NG and a sink that only notes times:
// speak() to the first samples handed to the sink (goal: median under
// 15 ms) and stopAll() to the output flushed (goal: under 5 ms).
#include "platform/voice/EspeakVoice.h"
#include "NullAudioSink.h"
#include "platform/voice/SpeechTags.h"

#include "HeadlessEnvironment.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
const QString kGenie = QStringLiteral("Genie");

// The backend writes into the same sink object the benchmark reads its times and counts from. sink
// stands before backend because members are built in that order and backend's initializer uses it.
struct Voice {
    std::shared_ptr<NullAudioSink> sink = std::make_shared<NullAudioSink>();
    EspeakVoice backend{EspeakVoiceOptions(), sink};
    QList<quint64> done;
    Clock::time_point lastDone;

    Voice()
    {
        // Connected before load() and ahead of the connection waitFor() makes, so the request's id
        // is already in done when that loop is told to quit.
        QObject::connect(&backend, &SpeechBackend::requestComplete, [this](quint64 r) {
            lastDone = Clock::now();
            done << r;
        });
        waitFor(backend.load(kGenie, QString()));
    }
    // Runs the event loop until the request completes (no polling delay).
    bool waitFor(quint64 request)
    {
        // The request may have completed before the wait starts; its signal is then past, and the
        // loop would run on until the 20 s timer.
        if (done.contains(request))
            return true;
        QEventLoop loop;
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        QObject::connect(&backend, &SpeechBackend::requestComplete, &loop,
                         [&](quint64 r) { if (r == request) loop.quit(); });
        loop.exec();
        return done.contains(request);
    }
};

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the upper of the
// two middle values: 200 samples give index 100, the 101st smallest.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // The rank is cut to a whole index: 200 samples at 0.95 give index 190. The min keeps p = 1
    // from reading one past the end.
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_SpeakToFirstSamples(benchmark::State& state)
{
    Voice voice;
    std::vector<double> latencies;
    for (auto _ : state) {
        // The count so far is also the index of this utterance's entry: with 3 noted, the wait is
        // for a fourth, read as entry 3.
        const size_t before = voice.sink->firstSampleTimes().size();
        const auto start = Clock::now();
        const auto request =
            voice.backend.speak(kGenie, parseSpeechTags(QStringLiteral(R"(\Pit=90\\Spd=150\Hello, this is a link.)")));
        if (!voice.sink->waitForUtterances(before + 1, std::chrono::seconds(5))) {
            state.SkipWithError("no samples arrived");
            break;
        }
        // Uses the time the sink noted, so a late wake-up of this thread adds nothing to the
        // latency.
        const double latency = ms(voice.sink->firstSampleTimes()[before] - start);
        latencies.push_back(latency);
        state.SetIterationTime(latency / 1000.0);
        voice.waitFor(request);
    }
    state.counters["median_ms"] = median(latencies);
    state.counters["p95_ms"] = percentile(latencies, 0.95);
}
BENCHMARK(BM_SpeakToFirstSamples)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_StopAllToFlushed(benchmark::State& state)
{
    Voice voice;
    QString longText;
    for (int i = 0; i < 30; ++i)
        longText += QStringLiteral("Many lovely melodies remain in my memory, and I sing them every morning. ");
    const Utterance utterance = parseSpeechTags(QStringLiteral(R"(\Pit=90\\Spd=150\)") + longText);
    std::vector<double> flushed, completed;
    double samplesAfterStop = 0;
    for (auto _ : state) {
        const size_t before = voice.sink->firstSampleTimes().size();
        const auto request = voice.backend.speak(kGenie, utterance);
        if (!voice.sink->waitForUtterances(before + 1, std::chrono::seconds(5))) {
            state.SkipWithError("no samples arrived");
            break;
        }
        const auto start = Clock::now();
        voice.backend.stopAll();
        // Relies on the flush being noted by the time stopAll() returns; the last entry is then
        // this round's.
        const auto flushedAt = voice.sink->flushTimes().back();
        // Read once stopAll() has returned, so the difference below counts only samples written
        // from then until the wait for completion ends.
        const auto samplesAtStop = voice.sink->samplesWritten();
        voice.waitFor(request);
        const auto completedAt = voice.lastDone;
        samplesAfterStop += double(voice.sink->samplesWritten() - samplesAtStop);
        flushed.push_back(ms(flushedAt - start));
        completed.push_back(ms(completedAt - start));
        state.SetIterationTime(ms(flushedAt - start) / 1000.0);
    }
    state.counters["median_ms"] = median(flushed);
    state.counters["p95_ms"] = percentile(flushed, 0.95);
    // Until the cut utterance's request was reported complete.
    state.counters["complete_median_ms"] = median(completed);
    // A total over all rounds, not a mean per round.
    state.counters["samples_after_stop"] = samplesAfterStop;
}
BENCHMARK(BM_StopAllToFlushed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

int main(int argc, char** argv)
{
    PrivateFolders folders;
    // The event loops and timers used by Voice need an application object to exist first.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
