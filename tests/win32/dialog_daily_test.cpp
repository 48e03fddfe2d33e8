// The 逐日 display through real queries on the small market: the whole
// market's days after a query, a block's and a stock's after entering the
// block, the block entered after Back, blocks picked for a comparison in
// the block grid and dropped by the next query, and the notice when a query
// shows nothing.
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/bar_names.h"
#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "engine/period.h"
#include "tests/win32/dialog_test_support.h"
#include "tests/win32/grid_panel_probe.h"

namespace {

class DialogDaily : public SmallMarketDialogTest {
protected:
    void QueryLastMonth() {
        ServeThroughWrapper(&m_market);
        ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodLastMonth);
        ClickButton(hwnd, IDC_QUERY_BUTTON);
        ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));
    }
    void Show(int id) {
        testsupport::PressButton(hwnd, id);
        PumpPending();
    }
    void DoubleClickBlockRow(int dataRow) {
        GridNotify click{};
        click.hdr.hwndFrom =
            GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetSafeHwnd();
        click.hdr.idFrom = IDC_BLOCK_GRID;
        click.hdr.code = static_cast<UINT>(NM_DBLCLK);
        click.nRow = dataRow + 1;
        SendMessageW(hwnd, WM_NOTIFY, IDC_BLOCK_GRID, reinterpret_cast<LPARAM>(&click));
    }
    // The thread's keyboard state with Ctrl down or up, as GetKeyState reads it.
    static void HoldControl(bool down) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }
    const chart::DailyScene& Scene() const { return DialogTestAccess::DailyChart(*dialog).Scene(); }
};

TEST_F(DialogDaily, AfterAQueryTheWholeMarketsDaysShow) {
    QueryLastMonth();
    Show(IDC_DAILY_RADIO);
    EXPECT_EQ(DisplayMode::Daily, DialogTestAccess::View(*dialog).Display());
    const DailySeries& market = DialogTestAccess::Statistics(*dialog)->MarketDaily();
    ASSERT_GT(market.size(), 10u);  // a month of trading days
    ASSERT_TRUE(DialogTestAccess::DailyChart(*dialog).HasPicture());
    EXPECT_NE(std::string::npos, DialogTestAccess::DailyChart(*dialog).Title().find("全部股票"));
    ASSERT_EQ(market.size(), Scene().bars.size());
    double sum = 0.0;
    for (size_t k = 0; k < market.size(); ++k) {
        const double net = market[k].netAmount;
        sum += net;
        if (net != 0.0) {
            EXPECT_EQ(net > 0 ? DialogTestAccess::DailyChart(*dialog).Scene().bars[k].rect.bottom
                              : DialogTestAccess::DailyChart(*dialog).Scene().bars[k].rect.top - 1,
                      Scene().zeroLine.from.y)
                << k;
        }
    }
    // The cumulative line ends at the period's net amount.
    EXPECT_EQ(chart::ValueY(Scene().plot, Scene().left, sum), Scene().cumulative.points.back().y);
    // The list and the chart display still show what they showed.
    Show(IDC_CHART_RADIO);
    EXPECT_EQ(DisplayMode::Chart, DialogTestAccess::View(*dialog).Display());
    SaveScreenshot(hwnd, "dialog_daily_chart_back");
}

TEST_F(DialogDaily, ABlocksDaysAtItsStocksAndAfterBack) {
    QueryLastMonth();
    Show(IDC_LIST_RADIO);
    DoubleClickBlockRow(1);
    ASSERT_TRUE(DialogTestAccess::View(*dialog).AtStocks());
    const BlockFlowItem* block = DialogTestAccess::View(*dialog).SelectedBlock();
    ASSERT_NE(block, nullptr);
    const std::string name = chart::NameOfField(block->szName, sizeof block->szName);
    const DailySeries* series = DialogTestAccess::Statistics(*dialog)->BlockDaily(*block);
    ASSERT_NE(series, nullptr);

    // No stock selected: the block itself, its mean change on the right.
    Show(IDC_DAILY_RADIO);
    EXPECT_EQ(series->size(), Scene().bars.size());
    EXPECT_EQ("涨跌幅(%)", Scene().rightCaption.text);
    EXPECT_NE(std::string::npos, DialogTestAccess::DailyChart(*dialog).Title().find(name));
    SaveScreenshot(hwnd, "dialog_daily_block");

    // Back: the block entered stays the one shown.
    ClickButton(hwnd, IDC_BACK_BUTTON);
    ASSERT_FALSE(DialogTestAccess::View(*dialog).AtStocks());
    EXPECT_NE(std::string::npos, DialogTestAccess::DailyChart(*dialog).Title().find(name));
    EXPECT_EQ(series->size(), Scene().bars.size());
}

TEST_F(DialogDaily, AStockHoveredInTheChartShowsItsCloseOnTheRight) {
    QueryLastMonth();
    Show(IDC_LIST_RADIO);
    DoubleClickBlockRow(1);
    ASSERT_TRUE(DialogTestAccess::View(*dialog).AtStocks());
    Show(IDC_CHART_RADIO);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const std::vector<RECT>& hits = DialogTestAccess::Chart(*dialog).HitAreas(ViewLevel::Stocks);
    ASSERT_FALSE(hits.empty());
    const RECT& first = hits[0];
    SendMessageW(hwnd, WM_MOUSEMOVE, 0,
                 MAKELPARAM((first.left + first.right) / 2, (first.top + first.bottom) / 2));
    ASSERT_EQ(0, DialogTestAccess::View(*dialog).Hover());
    const std::string code = DialogTestAccess::View(*dialog).Daily().PickedStock();
    ASSERT_FALSE(code.empty());
    Show(IDC_DAILY_RADIO);
    EXPECT_EQ("收盘", Scene().rightCaption.text);
    const StockFlowItem* picked = nullptr;
    for (const StockFlowItem* s : DialogTestAccess::View(*dialog).SelectedBlock()->arrStocks)
        if (chart::NameOfField(s->szCode, sizeof s->szCode) == code) picked = s;
    ASSERT_NE(picked, nullptr);
    const DailySeries* days = DialogTestAccess::Statistics(*dialog)->StockDaily(*picked);
    ASSERT_NE(days, nullptr);
    ASSERT_EQ(days->size(), Scene().bars.size());
    // Its close rises and falls with the line on the right-hand axis.
    for (size_t k = 1; k < days->size(); ++k) {
        const double a = (*days)[k - 1].close;
        const double b = (*days)[k].close;
        if (a < b) EXPECT_LE(Scene().second.points[k].y, Scene().second.points[k - 1].y) << k;
        if (a > b) EXPECT_GE(Scene().second.points[k].y, Scene().second.points[k - 1].y) << k;
    }
}

TEST_F(DialogDaily, CtrlDoubleClickedGridRowsCompareUntilTheNextQuery) {
    QueryLastMonth();
    Show(IDC_LIST_RADIO);
    HoldControl(true);
    DoubleClickBlockRow(1);
    DoubleClickBlockRow(2);
    DoubleClickBlockRow(0);  // the totals row names no block
    HoldControl(false);
    EXPECT_FALSE(DialogTestAccess::View(*dialog).AtStocks());
    const std::vector<std::string> names =
        DialogTestAccess::View(*dialog).Daily().Compared().Names();
    ASSERT_EQ(2u, names.size());
    EXPECT_EQ(DialogTestAccess::Grids(*dialog).NameInRow(ViewLevel::Blocks, 1), names[0]);
    EXPECT_EQ(DialogTestAccess::Grids(*dialog).NameInRow(ViewLevel::Blocks, 2), names[1]);

    Show(IDC_DAILY_RADIO);
    ASSERT_TRUE(Scene().compare);
    EXPECT_EQ(2u, Scene().compared.size());
    ASSERT_EQ(2u, Scene().legend.size());
    EXPECT_EQ(names[0], Scene().legend[0].name.text);
    SaveScreenshot(hwnd, "dialog_daily_compare");

    ClickButton(hwnd, IDC_QUERY_BUTTON);
    EXPECT_TRUE(DialogTestAccess::View(*dialog).Daily().Compared().Empty());
    EXPECT_FALSE(Scene().compare);
    EXPECT_NE(std::string::npos, DialogTestAccess::DailyChart(*dialog).Title().find("全部股票"));
}

TEST_F(DialogDaily, AQueryThatShowsNothingLeavesANotice) {
    ServeThroughWrapper(&m_market);
    Show(IDC_DAILY_RADIO);
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodCustom);
    SetPickerDate(GetDlgItem(hwnd, IDC_START_PICKER), 20100615);
    SetPickerDate(GetDlgItem(hwnd, IDC_END_PICKER), 20100601);
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    EXPECT_FALSE(DialogTestAccess::Notice(*dialog).empty());
    EXPECT_FALSE(DialogTestAccess::DailyChart(*dialog).HasPicture());
    SaveScreenshot(hwnd, "dialog_daily_notice");
}

}  // namespace
