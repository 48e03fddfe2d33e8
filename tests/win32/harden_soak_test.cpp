// 200 queries in a row through quillmark.dll, alternating periods,
// indicators, display modes and levels on a small well-formed market; every
// third query is stopped with the 停止 button part-way. Every
// 10 queries the process's GDI objects and private memory are sampled; after
// the warm-up both stay flat: under 5 objects and under 1 MB of growth. The
// market is sized so that keeping the records of each query (36 member
// entries, some 11 KB) would pass the 1 MB well within the run.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "dialog/resource.h"
#include "engine/period.h"
#include "host/data_function.h"
#include "tests/win32/harden_support.h"

namespace {

constexpr int kQueries = 200;
constexpr int kSampleEvery = 10;
constexpr int kWarmUpSamples = 3;  // samples after queries 10, 20 and 30
constexpr long kMaxObjectGrowth = 5;
constexpr unsigned long kMaxMemoryGrowth = 1024 * 1024;

int g_jumps = 0;
int QUILL_STDCALL CountingJump(const char*, short, int, int, int, int, int) {
    ++g_jumps;
    return 0;
}

// The market's data function; in a query to be stopped, the 停止 button is
// clicked at the fifth member entry.
HWND g_window = nullptr;
bool g_stopThisQuery = false;
int g_members = 0;
int QUILL_STDCALL StoppingData(const char* code, short market, int type, void* buffer, int count,
                               HostTime first, HostTime second, int one, int zero) {
    if (type == kRequestBlockList && count == -1) g_members = 0;
    if (type == kRequestDayRecords && ++g_members == 5 && g_stopThisQuery)
        PressButton(g_window, IDC_QUERY_BUTTON);
    return MarketDataFunc(code, market, type, buffer, count, first, second, one, zero);
}

// One step of the soak: the query's settings come round in cycles of
// different lengths, so the combinations vary.
// True when the query's step reached the stock level.
bool RunQuery(HWND w, int q) {
    ChooseComboItem(w, IDC_PERIOD_COMBO, q % 6);
    ChooseComboItem(w, IDC_INDICATOR_COMBO, q % 4);
    if (q % 3 == 0) {
        ShowList(w);
    } else {
        ShowChart(w);
    }
    PressButton(w, IDC_QUERY_BUTTON);
    PaintNow(w);
    // Every other query also visits the stock level of a block: from a bar in
    // chart display, then the list of that level, then back.
    if (q % 2 == 1) {
        ShowChart(w);
        PaintNow(w);
        const std::vector<POINT> bars = BarCentres(w);
        if (!bars.empty()) {
            const POINT bar = bars[static_cast<size_t>(q) % bars.size()];
            SendMessageW(w, WM_MOUSEMOVE, 0, At(bar));
            SendMessageW(w, WM_LBUTTONDBLCLK, MK_LBUTTON, At(bar));
            const bool drilled = Inspect(w).atStocks != FALSE;
            PaintNow(w);
            ShowList(w);
            PaintNow(w);
            PressButton(w, IDC_BACK_BUTTON);
            PaintNow(w);
            return drilled;
        }
    }
    return false;
}

TEST(SoakTest, TwoHundredQueriesLeaveObjectsAndMemoryFlat) {
    Market market = MakeHardenMarket(TodayYmd(), 6, 6, 15);
    ServeMarket(&market);
    std::string error;
    std::unique_ptr<HostedModule> module = HostedModule::Open(&StoppingData, &CountingJump, error);
    ASSERT_TRUE(module) << error;
    const HWND w = module->Window();
    ASSERT_TRUE(Inspectable(w));

    g_window = w;
    std::vector<ProcessSample> samples;
    int drillDowns = 0;
    int stopped = 0;
    for (int q = 1; q <= kQueries; ++q) {
        g_stopThisQuery = q > 1 && q % 3 == 1;
        if (RunQuery(w, q)) ++drillDowns;
        if (g_stopThisQuery) {
            ASSERT_EQ(StatusLine(w).rfind(L"已取消 · 保留上次结果：", 0), 0u) << q;
            ++stopped;
        }
        ASSERT_TRUE(Inspect(w).hasResults) << q;
        ASSERT_EQ(StatisticsOf(w)->BlockCount(), 6) << q;
        ASSERT_EQ(RangeFault(w), "") << q;
        if (q % kSampleEvery == 0) {
            PumpPending();
            samples.push_back(SampleProcess());
        }
    }
    ServeMarket(nullptr);

    std::printf("soak samples (after query, GDI objects, GetGuiResources, private bytes):\n");
    for (size_t i = 0; i < samples.size(); ++i)
        std::printf("  %3zu %5ld %5ld %10lu\n", (i + 1) * kSampleEvery, samples[i].gdiObjects,
                    samples[i].guiResources, samples[i].privateBytes);
    ASSERT_GT(samples.size(), static_cast<size_t>(kWarmUpSamples));
    const ProcessSample& base = samples[kWarmUpSamples - 1];
    ASSERT_GT(base.gdiObjects, 0);
    ASSERT_GT(base.privateBytes, 0u);
    for (size_t i = kWarmUpSamples; i < samples.size(); ++i) {
        EXPECT_LT(samples[i].gdiObjects - base.gdiObjects, kMaxObjectGrowth)
            << "after query " << (i + 1) * kSampleEvery;
        EXPECT_LT(static_cast<long long>(samples[i].privateBytes) -
                      static_cast<long long>(base.privateBytes),
                  static_cast<long long>(kMaxMemoryGrowth))
            << "after query " << (i + 1) * kSampleEvery;
    }
    long objectGrowth = 0;
    long long memoryGrowth = 0;
    for (size_t i = kWarmUpSamples; i < samples.size(); ++i) {
        objectGrowth = std::max(objectGrowth, samples[i].gdiObjects - base.gdiObjects);
        memoryGrowth = std::max(memoryGrowth, static_cast<long long>(samples[i].privateBytes) -
                                                  static_cast<long long>(base.privateBytes));
    }
    std::printf(
        "soak: growth after warm-up at most %ld objects, %lld bytes; %d stock-level visits, %d "
        "queries stopped\n",
        objectGrowth, memoryGrowth, drillDowns, stopped);
    // Every other query visits a block's stocks; a few may find no bar to open.
    EXPECT_GE(drillDowns, kQueries / 2 - 10);
}

}  // namespace
