// The side bar on a page of 50,000 links, on the real main window with Page
// Structure shown: the page's reading (end of load to the page read, the
// structure tree rebuilt within it), and the first expansion of its
// "Links 50000" node by a key press (press to the members shown). Both
// report the longest time the window could not run a 5 ms timer.
#include "PaneParts.h"
#include "BenchmarkMeasures.h"
#include "MainWindowHarness.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "platform/web/BrowserControl.h"
#include "shell/MainWindow.h"
#include "sidebar/LazyTree.h"

#include "PageBenchmarkMain.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

constexpr int kLinks = 50000;

// The longest gap between ticks of a 5 ms timer while it lives.
struct Fixture {
    TestHttpServer server;
    std::unique_ptr<MainWindowHarness> harness;

    Fixture()
    {
        QByteArray links = "<!doctype html><title>Links</title><body>";
        for (int i = 0; i < kLinks; ++i)
            links += "<p><a href=\"/page" + QByteArray::number(i) + ".html\">Link number "
                     + QByteArray::number(i) + "</a> some words</p>\n";
        server.route("/links.html", links);
        harness = std::make_unique<MainWindowHarness>();
        harness->enableSpeech();
        harness->window()->choose(MainMenu::Group::SideBar, 4);   // Page Structure
        harness->window()->choose(MainMenu::Group::AutoFocus, 3);          // the reading ends in the tree
    }

    QTreeWidget* tree() const { return parts(harness->pane()).sideBarTree(); }

    // Milliseconds from the end of the load to the page read; -1 on failure.
    double readOnce(double* longestStallMs)
    {
        BrowserPane* pane = harness->pane();
        StallWatch watch;
        const double atRead = loadEndToPageRead(pane, server.url("/links.html").toString(), 120000);
        *longestStallMs = watch.longestMs();
        QTreeWidgetItem* root = tree()->topLevelItem(0);
        if (!root || root->childCount() != 4
            || root->child(0)->text(0) != QStringLiteral("Links %1").arg(kLinks))
            return -1;
        return atRead;
    }

    // Milliseconds from the Right key on "Links 50000" to its members shown.
    double expandOnce(double* longestStallMs)
    {
        QTreeWidget* view = tree();
        QTreeWidgetItem* links = view->topLevelItem(0)->child(0);
        if (!LazyTree::isUnexpanded(links))
            return -1;
        view->setFocus(Qt::OtherFocusReason);
        waitFor([&] { return view->hasFocus(); }, 5000);
        view->setCurrentItem(links);
        runEventsFor(50);
        StallWatch watch;
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(view, Qt::Key_Right);
        // Shown: the members are in the tree and the view has laid them out
        // and painted (the next turn of the event loop after the press).
        bool turned = false;
        QTimer::singleShot(0, [&] { turned = true; });
        waitFor([&] { return turned && links->childCount() == kLinks; }, 60000);
        view->viewport()->repaint();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        runEventsFor(20);
        *longestStallMs = watch.longestMs();
        return links->childCount() == kLinks ? ms : -1;
    }
};

Fixture* fixture = nullptr;

void BM_Read50000LinksWithPageStructure(benchmark::State& state)
{
    timeRoundsWithStalls(state, "page not read or no structure tree",
                         [](double* stall) { return fixture->readOnce(stall); });
}

void BM_FirstExpansionOfLinks50000(benchmark::State& state)
{
    double longest = 0, longestRead = 0;
    for (auto _ : state) {
        double readStall = 0, stall = 0;
        // From the second round on, the reading also drops the last
        // round's expanded tree of 50,000 nodes.
        if (fixture->readOnce(&readStall) < 0) {
            state.SkipWithError("page not read");
            return;
        }
        longestRead = std::max(longestRead, readStall);
        const double ms = fixture->expandOnce(&stall);
        if (ms < 0) {
            state.SkipWithError("members not shown");
            return;
        }
        longest = std::max(longest, stall);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["longest_stall_ms"] = longest;
    state.counters["reading_longest_stall_ms"] = longestRead;
}

BENCHMARK(BM_Read50000LinksWithPageStructure)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstExpansionOfLinks50000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runPageBenchmarks(argc, argv, &fixture);
}
