// quillmark.dll under a host that answers every request with garbage: the
// window keeps working through hundreds of queries, paints both displays at
// both levels, reads no list entry past the size the host reported, passes
// the host only terminated codes, and keeps every figure a finite number.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "dialog/resource.h"
#include "engine/period.h"
#include "host/data_function.h"
#include "host/terminal/host_schemes.h"
#include "tests/win32/harden_hostile_host.h"
#include "tests/win32/harden_support.h"

namespace {

constexpr uint64_t kSeed = 0x5EED0F6A7BA6Eull;
constexpr int kQueries = 200;

std::vector<size_t> g_jumpCodeLengths;

int QUILL_STDCALL CheckingJump(const char* code, short, int, int, int, int, int) {
    g_jumpCodeLengths.push_back(code ? strnlen(code, 16) : 16);
    return 0;
}

// Chart and list, block level and the stock level of the first bar, with a
// hover tip on a block bar; a double-click on a stock bar hands its code to
// the host.
void PaintEverything(HWND w) {
    ShowChart(w);
    PaintNow(w);
    std::vector<POINT> bars = BarCentres(w);
    if (!bars.empty()) {
        SendMessageW(w, WM_MOUSEMOVE, 0, At(bars.front()));
        PaintNow(w);
        SendMessageW(w, WM_LBUTTONDBLCLK, MK_LBUTTON, At(bars.front()));
        PaintNow(w);
        bars = BarCentres(w);
        if (Inspect(w).atStocks && !bars.empty()) {
            SendMessageW(w, WM_MOUSEMOVE, 0, At(bars.back()));
            SendMessageW(w, WM_LBUTTONDBLCLK, MK_LBUTTON, At(bars.back()));
        }
        ShowList(w);
        PaintNow(w);
        PressButton(w, IDC_BACK_BUTTON);
    }
    ShowList(w);
    PaintNow(w);
}

TEST(HostileHostTest, GarbageOfEveryKindNeverBreaksTheWindow) {
    HostileHost host(kSeed);
    g_jumpCodeLengths.clear();
    std::string error;
    std::unique_ptr<HostedModule> module =
        HostedModule::Open(&HostileHost::DataFunc, &CheckingJump, error);
    ASSERT_TRUE(module) << error;
    const HWND w = module->Window();
    ASSERT_TRUE(Inspectable(w));

    int kinds[static_cast<int>(ListGarbage::kCount)] = {};
    int withData = 0;
    for (int q = 0; q < kQueries; ++q) {
        const ListGarbage kind = host.NextQuery();
        ++kinds[static_cast<int>(kind)];
        SCOPED_TRACE(std::string("query ") + std::to_string(q) + ", " + ListGarbageName(kind));
        // Short periods keep the record requests small, among them two of
        // trading days, whose run asks each stock first and works the
        // records out after; a change of statistic rebuilds both grids'
        // heads, so it comes now and then.
        const int shortPeriods[] = {kPeriodLastDay, kPeriodLastWeek, kPeriodLastMonth, kPeriodToday,
                                    kPeriodLast3Days};
        ChooseComboItem(w, IDC_PERIOD_COMBO, shortPeriods[q % 5]);
        if (q % 8 == 0) ChooseComboItem(w, IDC_INDICATOR_COMBO, q / 8 % 5);
        if (q % 25 == 7) {
            ColorScheme colors{};
            FontScheme fonts{};
            host.MakeScheme(colors, fonts);
            module->SetScheme(colors, fonts);
        }
        const long before = host.Requests();
        PressButton(w, IDC_QUERY_BUTTON);
        ASSERT_GT(host.Requests(), before) << "the click started no run";
        ASSERT_EQ(FindFundFlowWindow(), w);
        EXPECT_LE(host.DayRequests(), host.Members()) << "entries read past the reported size";
        EXPECT_TRUE(Inspect(w).acceptsInput);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_QUERY_BUTTON)));
        ASSERT_EQ(NonFiniteFigure(w), "");
        ASSERT_EQ(RangeFault(w), "");
        if (host.DayRequests() > 0) ++withData;

        PaintEverything(w);
        ASSERT_EQ(RangeFault(w), "");
        ASSERT_TRUE(IsWindow(w));
    }
    std::printf("hostile host: %d queries, %ld requests, %d with members, %zu jumps\n", kQueries,
                host.Requests(), withData, g_jumpCodeLengths.size());
    for (int k = 0; k < static_cast<int>(ListGarbage::kCount); ++k)
        EXPECT_GE(kinds[k], 10) << ListGarbageName(static_cast<ListGarbage>(k));
    EXPECT_GT(withData, kQueries / 4);
    EXPECT_GT(g_jumpCodeLengths.size(), 0u);  // the stock level was reached and painted
    EXPECT_EQ(host.UnterminatedCodes(), 0);
    for (size_t length : g_jumpCodeLengths) EXPECT_LE(length, 6u);

    // The same window, a well-formed host again: the results are its own.
    Market good = MakeHardenMarket(TodayYmd(), 4, 3, 7);
    ServeMarket(&good);
    module->Register(&MarketDataFunc, &CheckingJump);
    module->SetScheme(MakeColorScheme(SchemeKind::Dark), MakeFontScheme());
    ChooseComboItem(w, IDC_PERIOD_COMBO, kPeriodLastMonth);
    PressButton(w, IDC_QUERY_BUTTON);
    ASSERT_EQ(StatisticsOf(w)->m_arrBlocks.size(), good.blocks.size());
    for (size_t b = 0; b < good.blocks.size(); ++b) {
        EXPECT_EQ(std::string(StatisticsOf(w)->m_arrBlocks[b]->szName), good.blocks[b].name);
        EXPECT_EQ(StatisticsOf(w)->m_arrBlocks[b]->nStockCount, 3);
    }
    EXPECT_EQ(StatisticsOf(w)->m_arrStocks.size(), 12u);
    PaintEverything(w);
    ServeMarket(nullptr);
}

TEST(HostileHostTest, AQueryWithoutADataFunctionEndsWithNoBlocks) {
    std::string error;
    std::unique_ptr<HostedModule> module = HostedModule::Open(nullptr, nullptr, error);
    ASSERT_TRUE(module) << error;
    const HWND w = module->Window();
    ASSERT_TRUE(Inspectable(w));
    PressButton(w, IDC_QUERY_BUTTON);
    EXPECT_TRUE(Inspect(w).hasResults);
    EXPECT_EQ(StatisticsOf(w)->BlockCount(), 0);
    EXPECT_TRUE(Inspect(w).acceptsInput);
    PaintEverything(w);
    EXPECT_EQ(RangeFault(w), "");
}

}  // namespace
