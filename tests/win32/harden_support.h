// The reliability tests' host: quillmark.dll loaded with LoadLibrary and
// driven through its KX_ exports, its window found by title and worked with
// the messages a user's input produces. Where a check needs state the screen
// does not show (the chart's range, the level, the bar rectangles laid out
// last) it asks the window through its inspection message.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "dialog/window_snapshot.h"
#include "engine/flow_statistics.h"
#include "host/market.h"
#include "host/terminal/module_library.h"
#include "hostapi/host_types.h"
#include "hostapi/scheme.h"
#include "tests/support/test_market.h"
#include "tests/support/window_input.h"

// quillmark.dll, loaded beside the test program, with the terminal's dark
// scheme set and its window shown.
class HostedModule {
public:
    // The loaded quillmark.dll, whose imports a test may stand in for.
    HMODULE Library() const;
    // Null with a one-line `error` when the DLL or an entry point is missing.
    static std::unique_ptr<HostedModule> Open(HostDataFunc data, HostJumpFunc jump,
                                              std::string& error);
    ~HostedModule();

    HWND Window() const { return m_window; }
    void SetScheme(const ColorScheme& colors, const FontScheme& fonts);
    void Register(HostDataFunc data, HostJumpFunc jump);

private:
    explicit HostedModule(std::unique_ptr<ModuleLibrary> library) : m_library(std::move(library)) {}
    std::unique_ptr<ModuleLibrary> m_library;
    HWND m_window = nullptr;
};

// The top-level window titled "大资金流向" of this thread, or null.
HWND FindFundFlowWindow();

// The window's state as its inspection message reports it; all zero (and
// `answered` false) when the window does not answer.
WindowSnapshot Inspect(HWND window, bool* answered = nullptr);
// True when the window answers the inspection message.
bool Inspectable(HWND window);
// The window's statistics, null when it has none or does not answer; valid
// until the window handles its next message.
const CFlowStatistics* StatisticsOf(HWND window);

// Input as a user makes it.
using testsupport::ChooseComboItem;  // CB_SETCURSEL, then CBN_SELCHANGE
using testsupport::PressButton;      // BM_CLICK on the control
using testsupport::PumpPending;
using testsupport::SetClientSize;  // SetWindowPos, so WM_SIZE follows
void ShowList(HWND dialog);        // radio 7009
void ShowChart(HWND dialog);       // radio 7010
void PaintNow(HWND dialog);        // invalidate all, UpdateWindow
LPARAM At(POINT p);

// Centre of each bar rectangle of the level shown, as the chart laid them
// out last; empty before a chart layout with bars.
std::vector<POINT> BarCentres(HWND window);
// The points just inside the range bar's two handle hit areas, or false
// before a chart layout has placed the handles.
bool HandlePoints(HWND window, POINT& left, POINT& right);

// The list view of the grid shown in list display (the block or the stock
// grid inside its visible scroll frame), or null in chart display.
HWND VisibleGridList(HWND dialog);
// A point inside list-view item `item` (zero-based, the head row excluded),
// or false when the list has no such item.
bool GridItemPoint(HWND list, int item, POINT& point);

// The view's range and level, as the mouse handlers and the update keep them
// (firstBar is the first item in view at the level shown).
struct SeenView {
    BOOL drillDown = FALSE;
    int firstBar = 0;
    int blockBars = 0;
    int blockTotal = 0;
    int stockBars = 0;
    int stockTotal = 0;
    int blockRow = 0;
    std::string block;
    const BlockFlowItem* selBlock = nullptr;
    int start = 0;  // the dialog's period dates, YYYYMMDD
    int end = 0;
    bool operator==(const SeenView& o) const;
};
SeenView ReadView(HWND window);
std::string Describe(const SeenView& v);

// Empty when the range lies within the list shown (first >= 0, count >= 0,
// first + count within the total and the total within the list held by the
// statistics); otherwise what is wrong.
std::string RangeFault(HWND window);

// Every figure of every block and stock record is a finite number; the first
// one that is not, otherwise empty.
std::string NonFiniteFigure(HWND window);

// GDI objects of the process and its private memory. GetGuiResources is a
// stub under Wine that returns 0; then the objects are counted in the GDI
// handle table by asking each handle index for its object type. Private
// memory is PrivateUsage, or PagefileUsage where PrivateUsage reads 0.
// Kernel handles (files, events, threads, ...) are counted by asking each
// handle value below 65536 for its information, as GetProcessHandleCount
// reads 0 under Wine.
struct ProcessSample {
    long gdiObjects = 0;
    long guiResources = 0;  // GetGuiResources(GR_GDIOBJECTS), 0 under Wine
    unsigned long privateBytes = 0;
    long kernelHandles = 0;
    long handleCount = 0;  // GetProcessHandleCount, 0 under Wine
};
ProcessSample SampleProcess();

// The status line (the static 7017) and the text of control `id`, as shown.
std::wstring StatusLine(HWND dialog);
// The status line after a stopped run that kept the results shown, whose
// query controls were set back to `period` and the snapshot's dates.
std::wstring KeptResultsStatus(const std::wstring& period, const WindowSnapshot& shown);
std::wstring ControlText(HWND dialog, int id);

// The local date as YYYYMMDD: the module opens its window with it, so the
// periods of its queries end there.
int TodayYmd();

// Milliseconds of the performance counter, for the times the tests print.
double NowMs();
