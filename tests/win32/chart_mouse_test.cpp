// The chart answering real mouse messages sent to the dialog: hover tips, the
// range-bar handle drags, double-clicks into a block and out to the host, and
// no effect while a query runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "engine/flow_statistics.h"
#include "engine/local_time.h"
#include "host/data_function.h"
#include "module/module_state.h"
#include "tests/support/chart_test_support.h"

using namespace charttest;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class ChartMouse : public testing::Test {
protected:
    void SetUp() override {
        dlg = OpenChartDialog();
        ASSERT_TRUE(dlg);
        hwnd = dlg->GetSafeHwnd();
        // 30 blocks from the largest outflow to the largest inflow; "煤炭"
        // has a net amount of 1 234 500 and three stocks.
        for (int i = 0; i < 30; ++i) {
            if (i == 27) {
                coal = AddBlock(*dlg, "煤炭", 1234500.0, 0);
                AddStock(*dlg, *coal, "AB 中国", "600001", 1, -300.0, 0);
                AddStock(*dlg, *coal, "神华", "600002", 1, 200.0, 0);
                AddStock(*dlg, *coal, "兖煤", "000003", 0, 100.0, 0);
            } else {
                AddBlock(*dlg, "块" + std::to_string(i), (i - 15) * 300000.0 + 7.0, 0);
            }
        }
        ShowBlocks(*dlg, 0);
        DialogTestAccess::Refresh(*dlg);
        Repaint();
        ASSERT_EQ(DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks).size(), 30u);
    }
    void TearDown() override { GetModuleState().jumpFunc = nullptr; }

    // A real paint through WM_PAINT, leaving nothing pending.
    void Repaint() {
        InvalidateRect(hwnd, nullptr, FALSE);
        PaintNow(hwnd);
    }
    int PositionOf(const BlockFlowItem* block) const {
        const auto& blocks = DialogTestAccess::Statistics(*dlg)->m_arrBlocks;
        for (size_t i = 0; i < blocks.size(); ++i)
            if (blocks[i] == block) return static_cast<int>(i);
        return -1;
    }
    const RECT& BlockBar(int k) const {
        return DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks)[static_cast<size_t>(k)];
    }
    const RECT& StockBar(int k) const {
        return DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Stocks)[static_cast<size_t>(k)];
    }
    const RECT& BlockSlot(int k) const {
        return DialogTestAccess::Chart(*dlg).HitAreas(ViewLevel::Blocks)[static_cast<size_t>(k)];
    }
    // A range at the block level set by hand, laid out and painted.
    void ShowBlockRange(int first, int count) {
        DialogTestAccess::EditView(*dlg).SetRange(
            ItemRange{first, count, DialogTestAccess::View(*dlg).BlockRange().total});
        DialogTestAccess::Refresh(*dlg);
        Repaint();
    }
    int HandleBottom() const { return DialogTestAccess::Chart(*dlg).LeftHandle().bottom; }
    void Press(int x, int y) { SendMouse(hwnd, WM_LBUTTONDOWN, x, y); }
    void Move(int x, int y) { SendMouse(hwnd, WM_MOUSEMOVE, x, y); }
    void Release(int x, int y) { SendMouse(hwnd, WM_LBUTTONUP, x, y); }
    void DoubleClick(POINT p) { SendMouse(hwnd, WM_LBUTTONDBLCLK, p.x, p.y); }

    SchemeScope scheme;
    FundFlowDialog* dlg = nullptr;
    HWND hwnd = nullptr;
    BlockFlowItem* coal = nullptr;
};

// A hovered item that leaves the view loses its hover; the pointer over the
// same place again hovers whatever bar is there now.
TEST_F(ChartMouse, APointerBackOverADroppedHoverHoversAgain) {
    const RECT last = BlockBar(29);
    Move(last.left + 1, last.bottom - 5);
    ASSERT_EQ(DialogTestAccess::View(*dlg).Hover(), 29);
    PaintNow(hwnd);
    ShowBlockRange(0, 20);  // item 29 leaves the view
    ASSERT_EQ(DialogTestAccess::View(*dlg).Hover(), -1);
    // A point inside the old hovered bar and the bar there now.
    const RECT now = BlockBar(19);
    const POINT both{std::min(last.right, now.right) - 2, std::min(last.bottom, now.bottom) - 2};
    ASSERT_TRUE(PtInRect(&last, both) && PtInRect(&now, both));
    Move(both.x, both.y);
    EXPECT_EQ(DialogTestAccess::View(*dlg).Hover(), 19);
    EXPECT_TRUE(RepaintPending(hwnd));
}

TEST_F(ChartMouse, HoverShowsTheTipAtTheMouse) {
    const int k = PositionOf(coal);
    ASSERT_GE(k, 0);
    const RECT bar = BlockBar(k);
    const POINT at{bar.left + 1, bar.bottom - 30};
    ASSERT_FALSE(RepaintPending(hwnd));
    Move(at.x, at.y);
    EXPECT_EQ(DialogTestAccess::View(*dlg).Hover(), k);
    {
        const RECT hovered = DialogTestAccess::Chart(*dlg).HoverArea();
        EXPECT_TRUE(EqualRect(&hovered, &BlockSlot(k)));
    }
    EXPECT_TRUE(RepaintPending(hwnd));
    const Image image = RenderAndSave(*dlg, "chart-hover-tip");
    // The largest magnitude in view is 4.5 million: 万元.
    const std::string text = " 煤炭  净额 123.45万元  双击进入个股";
    const int w = TextSize(text).cx + 2;
    ExpectTip(image, text, RECT{at.x, at.y - 20, at.x + w, at.y});
}

// In the host's own chart face too (SimSun, which the system may map to
// another face for Western text), the text's last stroke stays inside the
// box: the two columns that the box has beyond the text's width carry no ink.
TEST_F(ChartMouse, TheTipTextEndsInsideItsBoxInEveryChartFace) {
    const int k = PositionOf(coal);
    ASSERT_GE(k, 0);
    const RECT bar = BlockBar(k);
    const POINT at{bar.left + 1, bar.bottom - 30};
    FontSchemeEntry& chartFont = GetModuleState().fonts.entries[ChartFont];
    const FontSchemeEntry saved = chartFont;
    for (const char* face : {kFace, "宋体"}) {
        SCOPED_TRACE(face);
        std::memset(chartFont.szFace, 0, sizeof chartFont.szFace);
        std::strncpy(chartFont.szFace, face, sizeof chartFont.szFace - 1);
        Move(at.x, at.y);
        ASSERT_EQ(DialogTestAccess::View(*dlg).Hover(), k);
        const Image image = RenderAndSave(*dlg, "chart-hover-tip-face");
        // The box: the white run along the tip's bottom row from the mouse.
        int right = at.x;
        while (image.Inside(right, at.y - 1) && image.At(right, at.y - 1) == kWhite) ++right;
        ASSERT_GT(right - at.x, 40);
        const RECT edge{right - 2, at.y - 20, right, at.y};
        EXPECT_TRUE(PixelsOf(image, edge, kBack, POINT{}).empty())
            << "the tip's text is cut off at the box's right edge";
        const RECT text{at.x, at.y - 20, right - 2, at.y};
        EXPECT_FALSE(PixelsOf(image, text, kBack, POINT{}).empty());
        Move(bar.left + 1,
             DialogTestAccess::DisplayArea(*dlg).top + 1);  // off the bar: the next move repaints
    }
    chartFont = saved;
}

TEST_F(ChartMouse, NearTheRightEdgeTheTipStandsLeftOfTheMouse) {
    const RECT bar = BlockBar(29);
    const POINT at{bar.right - 1, bar.bottom - 5};
    const BlockFlowItem* last = DialogTestAccess::Statistics(*dlg)->m_arrBlocks[29];
    char value[32];
    std::snprintf(value, sizeof value, "%.2f", IndicatorValue(*last, 0) / 10000.0);
    const std::string text =
        std::string(" ") + last->szName + "  净额 " + value + "万元  双击进入个股";
    const int w = TextSize(text).cx + 2;
    ASSERT_GT(at.x + w, DialogTestAccess::DisplayArea(*dlg).right);
    Move(at.x, at.y);
    ASSERT_EQ(DialogTestAccess::View(*dlg).Hover(), 29);
    const Image image = RenderAndSave(*dlg, "chart-hover-tip-right");
    ExpectTip(image, text, RECT{at.x - w, at.y - 20, at.x, at.y});
}

TEST_F(ChartMouse, MovingWithinABarDoesNotRepaintAndLeavingItDoes) {
    const int k = PositionOf(coal);
    const RECT bar = BlockBar(k);
    Move(bar.left + 1, bar.bottom - 30);
    PaintNow(hwnd);
    ASSERT_FALSE(RepaintPending(hwnd));

    Move(bar.left + 2, bar.bottom - 40);
    EXPECT_FALSE(RepaintPending(hwnd));
    EXPECT_EQ(DialogTestAccess::View(*dlg).Hover(), k);
    EXPECT_EQ(DialogTestAccess::Pointer(*dlg).x, bar.left + 2);

    // Onto the neighbouring bar: one repaint, the other bar's tip.
    const RECT next = BlockBar(k + 1);
    Move(next.left + 1, next.bottom - 5);
    EXPECT_TRUE(RepaintPending(hwnd));
    EXPECT_EQ(DialogTestAccess::View(*dlg).Hover(), k + 1);
    PaintNow(hwnd);

    // The gap left of its bar belongs to its slot: still the same tip.
    Move(next.left - 1, next.bottom - 5);
    EXPECT_FALSE(RepaintPending(hwnd));
    EXPECT_EQ(DialogTestAccess::View(*dlg).Hover(), k + 1);

    // Above the plot, off every slot: the tip goes.
    Move(next.left + 1, DialogTestAccess::DisplayArea(*dlg).top + 1);
    EXPECT_TRUE(RepaintPending(hwnd));
    EXPECT_EQ(DialogTestAccess::View(*dlg).Hover(), -1);
    const RECT none{};
    {
        const RECT hovered = DialogTestAccess::Chart(*dlg).HoverArea();
        EXPECT_TRUE(EqualRect(&hovered, &none));
    }
    const Image image = Render(*dlg);
    EXPECT_TRUE(PixelsOf(image, DialogTestAccess::DisplayArea(*dlg), kWhite, POINT{}).empty());
}

TEST_F(ChartMouse, AStockTipNamesTheStockItsCodeAndTheValueWithItsUnit) {
    DoubleClick(CentreOf(BlockBar(PositionOf(coal))));
    PaintNow(hwnd);
    ASSERT_EQ(DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Stocks).size(), 3u);
    // Ranked -300, 100, 200: the second bar is "兖煤" (000003), 100 yuan.
    const RECT bar = StockBar(1);
    const POINT at{bar.left + 1, bar.bottom - 5};
    Move(at.x, at.y);
    ASSERT_EQ(DialogTestAccess::View(*dlg).Hover(), 1);
    const Image image = RenderAndSave(*dlg, "chart-stock-tip");
    const std::string text = " 兖煤 000003  净额 0.01万元  双击进入分析图";
    ExpectTip(image, text, RECT{at.x, at.y - 20, at.x + TextSize(text).cx + 2, at.y});
}

// The tip goes when the pointer leaves the window (the system's
// WM_MOUSELEAVE) or moves out of the display area into the controls' band.
TEST_F(ChartMouse, TheTipGoesWhenThePointerLeavesTheWindowOrTheDisplayArea) {
    const RECT bar = BlockBar(PositionOf(coal));
    const POINT in{bar.left + 1, bar.bottom - 30};
    Move(in.x, in.y);
    ASSERT_GE(DialogTestAccess::View(*dlg).Hover(), 0);
    PaintNow(hwnd);
    SendMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(DialogTestAccess::View(*dlg).Hover(), -1);
    EXPECT_TRUE(RepaintPending(hwnd));
    const Image left = RenderAndSave(*dlg, "chart-tip-after-leave");
    EXPECT_TRUE(PixelsOf(left, DialogTestAccess::DisplayArea(*dlg), kWhite, POINT{}).empty());
    // A second leave has nothing to remove.
    PaintNow(hwnd);
    SendMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(RepaintPending(hwnd));

    Move(in.x, in.y);
    ASSERT_GE(DialogTestAccess::View(*dlg).Hover(), 0);
    PaintNow(hwnd);
    Move(in.x, DialogTestAccess::DisplayArea(*dlg).top - 10);  // over the controls' band
    EXPECT_EQ(DialogTestAccess::View(*dlg).Hover(), -1);
    EXPECT_TRUE(RepaintPending(hwnd));
    EXPECT_TRUE(
        PixelsOf(Render(*dlg), DialogTestAccess::DisplayArea(*dlg), kWhite, POINT{}).empty());
}

// With the real pointer: a move over a bar asks the system to report the
// pointer's leaving, and the pointer taken off the window removes the tip.
TEST_F(ChartMouse, TheRealPointerLeavingTheWindowRemovesTheTip) {
    POINT saved{};
    GetCursorPos(&saved);
    const RECT bar = BlockBar(PositionOf(coal));
    POINT in{bar.left + 1, bar.bottom - 30};
    POINT screen = in;
    ClientToScreen(hwnd, &screen);
    ASSERT_TRUE(SetCursorPos(screen.x, screen.y));
    Move(in.x, in.y);
    ASSERT_GE(DialogTestAccess::View(*dlg).Hover(), 0);
    PaintNow(hwnd);
    RECT window{};
    GetWindowRect(hwnd, &window);
    ASSERT_TRUE(SetCursorPos(window.right + 20, window.bottom + 20));
    // The leave is posted by the system's own tracking; wait for it by
    // pumping, with a generous bound in case it never comes.
    const DWORD start = GetTickCount();
    while (DialogTestAccess::View(*dlg).Hover() >= 0 && GetTickCount() - start < 10000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        PumpPending();
    }
    SetCursorPos(saved.x, saved.y);
    EXPECT_EQ(DialogTestAccess::View(*dlg).Hover(), -1);
    EXPECT_TRUE(
        PixelsOf(Render(*dlg), DialogTestAccess::DisplayArea(*dlg), kWhite, POINT{}).empty());
}

// The held handle follows the pointer from where it was pressed: the items
// the pointer passed, at the pitch of the paint, however many one message
// moves; the other end stays.
TEST_F(ChartMouse, LeftHandleDragFollowsThePointer) {
    ShowBlockRange(3, 27);
    const int xL = DialogTestAccess::Chart(*dlg).LeftHandle().left;
    const int y = HandleBottom() - 10;
    const double pitch = DialogTestAccess::Chart(*dlg).Pitch();
    ASSERT_GT(pitch, 4.0);
    Press(xL - 4, y);
    ASSERT_TRUE(DialogTestAccess::Chart(*dlg).DraggingLeft());
    ASSERT_FALSE(DialogTestAccess::Chart(*dlg).DraggingRight());
    // Two items' width to the left: two more items at the left.
    Move(xL - 4 - static_cast<int>(std::lround(2 * pitch)), y);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().first, 1);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().count, 29);
    EXPECT_TRUE(RepaintPending(hwnd));
    // Far past the start: the first item of the list.
    Move(DialogTestAccess::DisplayArea(*dlg).left + 5, y);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().first, 0);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().count, 30);

    // Far to the right: items go at the left until every item has a slot of
    // 50 pixels.
    Move(DialogTestAccess::DisplayArea(*dlg).right - 5, y);
    const int chartWidth = DialogTestAccess::Chart(*dlg).PlotWidth();
    const int count = DialogTestAccess::View(*dlg).BlockRange().count;
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().first + count, 30);
    EXPECT_GE(static_cast<double>(chartWidth) / count, 50.0);
    EXPECT_LT(static_cast<double>(chartWidth) / (count + 1), 50.0);
    Release(DialogTestAccess::DisplayArea(*dlg).right - 5, y);
    EXPECT_FALSE(DialogTestAccess::Chart(*dlg).DraggingLeft());
    EXPECT_FALSE(DialogTestAccess::Chart(*dlg).ButtonDown());
}

TEST_F(ChartMouse, RightHandleDragFollowsThePointer) {
    ShowBlockRange(0, 26);
    const int xR = DialogTestAccess::Chart(*dlg).RightHandle().left;
    const int y = HandleBottom() - 10;
    const double pitch = DialogTestAccess::Chart(*dlg).Pitch();
    Press(xR + 4, y);
    ASSERT_TRUE(DialogTestAccess::Chart(*dlg).DraggingRight());
    ASSERT_FALSE(DialogTestAccess::Chart(*dlg).DraggingLeft());
    Move(xR + 4 + static_cast<int>(std::lround(2 * pitch)), y);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().count, 28);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().first, 0);
    Move(DialogTestAccess::DisplayArea(*dlg).right - 5, y);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().count, 30);  // the last item is in view

    Move(DialogTestAccess::DisplayArea(*dlg).left + 5, y);
    const int chartWidth = DialogTestAccess::Chart(*dlg).PlotWidth();
    const int count = DialogTestAccess::View(*dlg).BlockRange().count;
    EXPECT_GE(static_cast<double>(chartWidth) / count, 50.0);
    EXPECT_LT(static_cast<double>(chartWidth) / (count + 1), 50.0);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().first, 0);
}

// One move of several hundred pixels: the handle as painted next stands
// under the pointer (to the nearest item), where it was held.
TEST_F(ChartMouse, AFastHandleDragLandsUnderThePointer) {
    struct Case {
        int first, count;
        bool left;
        int dx;
    };
    const Case cases[] = {{0, 5, false, 400}, {25, 5, true, -450}, {2, 10, false, 300}};
    for (const Case& c : cases) {
        ShowBlockRange(c.first, c.count);
        const double pitch = DialogTestAccess::Chart(*dlg).Pitch();
        const int x = c.left ? DialogTestAccess::Chart(*dlg).LeftHandle().left
                             : DialogTestAccess::Chart(*dlg).RightHandle().left;
        const int grip = c.left ? -4 : 4;
        const int y = HandleBottom() - 10;
        Press(x + grip, y);
        ASSERT_TRUE(c.left ? DialogTestAccess::Chart(*dlg).DraggingLeft()
                           : DialogTestAccess::Chart(*dlg).DraggingRight());
        Move(x + grip + c.dx, y);
        Release(x + grip + c.dx, y);
        PaintNow(hwnd);
        const int now = c.left ? DialogTestAccess::Chart(*dlg).LeftHandle().left
                               : DialogTestAccess::Chart(*dlg).RightHandle().left;
        EXPECT_LE(std::abs(now - (x + c.dx)), static_cast<int>(std::ceil(pitch / 2)) + 1)
            << c.first << "," << c.count << " by " << c.dx << ": handle at " << now;
        // The far end stays.
        const ItemRange r = DialogTestAccess::View(*dlg).BlockRange();
        if (c.left) {
            EXPECT_EQ(r.first + r.count, c.first + c.count);
        } else {
            EXPECT_EQ(r.first, c.first);
        }
    }
}

TEST_F(ChartMouse, LeavingTheDragZoneEndsTheDrag) {
    ShowBlockRange(3, 27);
    const int xL = DialogTestAccess::Chart(*dlg).LeftHandle().left;
    const int y = HandleBottom() - 10;
    Press(xL - 4, y);
    ASSERT_TRUE(DialogTestAccess::Chart(*dlg).DraggingLeft());
    Move(xL - 3, DialogTestAccess::DisplayArea(*dlg).bottom - 2);  // within the 2-pixel margin
    EXPECT_FALSE(DialogTestAccess::Chart(*dlg).DraggingLeft());
    EXPECT_FALSE(DialogTestAccess::Chart(*dlg).ButtonDown());
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().first, 3);
    Move(xL - 3, y);  // back inside: the drag is over
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().first, 3);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().count, 27);
}

// The window is never narrower than its toolbar, so its plot never narrower
// than one slot: in the smallest window's plot the right handle dragged past
// the left one takes items out of view until the items left have the widest
// slot, and never the last one.
TEST_F(ChartMouse, TheRangeKeepsItemsInTheNarrowestPlot) {
    SetClientSize(hwnd, 1, 700);
    ShowBlockRange(0, 30);
    ASSERT_EQ(DialogTestAccess::DisplayArea(*dlg).right,
              DialogTestAccess::Toolbar(*dlg).MinimumClientSize().cx);
    const int plot = DialogTestAccess::Chart(*dlg).PlotWidth();
    ASSERT_LT(plot / 30.0, 50.0);
    const int xL = DialogTestAccess::Chart(*dlg).LeftHandle().left;
    const int xR = DialogTestAccess::Chart(*dlg).RightHandle().left;
    const int y = HandleBottom() - 10;
    Press(xR + 4, y);
    ASSERT_TRUE(DialogTestAccess::Chart(*dlg).DraggingRight());
    for (int i = 0; i < 40; ++i) Move(xL - 1, y);
    const int count = DialogTestAccess::View(*dlg).BlockRange().count;
    EXPECT_GE(count, 1);
    EXPECT_GE(static_cast<double>(plot) / count, 50.0);
    EXPECT_LT(static_cast<double>(plot) / (count + 1), 50.0);
}

TEST_F(ChartMouse, DoubleClickOnABlockBarOpensItsStocksAllInView) {
    const int k = PositionOf(coal);
    DoubleClick(CentreOf(BlockBar(k)));
    EXPECT_TRUE(DialogTestAccess::View(*dlg).AtStocks());
    EXPECT_EQ(DialogTestAccess::View(*dlg).SelectedBlockName(), std::string("煤炭"));
    EXPECT_EQ(DialogTestAccess::View(*dlg).SelectedBlock(), coal);
    EXPECT_EQ(DialogTestAccess::View(*dlg).StockRange().total, 3);
    EXPECT_EQ(DialogTestAccess::View(*dlg).StockRange().count, 3);
    EXPECT_EQ(DialogTestAccess::View(*dlg).Range().first, 0);
    EXPECT_TRUE(RepaintPending(hwnd));
    PaintNow(hwnd);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(hwnd, IDC_BACK_BUTTON)));
    ASSERT_EQ(DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Stocks).size(), 3u);
    // The thumb covers the whole track: from A.left + 10 over all items.
    const int plotLeft =
        DialogTestAccess::DisplayArea(*dlg).right - 40 - DialogTestAccess::Chart(*dlg).PlotWidth();
    EXPECT_EQ(DialogTestAccess::Chart(*dlg).LeftHandle().left, plotLeft + 10);
    EXPECT_EQ(DialogTestAccess::Chart(*dlg).RightHandle().left,
              plotLeft + 10 +
                  static_cast<int>(3 * ((DialogTestAccess::Chart(*dlg).PlotWidth() - 20) / 3.0)));
    // Ranked: the outflow first.
    EXPECT_EQ(std::string(coal->arrStocks[0]->szName), "AB 中国");
    RenderAndSave(*dlg, "chart-stocks");
}

TEST_F(ChartMouse, DoubleClickOnAStockBarCallsTheJumpFunctionOnce) {
    DoubleClick(CentreOf(BlockBar(PositionOf(coal))));
    PaintNow(hwnd);
    ASSERT_EQ(DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Stocks).size(), 3u);
    GetModuleState().jumpFunc = &RecordingJumpFunc;
    ClearRecordedJumps();
    DoubleClick(CentreOf(StockBar(1)));
    ASSERT_EQ(RecordedJumps().size(), 1u);
    const JumpCall& call = RecordedJumps()[0];
    // Ranked -300, 100, 200: the second bar is "兖煤".
    EXPECT_EQ(call.code, "000003");
    EXPECT_EQ(call.market, 0);
    const int args[5] = {0, -1, 12, 0, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(call.args[i], args[i]) << i;
    EXPECT_FALSE(RepaintPending(hwnd));
    EXPECT_TRUE(DialogTestAccess::View(*dlg).AtStocks());
    EXPECT_EQ(DialogTestAccess::View(*dlg).StockRange().count, 3);

    // The gap left of a bar is in its slot: the same stock again.
    DoubleClick(POINT{StockBar(1).left - 1, StockBar(1).bottom - 1});
    ASSERT_EQ(RecordedJumps().size(), 2u);
    EXPECT_EQ(RecordedJumps()[1].code, "000003");
    // Above the plot, off every slot: no call.
    DoubleClick(POINT{StockBar(1).left + 1, DialogTestAccess::DisplayArea(*dlg).top + 1});
    EXPECT_EQ(RecordedJumps().size(), 2u);
    // Without a jump function the bar does nothing.
    GetModuleState().jumpFunc = nullptr;
    DoubleClick(CentreOf(StockBar(0)));
    EXPECT_EQ(RecordedJumps().size(), 2u);
    EXPECT_FALSE(RepaintPending(hwnd));
    EXPECT_TRUE(DialogTestAccess::View(*dlg).AtStocks());
}

TEST_F(ChartMouse, NothingHappensWhileInputIsDisabled) {
    ShowBlockRange(3, 27);
    DialogTestAccess::EnableQueryControls(*dlg, false);
    const int xL = DialogTestAccess::Chart(*dlg).LeftHandle().left;
    const int y = HandleBottom() - 10;
    Press(xL - 4, y);
    EXPECT_FALSE(DialogTestAccess::Chart(*dlg).DraggingLeft());
    EXPECT_FALSE(DialogTestAccess::Chart(*dlg).ButtonDown());
    Move(xL - 3, y);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().first, 3);
    const RECT bar = BlockBar(PositionOf(coal) - 3);
    Move(bar.left + 1, bar.bottom - 5);
    EXPECT_EQ(DialogTestAccess::View(*dlg).Hover(), -1);
    EXPECT_FALSE(RepaintPending(hwnd));
    DoubleClick(CentreOf(bar));
    EXPECT_FALSE(DialogTestAccess::View(*dlg).AtStocks());
    DialogTestAccess::EnableQueryControls(*dlg, true);
}

// A block whose bar is too short to see (8 ‱, 0.08 %, beside -40 % and
// 60 %) is hovered and opened through its name, and through the plot above
// it.
TEST(ChartReach, ANearZeroBarIsReachedByItsNameAndAboveIt) {
    SchemeScope scheme;
    auto dlg = OpenChartDialog();
    ASSERT_TRUE(dlg);
    HWND hwnd = dlg->GetSafeHwnd();
    AddBlock(*dlg, "银行", 6000.0, 3);
    BlockFlowItem* tiny = AddBlock(*dlg, "小额", 8.0, 3);
    AddBlock(*dlg, "煤炭", -4000.0, 3);
    ShowBlocks(*dlg, 3);
    DialogTestAccess::Refresh(*dlg);
    PaintNow(hwnd);
    ASSERT_EQ(DialogTestAccess::Statistics(*dlg)->m_arrBlocks[1], tiny);
    const RECT bar = DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks)[1];
    ASSERT_EQ(bar.bottom - bar.top, 0);  // nothing of it shows
    const RECT& d = DialogTestAccess::DisplayArea(*dlg);
    // On the first line of its name.
    const POINT name{(bar.left + bar.right) / 2, d.bottom - MeasuredNameBandHeight() + 12};
    SendMouse(hwnd, WM_MOUSEMOVE, name.x, name.y);
    EXPECT_EQ(DialogTestAccess::View(*dlg).Hover(), 1);
    const Image image = RenderAndSave(*dlg, "chart-near-zero-name-tip");
    const std::string text = " 小额  占流通盘比例 0.08%  双击进入个股";
    ExpectTip(image, text, RECT{name.x, name.y - 20, name.x + TextSize(text).cx + 2, name.y});

    // The top of the plot over it hovers it too.
    SendMouse(hwnd, WM_MOUSEMOVE, name.x, d.top + 40);
    EXPECT_EQ(DialogTestAccess::View(*dlg).Hover(), 1);

    SendMouse(hwnd, WM_LBUTTONDBLCLK, name.x, name.y);
    EXPECT_TRUE(DialogTestAccess::View(*dlg).AtStocks());
    EXPECT_EQ(DialogTestAccess::View(*dlg).SelectedBlock(), tiny);
}

// A real query over a small market, with mouse messages sent from inside the
// run, while it asks the host for data.
std::function<void()> g_duringRun;

int QUILL_STDCALL DataFuncWithHook(const char* code, short market, int type, void* buffer,
                                   int count, HostTime first, HostTime second, int one, int zero) {
    if (type == 4 && g_duringRun) {
        auto hook = std::move(g_duringRun);
        g_duringRun = nullptr;
        hook();
    }
    return MarketDataFunc(code, market, type, buffer, count, first, second, one, zero);
}

Market SmallMarket() {
    Market m;
    const char* names[] = {"浦发银行", "齐鲁石化", "深发展A", "万科A"};
    for (int s = 0; s < 4; ++s) {
        MarketStock stock;
        stock.market = s % 2;
        stock.code = "60000" + std::to_string(s + 1);
        stock.name = names[s];
        stock.price = 10.0f + s;
        stock.floatShares = 1.0e7f;
        const CTime end = CTime::FromHostDate(DateToHostTime(20100615));
        for (int back = 40; back >= 0; --back) {
            const int ymd = (end - static_cast<int64_t>(back) * CTime::kSecondsPerDay).ToYmd();
            MarketDay day;
            day.date = ymd;
            day.open = stock.price;
            day.close = stock.price + 0.01f * static_cast<float>((back + s) % 5);
            day.high = day.close + 0.2f;
            day.low = day.open - 0.2f;
            day.volume = 1.0e5f;
            day.amount = day.volume * day.close;
            stock.days.push_back(day);
            MarketFlow flow;
            flow.date = ymd;
            flow.inVolume = 2.0e4f + 1.0e3f * static_cast<float>(s);
            flow.outVolume = 2.3e4f - 1.0e3f * static_cast<float>(back % 3);
            stock.flows.push_back(flow);
        }
        m.stocks.push_back(stock);
    }
    m.blocks.push_back(MarketBlock{"银行", {0, 2}});
    m.blocks.push_back(MarketBlock{"石化", {1, 3}});
    m.blocks.push_back(MarketBlock{"综合", {0, 1, 2, 3}});
    m.Reindex();
    return m;
}

// The run builds statistics of its own, so its pumped paints draw the chart
// of the results shown before, as it was.
TEST(ChartDuringQuery, InputDuringARunChangesNothingAndThePaintShowsTheEarlierChart) {
    SchemeScope scheme;
    const Market market = SmallMarket();
    ServeMarket(&market);
    GetModuleState().dataFunc = &DataFuncWithHook;
    auto dlg = OpenChartDialog();
    ASSERT_TRUE(dlg);
    HWND hwnd = dlg->GetSafeHwnd();
    HWND period = GetDlgItem(hwnd, 7001);
    SendMessageW(period, CB_SETCURSEL, 2, 0);  // the last month
    SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(7001, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(period));
    SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(7007, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hwnd, 7007)));
    ASSERT_TRUE(DialogTestAccess::HasResults(*dlg));
    InvalidateRect(hwnd, nullptr, FALSE);
    PaintNow(hwnd);
    ASSERT_FALSE(DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks).empty());
    RECT bar{};
    for (const RECT& r : DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks))
        if (r.bottom - r.top > bar.bottom - bar.top) bar = r;
    ASSERT_GT(bar.bottom - bar.top, 2);
    const POINT inBar = CentreOf(bar);
    const RECT left = DialogTestAccess::Chart(*dlg).LeftHandle();
    const Image before = Render(*dlg);

    bool ran = false;
    Image during;
    g_duringRun = [&] {
        ran = true;
        ASSERT_FALSE(DialogTestAccess::AcceptsInput(*dlg));
        SendMouse(hwnd, WM_LBUTTONDOWN, left.left - 4, left.bottom - 10);
        SendMouse(hwnd, WM_MOUSEMOVE, inBar.x, inBar.y);
        SendMouse(hwnd, WM_LBUTTONDBLCLK, inBar.x, inBar.y);
        EXPECT_FALSE(DialogTestAccess::Chart(*dlg).DraggingLeft());
        EXPECT_FALSE(DialogTestAccess::Chart(*dlg).ButtonDown());
        EXPECT_EQ(DialogTestAccess::View(*dlg).Hover(), -1);
        EXPECT_FALSE(DialogTestAccess::View(*dlg).AtStocks());
        during = Render(*dlg);
    };
    SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(7007, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hwnd, 7007)));
    ASSERT_TRUE(ran);
    SavePng(during, "chart-during-run");
    const RECT& d = DialogTestAccess::DisplayArea(*dlg);
    ASSERT_EQ(during.width, before.width);
    ASSERT_EQ(during.height, before.height);
    int differing = 0;
    for (int y = d.top; y < d.bottom; ++y)
        for (int x = d.left; x < d.right; ++x) differing += during.At(x, y) != before.At(x, y);
    EXPECT_EQ(differing, 0) << "pixels of the display that changed during the run";
    // Not a blank display that happens to match: the bars were there.
    EXPECT_LT(PixelsOf(during, RECT{d.left, d.top + 40, d.right, d.bottom}, kBack, POINT{}).size(),
              static_cast<size_t>((d.right - d.left) * (d.bottom - d.top - 40)));
    EXPECT_FALSE(DialogTestAccess::View(*dlg).AtStocks());

    // After the run the chart answers again: the block opens.
    InvalidateRect(hwnd, nullptr, FALSE);
    PaintNow(hwnd);
    ASSERT_FALSE(DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks).empty());

    SendMouse(hwnd, WM_LBUTTONDBLCLK, inBar.x, inBar.y);
    EXPECT_TRUE(DialogTestAccess::View(*dlg).AtStocks());
    ASSERT_TRUE(DialogTestAccess::View(*dlg).SelectedBlock());
    EXPECT_EQ(DialogTestAccess::View(*dlg).StockRange().count,
              DialogTestAccess::View(*dlg).SelectedBlock()->nStockCount);
    GetModuleState().dataFunc = nullptr;
    ServeMarket(nullptr);
}

}  // namespace
