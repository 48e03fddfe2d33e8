// Engine speed on the synthetic market, one-year period:
//   ComputeStock, fast against the literal reference (host requests in both);
//   Generate over the whole market against two request floors: the seed
//   floor of four requests per member entry, as a run once made them, and
//   four requests per distinct stock, which is what a run makes now;
//   Generate against the same run with the daily series turned off, and the
//   memory the series of one run hold.
// Prints the ratios and their targets after the runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/flow_statistics.h"
#include "engine/period.h"
#include "engine_bench_floor.h"
#include "host/data_function.h"
#include "host/synthetic_market.h"
#include "prerendered_host.h"
#include "target_report.h"
#include "tests/native/flow_reference.h"

namespace {

// A fixed day, so every run measures the same market.
constexpr int kToday = 20251128;

struct BenchSetup {
    Market market;
    CTime start, dataEnd, end;
    HostTime hostStart{}, hostEnd{}, hostToday{};
    std::vector<const MarketStock*> sample;  // stocks for the per-stock runs

    BenchSetup() : market(MakeSyntheticMarket(kDefaultSyntheticSeed, kToday)) {
        ServeMarket(&market);
        const PeriodRange range = PeriodDates(kToday, kPeriodLastYear);
        hostStart = range.start;
        hostEnd = range.end;
        hostToday = DateToHostTime(kToday);
        start = CTime::FromHostDate(hostStart);
        end = CTime::FromHostDate(hostEnd);
        dataEnd = CTime::FromHostDate(hostToday);
        // Spread over the market: listed late, suspended, no float all have
        // their place in the stock list.
        for (size_t k = 0; k < market.stocks.size(); k += market.stocks.size() / 64)
            sample.push_back(&market.stocks[k]);
    }
};

BenchSetup& Setup() {
    static BenchSetup setup;
    return setup;
}

// The same market's records for the one-year period, rendered once.
PrerenderedMarket& Prerendered() {
    static PrerenderedMarket market(MarketDataFunc, Setup().start, Setup().dataEnd);
    return market;
}

// The figures the ratio lines name: the 32-bit build says so.
#if defined(_WIN32) && !defined(_WIN64)
#define QUILL_BITS_SUFFIX " (32-bit)"
#else
#define QUILL_BITS_SUFFIX ""
#endif

void BM_ComputeStockFast(benchmark::State& state) {
    BenchSetup& s = Setup();
    CFlowStatistics stats(s.hostStart, s.hostToday);
    for (auto _ : state) {
        for (const MarketStock* m : s.sample) {
            std::unique_ptr<StockFlowItem> item(
                stats.ComputeStock(MarketDataFunc, m->code.c_str(), static_cast<short>(m->market),
                                   m->name.c_str(), s.start, s.dataEnd, s.end));
            benchmark::DoNotOptimize(item->dNetAmount);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(s.sample.size()));
}

void BM_ComputeStockReference(benchmark::State& state) {
    BenchSetup& s = Setup();
    for (auto _ : state) {
        for (const MarketStock* m : s.sample) {
            const StockFlowItem item = ReferenceComputeStock(
                MarketDataFunc, m->code.c_str(), static_cast<short>(m->market), m->name.c_str(),
                s.start, s.dataEnd, s.end);
            benchmark::DoNotOptimize(item.dNetAmount);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(s.sample.size()));
}

class SilentProgress : public IGenerateProgress {
public:
    void SetText(const char*) override {}
    void ShowBar(bool) override {}
    void SetRange(int, int) override {}
    void SetPos(int) override {}
    void Pump() override {}
};

// The bytes a run's days take: those the run keeps (a stock's once, however
// many entries share them), the block and market sums once asked for, and
// what working out every stock's series would add.
struct SeriesMemory {
    double keptBytes = 0, stockDays = 0, sumBytes = 0, workedBytes = 0;
};
SeriesMemory g_seriesMemory;

SeriesMemory MeasureSeries(const CFlowStatistics& stats) {
    SeriesMemory m;
    std::set<const StockDays*> stocks;
    for (const StockFlowItem* item : stats.m_arrStocks) {
        if (!item || !item->daily || !stocks.insert(item->daily.get()).second) continue;
        m.keptBytes += static_cast<double>(item->daily->KeptBytes() + sizeof(StockDays));
        m.stockDays += static_cast<double>(item->daily->size());
    }
    for (const BlockFlowItem* block : stats.m_arrBlocks)
        if (const DailySeries* series = stats.BlockDaily(*block))
            m.sumBytes += static_cast<double>(series->capacity() * sizeof(DailyFlow));
    m.sumBytes += static_cast<double>(stats.MarketDaily().capacity() * sizeof(DailyFlow));
    // Last, as it changes what the run holds.
    for (const StockDays* days : stocks)
        if (const DailySeries* series = days->Series())
            m.workedBytes += static_cast<double>(series->capacity() * sizeof(DailyFlow));
    return m;
}

enum class Series { None, Stocks, All };

void RunGenerate(benchmark::State& state, Series series, HostDataFunc data = MarketDataFunc) {
    BenchSetup& s = Setup();
    CFlowStatistics stats(s.hostStart, s.hostToday);
    stats.SetDates(s.hostStart, s.hostToday, s.hostEnd);
    stats.SetKeepDaily(series != Series::None);
    SilentProgress progress;
    for (auto _ : state) {
        stats.Generate(kRequestBlockList, data, &progress);
        // As the dialog does after a query: the previous records go.
        stats.ReleaseSuperseded();
        if (series == Series::All) {
            for (const BlockFlowItem* block : stats.m_arrBlocks)
                benchmark::DoNotOptimize(stats.BlockDaily(*block));
            benchmark::DoNotOptimize(stats.MarketDaily().data());
        }
        benchmark::DoNotOptimize(stats.m_arrStocks.data());
    }
    state.counters["stocks"] = static_cast<double>(stats.m_arrStocks.size());
    if (series == Series::All) g_seriesMemory = MeasureSeries(stats);
}

void BM_Generate(benchmark::State& state) { RunGenerate(state, Series::Stocks); }
// The same run without the shares, streaks and leaders.
void BM_GenerateWithoutExtras(benchmark::State& state) {
    BenchSetup& s = Setup();
    CFlowStatistics stats(s.hostStart, s.hostToday);
    stats.SetDates(s.hostStart, s.hostToday, s.hostEnd);
    stats.SetKeepExtras(false);
    SilentProgress progress;
    for (auto _ : state) {
        stats.Generate(kRequestBlockList, MarketDataFunc, &progress);
        stats.ReleaseSuperseded();
        benchmark::DoNotOptimize(stats.m_arrStocks.data());
    }
}

// A run of the last N trading days to the one-year period's end, and a run
// of the calendar period of the same span: from the first of those trading
// days to the same end.
HostTime FirstTradingDay(int days) {
    BenchSetup& s = Setup();
    CFlowStatistics stats(s.hostEnd, s.hostToday);
    stats.SetDates(s.hostEnd, s.hostToday, s.hostEnd);
    stats.SetTradingDays(days);
    stats.Generate(kRequestBlockList, MarketDataFunc, nullptr);
    return DateToHostTime(stats.PeriodFirstTradingDay());
}

void RunSpan(benchmark::State& state, int tradingDays, bool calendar) {
    BenchSetup& s = Setup();
    const HostTime start = calendar ? FirstTradingDay(tradingDays) : s.hostEnd;
    CFlowStatistics stats(start, s.hostToday);
    stats.SetDates(start, s.hostToday, s.hostEnd);
    if (!calendar) stats.SetTradingDays(tradingDays);
    SilentProgress progress;
    for (auto _ : state) {
        stats.Generate(kRequestBlockList, MarketDataFunc, &progress);
        stats.ReleaseSuperseded();
        benchmark::DoNotOptimize(stats.m_arrStocks.data());
    }
}

void BM_TradingDays5(benchmark::State& state) { RunSpan(state, 5, false); }
void BM_CalendarSpanOf5(benchmark::State& state) { RunSpan(state, 5, true); }
void BM_TradingDays20(benchmark::State& state) { RunSpan(state, 20, false); }
void BM_CalendarSpanOf20(benchmark::State& state) { RunSpan(state, 20, true); }
void BM_TradingDays250(benchmark::State& state) { RunSpan(state, 250, false); }
void BM_CalendarSpanOf250(benchmark::State& state) { RunSpan(state, 250, true); }
void BM_GenerateWithoutSeries(benchmark::State& state) { RunGenerate(state, Series::None); }
// A run and then every block's series and the market's, as a window or the
// report tool asking for all of them has them summed.
void BM_GenerateAndEverySum(benchmark::State& state) { RunGenerate(state, Series::All); }

// Against pre-rendered records: each request is one copy.
void BM_GenerateFromCopies(benchmark::State& state) {
    PrerenderedMarket::Serve(&Prerendered());
    RunGenerate(state, Series::Stocks, PrerenderedMarket::DataFunc);
}
void BM_GenerateFromCopiesWithoutSeries(benchmark::State& state) {
    PrerenderedMarket::Serve(&Prerendered());
    RunGenerate(state, Series::None, PrerenderedMarket::DataFunc);
}
// The same requests and one pass over the records they return.
void BM_OnePassFloor(benchmark::State& state) {
    PrerenderedMarket::Serve(&Prerendered());
    for (auto _ : state) benchmark::DoNotOptimize(Prerendered().OnePassFloor());
}

void BM_SeedFloor(benchmark::State& state) {
    BenchSetup& s = Setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            RequestFloor(MarketDataFunc, s.start, s.dataEnd, FloorRequests::PerMemberEntry));
}

void BM_StockFloor(benchmark::State& state) {
    BenchSetup& s = Setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            RequestFloor(MarketDataFunc, s.start, s.dataEnd, FloorRequests::PerStock));
}

constexpr int kRepetitions = 9;
BENCHMARK(BM_ComputeStockFast)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(BM_ComputeStockReference)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(BM_Generate)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_GenerateWithoutSeries)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_GenerateWithoutExtras)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_TradingDays5)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_CalendarSpanOf5)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_TradingDays20)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_CalendarSpanOf20)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_TradingDays250)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_CalendarSpanOf250)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_GenerateAndEverySum)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_GenerateFromCopies)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_GenerateFromCopiesWithoutSeries)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions);
BENCHMARK(BM_OnePassFloor)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_SeedFloor)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_StockFloor)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

// Keeps the least real time per iteration of each benchmark over its
// repetitions: the run least disturbed by the rest of the machine.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Plain text, so the ratio lines that follow read cleanly in a log.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || !run.aggregate_name.empty() || run.iterations <= 0) continue;
            const double t = run.real_accumulated_time / static_cast<double>(run.iterations);
            auto [at, fresh] = seconds.emplace(run.run_name.function_name, t);
            if (!fresh) at->second = std::min(at->second, t);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

// The ratio of two benchmarks' least times against its target; NaN, which
// meets no target, when either is missing.
void ReportRatio(const RatioReporter& r, const char* label, const char* a, const char* b,
                 Bound bound, double limit) {
    const auto x = r.seconds.find(a), y = r.seconds.find(b);
    const bool measured = x != r.seconds.end() && y != r.seconds.end() && y->second > 0;
    ReportTarget(label, measured ? x->second / y->second : std::nan(""), bound, limit);
}

}  // namespace

int main(int argc, char** argv) {
    // The repetitions of all benchmarks in random order, so that a ratio's
    // two sides share the machine's ups and downs; flags given still win.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    argc = static_cast<int>(args.size());
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    Setup();  // the markets are built before any timing
    Prerendered();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    ReportRatio(reporter, "ComputeStock speed-up", "BM_ComputeStockReference",
                "BM_ComputeStockFast", Bound::AtLeast, 10.0);
    ReportRatio(reporter, "Generate / seed floor", "BM_Generate", "BM_SeedFloor", Bound::AtMost,
                0.5);
    ReportRatio(reporter, "Generate / floor of four requests per stock", "BM_Generate",
                "BM_StockFloor", Bound::AtMost, 1.3);
    ReportRatio(reporter, "Generate with series / without (series add <= 10%)", "BM_Generate",
                "BM_GenerateWithoutSeries", Bound::AtMost, 1.10);
    ReportRatio(reporter, "Generate / one-pass floor" QUILL_BITS_SUFFIX, "BM_GenerateFromCopies",
                "BM_OnePassFloor", Bound::AtMost, 1.5);
    ReportRatio(reporter, "Generate with series / without" QUILL_BITS_SUFFIX,
                "BM_GenerateFromCopies", "BM_GenerateFromCopiesWithoutSeries", Bound::AtMost, 1.10);
    ReportRatio(reporter, "Generate with shares, streaks, leaders / without (<= 5%)", "BM_Generate",
                "BM_GenerateWithoutExtras", Bound::AtMost, 1.05);
    ReportRatio(reporter, "5 trading days / the calendar period of their span", "BM_TradingDays5",
                "BM_CalendarSpanOf5", Bound::AtMost, 1.0);
    ReportRatio(reporter, "20 trading days / the calendar period of their span", "BM_TradingDays20",
                "BM_CalendarSpanOf20", Bound::AtMost, 1.0);
    ReportRatio(reporter, "250 trading days / the calendar period of their span",
                "BM_TradingDays250", "BM_CalendarSpanOf250", Bound::AtMost, 1.0);
    {
        // No target of its own: what summing every block and the market on
        // request adds, beside the run's own share above.
        const auto all = reporter.seconds.find("BM_GenerateAndEverySum");
        const auto none = reporter.seconds.find("BM_GenerateWithoutSeries");
        if (all != reporter.seconds.end() && none != reporter.seconds.end() && none->second > 0)
            std::printf("Generate and every block's and the market's series / without: %.3f\n",
                        all->second / none->second);
    }
    if (g_seriesMemory.stockDays > 0) {
        const SeriesMemory& m = g_seriesMemory;
        std::printf("days kept by a one-year run: %.1f MB, %.0f stock-days, %.1f bytes each\n",
                    m.keptBytes / 1e6, m.stockDays, m.keptBytes / m.stockDays);
        std::printf(
            "every block's and the market's series: %.1f MB; every stock's worked out: "
            "%.1f MB more\n",
            m.sumBytes / 1e6, m.workedBytes / 1e6);
    }
    benchmark::Shutdown();
    return 0;
}
