#pragma once
// The main() of a benchmark program that opens windows or pages: headless,
// with private settings and data folders and a QApplication. A fixture, when
// given, lives around the benchmarks and is reachable through *current.
#include "HeadlessEnvironment.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <type_traits>

template <typename Fixture = void>
int runPageBenchmarks(int argc, char** argv, Fixture** current = nullptr)
{
    useHeadlessDefaults();
    PrivateFolders folders;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if constexpr (std::is_void_v<Fixture>) {
        benchmark::RunSpecifiedBenchmarks();
    } else {
        Fixture fixture;
        *current = &fixture;
        benchmark::RunSpecifiedBenchmarks();
        *current = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}

// Registers each case of a table as a benchmark timed by hand in
// milliseconds. A case has its name and its number of rounds; run(state,
// case) runs it.
template <typename Case, std::size_t N, typename Run>
bool registerTimedCases(const Case (&cases)[N], Run run)
{
    for (const Case& c : cases) {
        benchmark::RegisterBenchmark(c.name, [run, c](benchmark::State& state) { run(state, c); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(c.rounds);
    }
    return true;
}
