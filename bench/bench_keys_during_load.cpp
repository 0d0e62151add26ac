// Keys pressed while a big page loads, as a user fidgets with Shift while
// waiting: the time from Enter in the address box to the page's title
// handed to the voice, with Shift posted to the window every 100 ms (echo
// off, then on), against the same load without keys; and with echo on, how
// long each key took to be echoed. The page: 20,000 links, about 2 MB,
// served from 127.0.0.1; default settings otherwise (the Accessibility
// Browser in the side bar, which takes the focus).
//
// Index10MB: the generated 10 MB index (100,000 links, 20,000 headings) on
// the default settings but for keyboard echo (on, to hear the keys), Shift
// every 50 ms from Enter to the title; the key echo's median, p99 and max,
// and the longest stall of the window's event loop (a 5 ms timer's longest
// late turn) from Enter to 10 s after the title; whether Qt's accessibility
// was on. Stdtypes and Links10000: the same on Python's stdtypes reference
// and on an index of 10,000 links.
//
// Index10MB_30LoadsBesideBusyLoops: the same page loaded 30 times on the
// default settings, Shift every 50 ms with echo on, while a busy loop runs
// on every core (as on a machine heavily loaded by other work); each load
// must say its title within 150 s. titles_heard counts those that did.
#include "BenchmarkMeasures.h"
#include "GeneratedPages.h"
#include "MainWindowHarness.h"
#include "PageBenchmarkMain.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "shell/MainWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <thread>
#include <cmath>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The value below which this fraction of the values lie (nearest rank).
double percentile(std::vector<double> v, double fraction)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const auto rank = std::size_t(std::ceil(fraction * double(v.size())));
    return v[std::min(v.size() - 1, rank == 0 ? 0 : rank - 1)];
}

// The longest time the event loop did not turn, as a timer that should run
// every 5 ms sees it: the longest gap between its turns, less the 5 ms.
class StallWatch {
public:
    StallWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const Clock::time_point now = Clock::now();
            m_longest = std::max(m_longest, ms(now - m_last) - 5.0);
            m_last = now;
        });
    }
    void start()
    {
        m_longest = 0;
        m_last = Clock::now();
        m_timer.start(5);
    }
    double stop()
    {
        m_timer.stop();
        return m_longest;
    }
    // The longest stall so far, and from now on afresh.
    double split()
    {
        return std::exchange(m_longest, 0.0);
    }

private:
    QTimer m_timer;
    Clock::time_point m_last;
    double m_longest = 0;
};

struct Fixture {
    TestHttpServer server;
    std::unique_ptr<MainWindowHarness> harness;
    int pass = 0;

    Fixture()
    {
        server.route(QStringLiteral("/links.html"), indexPage(20000, 2000));
        server.route(QStringLiteral("/index.html"), indexPage());
        server.route(QStringLiteral("/links10000.html"), indexPage(10000, 1000));
        server.routeFile(QStringLiteral("/stdtypes.html"),
                         QStringLiteral("/usr/share/doc/python3.11/html/library/stdtypes.html"));
        harness = std::make_unique<MainWindowHarness>();
        harness->enableSpeech();
    }

    // Milliseconds from Enter to the title handed to the voice (negative
    // when it never came); keys every 100 ms while waiting when asked, and
    // each echo's delay from its key into echoDelays.
    struct Load {
        double titleMs = -1;   // Enter to the title handed to the voice; -1: never
        double longestStallMs = 0;
        double stallToTitleMs = 0;   // the longest from Enter to the title
    };

    double load(bool keys, std::vector<double>* echoDelays)
    {
        return loadPage(QStringLiteral("/links.html"), keys ? 100 : 0, echoDelays, 0).titleMs;
    }

    // Opens the page with Shift every keyEveryMs (none when 0) until the
    // title, and watches the event loop until watchAfterMs after it.
    Load loadPage(const QString& path, int keyEveryMs, std::vector<double>* echoDelays,
                  int watchAfterMs, int titleDeadlineMs = 60000,
                  const QString& title = QStringLiteral("Index of everything"))
    {
        const bool keys = keyEveryMs > 0;
        BrowserPane* pane = harness->pane();
        const QString address = server.url(path + QStringLiteral("?pass=%1").arg(++pass)).toString();
        harness->speech().clear();
        std::vector<Clock::time_point> posted;
        qsizetype echoesSeen = 0;
        QTimer presses;
        QObject::connect(&presses, &QTimer::timeout, [&] {
            QWidget* target = QApplication::focusWidget();
            if (!target)
                return;
            posted.push_back(Clock::now());
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier));
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier));
        });
        QTimer echoWatch;
        echoWatch.setTimerType(Qt::PreciseTimer);
        QObject::connect(&echoWatch, &QTimer::timeout, [&] {
            const qsizetype echoes = harness->speech().texts().count(QStringLiteral("Shift"));
            for (; echoesSeen < echoes && echoesSeen < qsizetype(posted.size()); ++echoesSeen)
                if (echoDelays)
                    echoDelays->push_back(ms(Clock::now() - posted[size_t(echoesSeen)]));
        });
        bool read = false;
        const QMetaObject::Connection readWatch =
            QObject::connect(pane, &BrowserPane::pageRead, [&] { read = true; });
        StallWatch stalls;
        stalls.start();
        typeAddress(pane, address);
        const Clock::time_point start = Clock::now();
        if (keys) {
            presses.start(keyEveryMs);
            echoWatch.start(1);
        }
        const bool heard =
            waitFor([&] { return harness->speech().texts().contains(title); }, titleDeadlineMs);
        const double took = ms(Clock::now() - start);
        const double stallToTitle = stalls.split();
        presses.stop();
        // The last keys' echoes are still counted.
        if (keys && echoDelays)
            waitFor([&] { return echoesSeen >= qsizetype(posted.size()); }, 2000);
        echoWatch.stop();
        waitFor([&] { return read; }, 30000);
        QObject::disconnect(readWatch);
        if (watchAfterMs > 0) {
            const Clock::time_point end = Clock::now() + std::chrono::milliseconds(watchAfterMs);
            waitFor([&] { return Clock::now() >= end; }, watchAfterMs + 1000);
        }
        Load result;
        result.longestStallMs = std::max(stallToTitle, stalls.stop());
        result.stallToTitleMs = stallToTitle;
        result.titleMs = heard ? took : -1;
        return result;
    }
};

Fixture* fixture = nullptr;

void loadWithKeys(benchmark::State& state, bool keys, bool echo)
{
    MainWindow* window = fixture->harness->window();
    if (echo)
        window->run(MainMenu::Command::EnableKeyboardEcho);
    std::vector<double> times, echoDelays;
    for (auto _ : state) {
        const double t = fixture->load(keys, echo ? &echoDelays : nullptr);
        if (t < 0) {
            state.SkipWithError("the title was never heard");
            break;
        }
        state.SetIterationTime(t / 1000.0);
        times.push_back(t);
    }
    if (echo)
        window->run(MainMenu::Command::EnableKeyboardEcho);
    state.counters["title_ms_median"] = median(times);
    if (!echoDelays.empty()) {
        state.counters["echo_ms_median"] = median(echoDelays);
        state.counters["echo_ms_max"] = *std::max_element(echoDelays.begin(), echoDelays.end());
    }
}

struct StallRound {
    const char* name;
    const char* path;
    const char* title;
    int rounds;
};

// A page on the default path, keys every 50 ms, watched to 10 s after the title.
void stallsOf(benchmark::State& state, const StallRound& page)
{
    MainWindow* window = fixture->harness->window();
    window->run(MainMenu::Command::EnableKeyboardEcho);
    std::vector<double> times, echoDelays, stalls, stallsToTitle;
    for (auto _ : state) {
        const Fixture::Load load = fixture->loadPage(QString::fromUtf8(page.path), 50, &echoDelays, 10000,
                                                     60000, QString::fromUtf8(page.title));
        if (load.titleMs < 0) {
            state.SkipWithError("the title was never heard");
            break;
        }
        state.SetIterationTime(load.titleMs / 1000.0);
        times.push_back(load.titleMs);
        stalls.push_back(load.longestStallMs);
        stallsToTitle.push_back(load.stallToTitleMs);
    }
    window->run(MainMenu::Command::EnableKeyboardEcho);
    state.counters["title_ms_median"] = median(times);
    state.counters["longest_stall_ms_max"] =
        stalls.empty() ? -1 : *std::max_element(stalls.begin(), stalls.end());
    state.counters["longest_stall_ms_median"] = median(stalls);
    state.counters["longest_stall_to_title_ms_max"] =
        stallsToTitle.empty() ? -1 : *std::max_element(stallsToTitle.begin(), stallsToTitle.end());
    state.counters["echo_ms_median"] = median(echoDelays);
    state.counters["echo_ms_p99"] = percentile(echoDelays, 0.99);
    state.counters["echo_ms_max"] =
        echoDelays.empty() ? -1 : *std::max_element(echoDelays.begin(), echoDelays.end());
    state.counters["echoes"] = double(echoDelays.size());
    // Whether Qt's accessibility was on (it makes the engine mirror the
    // page's whole tree on this thread): only a screen reader's bridge
    // switches it on.
    state.counters["qt_accessibility_on"] = QAccessible::isActive() ? 1 : 0;
}

// Threads that keep every core busy until they are stopped.
class BusyLoops {
public:
    BusyLoops()
    {
        const unsigned count = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < count; ++i)
            m_threads.emplace_back([this] {
                volatile unsigned long spin = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    spin = spin + 1;
            });
    }
    ~BusyLoops()
    {
        m_stop = true;
        for (std::thread& t : m_threads)
            t.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

void BM_Index10MB_30LoadsBesideBusyLoops(benchmark::State& state)
{
    MainWindow* window = fixture->harness->window();
    window->run(MainMenu::Command::EnableKeyboardEcho);
    std::vector<double> times;
    int loads = 0;
    int heard = 0;
    {
        const BusyLoops busy;
        for (auto _ : state) {
            for (int i = 0; i < 30; ++i) {
                const Fixture::Load load =
                    fixture->loadPage(QStringLiteral("/index.html"), 50, nullptr, 0, 150000);
                ++loads;
                if (load.titleMs >= 0) {
                    ++heard;
                    times.push_back(load.titleMs);
                }
            }
            state.SetIterationTime(times.empty() ? 0 : median(times) / 1000.0);
        }
    }
    window->run(MainMenu::Command::EnableKeyboardEcho);
    if (heard < loads)
        state.SkipWithError("a title was never heard");
    state.counters["loads"] = loads;
    state.counters["titles_heard"] = heard;
    state.counters["title_ms_median"] = median(times);
    state.counters["title_ms_max"] = times.empty() ? -1 : *std::max_element(times.begin(), times.end());
}

struct KeysDuringLoad {
    const char* name;
    bool keys;
    bool echo;
    int rounds;
};

// A page loaded with or without keys pressed meanwhile, with or without the keyboard echo.
const KeysDuringLoad kKeysDuringLoads[] = {
    {"BM_NoKeys", false, false, 6},
    {"BM_ShiftEvery100msEchoOff", true, false, 6},
    {"BM_ShiftEvery100msEchoOn", true, true, 6},
};
[[maybe_unused]] const bool kRegistered = registerTimedCases(kKeysDuringLoads, [](benchmark::State& state, const KeysDuringLoad& c) {
    loadWithKeys(state, c.keys, c.echo);
});
// The pages whose stalls are watched: the 10 MB index, Python's stdtypes
// reference (without its style sheets and scripts), an index of 10,000 links.
const StallRound kStallRounds[] = {
    {"BM_Index10MB_ShiftEvery50msEchoOn", "/index.html", "Index of everything", 3},
    {"BM_Stdtypes_ShiftEvery50msEchoOn", "/stdtypes.html", "Built-in Types \u2014 Python 3.11.2 documentation", 3},
    {"BM_Links10000_ShiftEvery50msEchoOn", "/links10000.html", "Index of everything", 3},
};
[[maybe_unused]] const bool kStallsRegistered = registerTimedCases(kStallRounds, stallsOf);
BENCHMARK(BM_Index10MB_30LoadsBesideBusyLoops)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runPageBenchmarks<Fixture>(argc, argv, &fixture);
}
