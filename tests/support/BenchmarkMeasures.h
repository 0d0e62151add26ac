#pragma once
// Measures the benchmarks share: how long the window's event loop went
// without running, the middle and the spread of a set of latencies.
#include "PaneParts.h"
#include "WaitFor.h"
#include "pane/BrowserPane.h"
#include "platform/web/BrowserControl.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

// The longest gap between ticks of a short timer: how long the user could
// not move or be heard. Watches from its creation, or from each start().
class StallWatch {
public:
    explicit StallWatch(int intervalMs = 5)
    {
        m_timer.setInterval(intervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longestNs = std::max(m_longestNs, m_clock.nsecsElapsed());
            m_clock.restart();
        });
        start();
    }
    void start()
    {
        m_longestNs = 0;
        m_clock.start();
        m_timer.start();
    }
    // The longest gap between ticks so far.
    double longestMs() const { return double(m_longestNs) / 1e6; }
    // Stops watching; the gap since the last tick counts too.
    double stopMs()
    {
        m_longestNs = std::max(m_longestNs, m_clock.nsecsElapsed());
        m_timer.stop();
        return longestMs();
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longestNs = 0;
};

// Runs the rounds of a benchmark timed by hand: round(&stall) gives a
// round's milliseconds, below 0 for a round that failed (the benchmark ends
// with failure), and the longest stall in it; the longest of those is
// reported.
template <typename Round>
void timeRoundsWithStalls(benchmark::State& state, const char* failure, Round round)
{
    double longest = 0;
    for (auto _ : state) {
        double stall = 0;
        const double ms = round(&stall);
        if (ms < 0) {
            state.SkipWithError(failure);
            return;
        }
        longest = std::max(longest, stall);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["longest_stall_ms"] = longest;
}

// The middle value (of an even count, the upper middle one); -1 for none.
inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// Milliseconds on the clock.
inline double msSince(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// Median, 90th and 99th percentiles and maximum of the latencies, in
// milliseconds, and how many there were.
inline void reportLatencies(benchmark::State& state, std::vector<double> latenciesMs)
{
    if (latenciesMs.empty())
        return;
    std::sort(latenciesMs.begin(), latenciesMs.end());
    const auto at = [&](double q) {
        return latenciesMs[std::min(latenciesMs.size() - 1,
                                    std::size_t(q * double(latenciesMs.size())))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p90_ms"] = at(0.9);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = latenciesMs.back();
    state.counters["samples"] = double(latenciesMs.size());
}

// Runs the rounds of a benchmark timed by hand: round() gives a round's
// milliseconds, below 0 for a round that failed (the benchmark ends with
// failure); the spread of the rounds is reported.
template <typename Round>
void timeRoundsAsLatencies(benchmark::State& state, const char* failure, Round round)
{
    std::vector<double> latencies;
    for (auto _ : state) {
        const double ms = round();
        if (ms < 0) {
            state.SkipWithError(failure);
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        latencies.push_back(ms);
    }
    reportLatencies(state, latencies);
}

// Opens the address in the pane and gives the milliseconds from the end of
// its load to the page read (title spoken, links list filled); -1 when it
// was not read within timeoutMs.
inline double loadEndToPageRead(BrowserPane* pane, const QString& address, int timeoutMs)
{
    QElapsedTimer clock;
    bool ended = false, read = false;
    double atRead = -1;
    auto loaded = QObject::connect(parts(pane).browser(), &BrowserControl::loadEnded, [&] {
        ended = true;
        clock.start();
    });
    auto readDone = QObject::connect(pane, &BrowserPane::pageRead, [&] {
        if (ended && !read) {
            read = true;
            atRead = double(clock.nsecsElapsed()) / 1e6;
        }
    });
    parts(pane).pageReadTimer()->start();
    parts(pane).browser()->navigate(address);
    waitFor([&] { return read; }, timeoutMs);
    QObject::disconnect(loaded);
    QObject::disconnect(readDone);
    return atRead;
}
