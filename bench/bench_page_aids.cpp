// What the page aids cost. Readability: from the call to the article in
// our hands (the script on a copy of the document in the page's renderer,
// its answer's transfer and its parse on a worker thread) on Python's
// stdtypes reference, the generated 10 MB index with 100,000 links and
// 20,000 headings, and a news-like page of our own, each loaded afresh
// for every pass; the interface thread's longest stall meanwhile (a 5 ms
// timer's latest turn, less its 5 ms). The page's summary count on the same
// pages. Recognition: 100 small pictures of words through the worker
// thread, from the hand-over to the last text (per_picture_ms), with the
// interface thread's longest stall meanwhile, and one picture read
// directly on the calling thread. The picture script's walk for the page's
// unnamed link, button and picture pictures on the same pages (in the
// renderer). What a picture's text costs the interface thread when it goes
// into the text pane: 300 lines put into a 10 MB text with a map of 100,000
// elements, each line's insertion and the map's move (per_line_ms).
#include "BenchmarkMeasures.h"
#include "FreshPageBrowser.h"
#include "PageBenchmarkMain.h"
#include "TestHttpServer.h"
#include "TextPictures.h"
#include "WaitFor.h"

#include "pane/reading/PictureLines.h"
#include "platform/ImageTextReader.h"
#include "platform/web/ArticleRead.h"
#include "platform/web/BrowserControl.h"
#include "platform/web/PageAidScripts.h"
#include "platform/web/PageElements.h"
#include "textpane/TextPane.h"

#include <QElapsedTimer>

#include <functional>
#include <QFile>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

QByteArray newsPage()
{
    QByteArray story;
    for (int i = 0; i < 12; ++i)
        story += "<p>The harbour ferry sailed again on Monday morning, three days after the storm "
                 "closed the crossing and left hundreds of travellers waiting on both shores.</p>";
    return "<html><head><title>Ferry | The Daily Example</title></head><body>"
           "<div class=\"cookie-banner\">We use cookies. <button>Accept</button></div>"
           "<header><nav><a href=\"/\">Front page</a> <a href=\"/world\">World</a></nav></header>"
           "<main><article><h1>Harbour Ferry Returns</h1><p class=\"byline\">By Ann Example</p>"
           + story + "</article></main><aside><h3>Most read</h3><a href=\"/x\">Gossip</a></aside>"
           "<footer>Copyright 2027</footer></body></html>";
}

struct Bench : FreshPageBrowser {
    Bench() { server.route(QStringLiteral("/news.html"), newsPage()); }
};

Bench* bench = nullptr;

// The longest the event loop went without turning while it is watched,
// less the watch's own 5 ms interval.
double stallMs(const StallWatch& watch)
{
    return std::max(0.0, watch.longestMs() - 5);
}

bool available(benchmark::State& state, const QString& path)
{
    if (path.startsWith(QLatin1String("/doc/")) && !QFile::exists(kPythonDocFolder + path.mid(4))) {
        state.SkipWithError("page not available (python3.11-doc)");
        return false;
    }
    return true;
}

// Rounds of a fresh load of the page, then ask(done) timed until done()
// is called; the longest interface-thread stall of each round is kept.
// False when a round failed (the state says why).
bool timeAnswers(benchmark::State& state, const QString& page, int deadlineMs,
                 const std::function<void(std::function<void()>)>& ask, std::vector<double>* stalls)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!bench->loadFresh(page)) {
            state.SkipWithError("page did not load");
            return false;
        }
        state.ResumeTiming();
        bool done = false;
        QElapsedTimer clock;
        clock.start();
        StallWatch watch;
        ask([&done] { done = true; });
        if (!waitFor([&] { return done; }, deadlineMs)) {
            state.SkipWithError("no answer");
            return false;
        }
        state.SetIterationTime(msSince(clock) / 1000.0);
        if (stalls)
            stalls->push_back(stallMs(watch));
    }
    return true;
}

void articleOf(benchmark::State& state, const char* path)
{
    const QString p = QString::fromLatin1(path);
    if (!available(state, p))
        return;
    std::vector<double> stalls;
    Article last;
    QObject context;
    const bool ran = timeAnswers(state, p, 120000, [&](std::function<void()> done) {
        ArticleRead::read(bench->browser, &context, [&last, done](const Article& a) {
            last = a;
            done();
        });
    }, &stalls);
    if (!ran)
        return;
    state.counters["found"] = last.found ? 1 : 0;
    state.counters["text_chars"] = double(last.text.size());
    state.counters["headings_links"] = double(last.elements.size());
    state.counters["longest_stall_ms"] = median(stalls);
}

void summaryOf(benchmark::State& state, const char* path)
{
    const QString p = QString::fromLatin1(path);
    if (!available(state, p))
        return;
    timeAnswers(state, p, 60000, [](std::function<void()> done) {
        bench->browser.runIsolated(PageAidScripts::summary(), [done](const QVariant&) { done(); });
    }, nullptr);
}

void BM_Article_Stdtypes(benchmark::State& s) { articleOf(s, "/doc/library/stdtypes.html"); }
void BM_Article_Index10MB(benchmark::State& s) { articleOf(s, "/index.html"); }
void BM_Article_NewsPage(benchmark::State& s) { articleOf(s, "/news.html"); }
void BM_Summary_Stdtypes(benchmark::State& s) { summaryOf(s, "/doc/library/stdtypes.html"); }
void BM_Summary_Index10MB(benchmark::State& s) { summaryOf(s, "/index.html"); }

void BM_Recognition_100SmallPictures(benchmark::State& state)
{
    QVector<ImageTextReader::Picture> pictures;
    const char* words[] = {"SUBSCRIBE", "Buy now", "Contact", "Next", "Search"};
    for (int i = 0; i < 100; ++i)
        pictures.push_back({i, textPicture(QString::fromLatin1(words[i % 5]), 16 + (i % 4) * 8)});
    ImageTextReader reader;
    std::vector<double> stalls, totals;
    int read = 0;
    QObject::connect(&reader, &ImageTextReader::recognised, [&](quint64, int, const QString&) { ++read; });
    for (auto _ : state) {
        read = 0;
        bool finished = false;
        auto c = QObject::connect(&reader, &ImageTextReader::finished, [&](quint64) { finished = true; });
        QElapsedTimer clock;
        clock.start();
        StallWatch watch;
        reader.read(pictures);
        waitFor([&] { return finished; }, 300000);
        totals.push_back(msSince(clock));
        state.SetIterationTime(totals.back() / 1000.0);
        stalls.push_back(stallMs(watch));
        QObject::disconnect(c);
    }
    state.counters["pictures_read"] = read;
    state.counters["per_picture_ms"] = median(totals) / double(pictures.size());
    state.counters["longest_stall_ms"] = median(stalls);
}

void BM_Recognition_OnePicture(benchmark::State& state)
{
    ImageTextReader::Engine engine;
    const QByteArray picture = textPicture(QStringLiteral("SUBSCRIBE"), 32);
    engine.read(picture);   // the engine's data loaded once
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.read(picture));
}

BENCHMARK(BM_Article_Stdtypes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Article_Index10MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Article_NewsPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Summary_Stdtypes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Summary_Index10MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Recognition_100SmallPictures)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
void picturesOf(benchmark::State& state, const char* path)
{
    const QString p = QString::fromLatin1(path);
    if (!available(state, p))
        return;
    int found = 0;
    timeAnswers(state, p, 60000, [&found](std::function<void()> done) {
        bench->browser.runIsolated(PageAidScripts::unnamedImages(ImageTextReader::kMaxPictures, 1000),
                                   [done, &found](const QVariant& answer) {
                                       found = int(answer.toList().size());
                                       done();
                                   });
    }, nullptr);
    state.counters["pictures"] = found;
}

void BM_PictureScript_Stdtypes(benchmark::State& s) { picturesOf(s, "/doc/library/stdtypes.html"); }
void BM_PictureScript_Index10MB(benchmark::State& s) { picturesOf(s, "/index.html"); }

void BM_PictureLines_10MBText(benchmark::State& state)
{
    constexpr int kLines = 200000;
    constexpr int kElements = 100000;
    constexpr int kPictures = 300;
    QString body;
    body.reserve(kLines * 52);
    QVector<int> lineStarts;
    lineStarts.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        lineStarts.push_back(int(body.size()));
        body += QStringLiteral("Line %1 of the page's text, as long as most are.\n").arg(i, 6, 10, QLatin1Char('0'));
    }
    QVector<PageElement> map;
    map.reserve(kElements);
    for (int i = 0; i < kElements; ++i) {
        PageElement e;
        const bool picture = i % (kElements / kPictures) == 0 && i / (kElements / kPictures) < kPictures;
        e.kind = picture ? PageElement::Kind::Graphic : PageElement::Kind::Link;
        e.position = lineStarts.at(i * (kLines / kElements));
        e.id = picture ? QStringLiteral("e%1").arg(i) : QString();
        map.push_back(e);
    }
    std::vector<double> perLine;
    for (auto _ : state) {
        TextPane text;
        text.addText(body, false);
        waitFor([&] { return !text.isAppending(); }, 120000);
        QVector<PageElement> elements = map;
        PictureLines lines({text, [&]() -> const QVector<PageElement>& { return elements; }, [] { return 0; },
                            [] { return true; }});
        QObject::connect(&lines, &PictureLines::inserted, [&](int first, int position, int length) {
            PageElements::textInserted(elements, first, position, length);
        });
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kPictures; ++i)
            lines.add(QStringLiteral("e%1").arg(i * (kElements / kPictures)), QStringLiteral("SUBSCRIBE"));
        const double ms = msSince(clock);
        state.SetIterationTime(ms / 1000.0);
        perLine.push_back(ms / kPictures);
    }
    state.counters["per_line_ms"] = median(perLine);
}

BENCHMARK(BM_PictureScript_Stdtypes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PictureScript_Index10MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PictureLines_10MBText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Recognition_OnePicture)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return runPageBenchmarks(argc, argv, &bench);
}
