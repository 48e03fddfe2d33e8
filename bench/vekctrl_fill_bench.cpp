// Filling a VEKCtrl grid of ten columns with 5000 rows (the row-number, text
// and number cells a stock list has), then letting the list view take the
// new row count, against a floor that copies the same cells into vectors
// that already have that size. The grid is owner-data, so a fill should cost little more
// than the vector write; the medians and the ratio are printed at the end.
#include <benchmark/benchmark.h>
#include <windows.h>
// commctrl.h needs windows.h first
#include <commctrl.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/median_reporter.h"
#include "bench/target_report.h"
#include "vekctrl/grid_library.h"

namespace {

constexpr int kRows = 5000;
constexpr int kColumns = 10;
constexpr int kRepetitions = 9;
constexpr double kTargetRatio = 4.0;

struct PlacedCell {
    sg_cell cell;
    int column;
    int row;
};

// The cells of the fill, made once: a row number, a GBK name, eight numbers.
const std::vector<PlacedCell>& Cells() {
    static const std::vector<PlacedCell> cells = [] {
        std::vector<PlacedCell> out;
        out.reserve(static_cast<size_t>(kRows) * kColumns);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                PlacedCell placed{sg_cell(), c, r};
                if (c == 0) {
                    placed.cell.nValue = r + 1;
                } else if (c == 1) {
                    placed.cell.strText.Assign("浦发银行");
                } else {
                    placed.cell.dValue = r * 0.37 - c;
                }
                placed.cell.crText = RGB(255, 60, 60);
                out.push_back(placed);
            }
        }
        return out;
    }();
    return cells;
}

void PumpPosted() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// One hidden parent with one frame and grid, columns as a stock list has.
struct Scene {
    HWND parent = nullptr;
    IGridCustomScrollFrame* frame = nullptr;
    VList* grid = nullptr;

    Scene() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VekctrlBenchParent";
        RegisterClassW(&wc);
        parent = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 1280, 800, nullptr,
                                 nullptr, wc.hInstance, nullptr);
        RECT zero{0, 0, 0, 0};
        frame = CreateGridCustomScrollFrame(parent, &zero, 0x50010000, 0);
        grid = CreateGridInFrame(parent, frame, 1280, &zero, 0x50010000, 7019);
        MoveWindow(dynamic_cast<GridCustomScrollFrame*>(frame)->GetSafeHwnd(), 0, 60, 1280, 740,
                   TRUE);
        for (int c = 0; c < kColumns; ++c) {
            sg_head head;
            std::memset(&head, 0, sizeof head);
            std::snprintf(head.szText, sizeof head.szText, "列%d", c);
            head.nWidth = 100;
            head.nSetting = 2;
            head.nKind = c == 0 ? kGridKindRowNumber : c == 1 ? kGridKindText : kGridKindNumber;
            grid->InsertHead(&head, 0);
        }
    }
    ~Scene() {
        DeleteGrid(grid);
        DeleteGridCustomScrollFrame(frame);
        DestroyWindow(parent);
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_GridFill(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        scene.grid->DeleteNonFixedRows();
        for (const PlacedCell& placed : Cells())
            scene.grid->SetCellData(placed.cell, placed.column, placed.row);
        PumpPosted();  // the list view takes the new row count
        benchmark::DoNotOptimize(scene.grid->GetDataRowCount());
    }
    if (SendMessageW(scene.grid->GetSafeHwnd(), LVM_GETITEMCOUNT, 0, 0) != kRows)
        state.SkipWithError("the list view did not get the rows");
}

// The grid refills into the row storage it kept from the fill before, so the
// floor writes into vectors that already have their size.
void BM_VectorFloor(benchmark::State& state) {
    std::vector<std::vector<sg_cell>> rows(kRows, std::vector<sg_cell>(kColumns));
    for (auto _ : state) {
        for (const PlacedCell& placed : Cells()) rows[placed.row][placed.column] = placed.cell;
        benchmark::DoNotOptimize(rows.data());
    }
}

BENCHMARK(BM_VectorFloor)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridFill)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto fill = reporter.medians.find("BM_GridFill");
    const auto floor = reporter.medians.find("BM_VectorFloor");
    const bool measured =
        fill != reporter.medians.end() && floor != reporter.medians.end() && floor->second > 0;
    if (measured)
        std::printf("BM_GridFill median %.1f us, BM_VectorFloor median %.1f us\n", fill->second,
                    floor->second);
    ReportTarget("BM_GridFill / BM_VectorFloor",
                 measured ? fill->second / floor->second : std::nan(""), Bound::AtMost,
                 kTargetRatio);
    benchmark::Shutdown();
    return 0;
}
