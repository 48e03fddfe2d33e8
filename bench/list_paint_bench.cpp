// The list display's grid fill and a repaint of it, for the block grid and
// the largest block's stock grid on the synthetic market, each against its
// floor: the same cells set once into a grid that already has its rows.
// Medians and ratios are printed at the end.
//
// The fill is the dialog's update step in list display (Refresh): it places
// the frame and rebuilds the rows of the level shown from the statistics, so
// its ratio shows what the row code and the row rebuild cost over the grid's
// own cell writes. The repaint is an invalidation and UpdateWindow of the
// dialog and of the grid with nothing changed: it reads no statistics and
// fills nothing, so what it costs is the drawing of the visible rows.
#include <benchmark/benchmark.h>
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/median_reporter.h"
#include "bench/target_report.h"
#include "dialog/dialog_test_access.h"
#include "dialog/fund_flow_dialog.h"
#include "dialog/resource.h"
#include "host/data_function.h"
#include "host/synthetic_market.h"
#include "listview/grid_columns.h"
#include "module/module_state.h"
#include "tests/win32/grid_panel_probe.h"
#include "win/scoped_gdi.h"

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
    ScopedGetDC screen{nullptr};
    ScopedMemDC canvas{screen};  // what the paint handler is asked to draw into

    Scene() {
        market = MakeSyntheticMarket(kDefaultSyntheticSeed, kToday);
        ServeMarket(&market);
        GetModuleState().dataFunc = &MarketDataFunc;
        for (int i = 0; i < kColorSlots; ++i) GetModuleState().colors.colors[i] = 0x101010u * i;
        SetResourceInstance(GetModuleHandleW(nullptr));
        dialog =
            std::make_unique<FundFlowDialog>(GetModuleState(), ResourceInstance(), nullptr, kToday);
        if (!dialog->Create()) return;
        HWND hwnd = dialog->GetSafeHwnd();
        SetWindowPos(hwnd, nullptr, 0, 0, 1200, 900, SWP_NOZORDER | SWP_NOMOVE);
        ShowWindow(hwnd, SW_SHOW);
        PumpAll();
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDC_QUERY_BUTTON, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDC_QUERY_BUTTON)));
        CheckRadioButton(hwnd, IDC_LIST_RADIO, IDC_CHART_RADIO, IDC_LIST_RADIO);
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDC_LIST_RADIO, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDC_LIST_RADIO)));
        PumpAll();
        if (!DialogTestAccess::Statistics(*dialog)) return;
        for (BlockFlowItem* b : DialogTestAccess::Statistics(*dialog)->m_arrBlocks)
            if (!largest || b->nStockCount > largest->nStockCount) largest = b;
    }

    void SetLevel(bool stocks) {
        if (stocks) {
            DialogTestAccess::EditView(*dialog).EnterBlock(
                largest,
                std::string(largest->szName, strnlen(largest->szName, sizeof largest->szName)),
                static_cast<int>(largest->arrStocks.size()));
        } else {
            DialogTestAccess::EditView(*dialog).Back(
                DialogTestAccess::Statistics(*dialog)->BlockCount());
        }
        DialogTestAccess::Refresh(*dialog);
        PumpAll();
    }

    VList* Grid(bool stocks) const {
        return stocks ? GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog))
                      : GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog));
    }

    // The update step of list display: the frame placed and the grid of the
    // level shown refilled, with the grid work it posts.
    void Fill() {
        DialogTestAccess::Refresh(*dialog);
        DrainPosted();
    }

    // A repaint with nothing changed: the dialog's display area and the grid
    // invalidated and painted now.
    void Repaint(bool stocks) {
        HWND hwnd = dialog->GetSafeHwnd();
        HWND grid = Grid(stocks)->GetSafeHwnd();
        InvalidateRect(hwnd, &DialogTestAccess::DisplayArea(*dialog), FALSE);
        InvalidateRect(grid, nullptr, FALSE);
        UpdateWindow(hwnd);
        UpdateWindow(grid);
        DrainPosted();
    }

    // The dialog's paint handler in list display with nothing changed, entered
    // as the chart's is measured (WM_PRINTCLIENT, without the window
    // system's paint bracket): the rows are not touched.
    void PaintHandler() {
        HWND hwnd = dialog->GetSafeHwnd();
        SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.get()), PRF_CLIENT);
    }

    // A click on the head of the change column of the grid shown, as the
    // user makes it (a press and a release on the header), with the work it
    // posts; `painted`: until the grid and the dialog are painted too. Clicks
    // in turn step the sort through that column descending, ascending and
    // back to the statistic's order: each one changes only the order.
    void HeadClick(bool stocks, bool painted) {
        HWND header =
            reinterpret_cast<HWND>(SendMessageW(Grid(stocks)->GetSafeHwnd(), LVM_GETHEADER, 0, 0));
        const int column = stocks ? kStockFigures.change : kBlockFigures.change;
        RECT item{};
        SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column),
                     reinterpret_cast<LPARAM>(&item));
        const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(header, WM_LBUTTONUP, 0, at);
        if (painted) {
            RedrawWindow(dialog->GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            PumpAll();
        } else {
            DrainPosted();
        }
    }

    // The floor of a painted head click: the same cells set into the grid,
    // and the grid and the dialog painted.
    void PaintedFloor(bool stocks, const std::vector<PlacedCell>& cells) {
        VList* grid = Grid(stocks);
        for (const PlacedCell& c : cells) grid->SetCellData(c.cell, c.column, c.row);
        RedrawWindow(dialog->GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpAll();
    }

    // The dialog's whole WM_PAINT over the display area, bracket and all
    // (the grid, a child window, is not repainted by it).
    void DialogRepaint() {
        HWND hwnd = dialog->GetSafeHwnd();
        InvalidateRect(hwnd, &DialogTestAccess::DisplayArea(*dialog), FALSE);
        UpdateWindow(hwnd);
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
    return scene.Grid(stocks);
}

enum class Work { Fill, Repaint, PaintHandler, DialogRepaint, HeadClick, HeadClickPainted };

void TimeLevel(benchmark::State& state, bool stocks, Work work) {
    VList* grid = ShowLevel(state, stocks);
    if (!grid) return;
    Scene& scene = TheScene();
    for (auto _ : state) {
        switch (work) {
            case Work::Fill:
                scene.Fill();
                break;
            case Work::Repaint:
                scene.Repaint(stocks);
                break;
            case Work::PaintHandler:
                scene.PaintHandler();
                break;
            case Work::DialogRepaint:
                scene.DialogRepaint();
                break;
            case Work::HeadClick:
                scene.HeadClick(stocks, false);
                break;
            case Work::HeadClickPainted:
                scene.HeadClick(stocks, true);
                break;
        }
    }
    state.counters["rows"] = grid->GetDataRowCount();
}

void FloorLevel(benchmark::State& state, bool stocks, bool painted = false) {
    VList* grid = ShowLevel(state, stocks);
    if (!grid) return;
    const std::vector<PlacedCell> cells = Scene::CellsOf(grid);
    for (auto _ : state) {
        if (painted) {
            TheScene().PaintedFloor(stocks, cells);
            continue;
        }
        for (const PlacedCell& c : cells) grid->SetCellData(c.cell, c.column, c.row);
        DrainPosted();
    }
    state.counters["rows"] = grid->GetDataRowCount();
}

void BM_BlockGridFill(benchmark::State& state) { TimeLevel(state, false, Work::Fill); }
void BM_BlockGridRepaint(benchmark::State& state) { TimeLevel(state, false, Work::Repaint); }
void BM_BlockGridFloor(benchmark::State& state) { FloorLevel(state, false); }
void BM_BlockPaintHandler(benchmark::State& state) { TimeLevel(state, false, Work::PaintHandler); }
void BM_BlockDialogRepaint(benchmark::State& state) {
    TimeLevel(state, false, Work::DialogRepaint);
}
void BM_StockGridFill(benchmark::State& state) { TimeLevel(state, true, Work::Fill); }
void BM_StockGridRepaint(benchmark::State& state) { TimeLevel(state, true, Work::Repaint); }
void BM_StockGridFloor(benchmark::State& state) { FloorLevel(state, true); }
void BM_StockPaintHandler(benchmark::State& state) { TimeLevel(state, true, Work::PaintHandler); }
void BM_StockDialogRepaint(benchmark::State& state) { TimeLevel(state, true, Work::DialogRepaint); }
void BM_StockHeadClick(benchmark::State& state) { TimeLevel(state, true, Work::HeadClick); }
void BM_StockHeadClickPainted(benchmark::State& state) {
    TimeLevel(state, true, Work::HeadClickPainted);
}
void BM_StockPaintedFloor(benchmark::State& state) { FloorLevel(state, true, true); }

constexpr int kRepetitions = 9;
BENCHMARK(BM_BlockGridFloor)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlockGridFill)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlockGridRepaint)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlockPaintHandler)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlockDialogRepaint)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockGridFloor)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockGridFill)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockGridRepaint)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockPaintHandler)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockDialogRepaint)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockHeadClick)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockHeadClickPainted)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockPaintedFloor)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);

// `target` 0: printed for information.
void PrintRatio(const MedianReporter& r, const char* paint, const char* floor, double target) {
    const auto p = r.medians.find(paint);
    const auto f = r.medians.find(floor);
    if (p == r.medians.end() || f == r.medians.end() || f->second <= 0) return;
    const double ratio = p->second / f->second;
    std::printf("%s median %.1f us, %s median %.1f us, ratio %.2f", paint, p->second, floor,
                f->second, ratio);
    if (target > 0) {
        std::printf(" (target <= %.1f): %s\n", target, ratio <= target ? "met" : "not met");
    } else {
        std::printf(" (for information)\n");
    }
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
    // A rebuild (the update step's fill) and a repaint with nothing changed
    // (the paint handler), against setting the same cells.
    PrintRatio(reporter, "BM_BlockGridFill", "BM_BlockGridFloor", 2.0);
    PrintRatio(reporter, "BM_StockGridFill", "BM_StockGridFloor", 2.0);
    PrintRatio(reporter, "BM_BlockPaintHandler", "BM_BlockGridFloor", 0.3);
    PrintRatio(reporter, "BM_StockPaintHandler", "BM_StockGridFloor", 0.3);
    // What the window system and the grid library spend on a repaint.
    PrintRatio(reporter, "BM_BlockDialogRepaint", "BM_BlockGridFloor", 0);
    PrintRatio(reporter, "BM_StockDialogRepaint", "BM_StockGridFloor", 0);
    PrintRatio(reporter, "BM_BlockGridRepaint", "BM_BlockGridFloor", 0);
    PrintRatio(reporter, "BM_StockGridRepaint", "BM_StockGridFloor", 0);
    // A head click that changes only the order: the rows rewritten, against
    // setting the grid's cells; and until painted, against the same cells
    // set and painted (for information), and in milliseconds.
    const auto median = [&reporter](const char* name) {
        const auto found = reporter.medians.find(name);
        return found == reporter.medians.end() ? 0.0 : found->second;
    };
    const double click = median("BM_StockHeadClick");
    const double floor = median("BM_StockGridFloor");
    const double painted = median("BM_StockHeadClickPainted");
    const double paintedFloor = median("BM_StockPaintedFloor");
    if (click > 0 && floor > 0 && painted > 0 && paintedFloor > 0) {
        std::printf(
            "head click on the largest stock grid: median %.1f us, cell floor %.1f us; painted "
            "%.1f us, painted cell floor %.1f us, ratio %.2f (for information)\n",
            click, floor, painted, paintedFloor, painted / paintedFloor);
        ReportTarget("head click on the largest stock grid / cell floor", click / floor,
                     Bound::AtMost, 3.0);
        ReportTarget("head click -> painted, ms", painted / 1000, Bound::AtMost, 20.0);
    }
    TheScene().dialog.reset();
    ServeMarket(nullptr);
    benchmark::Shutdown();
    return 0;
}
