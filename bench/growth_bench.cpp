// How a query grows with the work: one generation run on synthetic markets of
// 1, 4 and 10 times the default size (stocks and memberships; blocks up to the
// host's 100) with six years of history, for periods of one month, one year
// and five years. Prints per case the least time of a run and its peak heap,
// then the growth exponents with their targets:
//   time against stock-days (distinct stocks asked for times the trading days
//   of the period), memory against memberships; each the least-squares slope
//   of the logarithms over all nine cases, at most 1 for linear growth; and
//   time against stock-days along the sizes for each period on its own, the
//   largest of the three at most 1.05.
// Each case is also timed against its request floor (four requests per
// distinct stock, as engine_bench), for information: a ratio that stays level
// across sizes shows that what grows faster than the work is the host's part.
// Peak heap: every operator new and delete of this program is counted (by
// the usable size of each block), and a case's figure is the highest count
// during one run above the count before it. The market itself is built
// before and is not part of it.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "engine/daily_arena.h"
#include "engine/flow_statistics.h"
#include "engine/period.h"
#include "engine_bench_floor.h"
#include "host/civil_date.h"
#include "host/data_function.h"
#include "host/synthetic_market.h"
#include "host/trading_calendar.h"
#include "target_report.h"

// ---- the heap count: every global new and delete of the program -------------

namespace {

std::atomic<size_t> g_liveBytes{0};
std::atomic<size_t> g_peakBytes{0};

void* Counted(void* p) {
    if (p == nullptr) return nullptr;
    const size_t live = g_liveBytes.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    size_t peak = g_peakBytes.load();
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live)) {
    }
    return p;
}

void Uncount(void* p) {
    if (p != nullptr) g_liveBytes.fetch_sub(malloc_usable_size(p));
}

void* Allocate(size_t n) {
    void* p = Counted(std::malloc(n == 0 ? 1 : n));
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void* AllocateAligned(size_t n, std::align_val_t align) {
    void* p = nullptr;
    if (posix_memalign(&p, std::max(sizeof(void*), static_cast<size_t>(align)), n == 0 ? 1 : n) !=
        0)
        throw std::bad_alloc();
    return Counted(p);
}

void Release(void* p) {
    Uncount(p);
    std::free(p);
}

}  // namespace

void* operator new(size_t n) { return Allocate(n); }
void* operator new[](size_t n) { return Allocate(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    return Counted(std::malloc(n == 0 ? 1 : n));
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
    return Counted(std::malloc(n == 0 ? 1 : n));
}
void* operator new(size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { Release(p); }

namespace {

// A fixed day, so every run measures the same markets.
constexpr int kToday = 20251128;
constexpr int kHistoryYears = 6;  // the five-year period and its day before
constexpr int kScales[] = {1, 4, 10};

struct Period {
    const char* name;
    int start, end;  // YYYYMMDD
};

int YearsBefore(int ymd, int years) {
    int y = ymd / 10000 - years, m = ymd / 100 % 100, d = ymd % 100;
    if (m == 2 && d == 29 && !IsValidDate(y, m, d)) d = 28;
    return y * 10000 + m * 100 + d;
}

const std::vector<Period>& Periods() {
    static const std::vector<Period> periods = [] {
        const PeriodRange month = PeriodDates(kToday, kPeriodLastMonth);
        const PeriodRange year = PeriodDates(kToday, kPeriodLastYear);
        return std::vector<Period>{
            {"1 month", HostTimeToDate(month.start), HostTimeToDate(month.end)},
            {"1 year", HostTimeToDate(year.start), HostTimeToDate(year.end)},
            {"5 years", YearsBefore(kToday, 5), kToday},
        };
    }();
    return periods;
}

// The market of one scale, built when a case of that scale first needs it;
// cases run scale by scale, so each market is built once.
const Market& MarketOfScale(int scale) {
    static int builtScale = 0;
    static std::unique_ptr<Market> market;
    if (builtScale != scale) {
        market.reset();
        market = std::make_unique<Market>(MakeSyntheticMarket(kDefaultSyntheticSeed, kToday,
                                                              SyntheticSize{scale, kHistoryYears}));
        builtScale = scale;
    }
    return *market;
}

// What the host serves of a market: its first 100 blocks.
struct Served {
    size_t memberships = 0;
    size_t stocks = 0;  // distinct
};

Served ServedOf(const Market& m) {
    Served out;
    std::set<int> stocks;
    for (size_t b = 0; b < m.blocks.size() && b < 100; ++b) {
        out.memberships += m.blocks[b].members.size();
        stocks.insert(m.blocks[b].members.begin(), m.blocks[b].members.end());
    }
    out.stocks = stocks.size();
    return out;
}

class SilentProgress : public IGenerateProgress {
public:
    void SetText(const char*) override {}
    void ShowBar(bool) override {}
    void SetRange(int, int) override {}
    void SetPos(int) override {}
    void Pump() override {}
};

void BM_Query(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const Period& period = Periods()[static_cast<size_t>(state.range(1))];
    const Market& market = MarketOfScale(scale);
    ServeMarket(&market);
    const HostTime start = DateToHostTime(period.start), end = DateToHostTime(period.end);
    const HostTime today = DateToHostTime(kToday);
    SilentProgress progress;
    {
        CFlowStatistics stats(start, today);
        stats.SetDates(start, today, end);
        for (auto _ : state) {
            stats.Generate(kRequestBlockList, MarketDataFunc, &progress);
            // As the dialog does after a query: the previous records go.
            stats.ReleaseSuperseded();
            benchmark::DoNotOptimize(stats.m_arrStocks.data());
        }
    }

    // One more run, not timed, on a fresh object: the most the heap held
    // while it ran, above what it held before. The chunks kept from the runs
    // above go first, so the figure is that of a window's first query.
    DailyArena::ReleaseKeptChunks();
    const size_t before = g_liveBytes.load();
    g_peakBytes.store(before);
    {
        CFlowStatistics stats(start, today);
        stats.SetDates(start, today, end);
        stats.Generate(kRequestBlockList, MarketDataFunc, &progress);
    }
    const double peak = static_cast<double>(g_peakBytes.load() - before);
    ServeMarket(nullptr);

    const Served served = ServedOf(market);
    const size_t tradingDays = TradingDaysBetween(period.start, period.end).size();
    state.counters["peak_bytes"] = peak;
    state.counters["memberships"] = static_cast<double>(served.memberships);
    state.counters["stock_days"] = static_cast<double>(served.stocks * tradingDays);
    state.counters["stocks"] = static_cast<double>(served.stocks);
}

void BM_Floor(benchmark::State& state) {
    const Period& period = Periods()[static_cast<size_t>(state.range(1))];
    const Market& market = MarketOfScale(static_cast<int>(state.range(0)));
    ServeMarket(&market);
    const CTime start = CTime::FromHostDate(DateToHostTime(period.start));
    const CTime today = CTime::FromHostDate(DateToHostTime(kToday));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            RequestFloor(MarketDataFunc, start, today, FloorRequests::PerStock));
    ServeMarket(nullptr);
}

constexpr int kRepetitions = 3;

void RegisterCases() {
    for (int scale : kScales)
        for (size_t p = 0; p < Periods().size(); ++p)
            for (auto [name, run] :
                 {std::pair{"BM_Query", BM_Query}, std::pair{"BM_Floor", BM_Floor}})
                benchmark::RegisterBenchmark(name, run)
                    ->Args({scale, static_cast<int64_t>(p)})
                    ->Unit(benchmark::kMillisecond)
                    ->Repetitions(kRepetitions)
                    ->MinTime(1.0);
}

struct Case {
    int scale = 0;
    int period = 0;
    double seconds = 0;       // least real time per run
    double floorSeconds = 0;  // the same of the request floor
    double peakBytes = 0, memberships = 0, stockDays = 0, stocks = 0;
};

// The table as usual, keeping per case the least time over its repetitions.
class GrowthReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations <= 0)
                continue;
            Case& c = cases[run.run_name.args];
            const double t = run.real_accumulated_time / static_cast<double>(run.iterations);
            if (run.run_name.function_name == "BM_Floor") {
                if (c.floorSeconds == 0 || t < c.floorSeconds) c.floorSeconds = t;
                continue;
            }
            if (c.seconds == 0 || t < c.seconds) c.seconds = t;
            auto counter = [&run](const char* name) {
                const auto it = run.counters.find(name);
                return it == run.counters.end() ? 0.0 : static_cast<double>(it->second);
            };
            // The heap figure of the run with the most: one more allocation
            // pattern in one run would not be growth.
            c.peakBytes = std::max(c.peakBytes, counter("peak_bytes"));
            c.memberships = counter("memberships");
            c.stockDays = counter("stock_days");
            c.stocks = counter("stocks");
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, Case> cases;  // by the run's argument text
};

// Least-squares slope of log(y) on log(x).
double Exponent(const std::vector<std::pair<double, double>>& points) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [x, y] : points) {
        const double lx = std::log(x), ly = std::log(y);
        sx += lx;
        sy += ly;
        sxx += lx * lx;
        sxy += lx * ly;
    }
    const double n = static_cast<double>(points.size());
    const double d = n * sxx - sx * sx;
    return points.size() < 2 || d <= 0 ? std::nan("") : (n * sxy - sx * sy) / d;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    RegisterCases();
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::vector<Case> cases;
    for (int scale : kScales)
        for (size_t p = 0; p < Periods().size(); ++p) {
            const auto it = reporter.cases.find(std::to_string(scale) + "/" + std::to_string(p));
            if (it == reporter.cases.end() || it->second.seconds <= 0) continue;
            Case c = it->second;
            c.scale = scale;
            c.period = static_cast<int>(p);
            cases.push_back(c);
        }

    std::printf("\n%-5s %-8s %7s %11s %12s %10s %8s %9s\n", "size", "period", "stocks",
                "memberships", "stock-days", "time ms", "/ floor", "peak MB");
    std::vector<std::pair<double, double>> timePoints, memoryPoints;
    for (const Case& c : cases) {
        std::printf(
            "%-5s %-8s %7.0f %11.0f %12.0f %10.1f %8.2f %9.2f\n",
            (std::to_string(c.scale) + "x").c_str(), Periods()[static_cast<size_t>(c.period)].name,
            c.stocks, c.memberships, c.stockDays, c.seconds * 1e3,
            c.floorSeconds > 0 ? c.seconds / c.floorSeconds : std::nan(""), c.peakBytes / 1e6);
        timePoints.push_back({c.stockDays, c.seconds});
        memoryPoints.push_back({c.memberships, c.peakBytes});
    }
    // Along the sizes, for each period on its own: pooled over periods, the
    // long periods' many stock-days would hide a period whose time grows
    // faster than its work. The largest is the target's figure.
    double largestTime = std::nan("");
    for (size_t p = 0; p < Periods().size(); ++p) {
        std::vector<std::pair<double, double>> t, m;
        for (const Case& c : cases) {
            if (c.period != static_cast<int>(p)) continue;
            t.push_back({c.stockDays, c.seconds});
            m.push_back({c.memberships, c.peakBytes});
        }
        const double time = Exponent(t);
        std::printf("%s, sizes 1x to 10x: time exponent %.3f, memory exponent %.3f\n",
                    Periods()[p].name, time, Exponent(m));
        if (std::isnan(time) || !(time <= largestTime)) largestTime = time;
        if (std::isnan(time)) break;  // a period not measured meets no target
    }
    ReportTarget("time against stock-days along the sizes, largest exponent of a period",
                 largestTime, Bound::AtMost, 1.05);
    ReportTarget("time against stock-days, exponent over all cases", Exponent(timePoints),
                 Bound::AtMost, 1.0);
    ReportTarget("memory against memberships, exponent over all cases", Exponent(memoryPoints),
                 Bound::AtMost, 1.0);
    benchmark::Shutdown();
    return 0;
}
