// The dialog's level and dates through real queries: the Back button after
// returning to the block level in list display, and the data end of a custom
// range that ends long before the day the window was opened.
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "engine/period.h"
#include "host/data_function.h"
#include "tests/win32/dialog_test_support.h"
#include "tests/win32/grid_panel_probe.h"

namespace {

constexpr int kToday = 20100615;

class DialogViewNet : public SmallMarketDialogTest {
protected:
    // Paints the dialog and its children now.
    void Paint() {
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpPending();
    }
    void ShowList() {
        CheckRadioButton(hwnd, IDC_LIST_RADIO, IDC_CHART_RADIO, IDC_LIST_RADIO);
        ClickButton(hwnd, IDC_LIST_RADIO);
        Paint();
    }
    // A double-click on data row `dataRow` of the block grid, as the grid
    // reports it (its row numbers count the head row as 0).
    void DoubleClickBlockRow(int dataRow) {
        GridNotify click{};
        click.hdr.hwndFrom =
            GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetSafeHwnd();
        click.hdr.idFrom = IDC_BLOCK_GRID;
        click.hdr.code = static_cast<UINT>(NM_DBLCLK);
        click.nRow = dataRow + 1;
        SendMessageW(hwnd, WM_NOTIFY, IDC_BLOCK_GRID, reinterpret_cast<LPARAM>(&click));
    }
    bool BackVisible() const { return IsWindowVisible(GetDlgItem(hwnd, IDC_BACK_BUTTON)) != FALSE; }
};

TEST_F(DialogViewNet, BackIsHiddenAfterReturningToTheBlockLevelInListDisplay) {
    ServeThroughWrapper(&m_market);
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));
    ShowList();
    EXPECT_FALSE(BackVisible());

    // Data row 1 is the first block ("银行"): its stocks, with Back.
    DoubleClickBlockRow(1);
    ASSERT_TRUE(DialogTestAccess::View(*dialog).AtStocks());
    Paint();
    EXPECT_TRUE(BackVisible());

    ClickButton(hwnd, IDC_BACK_BUTTON);
    EXPECT_FALSE(DialogTestAccess::View(*dialog).AtStocks());
    Paint();
    EXPECT_FALSE(BackVisible());
    auto* blockFrame = dynamic_cast<GridCustomScrollFrame*>(
        GridPanelProbe::BlockFrame(DialogTestAccess::Grids(*dialog)));
    auto* stockFrame = dynamic_cast<GridCustomScrollFrame*>(
        GridPanelProbe::StockFrame(DialogTestAccess::Grids(*dialog)));
    ASSERT_TRUE(blockFrame && stockFrame);
    EXPECT_TRUE(IsWindowVisible(blockFrame->GetSafeHwnd()));
    EXPECT_FALSE(IsWindowVisible(stockFrame->GetSafeHwnd()));
    // The totals row and the three blocks again.
    EXPECT_EQ(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetDataRowCount(), 4);
}

// A custom range of 1 May to 15 June 2009 in a window opened on 15 June 2010:
// the records are asked for up to the opening day, 410 days after the start,
// so every day and flow request asks for 2 x 410 = 820 records (up to the
// range's end, 45 days, it would be 365).
TEST_F(DialogViewNet, ACustomRangeAYearBackHasTheOpeningDayAsItsDataEnd) {
    std::vector<int> counts;
    ServeThroughWrapper(&m_market, [&](int type, int count) {
        if (type == kRequestDayRecords || type == kRequestFlowRecords) counts.push_back(count);
    });
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodCustom);
    SetPickerDate(GetDlgItem(hwnd, IDC_START_PICKER), 20090501);
    SetPickerDate(GetDlgItem(hwnd, IDC_END_PICKER), 20090615);
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));

    EXPECT_EQ(HostTimeToDate(DialogTestAccess::Statistics(*dialog)->m_tmPeriodStart), 20090501);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::Statistics(*dialog)->m_tmDataEnd), kToday);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::Statistics(*dialog)->m_tmPeriodEnd), 20090615);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::PeriodStart(*dialog)), 20090501);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::PeriodEnd(*dialog)), 20090615);
    EXPECT_EQ(DialogTestAccess::Today(*dialog), kToday);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::DataEnd(*dialog)), kToday);
    // A day and a flow request for each stock the blocks list (once however
    // many blocks list it).
    std::set<int> stocks;
    for (const MarketBlock& block : m_market.blocks)
        stocks.insert(block.members.begin(), block.members.end());
    ASSERT_EQ(counts.size(), 2 * stocks.size());
    for (int count : counts) EXPECT_EQ(count, 820);
}

}  // namespace
