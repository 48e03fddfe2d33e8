// Speed of the chart paint at 1280 x 800 under the real window: the block
// chart of the synthetic market, the stock chart of its largest block, and a
// floor paint that only fills and copies the same display area once. The
// three run side by side in one program; their medians and the ratios to the
// floor are printed at the end. The chart layout of the update step (ranking
// and laying out the level, without the paint) is timed beside them and
// printed for information, and so is the block chart's paint with the
// keyboard focus (its focus cue drawn). What the user waits for after a
// change (a step of the range by a key, a hover of another bar, another
// statistic) is timed whole, the change's handling with its layout and the
// paint, against the plain floor.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/bench_window.h"
#include "bench/median_reporter.h"
#include "bench/target_report.h"
#include "dialog/dialog_test_access.h"
#include "dialog/fund_flow_dialog.h"
#include "dialog/resource.h"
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
    std::unique_ptr<FundFlowDialog> dialog;
    BlockFlowItem* largest = nullptr;
};

using bench::Pump;

// The window with one month of the synthetic market computed.
Setup& Shared() {
    static Setup* setup = [] {
        auto* s = new Setup;
        s->market = MakeSyntheticMarket(kDefaultSyntheticSeed, kEndYmd);
        ServeMarket(&s->market);
        s->dialog = bench::OpenSizedDialog(kWidth, kHeight, kEndYmd);
        HWND hwnd = s->dialog->GetSafeHwnd();
        // One month back from the opening date, as the period combo sets it.
        HWND period = GetDlgItem(hwnd, 7001);
        SendMessageW(period, CB_SETCURSEL, 2, 0);
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(7001, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(period));
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(7007, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hwnd, 7007)));
        Pump();
        for (BlockFlowItem* block : DialogTestAccess::Statistics(*s->dialog)->m_arrBlocks)
            if (!s->largest || block->arrStocks.size() > s->largest->arrStocks.size())
                s->largest = block;
        return s;
    }();
    return *setup;
}

// The block level with every block in view, laid out.
void ShowBlocks(FundFlowDialog& dlg) {
    const int blocks = DialogTestAccess::Statistics(dlg)->BlockCount();
    if (DialogTestAccess::View(dlg).AtStocks()) DialogTestAccess::EditView(dlg).Back(blocks);
    DialogTestAccess::EditView(dlg).SetRange(WholeRange(blocks));
    DialogTestAccess::Refresh(dlg);
}

// The stocks of `block`, all in view, laid out.
void ShowStocks(FundFlowDialog& dlg, BlockFlowItem& block) {
    DialogTestAccess::EditView(dlg).EnterBlock(&block, block.szName, block.nStockCount);
    DialogTestAccess::Refresh(dlg);
}

// Refresh invalidates the display; nothing here pumps, so the paint it asks
// for is dropped rather than left to a later benchmark.
void DropPendingPaint(HWND hwnd) { ValidateRect(hwnd, nullptr); }

// The chart paint into the window's own DC, through the paint code.
void PaintChart(FundFlowDialog& dlg, HDC windowDC) {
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

// The floor of a paint that keeps its off-screen image from one paint to the
// next, as the chart does: one fill of the display area into the kept image
// and one copy of it.
void BM_FloorPaintKeptImage(benchmark::State& state) {
    Setup& s = Shared();
    HWND hwnd = s.dialog->GetSafeHwnd();
    ScopedGetDC dc(hwnd);
    RECT client{};
    GetClientRect(hwnd, &client);
    RECT display = client;
    display.top += 60;
    bench::TimeKeptImageFloor(state, dc, client, display);
}

void BM_BlockChartPaint(benchmark::State& state) {
    Setup& s = Shared();
    ShowBlocks(*s.dialog);
    DropPendingPaint(s.dialog->GetSafeHwnd());
    ScopedGetDC dc(s.dialog->GetSafeHwnd());
    for (auto _ : state) {
        PaintChart(*s.dialog, dc);
        GdiFlush();
    }
    state.counters["bars"] = DialogTestAccess::View(*s.dialog).BlockRange().count;
}

// The block chart with the keyboard focus, as after a click on it: the paint
// with its focus cue. The window opens without the focus, so the paint
// above never draws the cue.
void BM_BlockChartPaintFocused(benchmark::State& state) {
    Setup& s = Shared();
    ShowBlocks(*s.dialog);
    HWND hwnd = s.dialog->GetSafeHwnd();
    SetFocus(hwnd);
    Pump();
    DropPendingPaint(hwnd);
    if (!DialogTestAccess::Chart(*s.dialog).FocusCue()) {
        state.SkipWithError("the chart did not take the focus");
        return;
    }
    ScopedGetDC dc(hwnd);
    for (auto _ : state) {
        PaintChart(*s.dialog, dc);
        GdiFlush();
    }
    SetFocus(nullptr);
    Pump();
    DropPendingPaint(hwnd);
}

void BM_LargestBlockStockChartPaint(benchmark::State& state) {
    Setup& s = Shared();
    if (!s.largest) {
        state.SkipWithError("no block");
        return;
    }
    ShowStocks(*s.dialog, *s.largest);
    DropPendingPaint(s.dialog->GetSafeHwnd());
    ScopedGetDC dc(s.dialog->GetSafeHwnd());
    for (auto _ : state) {
        PaintChart(*s.dialog, dc);
        GdiFlush();
    }
    state.counters["bars"] = DialogTestAccess::View(*s.dialog).StockRange().count;
}

// The update step of the chart display without the paint: the level shown
// ranked and laid out (Refresh also invalidates the display, which costs
// next to nothing and is dropped afterwards).
void BM_BlockChartLayout(benchmark::State& state) {
    Setup& s = Shared();
    ShowBlocks(*s.dialog);
    for (auto _ : state) DialogTestAccess::Refresh(*s.dialog);
    DropPendingPaint(s.dialog->GetSafeHwnd());
    state.counters["bars"] = DialogTestAccess::View(*s.dialog).BlockRange().count;
}

void BM_LargestBlockStockChartLayout(benchmark::State& state) {
    Setup& s = Shared();
    if (!s.largest) {
        state.SkipWithError("no block");
        return;
    }
    ShowStocks(*s.dialog, *s.largest);
    for (auto _ : state) DialogTestAccess::Refresh(*s.dialog);
    DropPendingPaint(s.dialog->GetSafeHwnd());
    state.counters["bars"] = DialogTestAccess::View(*s.dialog).StockRange().count;
}

// ---- a change and its paint --------------------------------------------------

// The block level with the first `count` blocks in view.
void ShowFirstBlocks(FundFlowDialog& dlg, int count) {
    const int blocks = DialogTestAccess::Statistics(dlg)->BlockCount();
    if (DialogTestAccess::View(dlg).AtStocks()) DialogTestAccess::EditView(dlg).Back(blocks);
    DialogTestAccess::EditView(dlg).SetRange(ClampRange(ItemRange{0, count, blocks}));
    DialogTestAccess::Refresh(dlg);
}

// PageDown and PageUp in turn on the focused chart: the range steps by a
// page of a third of the blocks and back.
void BM_BlockChartRangeStep(benchmark::State& state) {
    Setup& s = Shared();
    ShowFirstBlocks(*s.dialog,
                    std::max(1, DialogTestAccess::Statistics(*s.dialog)->BlockCount() / 3));
    HWND hwnd = s.dialog->GetSafeHwnd();
    SetFocus(hwnd);
    Pump();
    const ItemRange before = DialogTestAccess::View(*s.dialog).BlockRange();
    SendMessageW(hwnd, WM_KEYDOWN, VK_NEXT, 0);
    const bool stepped = DialogTestAccess::View(*s.dialog).BlockRange() != before;
    SendMessageW(hwnd, WM_KEYDOWN, VK_PRIOR, 0);
    if (!stepped || DialogTestAccess::View(*s.dialog).BlockRange() != before) {
        state.SkipWithError("the keys did not step the range");
        return;
    }
    bench::TimeChangeAndPaint(state, hwnd, [hwnd](int step) {
        SendMessageW(hwnd, WM_KEYDOWN, step % 2 ? VK_PRIOR : VK_NEXT, 0);
    });
    SetFocus(nullptr);
    Pump();
    DropPendingPaint(hwnd);
}

// The pointer moved from one bar to another, in turn: the hover and its tip.
void BM_BlockChartHover(benchmark::State& state) {
    Setup& s = Shared();
    ShowBlocks(*s.dialog);
    HWND hwnd = s.dialog->GetSafeHwnd();
    DropPendingPaint(hwnd);
    const std::vector<RECT>& bars = DialogTestAccess::Chart(*s.dialog).BarRects(ViewLevel::Blocks);
    if (bars.size() < 2) {
        state.SkipWithError("no bars");
        return;
    }
    const RECT a = bars[bars.size() / 4];
    const RECT b = bars[bars.size() * 3 / 4];
    const auto at = [](const RECT& r) {
        return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    SendMessageW(hwnd, WM_MOUSEMOVE, 0, at(a));
    if (DialogTestAccess::View(*s.dialog).Hover() < 0) {
        state.SkipWithError("no bar hovered");
        return;
    }
    bench::TimeHoverAndPaint(state, hwnd, at(a), at(b));
}

// Another statistic chosen in its combo, in turn: the ranking, the layout
// and the paint of the whole block chart.
void BM_BlockChartStatistic(benchmark::State& state) {
    Setup& s = Shared();
    ShowBlocks(*s.dialog);
    bench::TimeStatisticChangeAndPaint(state, s.dialog->GetSafeHwnd());
}

constexpr int kRepetitions = 9;
BENCHMARK(BM_FloorPaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FloorPaintKeptImage)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BlockChartPaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BlockChartPaintFocused)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LargestBlockStockChartPaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BlockChartRangeStep)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BlockChartHover)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BlockChartStatistic)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BlockChartLayout)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LargestBlockStockChartLayout)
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
    const auto target = [](const char* what, double ratio, double limit) {
        std::printf("%s = %.2f (target <= %.0f): %s\n", what, ratio, limit,
                    ratio <= limit ? "met" : "not met");
    };
    if (floor > 0) {
        target("blocks / floor", blocks / floor, 4);
        target("stocks / floor", stocks / floor, 8);
    }
    // The chart keeps its image across paints, so its fair floor keeps one
    // too: the target of both levels is against that floor.
    const double kept = reporter.medians["BM_FloorPaintKeptImage"];
    std::printf("floor with a kept image %.3f ms\n", kept);
    if (kept > 0) {
        target("blocks / floor with a kept image", blocks / kept, 2);
        target("stocks / floor with a kept image", stocks / kept, 2);
    }
    const double focused = reporter.medians["BM_BlockChartPaintFocused"];
    if (kept > 0 && focused > 0)
        std::printf(
            "blocks with the focus cue / floor with a kept image = %.2f (for information)\n",
            focused / kept);
    // The layout runs in the update step, not in the paint: for information.
    const double blockLayout = reporter.medians["BM_BlockChartLayout"];
    const double stockLayout = reporter.medians["BM_LargestBlockStockChartLayout"];
    std::printf(
        "layout (update step, no paint): blocks %.3f ms, stocks of the largest block "
        "%.3f ms\n",
        blockLayout, stockLayout);
    if (floor > 0)
        std::printf("layout / floor: blocks %.2f, stocks %.2f (for information)\n",
                    blockLayout / floor, stockLayout / floor);
    // A change and its paint, against the plain floor.
    const double step = reporter.medians["BM_BlockChartRangeStep"];
    const double hover = reporter.medians["BM_BlockChartHover"];
    const double statistic = reporter.medians["BM_BlockChartStatistic"];
    std::printf("a change and its paint: range step %.3f ms, hover %.3f ms, statistic %.3f ms\n",
                step, hover, statistic);
    if (floor > 0) {
        ReportTarget("range step and paint / floor", step / floor, Bound::AtMost, 2);
        ReportTarget("hover and paint / floor", hover / floor, Bound::AtMost, 2);
        ReportTarget("statistic change and paint / floor", statistic / floor, Bound::AtMost, 2);
    }
    Setup& s = Shared();
    s.dialog.reset();
    ServeMarket(nullptr);
    benchmark::Shutdown();
    return 0;
}
