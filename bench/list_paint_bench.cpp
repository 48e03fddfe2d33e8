// A list-mode paint of the block grid and of the largest block's stock grid
// on the synthetic market, each against its floor: the same cells set once
// into a grid that already has its rows. Medians and ratios are printed at
// the end; the rows are rebuilt from the statistics on every paint, so the
// ratio shows what the row code and the row rebuild cost over the grid's own
// cell writes.
//
// The paint is the list branch of the paint handler with the grid work it
// posts, as the chart benchmark times the chart code: the window system's
// paint bracket (BeginPaint and EndPaint, which every paint of the dialog has
// whatever it shows) and the invalidation that makes the paint due are
// outside it. The whole WM_PAINT is timed too, for information.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/median_reporter.h"
#include "dialog/fund_flow_dialog.h"
#include "dialog/resource.h"
#include "host/data_function.h"
#include "host/synthetic_market.h"
#include "module/module_state.h"

namespace {

constexpr int kToday = 20100615;

struct PlacedCell {
    sg_cell cell;
    int column;
    int row;
};

void DrainPosted() {
    // Posted messages only (the grid's row sync); no child is painted.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void PumpAll() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The dialog after one query over the synthetic market, in list display.
struct Scene {
    Market market;
    std::unique_ptr<FundFlowDialog> dialog;
    BlockFlowItem* largest = nullptr;

    Scene() {
        market = MakeSyntheticMarket(kDefaultSyntheticSeed, kToday);
        ServeMarket(&market);
        GetModuleState().dataFunc = &MarketDataFunc;
        for (int i = 0; i < kColorSlots; ++i) GetModuleState().colors.colors[i] = 0x101010u * i;
        SetResourceInstance(GetModuleHandleW(nullptr));
        dialog = std::make_unique<FundFlowDialog>(nullptr, kToday);
        if (!dialog->Create()) return;
        HWND hwnd = dialog->GetSafeHwnd();
        SetWindowPos(hwnd, nullptr, 0, 0, 1200, 900, SWP_NOZORDER | SWP_NOMOVE);
        ShowWindow(hwnd, SW_SHOW);
        PumpAll();
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDC_QUERY_BUTTON, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDC_QUERY_BUTTON)));
        CheckRadioButton(hwnd, IDC_LIST_RADIO, IDC_CHART_RADIO, IDC_LIST_RADIO);
        PumpAll();
        for (BlockFlowItem* b : dialog->Statistics()->m_arrBlocks)
            if (!largest || b->nStockCount > largest->nStockCount) largest = b;
    }

    void SetLevel(bool stocks) {
        dialog->View().AtStocks() = stocks ? TRUE : FALSE;
        dialog->View().SelectedBlock() = stocks ? largest : nullptr;
        WmPaint(false);
        PumpAll();
    }

    // The list branch of a paint: it places the frame and refills the grid
    // of the level shown, with the display area the handler computed.
    void ListBranch() {
        dialog->PaintListDisplay(dynamic_cast<GridCustomScrollFrame*>(dialog->Grids().BlockFrame()),
                                 dynamic_cast<GridCustomScrollFrame*>(dialog->Grids().StockFrame()));
        DrainPosted();
    }

    // A whole paint of the dialog's display area after its invalidation.
    // The grid draws itself on its own paint message, which `draw` adds.
    void WmPaint(bool draw) {
        HWND hwnd = dialog->GetSafeHwnd();
        InvalidateRect(hwnd, &dialog->DisplayArea(), FALSE);
        if (draw) {
            UpdateWindow(hwnd);
        } else {
            SendMessageW(hwnd, WM_PAINT, 0, 0);
        }
        DrainPosted();
    }

    static std::vector<PlacedCell> CellsOf(const VList* grid) {
        std::vector<PlacedCell> cells;
        for (int r = 0; r < grid->GetDataRowCount(); ++r)
            for (int k = 0; k < grid->GetColumnCount(); ++k) {
                PlacedCell placed{sg_cell(), k, r};
                if (grid->GetCell(k, r, placed.cell)) cells.push_back(placed);
            }
        return cells;
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// The dialog at the level asked for, and the grid it shows there; null
// (with the benchmark skipped) when the scene could not be made.
VList* ShowLevel(benchmark::State& state, bool stocks) {
    Scene& scene = TheScene();
    if (!scene.dialog || !scene.largest) {
        state.SkipWithError("no dialog or no blocks");
        return nullptr;
    }
    scene.SetLevel(stocks);
    return stocks ? scene.dialog->Grids().StockGrid() : scene.dialog->Grids().BlockGrid();
}

enum class PaintKind { ListBranch, WmPaint, WmPaintAndDraw };

void PaintLevel(benchmark::State& state, bool stocks, PaintKind kind) {
    VList* grid = ShowLevel(state, stocks);
    if (!grid) return;
    Scene& scene = TheScene();
    for (auto _ : state) {
        if (kind == PaintKind::ListBranch) {
            scene.ListBranch();
        } else {
            scene.WmPaint(kind == PaintKind::WmPaintAndDraw);
        }
    }
    state.counters["rows"] = grid->GetDataRowCount();
}

void FloorLevel(benchmark::State& state, bool stocks) {
    VList* grid = ShowLevel(state, stocks);
    if (!grid) return;
    const std::vector<PlacedCell> cells = Scene::CellsOf(grid);
    for (auto _ : state) {
        for (const PlacedCell& c : cells) grid->SetCellData(c.cell, c.column, c.row);
        DrainPosted();
    }
    state.counters["rows"] = grid->GetDataRowCount();
}

void BM_BlockGridPaint(benchmark::State& state) { PaintLevel(state, false, PaintKind::ListBranch); }
void BM_BlockGridFloor(benchmark::State& state) { FloorLevel(state, false); }
void BM_StockGridPaint(benchmark::State& state) { PaintLevel(state, true, PaintKind::ListBranch); }
void BM_StockGridFloor(benchmark::State& state) { FloorLevel(state, true); }
// For information: the whole WM_PAINT after an invalidation, and that paint
// with the grid's own drawing of its visible rows.
void BM_BlockGridWmPaint(benchmark::State& state) { PaintLevel(state, false, PaintKind::WmPaint); }
void BM_StockGridWmPaint(benchmark::State& state) { PaintLevel(state, true, PaintKind::WmPaint); }
void BM_BlockGridPaintAndDraw(benchmark::State& state) {
    PaintLevel(state, false, PaintKind::WmPaintAndDraw);
}
void BM_StockGridPaintAndDraw(benchmark::State& state) {
    PaintLevel(state, true, PaintKind::WmPaintAndDraw);
}

constexpr int kRepetitions = 9;
BENCHMARK(BM_BlockGridFloor)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlockGridPaint)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockGridFloor)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockGridPaint)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlockGridWmPaint)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockGridWmPaint)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlockGridPaintAndDraw)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockGridPaintAndDraw)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);

void PrintRatio(const MedianReporter& r, const char* paint, const char* floor,
                bool targeted = true) {
    const auto p = r.medians.find(paint);
    const auto f = r.medians.find(floor);
    if (p == r.medians.end() || f == r.medians.end() || f->second <= 0) return;
    std::printf("%s median %.1f us, %s median %.1f us, ratio %.2f%s\n", paint, p->second, floor,
                f->second, p->second / f->second, targeted ? " (target <= 3)" : "");
}

}  // namespace

int main(int argc, char** argv) {
    // Paint and floor repetitions interleaved, so that a drift of the window
    // system's speed during the run weighs on both alike; the command line
    // may still say otherwise.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatio(reporter, "BM_BlockGridPaint", "BM_BlockGridFloor");
    PrintRatio(reporter, "BM_StockGridPaint", "BM_StockGridFloor");
    PrintRatio(reporter, "BM_BlockGridWmPaint", "BM_BlockGridFloor", false);
    PrintRatio(reporter, "BM_StockGridWmPaint", "BM_StockGridFloor", false);
    PrintRatio(reporter, "BM_BlockGridPaintAndDraw", "BM_BlockGridFloor", false);
    PrintRatio(reporter, "BM_StockGridPaintAndDraw", "BM_StockGridFloor", false);
    TheScene().dialog.reset();
    ServeMarket(nullptr);
    benchmark::Shutdown();
    return 0;
}
