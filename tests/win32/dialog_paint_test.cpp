// Background, paint dispatch, grid styling from the scheme, and the
// resources of many open-query-close cycles.
// CTime::GetCurrentTime is declared before <windows.h> makes the name a macro.
#include "engine/local_time.h"
// The rest in the usual order.
#include <gtest/gtest.h>
#include <windows.h>
// The process-status calls need the base types first.
#include <psapi.h>

#include <cstdio>

#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "module/kx_exports.h"
#include "module/module_state.h"
#include "tests/win32/dialog_test_support.h"
#include "tests/win32/grid_panel_probe.h"
#include "win/gdi_count.h"
#include "win/scoped_gdi.h"

namespace {

// Sends a real dialog its erase, paint and click messages and checks the pixels, windows and grid
// colours that come out, then counts GDI objects and memory over repeated open-query-close cycles.
// The two painting tests draw into an off-screen copy filled with a marker colour, so a pixel that
// still holds the marker was not touched by the handler. Colours come from schemes in the module
// state, which all tests share; the tests that change them do so before opening the dialog and
// hold a guard that puts them back. The cycle test goes through the exported module functions
// instead, because opening and unloading are part of what it measures.
constexpr COLORREF kMarker = RGB(1, 2, 3);

// A memory copy of a window's client area, filled with kMarker, to paint into.
struct MarkedCanvas {
    // `client` comes from GetClientRect, so its right and bottom are also the width and height.
    // The bitmap is made compatible with the window's DC, not the memory DC: a new memory DC holds
    // a 1 x 1 monochrome bitmap, and a bitmap compatible with that would lose the colours the
    // tests compare.
    MarkedCanvas(HWND hwnd, const RECT& client)
        : screen(hwnd),
          mem(screen),
          bitmap(CreateCompatibleBitmap(screen, client.right, client.bottom)),
          selected(mem, bitmap) {
        ScopedBrush marker(CreateSolidBrush(kMarker));
        FillRect(mem, &client, marker);
    }
    // The order of these members matters. They are built top to bottom, each from those above it,
    // and destroyed bottom to top, so the selection ends before the bitmap and the DCs go.
    ScopedGetDC screen;
    ScopedMemDC mem;
    ScopedBitmap bitmap;
    ScopedSelectObject selected;
};

// Copies the module's colours and fonts and writes them back at scope end, also when an ASSERT
// leaves the test early. Declare it before the dialog, so that the dialog is gone by the time the
// scheme changes back.
class SchemeGuard {
public:
    SchemeGuard() : m_colors(GetModuleState().colors), m_fonts(GetModuleState().fonts) {}
    ~SchemeGuard() {
        GetModuleState().colors = m_colors;
        GetModuleState().fonts = m_fonts;
    }

private:
    ColorScheme m_colors;
    FontScheme m_fonts;
};

TEST(Background, ErasesTheBandInButtonFaceAndNeverTheDisplayArea) {
    auto dialog = OpenDialog(20100615);
    ASSERT_TRUE(dialog);
    HWND hwnd = dialog->GetSafeHwnd();
    RECT client{};
    GetClientRect(hwnd, &client);
    // Keeps the middle sample point inside the display area: at the smallest height allowed, 121,
    // the middle row is 121 / 2 = 60, the first row below the band.
    ASSERT_GT(client.bottom, 120);

    MarkedCanvas canvas(hwnd, client);
    const ScopedMemDC& mem = canvas.mem;
    // Counted after the canvas is built, so only objects left behind by the message make a
    // difference.
    const long before = gdi_count::Live();
    // A result of 0 tells Windows the background is not fully erased, which fits a handler that
    // leaves the display area to the paint code.
    EXPECT_EQ(SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(mem.get()), 0), 0);
    EXPECT_EQ(gdi_count::Live(), before);

    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The client rectangle's right and bottom lie one past the last pixel, and GetPixel outside
    // the bitmap gives CLR_INVALID.
    const int right = client.right - 1;
    const int bottom = client.bottom - 1;
    // The band is rows 0 to 59: its four corners and a point in the middle. The display points
    // below start at row 60, so a band one row too tall or too short fails.
    const POINT band[] = {{0, 0}, {right, 0}, {client.right / 2, 30}, {0, 59}, {right, 59}};
    for (POINT p : band) EXPECT_EQ(GetPixel(mem, p.x, p.y), face) << p.x << "," << p.y;
    const POINT display[] = {
        {0, 60}, {right, 60}, {client.right / 2, client.bottom / 2}, {0, bottom}, {right, bottom}};
    for (POINT p : display) EXPECT_EQ(GetPixel(mem, p.x, p.y), kMarker) << p.x << "," << p.y;

    EXPECT_EQ(DialogTestAccess::DisplayArea(*dialog).top, client.top + 60);
    EXPECT_EQ(DialogTestAccess::DisplayArea(*dialog).bottom, client.bottom);
    EXPECT_EQ(DialogTestAccess::DisplayArea(*dialog).left, client.left);
    EXPECT_EQ(DialogTestAccess::DisplayArea(*dialog).right, client.right);
}

TEST(Paint, ChartDisplayFillsTheDisplayAreaWithBackColor) {
    SchemeGuard guard;
    GetModuleState().colors.colors[BackColor] = RGB(10, 40, 90);
    auto dialog = OpenDialog(20100615);
    ASSERT_TRUE(dialog);
    HWND hwnd = dialog->GetSafeHwnd();
    RECT client{};
    GetClientRect(hwnd, &client);

    MarkedCanvas canvas(hwnd, client);
    const ScopedMemDC& mem = canvas.mem;
    const long before = gdi_count::Live();
    // WM_PRINTCLIENT paints into the DC it is given, so the result depends neither on an update
    // region nor on what covers the window.
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem.get()), PRF_CLIENT);
    EXPECT_EQ(gdi_count::Live(), before);
    EXPECT_EQ(GetPixel(mem, client.right / 2, client.bottom / 2), RGB(10, 40, 90));
    EXPECT_EQ(GetPixel(mem, 0, 60), RGB(10, 40, 90));
    EXPECT_EQ(GetPixel(mem, 5, 59), kMarker);  // the band is the erase handler's
    SaveScreenshot(hwnd, "dialog_chart_display");
}

TEST(Paint, ListDisplayShowsTheBlockFrameOverTheDisplayArea) {
    auto dialog = OpenDialog(20100615);
    ASSERT_TRUE(dialog);
    HWND hwnd = dialog->GetSafeHwnd();
    // The probe returns the frames as interface pointers. The cast reaches the window class behind
    // them and gives null if the object is of another class, hence the asserts before use.
    auto* blockFrame = dynamic_cast<GridCustomScrollFrame*>(
        GridPanelProbe::BlockFrame(DialogTestAccess::Grids(*dialog)));
    auto* stockFrame = dynamic_cast<GridCustomScrollFrame*>(
        GridPanelProbe::StockFrame(DialogTestAccess::Grids(*dialog)));
    ASSERT_NE(blockFrame, nullptr);
    ASSERT_NE(stockFrame, nullptr);

    // CheckRadioButton only moves the mark and sends no click notification, so the click after it
    // is needed to make the dialog switch.
    CheckRadioButton(hwnd, IDC_LIST_RADIO, IDC_CHART_RADIO, IDC_LIST_RADIO);
    ClickButton(hwnd, IDC_LIST_RADIO);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(DialogTestAccess::View(*dialog).Display(), DisplayMode::List);
    EXPECT_TRUE(IsWindowVisible(blockFrame->GetSafeHwnd()));
    EXPECT_FALSE(IsWindowVisible(stockFrame->GetSafeHwnd()));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(hwnd, IDC_BACK_BUTTON)));
    RECT frame{};
    GetWindowRect(blockFrame->GetSafeHwnd(), &frame);
    // Converts both corners from screen to client coordinates, in which DisplayArea is given.
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&frame), 2);
    EXPECT_EQ(frame.top, DialogTestAccess::DisplayArea(*dialog).top);
    EXPECT_EQ(frame.bottom, DialogTestAccess::DisplayArea(*dialog).bottom);
    EXPECT_EQ(frame.right - frame.left, DialogTestAccess::DisplayArea(*dialog).right -
                                            DialogTestAccess::DisplayArea(*dialog).left);
    SaveScreenshot(hwnd, "dialog_list_display");

    CheckRadioButton(hwnd, IDC_LIST_RADIO, IDC_CHART_RADIO, IDC_CHART_RADIO);
    ClickButton(hwnd, IDC_CHART_RADIO);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(DialogTestAccess::View(*dialog).Display(), DisplayMode::Chart);
    EXPECT_FALSE(IsWindowVisible(blockFrame->GetSafeHwnd()));
    EXPECT_FALSE(IsWindowVisible(stockFrame->GetSafeHwnd()));
}

struct StylingCase {
    COLORREF back;
    COLORREF alternate;  // the alternate row colour the background gives
};

class GridStylingTest : public ::testing::TestWithParam<StylingCase> {};

TEST_P(GridStylingTest, BothGridsStyledFromTheSchemeAtCreation) {
    SchemeGuard guard;
    ColorScheme& colors = GetModuleState().colors;
    // Starts from a default scheme, so no colour of an earlier state can make a check pass. The
    // accent colours differ from each other and from both backgrounds, so a mix-up between them
    // shows.
    colors = ColorScheme{};
    colors.colors[BackColor] = GetParam().back;
    colors.colors[AxisColor] = RGB(200, 10, 10);
    colors.colors[SelectBackColor] = RGB(10, 200, 10);
    colors.colors[HeadTextColor] = RGB(10, 10, 200);
    auto dialog = OpenDialog(20100615);
    ASSERT_TRUE(dialog);
    for (VList* grid : {GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog)),
                        GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog))}) {
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetAlternateColor(), GetParam().alternate);
        // Cells, grid background, lines and fixed row all take the one background colour, so the
        // lines do not stand out from it.
        EXPECT_EQ(grid->GetNormalColor(), GetParam().back);
        EXPECT_EQ(grid->GetGridBkColor(), GetParam().back);
        EXPECT_EQ(grid->GetGridLineColor(), GetParam().back);
        EXPECT_EQ(grid->GetFixedRowBkColor(), GetParam().back);
        EXPECT_EQ(grid->m_crGridColor, GetParam().back);
        EXPECT_EQ(grid->GetSelectionColor(), RGB(10, 200, 10));
        EXPECT_EQ(grid->GetFixedTextColor(), RGB(10, 10, 200));
        EXPECT_EQ(grid->GetArrowColor(), RGB(200, 10, 10));
        EXPECT_TRUE(grid->m_bRowSelect);
        EXPECT_TRUE(grid->m_bHeadSortArrow);
        EXPECT_EQ(grid->m_cellDefault.GetSize(), 26);
        EXPECT_EQ(grid->m_cellCorner.GetSize(), 26);
    }
    for (IGridCustomScrollFrame* frame :
         {GridPanelProbe::BlockFrame(DialogTestAccess::Grids(*dialog)),
          GridPanelProbe::StockFrame(DialogTestAccess::Grids(*dialog))}) {
        auto* window = dynamic_cast<GridCustomScrollFrame*>(frame);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetFrameBkColor(), GetParam().back);
    }
    // A later scheme does not restyle the grids.
    colors.colors[SelectBackColor] = RGB(1, 1, 1);
    EXPECT_EQ(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetSelectionColor(),
              RGB(10, 200, 10));
}

// The two ends of the range: on black the alternate row is lighter, 0 + 25 = 25, and on white it
// is darker, 255 - 25 = 230.
INSTANTIATE_TEST_SUITE_P(BackColors, GridStylingTest,
                         ::testing::Values(StylingCase{RGB(0, 0, 0), RGB(25, 25, 25)},
                                           StylingCase{RGB(255, 255, 255), RGB(230, 230, 230)}));

// The process's private committed bytes: PagefileUsage, which Wine fills
// (it leaves PrivateUsage of the extended record at 0).
SIZE_T PrivateBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) return 0;
    return counters.PagefileUsage;
}

// One full life of the dialog through the module's exports. It returns void because the ASSERT
// macros need that. The market is passed by address and must outlive the cycle.
void OpenQueryClose(const Market& market) {
    ServeThroughWrapper(&market);
    KX_ShowFunc(nullptr);
    FundFlowDialog* dialog = GetModuleState().dialog.Get();
    ASSERT_NE(dialog, nullptr);
    // Kept apart from the dialog, since the last check needs the handle after the dialog object is
    // gone.
    HWND hwnd = dialog->GetSafeHwnd();
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));
    CheckRadioButton(hwnd, IDC_LIST_RADIO, IDC_CHART_RADIO, IDC_LIST_RADIO);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CheckRadioButton(hwnd, IDC_LIST_RADIO, IDC_CHART_RADIO, IDC_CHART_RADIO);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpPending();
    // Sent, not posted, so the close is handled before the call returns; the pump after it takes
    // care of messages the close leaves in the queue. Only then is the module unloaded.
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    PumpPending();
    KX_UnInitModule();
    EXPECT_EQ(GetModuleState().dialog.Get(), nullptr);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST(Resources, NoGdiObjectOrPrivateMemoryGrowthOverManyCycles) {
    SetResourceInstance(GetModuleHandleW(nullptr));
    // KX_ShowFunc opens on today's date, so the market ends today.
    const Market market = MakeSmallMarket((CTime::GetCurrentTime)().ToYmd());
    for (int i = 0; i < 5; ++i) OpenQueryClose(market);  // warm caches and heaps
    const long liveBefore = gdi_count::Live();
    const SIZE_T privateBefore = PrivateBytes();
    // PrivateBytes gives 0 when the system call fails, and a baseline of 0 would make the
    // comparison at the end meaningless.
    ASSERT_GT(privateBefore, 0u);
    for (int i = 0; i < 50; ++i) {
        OpenQueryClose(market);
        // Checked in each cycle and for equality, so a failure names the first cycle that leaves
        // an object behind.
        ASSERT_EQ(gdi_count::Live(), liveBefore) << "cycle " << i;
    }
    const SIZE_T privateAfter = PrivateBytes();
    std::printf(
        "50 cycles: live GDI objects %ld -> %ld, GetGuiResources %lu, private bytes %lu -> %lu\n",
        liveBefore, gdi_count::Live(),
        static_cast<unsigned long>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)),
        static_cast<unsigned long>(privateBefore), static_cast<unsigned long>(privateAfter));
    // The cycles only prove that the count stays at its baseline. This proves that the baseline
    // was 0, so an object left by the warm-up cycles is found too.
    EXPECT_EQ(gdi_count::Live(), 0);
    // Allow for heap bookkeeping (a few KB over the 50 cycles), not for a
    // leak per cycle: keeping one statistics object of this small market
    // per cycle adds about 170 KB.
    EXPECT_LT(privateAfter, privateBefore + 96 * 1024)
        << "before " << privateBefore << " after " << privateAfter;
    // The market is a local of this test, so serving from it has to end before it is destroyed.
    ServeThroughWrapper(nullptr);
}

}  // namespace
