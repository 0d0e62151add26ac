// The history tree on a full database: 100,000 visits over 20 days, 5,000 a
// day, today's on 2,000 pages of 50 sites. Measured: opening the root and
// then "Today" as the side bar does (labels and pictures of every node), the
// same with every site of today opened too, and what recording a visit
// costs the thread that records it.
#include "sidebar/FolderIcons.h"
#include "sidebar/FolderItem.h"
#include "sidebar/history/HistoryDatabase.h"
#include "sidebar/history/HistoryFolders.h"

#include "PageBenchmarkMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int kDays = 20;
constexpr int kVisitsPerDay = 5000;
constexpr int kPagesPerDay = 2000;
constexpr int kSitesPerDay = 50;

struct Bench {
    QTemporaryDir dir;
    HistoryDatabase db{QDir(dir.path()).filePath(QStringLiteral("history.sqlite"))};
    std::shared_ptr<FolderIcons> icons = std::make_shared<FolderIcons>();
    QDate today = QDate::currentDate();

    Bench()
    {
        for (int day = 0; day < kDays; ++day) {
            const QDateTime start(today.addDays(-day), QTime(0, 0));
            for (int visit = 0; visit < kVisitsPerDay; ++visit) {
                const int page = visit % kPagesPerDay;
                const int site = page % kSitesPerDay;
                db.record(QStringLiteral("https://site%1-day%2.test/articles/page%3.html")
                              .arg(site)
                              .arg(day % 3)
                              .arg(page),
                          QStringLiteral("Article %1 of site %2, a title of usual length").arg(page).arg(site),
                          start.addSecs(visit * 86400 / kVisitsPerDay));
            }
        }
        db.flush(600000);
    }

    std::shared_ptr<FolderItem> root()
    {
        auto folders = std::make_shared<HistoryFolders>(&db, [d = today] { return d; });
        return FolderItem::root(folders, icons);
    }
};

Bench* bench = nullptr;

// What the tree reads of each node it shows.
void show(const TreeItemList& items)
{
    for (const TreeItemPtr& item : items) {
        benchmark::DoNotOptimize(item->label());
        benchmark::DoNotOptimize(item->icon());
        benchmark::DoNotOptimize(item->hasChildren());
    }
}

TreeItemPtr openToday(const std::shared_ptr<FolderItem>& root)
{
    const TreeItemList days = root->children();
    show(days);
    for (const TreeItemPtr& day : days)
        if (day->label() == QLatin1String("Today"))
            return day;
    return nullptr;
}

void BM_OpenRootThenToday(benchmark::State& state)
{
    size_t sites = 0;
    for (auto _ : state) {
        const TreeItemPtr today = openToday(bench->root());
        const TreeItemList children = today ? today->children() : TreeItemList();
        show(children);
        sites = children.size();
    }
    state.counters["sites"] = static_cast<double>(sites);
    state.counters["visits"] = static_cast<double>(bench->db.visitCount());
}

void BM_OpenRootTodayAndEverySite(benchmark::State& state)
{
    size_t pages = 0;
    for (auto _ : state) {
        pages = 0;
        const TreeItemPtr today = openToday(bench->root());
        const TreeItemList sites = today ? today->children() : TreeItemList();
        show(sites);
        for (const TreeItemPtr& site : sites) {
            const TreeItemList list = site->children();
            show(list);
            pages += list.size();
        }
    }
    state.counters["pages"] = static_cast<double>(pages);
}

// Only the caller's share: the write itself happens on the database's
// thread and is let finish, untimed, every thousand visits.
void BM_RecordVisitOnTheCallingThread(benchmark::State& state)
{
    int n = 0;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (auto _ : state) {
        bench->db.record(QStringLiteral("https://recorded.test/page%1").arg(n), QStringLiteral("A page"), now);
        if (++n % 1000 == 0) {
            state.PauseTiming();
            bench->db.flush(60000);
            state.ResumeTiming();
        }
    }
    bench->db.flush(60000);
}

// A visit from the call to its place in the file, a thousand at a time.
void BM_ThousandVisitsToTheFile(benchmark::State& state)
{
    int n = 0;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i, ++n)
            bench->db.record(QStringLiteral("https://written.test/page%1").arg(n), QStringLiteral("A page"), now);
        bench->db.flush(60000);
    }
}
}

BENCHMARK(BM_OpenRootThenToday)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_OpenRootTodayAndEverySite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_RecordVisitOnTheCallingThread)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ThousandVisitsToTheFile)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runPageBenchmarks(argc, argv, &bench);
}
