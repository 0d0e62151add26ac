// From the engine's end of load to the title spoken and the links list
// filled, on the real main window: an ordinary page, a large real page
// (Python's stdtypes reference) and a generated page with 50,000 links.
// Each is compared in the same run with `w3m -dump` of the same document.
#include "BenchmarkMeasures.h"
#include "MainWindowHarness.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/PaneOptions.h"
#include "platform/web/BrowserControl.h"
#include "shell/MainApp.h"

#include "PageBenchmarkMain.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <unistd.h>

namespace {

const char kStdtypes[] = "/usr/share/doc/python3.11/html/library/stdtypes.html";

struct Fixture {
    TestHttpServer server;
    QTemporaryDir files;
    std::unique_ptr<MainWindowHarness> harness;
    QHash<QString, QString> localFile;   // path -> file on disk for w3m

    Fixture()
    {
        addPage("/ordinary.html",
                "<!doctype html><title>Ordinary</title><h1>News</h1>"
                + QByteArray("<p>A paragraph of ordinary text with <a href='/x'>a link</a>.</p>\n")
                      .repeated(40));
        QByteArray links = "<!doctype html><title>Links</title><body>";
        for (int i = 0; i < 50000; ++i)
            links += "<p><a href=\"/page" + QByteArray::number(i) + ".html\">Link number "
                     + QByteArray::number(i) + "</a> some words</p>\n";
        addPage("/links.html", links);
        QByteArray text = "<!doctype html><title>Text</title><body>";
        const QByteArray paragraph =
            "<p>" + QByteArray("Plain words of an ordinary long page, read by line. ").repeated(3)
            + "</p>\n";
        while (text.size() < 10 * 1024 * 1024)
            text += paragraph;
        addPage("/text10mb.html", text + "</body>");
        QFile doc(QString::fromLatin1(kStdtypes));
        if (doc.open(QIODevice::ReadOnly))
            addPage("/stdtypes.html", doc.readAll());
        harness = std::make_unique<MainWindowHarness>();
        harness->enableSpeech();
        // The reading ends with the focus move; the side bar shows Favorites
        // so no tree rebuild is timed (that comes with the side-bar trees).
        harness->pane()->options().choose(PaneOptions::Group::SideBar, 2);
    }

    void addPage(const QString& path, const QByteArray& body)
    {
        server.route(path, body);
        const QString file = files.filePath(path.mid(1));
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write(body);
        localFile.insert(path, file);
    }

    // Milliseconds from the end of the load to the page read (title spoken,
    // links list filled); -1 on failure.
    double readOnce(const QString& path, int expectedEntries, double* longestStallMs = nullptr)
    {
        BrowserPane* pane = harness->pane();
        // How long the user could not move or be heard meanwhile.
        StallWatch watch;
        const double atRead = loadEndToPageRead(pane, server.url(path).toString(), 120000);
        if (longestStallMs)
            *longestStallMs = watch.longestMs();
        if (expectedEntries > 0 && pane->linksBox()->count() != expectedEntries)
            return -1;
        return atRead;
    }
};

Fixture* fixture = nullptr;

double w3mDumpMs(const QString& file)
{
    QElapsedTimer clock;
    clock.start();
    QProcess w3m;
    w3m.start(QStringLiteral("w3m"), {QStringLiteral("-dump"), QStringLiteral("-T"),
                                      QStringLiteral("text/html"), file});
    if (!w3m.waitForFinished(120000) || w3m.exitCode() != 0)
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

void readPage(benchmark::State& state, const char* path, int expectedEntries)
{
    const QString p = QString::fromLatin1(path);
    if (!fixture->localFile.contains(p)) {
        state.SkipWithError("page not available");
        return;
    }
    double ours = 0, theirs = 0, longestStall = 0;
    for (auto _ : state) {
        double stall = 0;
        const double ms = fixture->readOnce(p, expectedEntries, &stall);
        longestStall = std::max(longestStall, stall);
        if (ms < 0) {
            state.SkipWithError("page not read");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        ours += ms;
        theirs += w3mDumpMs(fixture->localFile.value(p));
    }
    const double n = double(state.iterations());
    state.counters["w3m_ms"] = theirs / n;
    state.counters["longest_stall_ms"] = longestStall;
    state.counters["ratio_vs_w3m"] = theirs > 0 ? ours / theirs : 0;
}

void BM_ReadOrdinaryPage(benchmark::State& s) { readPage(s, "/ordinary.html", 41); }
void BM_ReadStdtypes(benchmark::State& s) { readPage(s, "/stdtypes.html", 0); }
void BM_Read50000Links(benchmark::State& s) { readPage(s, "/links.html", 50001); }

// A page of 10 MB of text in ordinary paragraphs.
void BM_Read10MBText(benchmark::State& s) { readPage(s, "/text10mb.html", 0); }

BENCHMARK(BM_ReadOrdinaryPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ReadStdtypes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Read50000Links)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Read10MBText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runPageBenchmarks(argc, argv, &fixture);
}
