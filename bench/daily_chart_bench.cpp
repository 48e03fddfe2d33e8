// Speed of the 逐日 display's paint at 1280 x 800 under the real window: the
// whole market's series of a one-year query over the synthetic market, with
// and without the tip of a hovered day, and a comparison of five blocks,
// against the floor of one fill and one copy of the same display area (and
// that floor with an image kept across paints, as the display keeps one).
// The layout of the update step, which draws the kept image, is timed beside
// them for information. What the user waits for after a change (a step of the
// days in view by a key, a hover of another day, another statistic) is timed
// whole, the change's handling with its layout and the paint, against the
// plain floor. All run side by side in one program; medians and
// ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/bench_window.h"
#include "bench/median_reporter.h"
#include "bench/target_report.h"
#include "chart/bar_names.h"
#include "dialog/dialog_test_access.h"
#include "dialog/fund_flow_dialog.h"
#include "dialog/resource.h"
#include "engine/flow_statistics.h"
#include "engine/period.h"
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
};

using bench::Pump;

void Command(HWND hwnd, int id, int code) {
    SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(id, code),
                 reinterpret_cast<LPARAM>(GetDlgItem(hwnd, id)));
}

// The window with a year of the synthetic market computed, in the 逐日
// display of the whole market.
Setup& Shared() {
    static Setup* setup = [] {
        auto* s = new Setup;
        s->market = MakeSyntheticMarket(kDefaultSyntheticSeed, kEndYmd);
        ServeMarket(&s->market);
        s->dialog = bench::OpenSizedDialog(kWidth, kHeight, kEndYmd);
        HWND hwnd = s->dialog->GetSafeHwnd();
        SendMessageW(GetDlgItem(hwnd, IDC_PERIOD_COMBO), CB_SETCURSEL, kPeriodLastYear, 0);
        Command(hwnd, IDC_PERIOD_COMBO, CBN_SELCHANGE);
        Command(hwnd, IDC_QUERY_BUTTON, BN_CLICKED);
        Pump();
        SendMessageW(GetDlgItem(hwnd, IDC_DAILY_RADIO), BM_CLICK, 0, 0);
        Pump();
        return s;
    }();
    return *setup;
}

void DropPendingPaint(HWND hwnd) { ValidateRect(hwnd, nullptr); }

void PaintDisplay(FundFlowDialog& dlg, HDC windowDC) {
    SendMessageW(dlg.GetSafeHwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(windowDC), PRF_CLIENT);
}

RECT DisplayOf(HWND hwnd, RECT* client) {
    GetClientRect(hwnd, client);
    RECT display = *client;
    display.top += 60;
    return display;
}

void BM_FloorPaint(benchmark::State& state) {
    Setup& s = Shared();
    HWND hwnd = s.dialog->GetSafeHwnd();
    ScopedGetDC dc(hwnd);
    RECT client{};
    const RECT display = DisplayOf(hwnd, &client);
    for (auto _ : state) {
        ScopedMemDC mem(dc);
        ScopedBitmap bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
        ScopedSelectObject selected(mem, bitmap);
        ScopedBrush back(CreateSolidBrush(GetModuleState().colors[BackColor]));
        FillRect(mem, &display, back);
        BitBlt(dc, display.left, display.top, display.right - display.left,
               display.bottom - display.top, mem, display.left, display.top, SRCCOPY);
        GdiFlush();
    }
}

void BM_FloorPaintKeptImage(benchmark::State& state) {
    Setup& s = Shared();
    HWND hwnd = s.dialog->GetSafeHwnd();
    ScopedGetDC dc(hwnd);
    RECT client{};
    const RECT display = DisplayOf(hwnd, &client);
    bench::TimeKeptImageFloor(state, dc, client, display);
}

// The market's series, no day hovered.
void ShowMarket(FundFlowDialog& dlg) {
    DialogTestAccess::EditView(dlg).EditDaily().ClearCompared();
    DialogTestAccess::EditView(dlg).EditDaily().PickBlock(std::string());
    DialogTestAccess::Refresh(dlg);
    SendMessageW(dlg.GetSafeHwnd(), WM_MOUSELEAVE, 0, 0);
    DropPendingPaint(dlg.GetSafeHwnd());
}

void BM_DailyPaint(benchmark::State& state) {
    Setup& s = Shared();
    ShowMarket(*s.dialog);
    ScopedGetDC dc(s.dialog->GetSafeHwnd());
    for (auto _ : state) {
        PaintDisplay(*s.dialog, dc);
        GdiFlush();
    }
    state.counters["days"] = DialogTestAccess::View(*s.dialog).Daily().Range().count;
}

// With the tip of a day in the middle of the plot.
void BM_DailyPaintWithTip(benchmark::State& state) {
    Setup& s = Shared();
    ShowMarket(*s.dialog);
    const chart::DailyScene& scene = DialogTestAccess::DailyChart(*s.dialog).Scene();
    if (scene.hitAreas.empty()) {
        state.SkipWithError("no days");
        return;
    }
    const chart::Rect& area = scene.hitAreas[scene.hitAreas.size() / 2];
    SendMessageW(s.dialog->GetSafeHwnd(), WM_MOUSEMOVE, 0,
                 MAKELPARAM((area.left + area.right) / 2, scene.plot.top + 40));
    DropPendingPaint(s.dialog->GetSafeHwnd());
    if (DialogTestAccess::View(*s.dialog).Daily().Hover() < 0) {
        state.SkipWithError("no day hovered");
        return;
    }
    ScopedGetDC dc(s.dialog->GetSafeHwnd());
    for (auto _ : state) {
        PaintDisplay(*s.dialog, dc);
        GdiFlush();
    }
    SendMessageW(s.dialog->GetSafeHwnd(), WM_MOUSELEAVE, 0, 0);
}

// Five blocks' cumulative lines.
void BM_DailyComparePaint(benchmark::State& state) {
    Setup& s = Shared();
    ShowMarket(*s.dialog);
    for (BlockFlowItem* block : DialogTestAccess::Statistics(*s.dialog)->m_arrBlocks) {
        if (DialogTestAccess::View(*s.dialog).Daily().Compared().Size() >= 5) break;
        DialogTestAccess::EditView(*s.dialog).EditDaily().ToggleCompared(
            chart::NameOfField(block->szName, sizeof block->szName));
    }
    DialogTestAccess::Refresh(*s.dialog);
    DropPendingPaint(s.dialog->GetSafeHwnd());
    ScopedGetDC dc(s.dialog->GetSafeHwnd());
    for (auto _ : state) {
        PaintDisplay(*s.dialog, dc);
        GdiFlush();
    }
    state.counters["lines"] = DialogTestAccess::View(*s.dialog).Daily().Compared().Size();
    ShowMarket(*s.dialog);
}

// The update step of the display: the series picked, laid out and drawn into
// the kept image.
void BM_DailyLayout(benchmark::State& state) {
    Setup& s = Shared();
    ShowMarket(*s.dialog);
    for (auto _ : state) DialogTestAccess::Refresh(*s.dialog);
    DropPendingPaint(s.dialog->GetSafeHwnd());
}

// ---- a change and its paint --------------------------------------------------

// PageDown and PageUp in turn on the focused display: the days in view step
// by a page of a third of the days and back.
void BM_DailyRangeStep(benchmark::State& state) {
    Setup& s = Shared();
    ShowMarket(*s.dialog);
    HWND hwnd = s.dialog->GetSafeHwnd();
    const int days = DialogTestAccess::View(*s.dialog).Daily().Range().total;
    DialogTestAccess::EditView(*s.dialog).EditDaily().SetRange(
        ClampRange(ItemRange{0, std::max(1, days / 3), days}));
    DialogTestAccess::Refresh(*s.dialog);
    SetFocus(hwnd);
    Pump();
    const ItemRange before = DialogTestAccess::View(*s.dialog).Daily().Range();
    SendMessageW(hwnd, WM_KEYDOWN, VK_NEXT, 0);
    const bool stepped = DialogTestAccess::View(*s.dialog).Daily().Range() != before;
    SendMessageW(hwnd, WM_KEYDOWN, VK_PRIOR, 0);
    if (!stepped || DialogTestAccess::View(*s.dialog).Daily().Range() != before) {
        state.SkipWithError("the keys did not step the days");
        return;
    }
    bench::TimeChangeAndPaint(state, hwnd, [hwnd](int step) {
        SendMessageW(hwnd, WM_KEYDOWN, step % 2 ? VK_PRIOR : VK_NEXT, 0);
    });
    SetFocus(nullptr);
    Pump();
    ShowMarket(*s.dialog);
}

// The pointer moved from one day to another, in turn: the hover and its tip.
void BM_DailyHover(benchmark::State& state) {
    Setup& s = Shared();
    ShowMarket(*s.dialog);
    HWND hwnd = s.dialog->GetSafeHwnd();
    const chart::DailyScene& scene = DialogTestAccess::DailyChart(*s.dialog).Scene();
    if (scene.hitAreas.size() < 2) {
        state.SkipWithError("no days");
        return;
    }
    const int top = scene.plot.top + 40;
    const auto at = [top](const chart::Rect& r) { return MAKELPARAM((r.left + r.right) / 2, top); };
    const LPARAM a = at(scene.hitAreas[scene.hitAreas.size() / 4]);
    const LPARAM b = at(scene.hitAreas[scene.hitAreas.size() * 3 / 4]);
    SendMessageW(hwnd, WM_MOUSEMOVE, 0, a);
    if (DialogTestAccess::View(*s.dialog).Daily().Hover() < 0) {
        state.SkipWithError("no day hovered");
        return;
    }
    bench::TimeHoverAndPaint(state, hwnd, a, b);
}

// Another statistic chosen in its combo, in turn: the series laid out and
// drawn again, and painted.
void BM_DailyStatistic(benchmark::State& state) {
    Setup& s = Shared();
    ShowMarket(*s.dialog);
    bench::TimeStatisticChangeAndPaint(state, s.dialog->GetSafeHwnd());
}

constexpr int kRepetitions = 9;
#define QUILL_DAILY_BENCH(fn)           \
    BENCHMARK(fn)                       \
        ->Unit(benchmark::kMillisecond) \
        ->Repetitions(kRepetitions)     \
        ->ReportAggregatesOnly(true)
QUILL_DAILY_BENCH(BM_FloorPaint);
QUILL_DAILY_BENCH(BM_FloorPaintKeptImage);
QUILL_DAILY_BENCH(BM_DailyPaint);
QUILL_DAILY_BENCH(BM_DailyPaintWithTip);
QUILL_DAILY_BENCH(BM_DailyComparePaint);
QUILL_DAILY_BENCH(BM_DailyLayout);
QUILL_DAILY_BENCH(BM_DailyRangeStep);
QUILL_DAILY_BENCH(BM_DailyHover);
QUILL_DAILY_BENCH(BM_DailyStatistic);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double floor = reporter.medians["BM_FloorPaint"];
    const double kept = reporter.medians["BM_FloorPaintKeptImage"];
    const double paint = reporter.medians["BM_DailyPaint"];
    const double tip = reporter.medians["BM_DailyPaintWithTip"];
    const double compare = reporter.medians["BM_DailyComparePaint"];
    const double layout = reporter.medians["BM_DailyLayout"];
    const size_t days = DialogTestAccess::Statistics(*Shared().dialog)->MarketDaily().size();
    std::printf(
        "\nmedians at %d x %d, %zu days: floor %.3f ms, floor with a kept image %.3f ms, "
        "daily %.3f ms, with a tip %.3f ms, five compared %.3f ms\n",
        kWidth, kHeight, days, floor, kept, paint, tip, compare);
    if (floor > 0) {
        ReportTarget("daily / floor", paint / floor, Bound::AtMost, 4);
        ReportTarget("daily with a tip / floor", tip / floor, Bound::AtMost, 4);
        ReportTarget("five compared / floor", compare / floor, Bound::AtMost, 4);
    }
    // The display keeps its image too, so the floor that keeps one is the
    // stricter comparison: printed beside the target.
    if (kept > 0)
        std::printf(
            "against the floor with a kept image: daily %.2f, with a tip %.2f, five "
            "compared %.2f (for information)\n",
            paint / kept, tip / kept, compare / kept);
    std::printf("layout (update step, draws the kept image): %.3f ms\n", layout);
    if (floor > 0)
        std::printf("layout / floor %.2f, layout and paint / floor %.2f (for information)\n",
                    layout / floor, (layout + paint) / floor);
    // A change and its paint, against the plain floor.
    const double step = reporter.medians["BM_DailyRangeStep"];
    const double hover = reporter.medians["BM_DailyHover"];
    const double statistic = reporter.medians["BM_DailyStatistic"];
    std::printf("a change and its paint: range step %.3f ms, hover %.3f ms, statistic %.3f ms\n",
                step, hover, statistic);
    if (floor > 0) {
        ReportTarget("daily range step and paint / floor", step / floor, Bound::AtMost, 2);
        ReportTarget("daily hover and paint / floor", hover / floor, Bound::AtMost, 2);
        ReportTarget("daily statistic change and paint / floor", statistic / floor, Bound::AtMost,
                     2);
    }
    Setup& s = Shared();
    s.dialog.reset();
    ServeMarket(nullptr);
    benchmark::Shutdown();
    return 0;
}
