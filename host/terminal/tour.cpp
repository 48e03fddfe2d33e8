#include "host/terminal/tour.h"

#include <commctrl.h>

#include <cstdio>

#include "host/file_path.h"
#include "host/terminal/module_window.h"
#include "host/terminal/screenshot.h"
#include "host/terminal/terminal_ids.h"
#include "host/terminal/tour_grid_steps.h"
#include "win/gbk_text.h"

namespace {

// Control numbers of the module's dialog template.
constexpr int kPeriodCombo = 7001;
constexpr int kQueryButton = 7007;
constexpr int kBackButton = 7008;
constexpr int kListRadio = 7009;
constexpr int kDailyRadio = 7030;
constexpr int kBlockGrid = 7017;

constexpr wchar_t kOneMonth[] = L"最近1个月";

// The chart's bars stand on a baseline 100 rows above the bottom of the
// window's client area and end 40 columns before its right edge.
constexpr int kBaselineFromBottom = 100;
constexpr int kPlotRightMargin = 40;
constexpr int kAboveBaseline = 3;

// Grid row 2 is the first block: row 0 is the head row, row 1 the totals row.
constexpr int kFirstBlockDataRow = 1;

bool Bright(const RgbImage& image, int x, int y) {
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 3];
    return p[0] + p[1] + p[2] > 150;
}

struct GridSearch {
    int id;
    HWND found;
};

BOOL CALLBACK MatchGrid(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<GridSearch*>(param);
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    if (GetDlgCtrlID(window) != search->id || lstrcmpiW(className, WC_LISTVIEWW) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

// Ctrl held down or let go for this thread, as GetKeyState reads it while
// the posted clicks are handled: the module reads Ctrl with a grid's
// double-click to pick a block for comparison.
void HoldControlKey(bool down) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

// The system's cursor goes where the mouse messages say it is, so that
// whatever the system reports of the cursor on its own (a move once a window
// appears under it, a hover or leave check) tells the same position.
void PutCursor(HWND window, POINT at) {
    ClientToScreen(window, &at);
    SetCursorPos(at.x, at.y);
}

}  // namespace

HWND TourContext::Module() const { return FindModuleWindow(); }

HWND TourContext::Control(int id) {
    HWND dialog = Module();
    HWND control = dialog ? GetDlgItem(dialog, id) : nullptr;
    if (!control) error = "the module's window has no control " + std::to_string(id);
    return control;
}

bool TourContext::TerminalCommand(int id) {
    SendMessageW(m_terminal, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return true;
}

bool TourContext::SelectComboText(int id, const wchar_t* item) {
    HWND combo = Control(id);
    if (!combo) return false;
    const LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(item));
    if (index == CB_ERR || SendMessageW(combo, CB_SETCURSEL, index, 0) != index) {
        error = "combo " + std::to_string(id) + " has no item " + WideToUtf8(item);
        return false;
    }
    SendMessageW(Module(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    return true;
}

bool TourContext::ClickButton(int id) {
    HWND button = Control(id);
    if (!button) return false;
    if (!IsWindowVisible(button) || !IsWindowEnabled(button)) {
        error = "button " + std::to_string(id) + " is hidden or disabled";
        return false;
    }
    // The button sees a press and a release over itself and reports the click.
    SendMessageW(button, BM_CLICK, 0, 0);
    return true;
}

bool TourContext::MoveMouse(POINT at) {
    HWND dialog = Module();
    if (!dialog) {
        error = "the module's window is gone";
        return false;
    }
    PutCursor(dialog, at);
    PostMessageW(dialog, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    return true;
}

POINT TourContext::ControlCentre(int id) {
    HWND control = Control(id);
    RECT rect{};
    if (!control || !GetWindowRect(control, &rect)) return POINT{0, 0};
    POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ScreenToClient(Module(), &centre);
    return centre;
}

bool TourContext::DoubleClick(HWND window, POINT at) {
    if (!IsWindow(window)) {
        error = "no window to double-click";
        return false;
    }
    // The messages of a real double-click, in their order.
    PutCursor(window, at);
    const LPARAM where = MAKELPARAM(at.x, at.y);
    PostMessageW(window, WM_MOUSEMOVE, 0, where);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageW(window, WM_LBUTTONUP, 0, where);
    PostMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
    PostMessageW(window, WM_LBUTTONUP, 0, where);
    return true;
}

bool TourContext::FindChartBar(POINT& at) {
    HWND dialog = Module();
    RgbImage image;
    if (!dialog || !CaptureClient(dialog, image)) {
        error = "cannot read the chart's pixels";
        return false;
    }
    const int y = image.height - kBaselineFromBottom - kAboveBaseline;
    if (y < 0) {
        error = "the chart is too small to hold bars";
        return false;
    }
    // From the right end of the plot leftwards: the first run of bright
    // pixels is the rightmost bar; its middle is well inside it.
    for (int x = image.width - kPlotRightMargin - 1; x > image.width / 2; --x) {
        if (!Bright(image, x, y)) continue;
        int left = x;
        while (left > image.width / 2 && Bright(image, left - 1, y)) --left;
        at = POINT{(left + x) / 2, y};
        return true;
    }
    error = "no bar in the right half of the chart";
    return false;
}

HWND TourContext::FindGrid(int id) {
    GridSearch search{id, nullptr};
    if (HWND dialog = Module())
        EnumChildWindows(dialog, MatchGrid, reinterpret_cast<LPARAM>(&search));
    if (!search.found) error = "the module's window has no grid " + std::to_string(id);
    return search.found;
}

void TourContext::Settle() {
    // A few rounds: painting one window may queue work for another (the
    // grids repaint after the dialog moves them), and Wine hands the
    // surfaces to the X server asynchronously.
    for (int round = 0; round < 4; ++round) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (HWND dialog = Module())
            RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
        Sleep(60);
    }
}

std::vector<TourStep> DefaultTourSteps() {
    std::vector<TourStep> steps;
    steps.push_back({"opened", [](TourContext& tour) {
                         tour.TerminalCommand(kShowModuleCommand);
                         if (!tour.Module()) tour.error = "the module opened no window";
                         return tour.Module() != nullptr;
                     }});
    // The query runs inside the click, so the step returns with the results.
    steps.push_back({"block-chart", [](TourContext& tour) {
                         return tour.SelectComboText(kPeriodCombo, kOneMonth) &&
                                tour.ClickButton(kQueryButton);
                     }});
    steps.push_back({"hover-tip", [](TourContext& tour) {
                         POINT bar{};
                         return tour.FindChartBar(bar) && tour.MoveMouse(bar);
                     }});
    steps.push_back({"stock-chart", [](TourContext& tour) {
                         POINT bar{};
                         return tour.FindChartBar(bar) && tour.DoubleClick(tour.Module(), bar);
                     }});
    // The mouse leaves the bars on its way to the Back button.
    steps.push_back({"back", [](TourContext& tour) {
                         return tour.MoveMouse(tour.ControlCentre(kBackButton)) &&
                                tour.ClickButton(kBackButton);
                     }});
    steps.push_back({"block-list", [](TourContext& tour) { return tour.ClickButton(kListRadio); }});
    steps.push_back(
        {"stock-list", [](TourContext& tour) {
             HWND grid = tour.FindGrid(kBlockGrid);
             if (!grid) return false;
             RECT row{};
             row.left = LVIR_BOUNDS;
             if (!SendMessageW(grid, LVM_GETITEMRECT, kFirstBlockDataRow,
                               reinterpret_cast<LPARAM>(&row))) {
                 tour.error = "the block grid shows no block row";
                 return false;
             }
             return tour.DoubleClick(grid, POINT{row.left + 60, (row.top + row.bottom) / 2});
         }});
    // The days of a block (back at the blocks: among a block's stocks the
    // display shows the selected stock's days), then two blocks compared:
    // Ctrl with a double-click on each of the first two block rows.
    steps.push_back({"daily-block", [](TourContext& tour) {
                         return tour.ClickButton(kBackButton) && tour.ClickButton(kDailyRadio);
                     }});
    steps.push_back(
        {"compare-pick", [](TourContext& tour) {
             if (!tour.ClickButton(kListRadio)) return false;
             HWND grid = tour.FindGrid(kBlockGrid);
             if (!grid) return false;
             HoldControlKey(true);
             for (int row : {kFirstBlockDataRow, kFirstBlockDataRow + 1}) {
                 RECT bounds{};
                 bounds.left = LVIR_BOUNDS;
                 if (!SendMessageW(grid, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds))) {
                     tour.error = "the block grid shows no second block row";
                     return false;
                 }
                 if (!tour.DoubleClick(grid,
                                       POINT{bounds.left + 60, (bounds.top + bounds.bottom) / 2}))
                     return false;
             }
             return true;
         }});
    steps.push_back({"daily-compare", [](TourContext& tour) {
                         HoldControlKey(false);
                         return tour.ClickButton(kDailyRadio);
                     }});
    AddGridTourSteps(steps);
    return steps;
}

TourRunner::TourRunner(std::string outDir, std::vector<TourStep> steps, HWND terminal)
    : m_outDir(std::move(outDir)), m_steps(std::move(steps)), m_context(terminal) {}

bool TourRunner::RunNext() {
    if (Done()) return true;
    const TourStep& step = m_steps[m_next];
    char number[8];
    std::snprintf(number, sizeof number, "%02u", static_cast<unsigned>(m_next + 1));
    ++m_next;
    m_context.picture.reset();
    if (!step.action(m_context)) {
        if (m_context.error.empty()) m_context.error = "tour step '" + step.name + "' failed";
        return false;
    }
    m_context.Settle();
    const std::string path = JoinPath(m_outDir, number + ("-" + step.name) + ".png");
    HWND window = m_context.Module();
    const bool saved = m_context.picture ? WritePngFile(*m_context.picture, path)
                                         : window && SaveWindowPng(window, path);
    if (!saved) {
        m_context.error = "cannot write the screenshot " + path;
        return false;
    }
    m_written.push_back(path);
    return true;
}
