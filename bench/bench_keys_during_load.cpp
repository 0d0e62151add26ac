// Keys pressed while a big page loads, as a user fidgets with Shift while
// waiting: the time from Enter in the address box to the page's title
// handed to the voice, with Shift posted to the window every 100 ms (echo
// off, then on), against the same load without keys; and with echo on, how
// long each key took to be echoed. The page: 20,000 links, about 2 MB,
// served from 127.0.0.1; default settings otherwise (the Accessibility
// Browser in the side bar, which takes the focus).
#include "GeneratedPages.h"
#include "MainWindowHarness.h"
#include "PageBenchmarkMain.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

struct Fixture {
    TestHttpServer server;
    std::unique_ptr<MainWindowHarness> harness;
    int pass = 0;

    Fixture()
    {
        server.route(QStringLiteral("/links.html"), indexPage(20000, 2000));
        harness = std::make_unique<MainWindowHarness>();
        harness->enableSpeech();
    }

    // Milliseconds from Enter to the title handed to the voice (negative
    // when it never came); keys every 100 ms while waiting when asked, and
    // each echo's delay from its key into echoDelays.
    double load(bool keys, std::vector<double>* echoDelays)
    {
        BrowserPane* pane = harness->pane();
        const QString address = server.url(QStringLiteral("/links.html?pass=%1").arg(++pass)).toString();
        const QString title = QStringLiteral("Index of everything");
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
        typeAddress(pane, address);
        const Clock::time_point start = Clock::now();
        if (keys) {
            presses.start(100);
            echoWatch.start(1);
        }
        const bool heard = waitFor([&] { return harness->speech().texts().contains(title); }, 60000);
        const double took = ms(Clock::now() - start);
        presses.stop();
        echoWatch.stop();
        harness->waitForPageRead(10000);
        return heard ? took : -1;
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

void BM_NoKeys(benchmark::State& state) { loadWithKeys(state, false, false); }
void BM_ShiftEvery100msEchoOff(benchmark::State& state) { loadWithKeys(state, true, false); }
void BM_ShiftEvery100msEchoOn(benchmark::State& state) { loadWithKeys(state, true, true); }

BENCHMARK(BM_NoKeys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_ShiftEvery100msEchoOff)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_ShiftEvery100msEchoOn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace

int main(int argc, char** argv)
{
    return runPageBenchmarks<Fixture>(argc, argv, &fixture);
}
