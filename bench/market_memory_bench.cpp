// Memory of a query at ten times the market: a synthetic market of 16 500
// stocks over three years, queried for 最近1年 with the daily series kept
// (as the window runs it). Prints the engine's own records of the run
// (CFlowStatistics::RecordBytes) and what the query left the process's
// working set grown by, measured from just before the query to just after
// it; the market is built before. The time of the run is printed too, for
// information (Google Benchmark, one run: the figure of interest is memory).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/flow_statistics.h"
#include "engine/period.h"
#include "host/data_function.h"
#include "host/synthetic_market.h"
#include "target_report.h"

#ifdef _WIN32
#include <windows.h>
// psapi after windows.h
#include <psapi.h>
#else
#include <unistd.h>

#include <fstream>
#endif

namespace {

constexpr int kToday = 20251128;

// The process's working set (resident memory), in bytes.
double WorkingSetBytes() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
    return static_cast<double>(counters.WorkingSetSize);
#else
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
#endif
}

struct Measured {
    double recordBytes = 0, workingSetGrowth = 0, entries = 0;
};
Measured g_measured;

void BM_TenTimesTheMarketForAYear(benchmark::State& state) {
    static const Market market =
        MakeSyntheticMarket(kDefaultSyntheticSeed, kToday, SyntheticSize{10, 3});
    ServeMarket(&market);
    const PeriodRange year = PeriodDates(kToday, kPeriodLastYear);
    const HostTime today = DateToHostTime(kToday);
    for (auto _ : state) {
        // A window's first query: statistics of its own, nothing before.
        const double before = WorkingSetBytes();
        auto stats = std::make_unique<CFlowStatistics>(year.start, today);
        stats->SetDates(year.start, today, year.end);
        stats->Generate(kRequestBlockList, MarketDataFunc, nullptr);
        const double after = WorkingSetBytes();
        g_measured.recordBytes = static_cast<double>(stats->RecordBytes());
        g_measured.workingSetGrowth = after - before;
        g_measured.entries = static_cast<double>(stats->m_arrStocks.size());
        if (stats->RanOutOfMemory()) state.SkipWithError("the run ran out of memory");
    }
    ServeMarket(nullptr);
}
BENCHMARK(BM_TenTimesTheMarketForAYear)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    const Measured& m = g_measured;
    std::printf(
        "16 500 stocks x 3 years, the last year: %.0f member entries; the engine's records "
        "%.1f MB; the working set grown by %.1f MB\n",
        m.entries, m.recordBytes / 1e6, m.workingSetGrowth / 1e6);
    ReportTarget("working set after the query / the engine's records",
                 m.recordBytes > 0 ? m.workingSetGrowth / m.recordBytes : std::nan(""),
                 Bound::AtMost, 1.3);
    benchmark::Shutdown();
    return 0;
}
