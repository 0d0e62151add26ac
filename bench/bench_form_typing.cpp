// Typing one character into a text field of a served page until the form
// collection says it: key press -> page key-up -> element event -> phrase.
#include "PaneParts.h"
#include "MainWindowHarness.h"
#include "PageKeys.h"
#include "SpeechLog.h"
#include "TestHttpServer.h"
#include "forms/FormFields.h"
#include "pane/BrowserPane.h"
#include "platform/web/BrowserControl.h"

#include "PageBenchmarkMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <functional>
#include <cstdlib>
#include <unistd.h>

namespace {

const QByteArray kPage = R"(<!DOCTYPE html><html><head><title>Typing</title></head><body>
<form>Search: <input type="text" name="q" id="q"> <input type="submit" value="Go"></form>
</body></html>)";

// The measured wait spins on the event loop rather than polling on a timer,
// so the time a phrase takes is not rounded up to the poll's interval.
bool waitUntil(const std::function<bool()>& cond, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// Rounds of an x typed into the field that has the keys: forget() drops
// what was said before, heard() waits for the x and says why it failed
// (none when it came).
void typeRounds(benchmark::State& state, QWidget* keys, const std::function<void()>& forget,
                const std::function<const char*()>& heard)
{
    for (auto _ : state) {
        // The page's listener reports at most 20 events a second; keep under it.
        state.PauseTiming();
        runEventsFor(60);
        forget();
        state.ResumeTiming();
        QTest::keyClick(keys, Qt::Key_X);
        if (const char* failure = heard()) {
            state.SkipWithError(failure);
            return;
        }
    }
}

void BM_TypeCharacterToPhrase(benchmark::State& state)
{
    TestHttpServer server;
    server.route(QStringLiteral("/typing.html"), kPage);
    QWidget window;
    window.resize(800, 600);
    auto* layout = new QVBoxLayout(&window);
    auto* browser = new BrowserControl(&window, &window);
    layout->addWidget(browser->view());
    FormFields forms;
    QObject::connect(browser, &BrowserControl::elementEvent, &forms,
                     &FormFields::handleElementEvent);
    QStringList said;
    QObject::connect(&forms, &FormFields::said,
                     [&](const QString& text) { said.append(text); });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not shown");
        return;
    }

    bool ended = false;
    QObject::connect(browser, &BrowserControl::loadEnded, [&] { ended = true; });
    browser->navigate(server.url(QStringLiteral("/typing.html")).toString());
    bool read = false;
    if (waitUntil([&] { return ended; }, 15000)) {
        browser->takeSnapshot([&](const DocumentSnapshot& doc) {
            forms.resetStructure(doc);
            read = true;
        });
    }
    if (!waitUntil([&] { return read; }, 15000)) {
        state.SkipWithError("the page did not load");
        return;
    }
    window.activateWindow();
    browser->setFocus();
    QWidget* keys = keyTarget(browser->view());
    if (!tabIntoPage(keys, [&] { return !said.isEmpty(); })) {
        state.SkipWithError("the field did not speak on focus");
        return;
    }

    typeRounds(state, keys, [&] { said.clear(); }, [&]() -> const char* {
        if (!waitUntil([&] { return !said.isEmpty(); }, 5000))
            return "typing said nothing";
        return said.first() == QStringLiteral("x") ? nullptr : "typing said something else";
    });
}
BENCHMARK(BM_TypeCharacterToPhrase)->Iterations(100)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same keystroke through the whole window: the pane writes the phrase
// into the text pane and the speech engine hands it to the recording voice.
void BM_TypeCharacterToSpeechThroughPane(benchmark::State& state)
{
    TestHttpServer server;
    server.route(QStringLiteral("/typing.html"), kPage);
    MainWindowHarness harness;
    if (!harness.enableSpeech()
        || !harness.typeAddressAndRead(server.url(QStringLiteral("/typing.html")).toString())) {
        state.SkipWithError("the window did not read the page");
        return;
    }
    SpeechLog& log = harness.speech();
    QWebEngineView* view = parts(harness.pane()).browser()->view();
    view->setFocus(Qt::OtherFocusReason);
    QWidget* keys = keyTarget(view);
    log.clear();
    if (!tabIntoPage(keys, [&] { return !log.texts().isEmpty(); })) {
        state.SkipWithError("the field did not speak on focus");
        return;
    }

    typeRounds(state, keys, [&] { log.clear(); }, [&]() -> const char* {
        const bool spoken = waitUntil([&] { return log.texts().contains(QStringLiteral("x")); }, 5000);
        return spoken ? nullptr : "typing was not spoken";
    });
}
BENCHMARK(BM_TypeCharacterToSpeechThroughPane)
    ->Iterations(100)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runPageBenchmarks(argc, argv);
}
