// The chart's keyboard and the range bar's presses, drags, wheel and
// double-click, through real input messages sent to the dialog: keys go
// through the dialog manager as the host's loop hands them over, the focus is
// given by a click on the chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "chart/range_rules.h"
#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "host/data_function.h"
#include "module/module_state.h"
#include "tests/support/chart_test_support.h"

using namespace charttest;
using testsupport::PressKey;
using testsupport::TurnWheel;

namespace {

class ChartKeys : public testing::Test {
protected:
    void SetUp() override {
        dlg = OpenChartDialog();
        ASSERT_TRUE(dlg);
        hwnd = dlg->GetSafeHwnd();
        // 30 blocks ranked by their values; "煤炭" has three stocks.
        for (int i = 0; i < 30; ++i) {
            if (i == 20) {
                coal = AddBlock(*dlg, "煤炭", (i - 15) * 300000.0 + 7.0, 0);
                AddStock(*dlg, *coal, "神华", "600002", 1, 200.0, 0);
                AddStock(*dlg, *coal, "兖煤", "000003", 0, 100.0, 0);
                AddStock(*dlg, *coal, "中煤", "601898", 1, -300.0, 0);
            } else {
                AddBlock(*dlg, "块" + std::to_string(i), (i - 15) * 300000.0 + 7.0, 0);
            }
        }
        ShowBlocks(*dlg, 0);
        DialogTestAccess::Refresh(*dlg);
        PaintNow(hwnd);
        ASSERT_EQ(DialogTestAccess::Chart(*dlg).HitAreas(ViewLevel::Blocks).size(), 30u);
    }
    void TearDown() override {
        SendMouse(hwnd, WM_LBUTTONUP, 0, 0);
        GetModuleState().jumpFunc = nullptr;
    }

    void ShowBlockRange(int first, int count) {
        DialogTestAccess::EditView(*dlg).SetRange(ItemRange{first, count, 30});
        DialogTestAccess::Refresh(*dlg);
        PaintNow(hwnd);
    }
    // A click on the plot above the bars: the chart takes the focus.
    void ClickChart() {
        const RECT plot = DialogTestAccess::Chart(*dlg).PlotRect();
        SendMouse(hwnd, WM_LBUTTONDOWN, plot.left + 2, plot.top + 2);
        SendMouse(hwnd, WM_LBUTTONUP, plot.left + 2, plot.top + 2);
        PaintNow(hwnd);
    }
    int PositionOf(const BlockFlowItem* block) const {
        const auto& blocks = DialogTestAccess::Statistics(*dlg)->m_arrBlocks;
        for (size_t i = 0; i < blocks.size(); ++i)
            if (blocks[i] == block) return static_cast<int>(i);
        return -1;
    }
    RECT Track() const { return DialogTestAccess::Chart(*dlg).Track(); }
    int TrackY() const { return Track().bottom - 10; }

    SchemeScope scheme;
    FundFlowDialog* dlg = nullptr;
    HWND hwnd = nullptr;
    BlockFlowItem* coal = nullptr;
};

TEST_F(ChartKeys, AClickOnTheChartTakesTheFocusAndShowsTheCue) {
    HWND combo = GetDlgItem(hwnd, IDC_PERIOD_COMBO);
    SetFocus(combo);
    ASSERT_EQ(GetFocus(), combo);
    const Image unfocused = Render(*dlg);
    ClickChart();
    EXPECT_EQ(GetFocus(), hwnd);
    EXPECT_TRUE(DialogTestAccess::Chart(*dlg).FocusCue());
    const Image focused = RenderAndSave(*dlg, "chart-focus-cue");
    // The cue runs just above the plot: some of its pixels differ from the
    // unfocused picture, on that row only.
    const RECT plot = DialogTestAccess::Chart(*dlg).PlotRect();
    // Within the cue's sides, which run down from that row.
    auto changedOnRow = [&](int y) {
        int changed = 0;
        for (int x = plot.left + 1; x < plot.right; ++x)
            if (focused.At(x, y) != unfocused.At(x, y)) ++changed;
        return changed;
    };
    EXPECT_GT(changedOnRow(plot.top - 3), (plot.right - plot.left) / 4);
    EXPECT_EQ(changedOnRow(plot.top - 4), 0);
    EXPECT_EQ(changedOnRow(plot.top - 2), 0);
    // The focus leaves: the cue goes with the next paint.
    SetFocus(combo);
    EXPECT_FALSE(DialogTestAccess::Chart(*dlg).FocusCue());
    EXPECT_TRUE(RepaintPending(hwnd));
    const Image after = Render(*dlg);
    for (int x = plot.left; x < plot.right; ++x)
        ASSERT_EQ(after.At(x, plot.top - 3), unfocused.At(x, plot.top - 3)) << x;
}

// Each key with the chart focused: the view before (range, highlighted
// position in view, -1 none), the key, the view after and the highlighted
// list entry.
struct KeyCase {
    const char* name;
    int first, count, hover;
    WPARAM key;
    int firstAfter, countAfter, highlighted;
};

class ChartKeyTable : public ChartKeys, public testing::WithParamInterface<KeyCase> {};

TEST_P(ChartKeyTable, MovesTheHighlightAndTheView) {
    const KeyCase& c = GetParam();
    ShowBlockRange(c.first, c.count);
    ClickChart();
    ASSERT_EQ(GetFocus(), hwnd);
    DialogTestAccess::EditView(*dlg).SetHover(c.hover);
    PressKey(hwnd, c.key);
    EXPECT_EQ(GetFocus(), hwnd);  // no key of the chart moves the focus
    const ItemRange& r = DialogTestAccess::View(*dlg).BlockRange();
    EXPECT_EQ(r.first, c.firstAfter);
    EXPECT_EQ(r.count, c.countAfter);
    EXPECT_EQ(DialogTestAccess::View(*dlg).HighlightedItem(), c.highlighted);
    EXPECT_FALSE(DialogTestAccess::View(*dlg).AtStocks());
    EXPECT_TRUE(IsWindowVisible(hwnd));
    if (c.highlighted < 0) return;
    // Laid out for the new view, and the tip of the item shows as a hover's:
    // its hit area is the hovered one, the tip stands in its slot.
    PaintNow(hwnd);
    const int k = c.highlighted - r.first;
    const RECT slot =
        DialogTestAccess::Chart(*dlg).HitAreas(ViewLevel::Blocks)[static_cast<size_t>(k)];
    {
        const RECT hovered = DialogTestAccess::Chart(*dlg).HoverArea();
        EXPECT_TRUE(EqualRect(&hovered, &slot));
    }
    const POINT tip = DialogTestAccess::Pointer(*dlg);
    EXPECT_TRUE(tip.x >= slot.left && tip.x < slot.right && tip.y > slot.top &&
                tip.y <= slot.bottom)
        << tip.x << "," << tip.y;
    // Over the middle of the slot, at the top of the item's bar (kept 20
    // rows below the slot's top, the tip's height), not at the slot's middle.
    const std::vector<RECT>& bars = DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks);
    ASSERT_LT(static_cast<size_t>(k), bars.size());
    const RECT& bar = bars[static_cast<size_t>(k)];
    EXPECT_EQ(tip.x, (slot.left + slot.right) / 2);
    EXPECT_EQ(tip.y, std::max(bar.top, slot.top + 20)) << "bar top " << bar.top;
    const Image image = Render(*dlg);
    // The tip's white box, right of its point or, near the right edge, left.
    const COLORREF white = RGB(255, 255, 255);
    EXPECT_TRUE(image.At(tip.x + 1, tip.y - 2) == white || image.At(tip.x - 2, tip.y - 2) == white);
}

// 30 blocks; a page is the view's count.
INSTANTIATE_TEST_SUITE_P(
    Keys, ChartKeyTable,
    testing::Values(KeyCase{"RightFromNone", 10, 10, -1, VK_RIGHT, 10, 10, 10},
                    KeyCase{"LeftFromNone", 10, 10, -1, VK_LEFT, 10, 10, 19},
                    KeyCase{"Right", 10, 10, 3, VK_RIGHT, 10, 10, 14},
                    KeyCase{"RightOutOfTheView", 10, 10, 9, VK_RIGHT, 11, 10, 20},
                    KeyCase{"LeftOutOfTheView", 10, 10, 0, VK_LEFT, 9, 10, 9},
                    KeyCase{"RightAtTheEnd", 20, 10, 9, VK_RIGHT, 20, 10, 29},
                    KeyCase{"Home", 10, 10, 4, VK_HOME, 0, 10, 0},
                    KeyCase{"End", 10, 10, 4, VK_END, 20, 10, 29},
                    KeyCase{"PageDown", 5, 10, 2, VK_NEXT, 15, 10, 17},
                    KeyCase{"PageDownAtTheEnd", 15, 10, 2, VK_NEXT, 20, 10, 22},
                    KeyCase{"PageUp", 15, 10, 2, VK_PRIOR, 5, 10, 7},
                    KeyCase{"PageUpAtTheStart", 5, 10, -1, VK_PRIOR, 0, 10, -1},
                    // Wider by a third around the highlighted item, which keeps
                    // its place in the view.
                    KeyCase{"Minus", 10, 9, 3, VK_OEM_MINUS, 9, 12, 13},
                    KeyCase{"Subtract", 10, 9, 3, VK_SUBTRACT, 9, 12, 13},
                    KeyCase{"MinusAtTheStart", 0, 9, 0, VK_SUBTRACT, 0, 12, 0},
                    // Narrower by a quarter: the plot holds about 18 full
                    // slots, so 30 narrows to 22.
                    KeyCase{"Plus", 0, 30, 15, VK_OEM_PLUS, 4, 22, 15},
                    KeyCase{"Add", 0, 30, 15, VK_ADD, 4, 22, 15},
                    KeyCase{"PlusWithoutHighlight", 0, 30, -1, VK_ADD, 4, 22, 15}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(ChartKeys, PlusStopsOnceEveryItemHasTheWidestSlot) {
    ClickChart();
    DialogTestAccess::EditView(*dlg).SetHover(15);
    const int plotWidth = DialogTestAccess::Chart(*dlg).PlotWidth();
    const int fewest = plotWidth / 50;
    ASSERT_GT(fewest, 1);
    ASSERT_LT(fewest, 22);  // the table's "Plus" above narrows to 22
    for (int i = 0; i < 20; ++i) PressKey(hwnd, VK_ADD);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().count, fewest);
    EXPECT_EQ(DialogTestAccess::View(*dlg).HighlightedItem(), 15);
    for (int i = 0; i < 20; ++i) PressKey(hwnd, VK_OEM_MINUS);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange(), (ItemRange{0, 30, 30}));
    EXPECT_EQ(DialogTestAccess::View(*dlg).HighlightedItem(), 15);
}

TEST_F(ChartKeys, EnterOpensTheHighlightedBlockAndBackspaceGoesBack) {
    ClickChart();
    const int coalAt = PositionOf(coal);
    ASSERT_GE(coalAt, 0);
    PressKey(hwnd, VK_HOME);
    for (int i = 0; i < coalAt; ++i) PressKey(hwnd, VK_RIGHT);
    ASSERT_EQ(DialogTestAccess::View(*dlg).HighlightedItem(), coalAt);
    PressKey(hwnd, VK_RETURN);
    EXPECT_TRUE(IsWindowVisible(hwnd));  // Enter no longer hides the window
    ASSERT_TRUE(DialogTestAccess::View(*dlg).AtStocks());
    EXPECT_EQ(DialogTestAccess::View(*dlg).SelectedBlock(), coal);
    EXPECT_EQ(DialogTestAccess::View(*dlg).StockRange(), (ItemRange{0, 3, 3}));
    EXPECT_EQ(GetFocus(), hwnd);
    PaintNow(hwnd);

    // Enter on a highlighted stock hands it to the host.
    GetModuleState().jumpFunc = &RecordingJumpFunc;
    ClearRecordedJumps();
    PressKey(hwnd, VK_RETURN);  // nothing highlighted yet at the stock level
    EXPECT_TRUE(RecordedJumps().empty());
    PressKey(hwnd, VK_END);
    PressKey(hwnd, VK_RETURN);
    ASSERT_EQ(RecordedJumps().size(), 1u);
    // Ranked -300, 100, 200: the last is "神华".
    EXPECT_EQ(RecordedJumps()[0].code, "600002");
    EXPECT_EQ(RecordedJumps()[0].market, 1);
    EXPECT_TRUE(DialogTestAccess::View(*dlg).AtStocks());

    PressKey(hwnd, VK_BACK);
    EXPECT_FALSE(DialogTestAccess::View(*dlg).AtStocks());
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange(), (ItemRange{0, 30, 30}));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(hwnd, IDC_BACK_BUTTON)));
    // At the block level Backspace has nowhere to go back to.
    PressKey(hwnd, VK_BACK);
    EXPECT_FALSE(DialogTestAccess::View(*dlg).AtStocks());
    EXPECT_TRUE(IsWindowVisible(hwnd));
}

TEST_F(ChartKeys, TabLeavesTheChartForTheControlsAndEscStillHides) {
    ClickChart();
    PressKey(hwnd, VK_TAB);
    EXPECT_NE(GetFocus(), hwnd);
    EXPECT_TRUE(IsChild(hwnd, GetFocus()));
    EXPECT_FALSE(DialogTestAccess::Chart(*dlg).FocusCue());
    ClickChart();
    PressKey(hwnd, VK_ESCAPE);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    ShowWindow(hwnd, SW_SHOW);
}

TEST_F(ChartKeys, KeysWaitWhileInputIsClosed) {
    ShowBlockRange(10, 10);
    ClickChart();
    DialogTestAccess::EnableQueryControls(*dlg, false);
    SetFocus(hwnd);
    for (WPARAM key : {VK_RIGHT, VK_HOME, VK_NEXT, VK_ADD, VK_RETURN, VK_BACK, VK_F5})
        PressKey(hwnd, key);
    TurnWheel(hwnd, WHEEL_DELTA, Track().left + 100,
              DialogTestAccess::Chart(*dlg).PlotRect().top + 5);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange(), (ItemRange{10, 10, 30}));
    EXPECT_EQ(DialogTestAccess::View(*dlg).HighlightedItem(), -1);
    EXPECT_FALSE(DialogTestAccess::View(*dlg).AtStocks());
    DialogTestAccess::EnableQueryControls(*dlg, true);
}

// ---- the range bar ----------------------------------------------------------

TEST_F(ChartKeys, DraggingTheThumbMovesTheViewKeepingItsCount) {
    ShowBlockRange(5, 10);
    const int xL = DialogTestAccess::Chart(*dlg).LeftHandle().left;
    const int xR = DialogTestAccess::Chart(*dlg).RightHandle().left;
    const double pitch = DialogTestAccess::Chart(*dlg).Pitch();
    const int x = (xL + xR) / 2;
    SendMouse(hwnd, WM_LBUTTONDOWN, x, TrackY());
    ASSERT_TRUE(DialogTestAccess::Chart(*dlg).DraggingThumb());
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange(),
              (ItemRange{5, 10, 30}));  // a press moves nothing
    SendMouse(hwnd, WM_MOUSEMOVE, x + static_cast<int>(std::lround(3 * pitch)), TrackY());
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange(), (ItemRange{8, 10, 30}));
    EXPECT_TRUE(RepaintPending(hwnd));
    SendMouse(hwnd, WM_MOUSEMOVE, DialogTestAccess::DisplayArea(*dlg).right - 5, TrackY());
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange(), (ItemRange{20, 10, 30}));
    SendMouse(hwnd, WM_MOUSEMOVE, DialogTestAccess::DisplayArea(*dlg).left + 5, TrackY());
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange(), (ItemRange{0, 10, 30}));
    SendMouse(hwnd, WM_LBUTTONUP, DialogTestAccess::DisplayArea(*dlg).left + 5, TrackY());
    EXPECT_FALSE(DialogTestAccess::Chart(*dlg).Dragging());
    // Released: moves change nothing.
    SendMouse(hwnd, WM_MOUSEMOVE, x, TrackY());
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange(), (ItemRange{0, 10, 30}));
}

TEST_F(ChartKeys, APressInTheTrackMovesTheViewByAPageTowardIt) {
    struct Case {
        int first, count;
        bool after;  // right of the thumb
        int firstAfter;
    };
    const Case cases[] = {{10, 5, false, 5},
                          {3, 5, false, 0},
                          {10, 5, true, 15},
                          {22, 5, true, 25},
                          {0, 29, true, 1}};
    for (const Case& c : cases) {
        ShowBlockRange(c.first, c.count);
        const int x =
            c.after ? (DialogTestAccess::Chart(*dlg).RightHandle().left + Track().right) / 2 + 6
                    : (Track().left + DialogTestAccess::Chart(*dlg).LeftHandle().left) / 2 - 6;
        SendMouse(hwnd, WM_LBUTTONDOWN, x, TrackY());
        EXPECT_FALSE(DialogTestAccess::Chart(*dlg).Dragging());
        SendMouse(hwnd, WM_LBUTTONUP, x, TrackY());
        EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange(), (ItemRange{c.firstAfter, c.count, 30}))
            << c.first << (c.after ? " after" : " before");
        EXPECT_TRUE(RepaintPending(hwnd));
        PaintNow(hwnd);
    }
}

TEST_F(ChartKeys, ADoubleClickOnTheRangeBarShowsTheWholeList) {
    ShowBlockRange(12, 4);
    const int x = (DialogTestAccess::Chart(*dlg).LeftHandle().left +
                   DialogTestAccess::Chart(*dlg).RightHandle().left) /
                  2;
    // As the system sends it: press, release, double-click, release.
    SendMouse(hwnd, WM_LBUTTONDOWN, x, TrackY());
    SendMouse(hwnd, WM_LBUTTONUP, x, TrackY());
    SendMouse(hwnd, WM_LBUTTONDBLCLK, x, TrackY());
    SendMouse(hwnd, WM_LBUTTONUP, x, TrackY());
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange(), (ItemRange{0, 30, 30}));
    EXPECT_FALSE(DialogTestAccess::View(*dlg).AtStocks());  // no block was entered
    // Also from the track beside the thumb (the press paged first).
    ShowBlockRange(12, 4);
    SendMouse(hwnd, WM_LBUTTONDOWN, Track().left + 2, TrackY());
    SendMouse(hwnd, WM_LBUTTONUP, Track().left + 2, TrackY());
    SendMouse(hwnd, WM_LBUTTONDBLCLK, Track().left + 2, TrackY());
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange(), (ItemRange{0, 30, 30}));
}

// Without a picture (no results shown) there is no range bar to press: a
// press where its track stood moves nothing.
TEST_F(ChartKeys, WithoutAPictureTheRangeBarTakesNoPress) {
    ShowBlockRange(12, 4);
    const POINT beside{Track().left + 2, TrackY()};
    DialogTestAccess::SetHasResults(*dlg, false);
    DialogTestAccess::Refresh(*dlg);
    PaintNow(hwnd);
    const RECT plot = DialogTestAccess::Chart(*dlg).PlotRect();
    EXPECT_TRUE(IsRectEmpty(&plot));
    SendMouse(hwnd, WM_LBUTTONDOWN, beside.x, beside.y);
    SendMouse(hwnd, WM_LBUTTONUP, beside.x, beside.y);
    SendMouse(hwnd, WM_LBUTTONDBLCLK, beside.x, beside.y);
    SendMouse(hwnd, WM_LBUTTONUP, beside.x, beside.y);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange(), (ItemRange{12, 4, 30}));
    DialogTestAccess::SetHasResults(*dlg, true);
}

TEST_F(ChartKeys, TheWheelNarrowsAndWidensAroundTheItemUnderThePointer) {
    const int plotWidth = DialogTestAccess::Chart(*dlg).PlotWidth();
    ASSERT_LT(plotWidth / 50, 22);  // one notch narrows 30 to 22
    // The pointer over item 6 (a fifth of the way): it keeps its place.
    const RECT slot = DialogTestAccess::Chart(*dlg).HitAreas(ViewLevel::Blocks)[6];
    const POINT at{(slot.left + slot.right) / 2, slot.bottom - 5};
    TurnWheel(hwnd, WHEEL_DELTA, at.x, at.y);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange(), (ItemRange{2, 22, 30}));
    EXPECT_TRUE(RepaintPending(hwnd));
    // The item under the pointer is hovered anew, from the new layout.
    const int k = DialogTestAccess::Chart(*dlg).HitItem(ViewLevel::Blocks, at, 22);
    EXPECT_EQ(DialogTestAccess::View(*dlg).Hover(), k);
    EXPECT_LE(std::abs(2 + k - 6), 1);
    PaintNow(hwnd);
    // A wheel turned down widens: two notches in one message, 22 to 29 to
    // 38, which the list of 30 holds whole.
    TurnWheel(hwnd, -2 * WHEEL_DELTA, at.x, at.y);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange(), (ItemRange{0, 30, 30}));
    // The pointer off the display area (over the controls): nothing.
    TurnWheel(hwnd, WHEEL_DELTA, at.x, DialogTestAccess::DisplayArea(*dlg).top - 10);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange(), (ItemRange{0, 30, 30}));
}

TEST_F(ChartKeys, TheWheelReadsScreenCoordinates) {
    // The same client point as client coordinates would lie elsewhere once
    // the window is away from the screen's origin.
    RECT window{};
    GetWindowRect(hwnd, &window);
    SetWindowPos(hwnd, nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpPending();
    const RECT slot = DialogTestAccess::Chart(*dlg).HitAreas(ViewLevel::Blocks)[27];
    const POINT at{(slot.left + slot.right) / 2, slot.bottom - 5};
    TurnWheel(hwnd, WHEEL_DELTA, at.x, at.y);
    // Around item 27 (at 90 % of the view): the view ends near the list's end.
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange(), (ItemRange{8, 22, 30}));
    SetWindowPos(hwnd, nullptr, window.left, window.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpPending();
}

}  // namespace
