// The side bar's Accessibility Browser on Python's stdtypes reference (with
// its style sheets and scripts, from the installed documentation) and on
// pages of 10,000 and 100,000 links, all served from 127.0.0.1.
//
// "Window" is what a user meets: the real main window on its default
// settings, each page loaded afresh after another one was read, timed from
// the reading's "Extracting Data ..." to the first root selected with its
// first levels open (see windowOf); "title_to_root_ms" runs from the title
// spoken to that root spoken. "Refresh" is the side bar's refresh alone on a
// view of its own. The tree is the engine's, read through the page's
// DevTools channel; "Load" and "Idle" give the window's longest stall
// without any build, while the page loads and on the loaded page. "Memory"
// loads 200 pages in a view of its own, with the channel attached and the
// tree's first levels read after each load ("Attached") or without it
// ("Bare"): the peak PSS of the program's processes and how much it grew
// from the 20th load to the last.
#include "PaneParts.h"
#include "BenchmarkMeasures.h"
#include "ProcessMemory.h"
#include "MainWindowHarness.h"
#include "pane/BrowserPane.h"
#include "shell/MainWindow.h"
#include "textpane/TextPane.h"
#include "platform/web/BrowserControl.h"
#include "platform/web/DevToolsChannel.h"
#include "sidebar/accessibility/AccessibilityBrowser.h"
#include "sidebar/accessibility/AccessibleAccess.h"
#include "sidebar/accessibility/AccessibleItem.h"
#include "sidebar/accessibility/AccessibleRoles.h"
#include "sidebar/accessibility/AccessibleTreeBuilder.h"
#include "sidebar/SideBar.h"

#include "PageBenchmarkMain.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <unistd.h>
#include <QWebEngineView>
#include <benchmark/benchmark.h>

namespace {

const QString kDocFolder = QStringLiteral("/usr/share/doc/python3.11/html");
const char kStdtypes[] = "/doc/library/stdtypes.html";
// The pages of links, by their number of links.
constexpr int kLinkPages[] = {10000, 100000};

QByteArray linksPage(int count)
{
    QByteArray links = "<!doctype html><title>Links</title><body>";
    for (int i = 0; i < count; ++i)
        links += "<p><a href=\"/page" + QByteArray::number(i) + ".html\">Link number "
                 + QByteArray::number(i) + "</a></p>\n";
    return links + "</body>";
}

struct Bench {
    TestHttpServer server;
    // The real main window on its default settings.
    std::unique_ptr<MainWindowHarness> harness = std::make_unique<MainWindowHarness>();
    BrowserControl browser{nullptr};

    Bench()
    {
        for (int count : kLinkPages)
            server.route(QStringLiteral("/links%1.html").arg(count), linksPage(count));
        server.route("/other.html", TestHttpServer::htmlPage("Other", "<p>Another page.</p>"));
        QByteArray medium;
        for (int i = 0; i < 300; ++i)
            medium += "<p>Paragraph " + QByteArray::number(i) + " <a href=\"/p" + QByteArray::number(i)
                      + ".html\">link " + QByteArray::number(i) + "</a></p>\n";
        server.route("/memory-a.html", TestHttpServer::htmlPage("Memory A", QString::fromLatin1(medium)));
        server.route("/memory-b.html", TestHttpServer::htmlPage("Memory B", QString::fromLatin1(medium + "<h2>B</h2>")));
        server.serveFolder(QStringLiteral("/doc/"), kDocFolder);
        browser.view()->resize(1024, 768);
        browser.view()->show();
    }

    // Loads the page afresh; returns at the load's end, as the page
    // reading starts.
    bool load(const QString& path)
    {
        browser.navigate(QStringLiteral("about:blank"));
        waitFor([&] { return !browser.isBusy() && browser.locationUrl() == "about:blank"; }, 20000);
        bool ended = false;
        auto c = QObject::connect(&browser, &BrowserControl::loadEnded, [&] { ended = true; });
        browser.navigate(server.url(path).toString());
        const bool ok = waitFor([&] { return ended && !browser.isBusy(); }, 60000);
        QObject::disconnect(c);
        return ok;
    }

    DocumentSnapshot snapshot()
    {
        DocumentSnapshot result;
        bool done = false;
        browser.takeSnapshot([&](const DocumentSnapshot& s) {
            result = s;
            done = true;
        });
        waitFor([&] { return done; }, 60000);
        return result;
    }
};

Bench* bench = nullptr;

// For comparison, the window's longest stall without a build: while the page
// loads ("Load"), and for two seconds on the loaded page ("Idle").
void engineOnly(benchmark::State& state, const char* path, bool idle)
{
    const QString page = QString::fromLatin1(path);
    double stall = 0;
    for (auto _ : state) {
        StallWatch meter(1);
        QElapsedTimer clock;
        if (idle) {
            if (!bench->load(page)) {
                state.SkipWithError("page did not load");
                return;
            }
            clock.start();
            meter.start();
            runEventsFor(2000);
        } else {
            bench->load(QStringLiteral("about:blank"));
            clock.start();
            meter.start();
            if (!bench->load(page)) {
                state.SkipWithError("page did not load");
                return;
            }
        }
        stall = qMax(stall, meter.stopMs());
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    state.counters["stall_ms"] = stall;
}

// The side bar's whole refresh, as the reading calls it at "Extracting
// Data ...": from there to the first root selected in the tree widget with
// its first levels open ("final_ms": to the last rebuild), and the longest
// stall of the window meanwhile.
void refreshOf(benchmark::State& state, const char* path)
{
    QWidget panel;
    auto* tree = new QTreeWidget(&panel);
    SideBar sideBar(*tree, panel);
    sideBar.setContent(int(SideBarContent::AccessibilityBrowser));
    AccessibilityBrowser browser(sideBar, *bench->browser.view(), [] { return false; });
    double stall = 0, final = 0;
    int nodes = 0;
    for (auto _ : state) {
        if (!bench->load(QString::fromLatin1(path))) {
            state.SkipWithError("page did not load");
            return;
        }
        const DocumentSnapshot snapshot = bench->snapshot();
        StallWatch meter(1);
        meter.start();
        QElapsedTimer clock;
        clock.start();
        sideBar.refresh(snapshot);
        if (!waitFor([&] { return !sideBar.awaitingTree() && tree->currentItem(); }, 60000)) {
            state.SkipWithError("no tree");
            return;
        }
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (!waitFor([&] { return !browser.isBuilding(); }, 60000)) {
            state.SkipWithError("no final tree");
            return;
        }
        final = clock.nsecsElapsed() / 1e6;
        stall = qMax(stall, meter.stopMs());
        nodes = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            ++nodes;
    }
    state.counters["stall_ms"] = stall;
    state.counters["final_ms"] = final;
    state.counters["nodes"] = nodes;
}

// What the user meets on the real main window with its default settings:
// the address typed and Enter pressed, the page loaded afresh (another page
// was read before it) and read. Timed from the reading's "Extracting Data
// ..." to the first root selected in the tree, labelled after the page and
// with its first levels open. "stall_ms" is the longest the window's event
// loop was held from there until the tree is settled (no rebuild for a
// second); "load_stall_ms" the same from Enter to "Extracting Data ...",
// where the engine may take in the tree while the page loads.
void windowOf(benchmark::State& state, const char* path, const QString& rootLabel)
{
    MainWindowHarness& harness = *bench->harness;
    // Speaking, and active: the side bar takes the focus after a reading.
    harness.window()->activateWindow();
    if (!harness.enableSpeech() || !QTest::qWaitForWindowActive(harness.window())) {
        state.SkipWithError("no speech or no active window");
        return;
    }
    BrowserPane* pane = harness.pane();
    QTreeWidget* tree = parts(pane).sideBarTree();
    double stall = 0, loadStall = 0, final = 0, titleToRoot = 0;
    int children = 0;
    for (auto _ : state) {
        if (!harness.typeAddressAndRead(bench->server.url("/other.html").toString(), 30000)
            || !waitFor([&] { return tree->topLevelItemCount() > 0 && !parts(pane).sideBar().awaitingTree(); }, 30000)) {
            state.SkipWithError("the page before was not read");
            return;
        }
        runEventsFor(500);

        QElapsedTimer clock;
        qint64 extracting = -1, firstRoot = -1, lastReset = -1;
        bool loadEnded = false, extractingSaid = false, read = false;
        StallWatch meter(1);
        auto onLoadEnd = QObject::connect(parts(pane).browser(), &BrowserControl::loadEnded,
                                          [&] { loadEnded = true; });
        auto onReset = QObject::connect(tree->model(), &QAbstractItemModel::modelReset, [&] {
            if (!loadEnded)
                return;
            lastReset = clock.nsecsElapsed();
            if (extracting < 0) {
                // The reading empties the tree at its "Extracting Data ..."
                // step, said with the title before it (its line is written
                // into the text pane later, with the page's text).
                extracting = lastReset;
                extractingSaid = harness.spoken().contains(QStringLiteral("Extracting Data ..."));
                loadStall = meter.stopMs();
                meter.start();
            }
        });
        auto onCurrent = QObject::connect(tree, &QTreeWidget::currentItemChanged, [&](QTreeWidgetItem* node) {
            if (extracting >= 0 && firstRoot < 0 && node && node == tree->topLevelItem(0)
                && node->text(0) == rootLabel && node->isExpanded() && node->childCount() > 0) {
                firstRoot = clock.nsecsElapsed();
                children = node->childCount();
            }
        });
        auto onRead = QObject::connect(pane, &BrowserPane::pageRead, [&] { read = true; });
        // When the title and the root are first heard.
        qint64 titleHeard = -1, rootHeard = -1;
        const QString title = rootLabel.left(rootLabel.lastIndexOf(QLatin1Char(' ')));
        const QString rootSaid = rootLabel + QStringLiteral(" Sidebar Item");
        harness.speech().clear();
        QTimer listen;
        listen.setInterval(1);
        QObject::connect(&listen, &QTimer::timeout, [&] {
            if (titleHeard >= 0 && rootHeard >= 0)
                return;
            const QStringList said = harness.spoken();
            if (titleHeard < 0 && said.contains(title))
                titleHeard = clock.nsecsElapsed();
            if (rootHeard < 0 && said.contains(rootSaid))
                rootHeard = clock.nsecsElapsed();
        });
        listen.start();

        QComboBox* box = parts(pane).addressBox();
        box->setFocus(Qt::OtherFocusReason);
        box->lineEdit()->setText(bench->server.url(QString::fromLatin1(path)).toString());
        clock.start();
        meter.start();
        QTest::keyClick(box, Qt::Key_Return);
        const bool shown = waitFor([&] { return firstRoot >= 0 && read; }, 60000);
        waitFor([&] { return clock.nsecsElapsed() - lastReset > 1'000'000'000; }, 20000);
        const double settledStall = meter.stopMs();
        QObject::disconnect(onLoadEnd);
        QObject::disconnect(onReset);
        QObject::disconnect(onCurrent);
        QObject::disconnect(onRead);
        if (!extractingSaid) {
            state.SkipWithError("no \"Extracting Data ...\" before the tree");
            return;
        }
        if (!shown) {
            const std::string error = ("no first root \"" + rootLabel + "\"; it shows \""
                                       + (tree->topLevelItem(0) ? tree->topLevelItem(0)->text(0) : QString())
                                       + "\"").toStdString();
            state.SkipWithError(error.c_str());
            return;
        }
        listen.stop();
        if (titleHeard < 0 || rootHeard < 0) {
            state.SkipWithError(("the title or the root was not heard: " + harness.spoken().join(" | ").left(600)).toStdString().c_str());
            return;
        }
        titleToRoot = qMax(titleToRoot, (rootHeard - titleHeard) / 1e6);
        stall = qMax(stall, settledStall);
        final = qMax(final, (lastReset - extracting) / 1e6);
        state.SetIterationTime((firstRoot - extracting) / 1e9);
    }
    state.counters["stall_ms"] = stall;
    state.counters["load_stall_ms"] = loadStall;
    state.counters["final_ms"] = final;
    state.counters["root_children"] = children;
    state.counters["title_to_root_ms"] = titleToRoot;
}

void memoryOf(benchmark::State& state, bool attached)
{
    constexpr int kLoads = 200;
    for (auto _ : state) {
        BrowserControl browser(nullptr);
        browser.view()->resize(1024, 768);
        browser.view()->show();
        std::unique_ptr<DevToolsChannel> channel;
        std::unique_ptr<AccessibleAccess> access;
        if (attached) {
            channel = std::make_unique<DevToolsChannel>(*browser.view()->page());
            access = std::make_unique<AccessibleAccess>(*channel, *browser.view());
        }
        QElapsedTimer clock;
        clock.start();
        qint64 peak = 0, atTwenty = 0, last = 0;
        for (int i = 0; i < kLoads; ++i) {
            bool ended = false;
            auto c = QObject::connect(&browser, &BrowserControl::loadEnded, [&] { ended = true; });
            browser.navigate(bench->server.url(i % 2 ? "/memory-a.html" : "/memory-b.html").toString());
            const bool loaded = waitFor([&] { return ended && !browser.isBusy(); }, 30000);
            QObject::disconnect(c);
            if (!loaded) {
                state.SkipWithError("a page did not load");
                return;
            }
            if (access) {
                bool read = false;
                access->documents(AccessibleTreeBuilder::kOpenedBelowRoots, nullptr,
                                  [&](std::vector<AccessibleNode>) { read = true; });
                waitFor([&] { return read; }, 30000);
            }
            if ((i + 1) % 20 == 0) {
                last = treePssKb(getpid());
                peak = qMax(peak, last);
                if (i + 1 == 20)
                    atTwenty = last;
            }
        }
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        state.counters["peak_pss_mb"] = double(peak) / 1024.0;
        state.counters["growth_mb"] = double(last - atTwenty) / 1024.0;
    }
}

void BM_Memory_Bare(benchmark::State& state) { memoryOf(state, false); }
void BM_Memory_Attached(benchmark::State& state) { memoryOf(state, true); }

// The pages each measure runs on, and its rounds.
enum class Measure { Window, Refresh, Load, Idle };
struct AccessibleCase {
    const char* name;
    Measure measure;
    const char* path;
    const char* rootLabel;   // the tree's first root (Window)
    int rounds;
};
const char kStdtypesRoot[] = "Built-in Types \u2014 Python 3.11.2 documentation document";
const AccessibleCase kCases[] = {
    {"BM_Window_Stdtypes", Measure::Window, kStdtypes, kStdtypesRoot, 3},
    {"BM_Window_10000Links", Measure::Window, "/links10000.html", "Links document", 2},
    {"BM_Window_100000Links", Measure::Window, "/links100000.html", "Links document", 2},
    {"BM_AccessibilityBrowserRefresh_Stdtypes", Measure::Refresh, kStdtypes, "", 3},
    {"BM_AccessibilityBrowserRefresh_10000Links", Measure::Refresh, "/links10000.html", "", 2},
    {"BM_AccessibilityBrowserRefresh_100000Links", Measure::Refresh, "/links100000.html", "", 2},
    {"BM_Load_Stdtypes", Measure::Load, kStdtypes, "", 2},
    {"BM_Load_10000Links", Measure::Load, "/links10000.html", "", 2},
    {"BM_Load_100000Links", Measure::Load, "/links100000.html", "", 2},
    {"BM_Idle_Stdtypes", Measure::Idle, kStdtypes, "", 1},
    {"BM_Idle_10000Links", Measure::Idle, "/links10000.html", "", 1},
    {"BM_Idle_100000Links", Measure::Idle, "/links100000.html", "", 1},
};

BENCHMARK(BM_Memory_Bare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_Memory_Attached)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
[[maybe_unused]] const bool kRegistered =
    registerTimedCases(kCases, [](benchmark::State& state, const AccessibleCase& c) {
        switch (c.measure) {
        case Measure::Window: windowOf(state, c.path, QString::fromUtf8(c.rootLabel)); break;
        case Measure::Refresh: refreshOf(state, c.path); break;
        case Measure::Load: engineOnly(state, c.path, false); break;
        case Measure::Idle: engineOnly(state, c.path, true); break;
        }
    });

} // namespace

int main(int argc, char** argv)
{
    return runPageBenchmarks(argc, argv, &bench);
}
