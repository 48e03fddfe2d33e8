// The chart's view of the lists, read through the dialog's view state and
// chart view: a double-click on a bar of a narrowed view, a layout whose
// values in view are all zero, and Back from a narrowed stock range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "engine/flow_statistics.h"
#include "engine/item_range.h"
#include "engine/view_state.h"
#include "tests/support/chart_test_support.h"

using namespace charttest;

namespace {

// A real paint through WM_PAINT, leaving nothing pending.
void Repaint(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
    PaintNow(hwnd);
}

// The range of the level shown narrowed by hand, then the update step.
void Narrow(FundFlowDialog& dlg, int first, int count) {
    DialogTestAccess::EditView(dlg).SetRange(
        ItemRange{first, count, DialogTestAccess::View(dlg).Range().total});
    DialogTestAccess::Refresh(dlg);
}

void ExpectSameRects(const std::vector<RECT>& got, const std::vector<RECT>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(got[k].left, want[k].left) << "bar " << k;
        EXPECT_EQ(got[k].top, want[k].top) << "bar " << k;
        EXPECT_EQ(got[k].right, want[k].right) << "bar " << k;
        EXPECT_EQ(got[k].bottom, want[k].bottom) << "bar " << k;
    }
}

class ChartViewNet : public testing::Test {
protected:
    void SetUp() override {
        dlg = OpenChartDialog();
        ASSERT_TRUE(dlg);
        hwnd = dlg->GetSafeHwnd();
    }

    SchemeScope scheme;
    FundFlowDialog* dlg = nullptr;
    HWND hwnd = nullptr;
};

// Six blocks, ranked by net amount: 戊 -20, 乙 -10, 丁 10, 甲 30, 己 40, 丙 50.
// With the view narrowed to positions 2 to 4 (first item 2, three in view),
// bar k stands for position 2 + k: 丁, 甲, 己.
TEST_F(ChartViewNet, DoubleClickOnABarOfANarrowedViewOpensTheBlockAtFirstPlusK) {
    struct Entry {
        const char* name;
        double value;
        int stocks;
    };
    const Entry entries[] = {{"甲", 30, 2}, {"乙", -10, 1}, {"丙", 50, 0},
                             {"丁", 10, 3}, {"戊", -20, 0}, {"己", 40, 4}};
    for (const Entry& e : entries) {
        BlockFlowItem* block = AddBlock(*dlg, e.name, e.value * 1e4, 0);
        for (int s = 0; s < e.stocks; ++s)
            AddStock(*dlg, *block, "股" + std::to_string(s), "600000", 1, s + 1.0, 0);
    }
    struct Hit {
        int bar;
        const char* block;
        int stocks;
    };
    for (const Hit& hit : {Hit{0, "丁", 3}, Hit{1, "甲", 2}, Hit{2, "己", 4}}) {
        SCOPED_TRACE(hit.block);
        ShowBlocks(*dlg, 0);
        Narrow(*dlg, 2, 3);
        Repaint(hwnd);
        ASSERT_EQ(DialogTestAccess::View(*dlg).Range().first, 2);
        const std::vector<RECT>& bars = DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks);
        ASSERT_EQ(bars.size(), 3u);
        const POINT centre = CentreOf(bars[static_cast<size_t>(hit.bar)]);
        SendMouse(hwnd, WM_LBUTTONDBLCLK, centre.x, centre.y);
        EXPECT_TRUE(DialogTestAccess::View(*dlg).AtStocks());
        EXPECT_EQ(DialogTestAccess::View(*dlg).SelectedBlockName(), std::string(hit.block));
        ASSERT_NE(DialogTestAccess::View(*dlg).SelectedBlock(), nullptr);
        EXPECT_EQ(std::string(DialogTestAccess::View(*dlg).SelectedBlock()->szName), hit.block);
        EXPECT_EQ(DialogTestAccess::View(*dlg).StockRange().total, hit.stocks);
        EXPECT_EQ(DialogTestAccess::View(*dlg).StockRange().count, hit.stocks);
        EXPECT_EQ(DialogTestAccess::View(*dlg).Range().first,
                  0);  // the block's stocks from the first
    }
}

// A layout whose values in view are all zero draws no bar and leaves the bar
// rectangles of the last layout that had bars: five blocks -5, 0, 0, 0, 7 (in
// 万元), drawn whole, then narrowed to the three zeros, then all made zero.
TEST_F(ChartViewNet, APaintWithOnlyZerosInViewKeepsTheLastBars) {
    const double values[] = {-5e4, 0, 0, 0, 7e4};
    std::vector<BlockFlowItem*> blocks;
    for (int i = 0; i < 5; ++i)
        blocks.push_back(AddBlock(*dlg, "块" + std::to_string(i), values[i], 0));
    ShowBlocks(*dlg, 0);
    DialogTestAccess::Refresh(*dlg);
    Repaint(hwnd);
    ASSERT_EQ(DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks).size(), 5u);
    const std::vector<RECT> drawn = DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks);
    // The outer bars have height: these are the bars of a real paint.
    EXPECT_GT(drawn[0].bottom - drawn[0].top, 0);
    EXPECT_GT(drawn[4].bottom - drawn[4].top, 0);

    Narrow(*dlg, 1, 3);
    const Image narrowed = RenderAndSave(*dlg, "chart-zeros-in-view");
    ExpectSameRects(DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks), drawn);
    const RECT& display = DialogTestAccess::DisplayArea(*dlg);
    const RECT plot{display.right - 40 - DialogTestAccess::Chart(*dlg).PlotWidth(),
                    display.top + 40, display.right - 40,
                    display.bottom - MeasuredNameBandHeight()};
    EXPECT_TRUE(PixelsOf(narrowed, plot, kLevel, POINT{}).empty()) << "a bar was drawn";

    for (BlockFlowItem* b : blocks) Field(*b, 0) = 0;
    ShowBlocks(*dlg, 0);
    DialogTestAccess::Refresh(*dlg);
    const Image zeros = Render(*dlg);
    ExpectSameRects(DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks), drawn);
    EXPECT_TRUE(PixelsOf(zeros, plot, kLevel, POINT{}).empty()) << "a bar was drawn";

    // The same at the stock level.
    StockFlowItem* a = AddStock(*dlg, *blocks[1], "甲", "600001", 1, 3e4, 0);
    StockFlowItem* b = AddStock(*dlg, *blocks[1], "乙", "600002", 1, -2e4, 0);
    ShowStocks(*dlg, *blocks[1], 0);
    DialogTestAccess::Refresh(*dlg);
    Repaint(hwnd);
    ASSERT_EQ(DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Stocks).size(), 2u);
    const std::vector<RECT> stockBars = DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Stocks);
    Field(*a, 0) = 0;
    Field(*b, 0) = 0;
    DialogTestAccess::Refresh(*dlg);
    Render(*dlg);
    ExpectSameRects(DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Stocks), stockBars);
}

// Back from the stock level, while the range bar has narrowed the block's
// stocks to items 2 to 4: the block level comes back whole, from item 0.
TEST_F(ChartViewNet, BackFromANarrowedStockRangeShowsAllBlocksFromTheFirst) {
    BlockFlowItem* wide = nullptr;
    for (int i = 0; i < 4; ++i) {
        BlockFlowItem* block = AddBlock(*dlg, "块" + std::to_string(i), (i + 1) * 1e4, 0);
        if (i == 2) wide = block;
    }
    for (int s = 0; s < 6; ++s)
        AddStock(*dlg, *wide, "股" + std::to_string(s), "600000", 1, (s - 2) * 1e4, 0);
    ShowStocks(*dlg, *wide, 0);
    Narrow(*dlg, 2, 3);
    Repaint(hwnd);
    ASSERT_EQ(DialogTestAccess::View(*dlg).Range().first, 2);
    ASSERT_EQ(DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Stocks).size(), 3u);

    ClickButton(hwnd, IDC_BACK_BUTTON);
    EXPECT_FALSE(DialogTestAccess::View(*dlg).AtStocks());
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().first, 0);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().count, 4);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().total, 4);
    // Back's update step lays the block level out at once: the block bars
    // are the four of that layout, and no rectangle of the stock level stays.
    EXPECT_EQ(DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks).size(), 4u);
    EXPECT_TRUE(DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Stocks).empty());

    // The next paint draws all four blocks; the range bar's thumb starts at
    // the track's start, 10 pixels into the plot area.
    Repaint(hwnd);
    EXPECT_EQ(DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks).size(), 4u);
    const int plotLeft =
        DialogTestAccess::DisplayArea(*dlg).right - 40 - DialogTestAccess::Chart(*dlg).PlotWidth();
    EXPECT_EQ(DialogTestAccess::Chart(*dlg).LeftHandle().left, plotLeft + 10);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(hwnd, IDC_BACK_BUTTON)));
}

}  // namespace
