// Time to read a whole document into a snapshot, on a generated page with
// 50,000 links and on a large real page (Python's stdtypes reference), both
// served from 127.0.0.1. For comparison: the same read returned as a deep
// QVariant instead of one JSON text, and the C++ parse of the JSON alone.
#include "platform/web/BrowserControl.h"
#include "platform/web/PageScripts.h"
#include "platform/web/SnapshotJson.h"

#include "PageBenchmarkMain.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include <QApplication>
#include <QTest>
#include <QRegularExpression>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <unistd.h>

namespace {

const char kStdtypes[] = "/usr/share/doc/python3.11/html/library/stdtypes.html";

struct Bench {
    TestHttpServer server;
    BrowserControl browser{nullptr};
    QString loaded;

    Bench()
    {
        QByteArray links = "<!doctype html><title>Links</title><body>";
        for (int i = 0; i < 50000; ++i)
            links += "<p><a href=\"/page" + QByteArray::number(i) + ".html\">Link number "
                     + QByteArray::number(i) + "</a> some words around it</p>\n";
        links += "</body>";
        server.route("/links.html", links);
        server.routeFile("/stdtypes.html", QString::fromLatin1(kStdtypes));
        browser.view()->resize(1024, 768);
        browser.view()->show();
    }

    bool load(const QString& path)
    {
        if (loaded == path)
            return true;
        bool ended = false;
        auto c = QObject::connect(&browser, &BrowserControl::loadEnded, [&] { ended = true; });
        browser.navigate(server.url(path).toString());
        const bool ok = waitFor([&] { return ended && !browser.isBusy(); }, 60000);
        QObject::disconnect(c);
        loaded = ok ? path : QString();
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

    QVariant run(const QString& script)
    {
        QVariant result;
        bool done = false;
        browser.view()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                              [&](const QVariant& v) {
                                                  result = v;
                                                  done = true;
                                              });
        waitFor([&] { return done; }, 60000);
        return result;
    }
};

Bench* bench = nullptr;

void snapshotOf(benchmark::State& state, const char* path)
{
    if (!bench->load(QString::fromLatin1(path))) {
        state.SkipWithError("page did not load");
        return;
    }
    qsizetype links = 0, text = 0;
    for (auto _ : state) {
        const DocumentSnapshot doc = bench->snapshot();
        if (!doc.valid) {
            state.SkipWithError("no snapshot");
            return;
        }
        links = doc.links.size();
        text = doc.bodyText.size();
    }
    state.counters["links"] = double(links);
    state.counters["textChars"] = double(text);
}

void BM_Snapshot_50000Links(benchmark::State& state) { snapshotOf(state, "/links.html"); }
void BM_Snapshot_Stdtypes(benchmark::State& state) { snapshotOf(state, "/stdtypes.html"); }

// The same read handed back as a nested object, converted by the engine into
// a deep QVariantMap.
void BM_DeepVariant_50000Links(benchmark::State& state)
{
    if (!bench->load(QStringLiteral("/links.html"))) {
        state.SkipWithError("page did not load");
        return;
    }
    bench->run(PageScripts::snapshot());   // defines the helper in this document
    qsizetype links = 0;
    for (auto _ : state) {
        const QVariant v = bench->run(QStringLiteral("window.__orlavo.docInfo(document, 0)"));
        links = v.toMap().value(QStringLiteral("links")).toList().size();
    }
    state.counters["links"] = double(links);
}

void BM_ParseJsonOnly_50000Links(benchmark::State& state)
{
    if (!bench->load(QStringLiteral("/links.html"))) {
        state.SkipWithError("page did not load");
        return;
    }
    const QByteArray json = bench->run(PageScripts::snapshot()).toString().toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(SnapshotJson::parseSnapshot(json).links.size());
    state.counters["jsonBytes"] = double(json.size());
}

BENCHMARK(BM_Snapshot_50000Links)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_DeepVariant_50000Links)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ParseJsonOnly_50000Links)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Snapshot_Stdtypes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return runPageBenchmarks(argc, argv, &bench);
}
