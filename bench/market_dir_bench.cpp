// Loading a large market directory: the peak heap during the load against the
// heap of the market it loads, both counted by this program's operator new
// and delete in the same run. The load time is shown beside the time of only
// reading the four files' bytes, for information.
//
//   market_dir_bench [--stocks N] [--years N] [benchmark options]
//
// Defaults: 4000 stocks, three years of trading days. 5000 stocks and ten
// years is the size of a real market.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <malloc.h>
#include <process.h>
#define QUILL_GETPID _getpid
#else
#include <malloc.h>
#include <unistd.h>
#define QUILL_GETPID getpid
#endif

#include "host/market.h"
#include "host/market_dir.h"
#include "host/splitmix64.h"
#include "host/trading_calendar.h"

// ---- heap counting ----
//
// The bytes the allocator really hands out (its usable size), so the figure
// is what the process pays, and the highest sum seen since the last reset.

namespace {

size_t g_liveBytes = 0;
size_t g_peakBytes = 0;

size_t UsableSize(void* p) {
#if defined(_WIN32)
    return _msize(p);
#else
    return malloc_usable_size(p);
#endif
}

void* CountedAlloc(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) return nullptr;
    g_liveBytes += UsableSize(p);
    if (g_liveBytes > g_peakBytes) g_peakBytes = g_liveBytes;
    return p;
}

void CountedFree(void* p) {
    if (!p) return;
    g_liveBytes -= UsableSize(p);
    std::free(p);
}

}  // namespace

void* operator new(size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, size_t) noexcept { CountedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedFree(p); }

namespace {

constexpr double kPeakTarget = 1.5;
constexpr int kLastDay = 20251128;  // a fixed day, so every run writes the same market
constexpr int kMaxBlocks = 100;

struct BenchSize {
    int stocks = 4000;
    int years = 3;
};

BenchSize g_size;
std::string g_dir;
size_t g_stockDays = 0;

// The figures of the last load and the least times, for the summary.
struct LoadFigures {
    size_t peak = 0;
    size_t model = 0;
    bool ok = false;
    std::string error;
};
LoadFigures g_figures;
bool g_loadRan = false;
double g_loadSeconds = 0, g_readSeconds = 0;

void KeepLeast(double& least, double seconds) {
    if (least == 0 || seconds < least) least = seconds;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

float Round2(double v) { return static_cast<float>(static_cast<long long>(v * 100 + 0.5) / 100.0); }

// Every stock trades every day of the calendar, with prices and volumes of
// plausible size (their text length sets the files' size); each stock is in
// three blocks.
Market MakeBenchMarket(const BenchSize& size) {
    const int firstDay = (kLastDay / 10000 - size.years) * 10000 + kLastDay % 10000 + 1;
    const std::vector<int> days = TradingDaysBetween(firstDay, kLastDay);
    SplitMix64 random(20101);
    Market m;
    m.stocks.resize(static_cast<size_t>(size.stocks));
    for (int i = 0; i < size.stocks; ++i) {
        MarketStock& s = m.stocks[static_cast<size_t>(i)];
        s.market = i % 2;
        char code[16];
        std::snprintf(code, sizeof code, "%06d", (i % 2 ? 600000 : 0) + i);
        s.code = code;
        s.name = "\xB9\xC9\xC6\xB1" + std::to_string(i % 10000);  // 股票 in GBK
        double price = 5 + random.Uniform() * 50;
        s.floatShares = static_cast<float>(1e7 + random.Below(1000000000));
        s.days.reserve(days.size());
        s.flows.reserve(days.size());
        for (int day : days) {
            price = std::max(1.0, price * (1 + 0.02 * random.Normal()));
            const float close = Round2(price);
            const float volume = static_cast<float>(10000 + random.Below(5000000));
            s.days.push_back({day, Round2(price * 0.99), Round2(price * 1.02), Round2(price * 0.98),
                              close, volume, static_cast<float>(volume * close)});
            s.flows.push_back({day, static_cast<float>(random.Below(static_cast<int>(volume))),
                               static_cast<float>(random.Below(static_cast<int>(volume)))});
        }
        s.price = s.days.empty() ? Round2(price) : s.days.back().close;
        g_stockDays += s.days.size();
    }
    const int blocks = std::min(kMaxBlocks, std::max(1, size.stocks / 50));
    m.blocks.resize(static_cast<size_t>(blocks));
    for (int k = 0; k < blocks; ++k)
        m.blocks[static_cast<size_t>(k)].name = "B" + std::to_string(k + 1);
    for (int i = 0; i < size.stocks; ++i) {
        for (int j = 0; j < 3 && j < blocks; ++j)
            m.blocks[static_cast<size_t>((i + j * 7) % blocks)].members.push_back(i);
    }
    m.Reindex();
    return m;
}

bool WriteBenchMarket(std::string& error) {
    g_dir = (std::filesystem::temp_directory_path() /
             ("quill-market-bench-" + std::to_string(QUILL_GETPID())))
                .u8string();
    const Market market = MakeBenchMarket(g_size);
    return SaveMarketDirectory(g_dir, market, error);
}

void BM_LoadMarketDirectory(benchmark::State& state) {
    g_loadRan = true;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        LoadFigures figures;
        {
            Market market;
            const size_t before = g_liveBytes;
            g_peakBytes = before;
            figures.ok = LoadMarketDirectory(g_dir, market, figures.error);
            figures.peak = g_peakBytes - before;
            figures.model = g_liveBytes - before;
            state.PauseTiming();  // the market's release is no part of the load
            KeepLeast(g_loadSeconds, Seconds(started));
        }
        state.ResumeTiming();
        g_figures = figures;
        if (!figures.ok) {
            state.SkipWithError(g_figures.error.c_str());
            break;
        }
    }
    state.counters["stock_days"] = static_cast<double>(g_stockDays);
    state.counters["model_MB"] = static_cast<double>(g_figures.model) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(g_figures.peak) / 1e6;
}

// Only the bytes of the four files, read in large pieces.
void BM_ReadFilesFloor(benchmark::State& state) {
    std::vector<char> buffer(1 << 20);
    size_t total = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        total = 0;
        for (const char* file : {"stocks.csv", "blocks.csv", "days.csv", "flows.csv"}) {
            std::ifstream in(std::filesystem::u8path(g_dir) / file, std::ios::binary);
            while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) ||
                   in.gcount() > 0)
                total += static_cast<size_t>(in.gcount());
        }
        benchmark::DoNotOptimize(total);
        KeepLeast(g_readSeconds, Seconds(started));
    }
    state.counters["file_MB"] = static_cast<double>(total) / 1e6;
}

BENCHMARK(BM_LoadMarketDirectory)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ReadFilesFloor)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Our own options, after Google Benchmark has taken its own.
bool ParseCount(const char* text, int low, int high, int& value) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < low || v > high) return false;
    value = static_cast<int>(v);
    return true;
}

bool ParseOptions(int argc, char** argv, BenchSize& size) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool stocks = option == "--stocks", years = option == "--years";
        if (!stocks && !years) {
            std::fprintf(stderr, "market_dir_bench: unknown option '%s'\n", argv[i]);
            return false;
        }
        if (i + 1 >= argc || !(stocks ? ParseCount(argv[i + 1], 1, 100000, size.stocks)
                                      : ParseCount(argv[i + 1], 1, 30, size.years))) {
            std::fprintf(stderr, "market_dir_bench: %s needs a number (%s)\n", argv[i],
                         stocks ? "1 to 100000" : "1 to 30");
            return false;
        }
        ++i;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!ParseOptions(argc, argv, g_size)) return 2;
    std::string error;
    if (!WriteBenchMarket(error)) {
        std::fprintf(stderr, "market_dir_bench: %s\n", error.c_str());
        return 1;
    }
    std::printf("market: %d stocks, %zu stock-days in %s\n", g_size.stocks, g_stockDays,
                g_dir.c_str());
    benchmark::RunSpecifiedBenchmarks();
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::u8path(g_dir), ec);
    if (!g_loadRan) return 0;  // filtered out
    if (!g_figures.ok || g_figures.model == 0) {
        std::fprintf(stderr, "market_dir_bench: the load failed: %s\n", g_figures.error.c_str());
        return 1;
    }
    const double ratio = static_cast<double>(g_figures.peak) / static_cast<double>(g_figures.model);
    const double perDay = static_cast<double>(g_stockDays);
    std::printf("model: %.1f MB (%.1f bytes per stock-day); peak during the load: %.1f MB (%.1f)\n",
                g_figures.model / 1e6, g_figures.model / perDay, g_figures.peak / 1e6,
                g_figures.peak / perDay);
    std::printf("Load peak / model: %.3f (target <= %.1f): %s\n", ratio, kPeakTarget,
                ratio <= kPeakTarget ? "met" : "not met");
    if (g_readSeconds > 0) {
        std::printf("Load time / reading the files' bytes: %.0fx (for information, no target)\n",
                    g_loadSeconds / g_readSeconds);
    }
    benchmark::Shutdown();
    return 0;
}
