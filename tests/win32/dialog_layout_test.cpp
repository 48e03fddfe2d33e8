// The window resized: the smallest size it takes, the toolbar at every size
// (inside the client area, no two controls overlapping, the right-hand group
// at its distance to the right edge, the rest where the template put them),
// the grids' columns filling a wider display, and the chart's value labels
// clear of each other at the smallest height.
#include <windows.h>
// The list view's messages need the base types first.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "chart/chart_gdi.h"
#include "chart/chart_geometry.h"
#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "listview/column_widths.h"
#include "listview/grid_heads.h"
#include "module/module_state.h"
#include "tests/win32/dialog_test_support.h"
#include "tests/win32/grid_panel_probe.h"
#include "win/scoped_gdi.h"

namespace {

using testsupport::SetClientSize;

struct Control {
    HWND window;
    int id;
    RECT rect;  // client coordinates
};

RECT RectIn(HWND dialog, HWND child) {
    RECT rc{};
    GetWindowRect(child, &rc);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// The template's controls, shown or hidden: every child but the grids'
// frames, and but the empty static 7021, which the template lays over the
// period combo's top edge and which shows nothing.
std::vector<Control> ToolbarControls(const FundFlowDialog& dialog) {
    HWND hwnd = dialog.GetSafeHwnd();
    std::vector<HWND> frames;
    for (IGridCustomScrollFrame* frame :
         {GridPanelProbe::BlockFrame(DialogTestAccess::Grids(dialog)),
          GridPanelProbe::StockFrame(DialogTestAccess::Grids(dialog))})
        if (auto* window = dynamic_cast<GridCustomScrollFrame*>(frame))
            frames.push_back(window->GetSafeHwnd());
    std::vector<Control> controls;
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (std::find(frames.begin(), frames.end(), child) != frames.end()) continue;
        const int id = GetDlgCtrlID(child);
        if (id == IDC_SPARE_STATIC) continue;
        controls.push_back(Control{child, id, RectIn(hwnd, child)});
    }
    return controls;
}

bool RightGroup(int id) {
    return id == IDC_DAILY_RADIO || id == IDC_LIST_RADIO || id == IDC_CHART_RADIO;
}

RECT ClientOf(HWND hwnd) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rc;
}

struct SizeCase {
    const char* name;
    int width;  // client size asked for; 0: maximised
    int height;
};

std::ostream& operator<<(std::ostream& os, const SizeCase& c) { return os << c.name; }

class ToolbarLayoutTest : public ::testing::TestWithParam<SizeCase> {
protected:
    void SetUp() override {
        dialog = OpenDialog(20100615);
        ASSERT_TRUE(dialog);
        hwnd = dialog->GetSafeHwnd();
        // As the template placed them, before any resize.
        placed = ToolbarControls(*dialog);
        templateClient = ClientOf(hwnd);
    }
    void Resize(const SizeCase& c) {
        if (c.width == 0) {
            ShowWindow(hwnd, SW_MAXIMIZE);
        } else {
            SetClientSize(hwnd, c.width, c.height);
        }
        PumpPending();
    }
    std::unique_ptr<FundFlowDialog> dialog;
    HWND hwnd = nullptr;
    std::vector<Control> placed;
    RECT templateClient{};
};

TEST_P(ToolbarLayoutTest, EveryControlInsideNoneOverlappingRightGroupAtTheRightEdge) {
    const SizeCase& c = GetParam();
    Resize(c);
    const RECT client = ClientOf(hwnd);
    const SIZE minimum = DialogTestAccess::Toolbar(*dialog).MinimumClientSize();
    SaveScreenshot(hwnd, std::string("layout-") + c.name);
    EXPECT_GE(client.right, minimum.cx);
    EXPECT_GE(client.bottom, minimum.cy);
    if (c.width == 0) {
        EXPECT_TRUE(IsZoomed(hwnd));
        EXPECT_GT(client.right, templateClient.right);
    }

    const std::vector<Control> now = ToolbarControls(*dialog);
    ASSERT_EQ(now.size(), placed.size());
    ASSERT_GE(now.size(), 14u);
    for (size_t k = 0; k < now.size(); ++k) {
        const RECT& r = now[k].rect;
        SCOPED_TRACE("control " + std::to_string(now[k].id));
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, client.right);
        // The toolbar stays in the band above the display area.
        EXPECT_LE(r.bottom, chart::kControlBandHeight);
        const RECT& was = placed[k].rect;
        if (RightGroup(now[k].id)) {
            EXPECT_EQ(client.right - r.right, templateClient.right - was.right);
        } else {
            EXPECT_EQ(r.left, was.left);
        }
        EXPECT_EQ(r.top, was.top);
        EXPECT_EQ(r.right - r.left, was.right - was.left);
        for (size_t j = k + 1; j < now.size(); ++j) {
            RECT both{};
            EXPECT_FALSE(IntersectRect(&both, &r, &now[j].rect))
                << "controls " << now[k].id << " and " << now[j].id;
        }
    }
    if (c.width == 0) ShowWindow(hwnd, SW_RESTORE);
}

// clang-format off
const SizeCase kSizes[] = {
    {"Smallest", 1, 1},
    {"NarrowestTall", 1, 900},
    {"LowestWide", 1400, 1},
    {"TemplateWidth", 993, 400},
    {"Between", 1150, 520},
    {"Wide", 1500, 700},
    {"Maximised", 0, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Sizes, ToolbarLayoutTest, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<SizeCase>& info) {
                             return std::string(info.param.name);
                         });

// The chart's smallest display area in the scheme's fonts: the plot's
// margin, its smallest height and the name band of six lines of the bar
// names' font, as measured here.
int MeasuredMinDisplayHeight() {
    ScopedFont names(chart::CreateBarNameFont(GetModuleState().fonts));
    return chart::MinDisplayHeight(
        chart::NameBandHeight(chart::FontLineHeight(names.get()), chart::kVerticalNameChars));
}

TEST(WindowMinimum, ASmallerSizeAskedForGivesTheMinimumAtWhichTheTemplateStillFits) {
    auto dialog = OpenDialog(20100615);
    ASSERT_TRUE(dialog);
    HWND hwnd = dialog->GetSafeHwnd();
    const SIZE minimum = DialogTestAccess::Toolbar(*dialog).MinimumClientSize();
    const int minDisplay = MeasuredMinDisplayHeight();
    // In dialog units the template is 662 wide; the minimum keeps every
    // control of it, so it is not much narrower, and it holds the band and
    // the chart's smallest display area.
    RECT templateUnits{0, 0, 662, 0};
    MapDialogRect(hwnd, &templateUnits);
    EXPECT_GT(minimum.cx, templateUnits.right * 9 / 10);
    EXPECT_LE(minimum.cx, templateUnits.right);
    EXPECT_EQ(minimum.cy, chart::kControlBandHeight + minDisplay);
    std::printf("minimum client area %ld x %ld; the template's 662 dialog units are %ld pixels\n",
                static_cast<long>(minimum.cx), static_cast<long>(minimum.cy),
                static_cast<long>(templateUnits.right));
    SetClientSize(hwnd, 1, 1);
    PumpPending();
    EXPECT_EQ(ClientOf(hwnd).right, minimum.cx);
    EXPECT_EQ(ClientOf(hwnd).bottom, minimum.cy);
    EXPECT_EQ(
        DialogTestAccess::DisplayArea(*dialog).bottom - DialogTestAccess::DisplayArea(*dialog).top,
        minDisplay);
    // One size above the minimum is taken as it is.
    SetClientSize(hwnd, minimum.cx + 1, minimum.cy + 1);
    PumpPending();
    EXPECT_EQ(ClientOf(hwnd).right, minimum.cx + 1);
    EXPECT_EQ(ClientOf(hwnd).bottom, minimum.cy + 1);
}

// A scheme with a larger chart font while the window is open: the names
// keep their 10 points, so their band and the smallest window stay as they
// were, and a window made as small as it goes still holds them.
TEST(WindowMinimum, StaysWithTheNamesFontWhenTheSchemeChanges) {
    auto dialog = OpenDialog(20100615);
    ASSERT_TRUE(dialog);
    HWND hwnd = dialog->GetSafeHwnd();
    const FontScheme kept = GetModuleState().fonts;
    const int before = DialogTestAccess::Toolbar(*dialog).MinimumClientSize().cy;
    EXPECT_EQ(before, chart::kControlBandHeight + MeasuredMinDisplayHeight());
    GetModuleState().fonts.entries[ChartFont].nHeight = -30;
    dialog->SchemeChanged();
    const int after = DialogTestAccess::Toolbar(*dialog).MinimumClientSize().cy;
    EXPECT_EQ(after, chart::kControlBandHeight + MeasuredMinDisplayHeight());
    EXPECT_EQ(after, before);
    SetClientSize(hwnd, 1, 1);
    PumpPending();
    EXPECT_EQ(ClientOf(hwnd).bottom, after);
    GetModuleState().fonts = kept;
    dialog->SchemeChanged();
    EXPECT_EQ(DialogTestAccess::Toolbar(*dialog).MinimumClientSize().cy, before);
}

class ResizedWithResults : public SmallMarketDialogTest {
protected:
    void Query() {
        ServeThroughWrapper(&m_market);
        ClickButton(hwnd, IDC_QUERY_BUTTON);
        ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));
    }
    void ShowList() {
        CheckRadioButton(hwnd, IDC_LIST_RADIO, IDC_CHART_RADIO, IDC_LIST_RADIO);
        ClickButton(hwnd, IDC_LIST_RADIO);
        PumpPending();
    }
    int RowsWidth() const {
        const RECT& d = DialogTestAccess::DisplayArea(*dialog);
        return (d.right - d.left) - GetSystemMetrics(SM_CXVSCROLL);
    }
    static std::vector<int> Defaults(ListGrid grid) {
        std::vector<int> widths;
        for (const GridHead& head : BuildGridHeads(grid, 3)) widths.push_back(head.nWidth);
        return widths;
    }
};

int Sum(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); }

TEST_F(ResizedWithResults, GridColumnsShareTheExtraWidthAndKeepTheirDefaultsWhenNarrower) {
    Query();
    ShowList();
    for (const SizeCase& c :
         {SizeCase{"Wide", 1500, 600}, SizeCase{"Maximised", 0, 0}, SizeCase{"Smallest", 1, 1}}) {
        SCOPED_TRACE(c.name);
        if (c.width == 0) {
            ShowWindow(hwnd, SW_MAXIMIZE);
        } else {
            SetClientSize(hwnd, c.width, c.height);
        }
        PumpPending();
        // The block grid (ten columns) at the block level.
        const std::vector<int> block =
            DialogTestAccess::Grids(*dialog).ColumnWidths(ViewLevel::Blocks);
        const std::vector<int> defaults = Defaults(ListGrid::Block);
        ASSERT_EQ(block.size(), defaults.size());
        if (RowsWidth() > Sum(defaults)) {
            EXPECT_EQ(Sum(block), RowsWidth());
            EXPECT_EQ(block[0], defaults[0]);  // the row number keeps its width
            for (size_t k = 1; k < block.size(); ++k) EXPECT_GT(block[k], defaults[k]) << k;
        } else {
            EXPECT_EQ(block, defaults);
        }
        // Rows are still there under the new heads.
        EXPECT_GT(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetDataRowCount(),
                  1);
        if (c.width == 0) ShowWindow(hwnd, SW_RESTORE);
    }
}

TEST_F(ResizedWithResults, StockGridFillsTooAndIsNarrowerThanItsDefaultsAtTheMinimum) {
    Query();
    ShowList();
    // Into the first block's stocks from its row.
    const std::vector<int> defaults = Defaults(ListGrid::Stock);
    SetClientSize(hwnd, 1, 1);
    PumpPending();
    ASSERT_LT(RowsWidth(), Sum(defaults)) << "the stock grid's defaults fit the smallest window";
    EXPECT_EQ(DialogTestAccess::Grids(*dialog).ColumnWidths(ViewLevel::Stocks), defaults);
    SetClientSize(hwnd, 1400, 600);
    PumpPending();
    const std::vector<int> wide = DialogTestAccess::Grids(*dialog).ColumnWidths(ViewLevel::Stocks);
    EXPECT_EQ(Sum(wide), RowsWidth());
}

TEST_F(ResizedWithResults, WidthsTheUserChoseAreTheBaseTheExtraIsSharedOver) {
    Query();
    ShowList();
    SetClientSize(hwnd, 1, 1);
    PumpPending();
    // Chosen widths wider than the window: shown as they are (the grid
    // scrolls).
    std::vector<int> chosen = Defaults(ListGrid::Block);
    for (int& w : chosen) w += 30;
    DialogTestAccess::EditGrids(*dialog).SetBaseColumnWidths(ViewLevel::Blocks, chosen);
    DialogTestAccess::Refresh(*dialog);
    PumpPending();
    EXPECT_EQ(DialogTestAccess::Grids(*dialog).ColumnWidths(ViewLevel::Blocks), chosen);
    // A width dragged in the head is kept through a resize and becomes part
    // of the base.
    HWND grid = GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetSafeHwnd();
    SendMessageW(grid, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(300, 0));
    SetClientSize(hwnd, 1000, 500);
    PumpPending();
    const std::vector<int> after = DialogTestAccess::Grids(*dialog).ColumnWidths(ViewLevel::Blocks);
    ASSERT_EQ(after.size(), chosen.size());
    EXPECT_EQ(after[1], 300);
    // Bad widths come into range; a list of the wrong length is not taken.
    DialogTestAccess::EditGrids(*dialog).SetBaseColumnWidths(ViewLevel::Blocks,
                                                             std::vector<int>(10, -7));
    DialogTestAccess::EditGrids(*dialog).SetBaseColumnWidths(ViewLevel::Blocks,
                                                             std::vector<int>(3, 500));
    SetClientSize(hwnd, 1, 1);
    PumpPending();
    const std::vector<int> clamped =
        DialogTestAccess::Grids(*dialog).ColumnWidths(ViewLevel::Blocks);
    ASSERT_EQ(clamped.size(), 10u);
    // Ten columns of the least width: the row number keeps it, the other
    // nine share the rest evenly.
    EXPECT_EQ(clamped[0], kMinColumnWidth);
    EXPECT_EQ(Sum(clamped), RowsWidth());
    const auto [least, most] = std::minmax_element(clamped.begin() + 1, clamped.end());
    EXPECT_LE(*most - *least, 1);
}

TEST_F(ResizedWithResults, ValueLabelsAtTheSmallestHeightDoNotOverlap) {
    // Net amounts: every label has its own text, none is left empty.
    ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, 0);
    Query();
    SetClientSize(hwnd, 1, 1);
    PumpPending();
    DialogTestAccess::Refresh(*dialog);
    const chart::ChartFrame& frame = DialogTestAccess::Chart(*dialog).Frame();
    ASSERT_EQ(frame.plot.bottom - frame.plot.top, chart::kMinPlotHeight);
    ScopedFont font(chart::CreateSchemeFont(GetModuleState().fonts, ChartFont));
    ScopedGetDC screen(nullptr);
    ScopedSelectObject selected(screen, font.get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    std::vector<int> tops;
    for (const chart::LabelPlacement& label : frame.valueLabels)
        if (!label.text.empty()) tops.push_back(label.topLeft.y);
    // Fewer than eleven, but more than the top label alone.
    EXPECT_LT(tops.size(), 11u);
    EXPECT_GE(tops.size(), 2u);
    for (size_t k = 1; k < tops.size(); ++k)
        EXPECT_GE(tops[k - 1] - tops[k], metrics.tmHeight) << "labels " << k - 1 << ", " << k;
    SaveScreenshot(hwnd, "layout-chart-smallest");
}

}  // namespace

namespace {

// The control band as it stands on screen: the pixels of the window's
// surface, which the controls' own paints and the dialog's erase left there.
std::vector<uint32_t> BandOnScreen(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const int width = client.right;
    const int height = chart::kControlBandHeight;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    HDC window = GetDC(hwnd);
    HDC memory = CreateCompatibleDC(window);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, window, 0, 0, SRCCOPY);
    GdiFlush();
    std::copy(static_cast<const uint32_t*>(bits),
              static_cast<const uint32_t*>(bits) + pixels.size(), pixels.begin());
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(hwnd, window);
    return pixels;
}

int Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
    return n;
}

}  // namespace

// A drag of the window's edge moves the display radios step by step: each
// step must leave the band as a whole repaint of it draws it, with no copy
// of a checked or focused radio left where it stood before.
TEST(ToolbarRepaint, MovedRadiosLeaveNoCopiesBehind) {
    std::unique_ptr<FundFlowDialog> dialog = OpenDialog(20100615);
    ASSERT_TRUE(dialog);
    const HWND hwnd = dialog->GetSafeHwnd();
    SetForegroundWindow(hwnd);
    CheckRadioButton(hwnd, IDC_LIST_RADIO, IDC_CHART_RADIO, IDC_CHART_RADIO);
    ClickButton(hwnd, IDC_CHART_RADIO);
    SetFocus(GetDlgItem(hwnd, IDC_CHART_RADIO));
    const SIZE start{ClientOf(hwnd).right, ClientOf(hwnd).bottom};
    const int steps[] = {23, 47, 71, 96, 60, 31, 9, 140, 3};
    for (int step : steps) {
        SCOPED_TRACE(step);
        SetClientSize(hwnd, start.cx + step, start.cy);
        UpdateWindow(hwnd);
        PumpPending();
        const std::vector<uint32_t> shown = BandOnScreen(hwnd);
        RedrawWindow(hwnd, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpPending();
        const std::vector<uint32_t> whole = BandOnScreen(hwnd);
        EXPECT_EQ(Differences(shown, whole), 0);
    }
}
