// Speed of the chart paint at 1280 x 800 under the real window: the block
// chart of the synthetic market, the stock chart of its largest block, and a
// floor paint that only fills and copies the same display area once. The
// three run side by side in one program; their medians and the ratios to the
// floor are printed at the end.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/median_reporter.h"
#include "dialog/fund_flow_dlg.h"
#include "engine/flow_statistics.h"
#include "host/data_function.h"
#include "host/synthetic_market.h"
#include "module/module_state.h"
#include "win/scoped_gdi.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr int kEndYmd = 20100615;

struct Setup {
    Market market;
    std::unique_ptr<CFundFlowDlg> dialog;
    BlockFlowItem* largest = nullptr;
};

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The window with one month of the synthetic market computed.
Setup& Shared() {
    static Setup* setup = [] {
        auto* s = new Setup;
        s->market = MakeSyntheticMarket(kDefaultSyntheticSeed, kEndYmd);
        ServeMarket(&s->market);
        ModuleState& state = GetModuleState();
        state.dataFunc = &MarketDataFunc;
        const COLORREF colors[][2] = {
            {BackColor, RGB(0, 0, 0)},      {AxisColor, RGB(128, 0, 0)},
            {UpColor, RGB(255, 60, 60)},    {DownColor, RGB(0, 230, 0)},
            {LevelColor, RGB(90, 90, 160)}, {TitleColor, RGB(255, 255, 0)},
            {NameColor, RGB(220, 220, 220)}};
        for (const auto& c : colors) state.colors.colors[c[0]] = c[1];
        for (FontSchemeEntry& entry : state.fonts.entries) {
            std::snprintf(entry.szFace, sizeof entry.szFace, "%s", "WenQuanYi Zen Hei");
            entry.nHeight = -12;
        }
        SetResourceInstance(GetModuleHandleW(nullptr));
        s->dialog = std::make_unique<CFundFlowDlg>(nullptr, kEndYmd);
        s->dialog->Create();
        HWND hwnd = s->dialog->GetSafeHwnd();
        RECT window{}, client{};
        GetWindowRect(hwnd, &window);
        GetClientRect(hwnd, &client);
        SetWindowPos(hwnd, nullptr, 0, 0, kWidth + (window.right - window.left) - client.right,
                     kHeight + (window.bottom - window.top) - client.bottom, SWP_NOZORDER);
        ShowWindow(hwnd, SW_SHOW);
        Pump();
        // One month back from the opening date, as the period combo sets it.
        HWND period = GetDlgItem(hwnd, 7001);
        SendMessageW(period, CB_SETCURSEL, 2, 0);
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(7001, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(period));
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(7007, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hwnd, 7007)));
        Pump();
        for (BlockFlowItem* block : s->dialog->m_pStatistics->m_arrBlocks)
            if (!s->largest || block->arrStocks.size() > s->largest->arrStocks.size())
                s->largest = block;
        return s;
    }();
    return *setup;
}

void ShowBlocks(CFundFlowDlg& dlg) {
    dlg.m_bDrillDown = FALSE;
    dlg.m_nFirstBar = 0;
    dlg.m_nBlockBars = dlg.m_nBlockTotal = dlg.m_pStatistics->BlockCount();
}

void ShowStocks(CFundFlowDlg& dlg, BlockFlowItem& block) {
    dlg.m_bDrillDown = TRUE;
    dlg.m_pSelBlock = &block;
    dlg.m_strBlock = block.szName;
    dlg.m_nFirstBar = 0;
    dlg.m_nStockBars = dlg.m_nStockTotal = block.nStockCount;
}

// The chart paint into the window's own DC, through the paint code.
void PaintChart(CFundFlowDlg& dlg, HDC windowDC) {
    SendMessageW(dlg.GetSafeHwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(windowDC), PRF_CLIENT);
}

// What any off-screen paint costs at least: a bitmap of the client size, the
// display area filled once and copied once.
void PaintFloor(HDC windowDC, const RECT& client, const RECT& display) {
    ScopedMemDC mem(windowDC);
    ScopedBitmap bitmap(CreateCompatibleBitmap(windowDC, client.right, client.bottom));
    ScopedSelectObject selected(mem, bitmap);
    ScopedBrush back(CreateSolidBrush(GetModuleState().colors[BackColor]));
    FillRect(mem, &display, back);
    BitBlt(windowDC, display.left, display.top, display.right - display.left,
           display.bottom - display.top, mem, display.left, display.top, SRCCOPY);
}

void BM_FloorPaint(benchmark::State& state) {
    Setup& s = Shared();
    HWND hwnd = s.dialog->GetSafeHwnd();
    ScopedGetDC dc(hwnd);
    RECT client{};
    GetClientRect(hwnd, &client);
    RECT display = client;
    display.top += 60;
    for (auto _ : state) {
        PaintFloor(dc, client, display);
        GdiFlush();
    }
}

void BM_BlockChartPaint(benchmark::State& state) {
    Setup& s = Shared();
    ShowBlocks(*s.dialog);
    ScopedGetDC dc(s.dialog->GetSafeHwnd());
    for (auto _ : state) {
        PaintChart(*s.dialog, dc);
        GdiFlush();
    }
    state.counters["bars"] = s.dialog->m_nBlockBars;
}

void BM_LargestBlockStockChartPaint(benchmark::State& state) {
    Setup& s = Shared();
    if (!s.largest) {
        state.SkipWithError("no block");
        return;
    }
    ShowStocks(*s.dialog, *s.largest);
    ScopedGetDC dc(s.dialog->GetSafeHwnd());
    for (auto _ : state) {
        PaintChart(*s.dialog, dc);
        GdiFlush();
    }
    state.counters["bars"] = s.dialog->m_nStockBars;
}

constexpr int kRepetitions = 9;
BENCHMARK(BM_FloorPaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BlockChartPaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LargestBlockStockChartPaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double floor = reporter.medians["BM_FloorPaint"];
    const double blocks = reporter.medians["BM_BlockChartPaint"];
    const double stocks = reporter.medians["BM_LargestBlockStockChartPaint"];
    std::printf(
        "\nmedians at %d x %d: floor %.3f ms, blocks %.3f ms, stocks of the largest block "
        "%.3f ms\n",
        kWidth, kHeight, floor, blocks, stocks);
    if (floor > 0) {
        std::printf("blocks / floor = %.2f (target <= 4)\n", blocks / floor);
        std::printf("stocks / floor = %.2f (target <= 8)\n", stocks / floor);
    }
    Setup& s = Shared();
    s.dialog.reset();
    ServeMarket(nullptr);
    benchmark::Shutdown();
    return 0;
}
