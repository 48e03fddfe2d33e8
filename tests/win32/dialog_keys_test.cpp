// The dialog's keys as the host's loop hands them to the dialog manager:
// Enter in each query control runs the query and the window stays; Enter on
// a grid row does what its double-click does; F5 runs the last query again
// from the chart and from the controls; Tab follows the controls as they
// stand on the screen.
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "engine/local_time.h"
#include "engine/period.h"
#include "host/data_function.h"
#include "module/module_state.h"
#include "tests/win32/dialog_test_support.h"
#include "tests/win32/grid_panel_probe.h"

namespace {

using testsupport::PressButton;
using testsupport::PressKey;

class DialogKeys : public SmallMarketDialogTest {
protected:
    void SetUp() override {
        SmallMarketDialogTest::SetUp();
        ServeThroughWrapper(&m_market);
    }
    void TearDown() override {
        GetModuleState().jumpFunc = nullptr;
        SmallMarketDialogTest::TearDown();
    }
    // Enter with `control` focused; true when it ran a query.
    bool EnterRunsAQuery(HWND control) {
        SetFocus(control);
        EXPECT_EQ(GetFocus(), control);
        const int before = BlockListRequests();
        PressKey(hwnd, VK_RETURN);
        PumpPending();
        return BlockListRequests() > before;
    }
    void ShowList() {
        PressButton(hwnd, IDC_LIST_RADIO);
        PumpPending();
        ASSERT_EQ(DialogTestAccess::View(*dialog).Display(), DisplayMode::List);
    }
};

struct ControlCase {
    const char* name;
    int id;
    int period;  // the period chosen first (the pickers take input for a custom range)
};

class EnterInAQueryControl : public DialogKeys, public testing::WithParamInterface<ControlCase> {};

TEST_P(EnterInAQueryControl, RunsTheQueryAndTheWindowStays) {
    const ControlCase& c = GetParam();
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, c.period);
    HWND control = GetDlgItem(hwnd, c.id);
    ASSERT_TRUE(IsWindowEnabled(control));
    EXPECT_TRUE(EnterRunsAQuery(control));
    EXPECT_TRUE(IsWindowVisible(hwnd));
    // The run disabled the control for its time; the focus is back on it,
    // so a second Enter runs the query again.
    EXPECT_EQ(GetFocus(), control);
    const int requests = BlockListRequests();
    PressKey(hwnd, VK_RETURN);
    EXPECT_GT(BlockListRequests(), requests);
    EXPECT_TRUE(DialogTestAccess::HasResults(*dialog));
    EXPECT_EQ(DialogTestAccess::Statistics(*dialog)->BlockCount(),
              static_cast<int>(m_market.blocks.size()));
    EXPECT_TRUE(DialogTestAccess::AcceptsInput(*dialog));
}

INSTANTIATE_TEST_SUITE_P(
    Controls, EnterInAQueryControl,
    testing::Values(ControlCase{"PeriodCombo", IDC_PERIOD_COMBO, kPeriodLastDay},
                    ControlCase{"StartPicker", IDC_START_PICKER, kPeriodCustom},
                    ControlCase{"EndPicker", IDC_END_PICKER, kPeriodCustom},
                    ControlCase{"IndicatorCombo", IDC_INDICATOR_COMBO, kPeriodLastDay},
                    ControlCase{"ChartRadio", IDC_CHART_RADIO, kPeriodLastDay},
                    ControlCase{"QueryButton", IDC_QUERY_BUTTON, kPeriodLastDay}),
    [](const testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

TEST_F(DialogKeys, EnterOnTheBackButtonGoesBackWithoutAQuery) {
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    ShowList();
    GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))
        ->SelectRows(2);  // data row 1: the first block
    SetFocus(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetSafeHwnd());
    PressKey(hwnd, VK_RETURN);
    ASSERT_TRUE(DialogTestAccess::View(*dialog).AtStocks());
    PumpPending();
    HWND back = GetDlgItem(hwnd, IDC_BACK_BUTTON);
    ASSERT_TRUE(IsWindowVisible(back));
    EXPECT_FALSE(EnterRunsAQuery(back));
    EXPECT_FALSE(DialogTestAccess::View(*dialog).AtStocks());
    EXPECT_TRUE(IsWindowVisible(hwnd));
}

TEST_F(DialogKeys, EnterOnABlockRowEntersTheBlockAndOnAStockRowOpensTheStock) {
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    ShowList();
    VList* blocks = GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog));
    ASSERT_GE(blocks->GetDataRowCount(), 3);
    const std::string name = DialogTestAccess::Grids(*dialog).NameInRow(ViewLevel::Blocks, 2);
    blocks->SelectRows(3);  // grid row 3: data row 2, the second block
    SetFocus(blocks->GetSafeHwnd());
    ASSERT_EQ(GetFocus(), blocks->GetSafeHwnd());
    const int requests = BlockListRequests();
    PressKey(hwnd, VK_RETURN);
    PumpPending();
    EXPECT_EQ(BlockListRequests(), requests);  // no query
    ASSERT_TRUE(DialogTestAccess::View(*dialog).AtStocks());
    EXPECT_EQ(DialogTestAccess::View(*dialog).SelectedBlockName(), name);
    EXPECT_EQ(DialogTestAccess::View(*dialog).BlockRow(), 2);
    EXPECT_TRUE(IsWindowVisible(hwnd));

    // Backspace in the stock grid goes back to the blocks.
    SetFocus(GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog))->GetSafeHwnd());
    PressKey(hwnd, VK_BACK);
    PumpPending();
    EXPECT_FALSE(DialogTestAccess::View(*dialog).AtStocks());

    // The totals row opens the whole market's stocks, as its double-click.
    blocks->SelectRows(1);
    SetFocus(blocks->GetSafeHwnd());
    PressKey(hwnd, VK_RETURN);
    PumpPending();
    ASSERT_TRUE(DialogTestAccess::View(*dialog).AtStocks());
    EXPECT_EQ(DialogTestAccess::View(*dialog).SelectedBlock(),
              DialogTestAccess::Statistics(*dialog)->MarketBlock());
    EXPECT_EQ(DialogTestAccess::View(*dialog).BlockRow(), 0);
    SetFocus(GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog))->GetSafeHwnd());
    PressKey(hwnd, VK_BACK);
    PumpPending();
    EXPECT_FALSE(DialogTestAccess::View(*dialog).AtStocks());

    // A stock row: the host's jump function with that stock.
    blocks->SelectRows(3);
    SetFocus(blocks->GetSafeHwnd());
    PressKey(hwnd, VK_RETURN);
    PumpPending();
    ASSERT_TRUE(DialogTestAccess::View(*dialog).AtStocks());
    VList* stocks = GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog));
    ASSERT_GE(stocks->GetDataRowCount(), 1);
    GetModuleState().jumpFunc = &RecordingJumpFunc;
    ClearRecordedJumps();
    const std::string stockName = DialogTestAccess::Grids(*dialog).NameInRow(ViewLevel::Stocks, 0);
    stocks->SelectRows(1);
    SetFocus(stocks->GetSafeHwnd());
    PressKey(hwnd, VK_RETURN);
    ASSERT_EQ(RecordedJumps().size(), 1u);
    const BlockFlowItem* block = DialogTestAccess::View(*dialog).SelectedBlock();
    ASSERT_NE(block, nullptr);
    bool named = false;
    for (const StockFlowItem* s : block->arrStocks)
        if (RecordedJumps()[0].code == std::string(s->szCode, strnlen(s->szCode, sizeof s->szCode)))
            named = stockName == std::string(s->szName, strnlen(s->szName, sizeof s->szName));
    EXPECT_TRUE(named) << RecordedJumps()[0].code;
    EXPECT_TRUE(IsWindowVisible(hwnd));
}

TEST_F(DialogKeys, F5RunsTheLastQueryAgainFromTheChartAndFromTheControls) {
    // Before any query there is nothing to run again.
    SetFocus(hwnd);
    PressKey(hwnd, VK_F5);
    EXPECT_EQ(BlockListRequests(), 0);
    EXPECT_FALSE(DialogTestAccess::HasResults(*dialog));

    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodLastWeek);
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    ASSERT_EQ(BlockListRequests(), 1);
    const int start = HostTimeToDate(DialogTestAccess::PeriodStart(*dialog));
    // Another period chosen but not asked for.
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodLastYear);
    ASSERT_NE(HostTimeToDate(DialogTestAccess::PeriodStart(*dialog)), start);

    SetFocus(hwnd);  // the chart
    ASSERT_EQ(GetFocus(), hwnd);
    PressKey(hwnd, VK_F5);
    EXPECT_EQ(BlockListRequests(), 2);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::PeriodStart(*dialog)), start);
    EXPECT_EQ(SendDlgItemMessageW(hwnd, IDC_PERIOD_COMBO, CB_GETCURSEL, 0, 0), kPeriodLastWeek);
    EXPECT_TRUE(DialogTestAccess::HasResults(*dialog));

    // From a grid (through the grid panel's forwarder).
    ShowList();
    SetFocus(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetSafeHwnd());
    PressKey(hwnd, VK_F5);
    EXPECT_EQ(BlockListRequests(), 3);
    PressButton(hwnd, IDC_CHART_RADIO);
    PumpPending();

    // From each query control (through its forwarder).
    int requests = 3;
    for (int id : {IDC_PERIOD_COMBO, IDC_INDICATOR_COMBO, IDC_QUERY_BUTTON, IDC_CHART_RADIO}) {
        SetFocus(GetDlgItem(hwnd, id));
        ASSERT_EQ(GetFocus(), GetDlgItem(hwnd, id));
        PressKey(hwnd, VK_F5);
        EXPECT_EQ(BlockListRequests(), ++requests) << id;
        EXPECT_EQ(GetFocus(), GetDlgItem(hwnd, id)) << id;
    }
    // A custom range is asked for again with its own dates.
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodCustom);
    SetPickerDate(GetDlgItem(hwnd, IDC_START_PICKER), 20100601);
    SetPickerDate(GetDlgItem(hwnd, IDC_END_PICKER), 20100610);
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    SetPickerDate(GetDlgItem(hwnd, IDC_START_PICKER), 20100101);
    SetFocus(GetDlgItem(hwnd, IDC_END_PICKER));
    PressKey(hwnd, VK_F5);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::PeriodStart(*dialog)), 20100601);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::PeriodEnd(*dialog)), 20100610);
    EXPECT_EQ(SystemTimeYmd(PickerDate(GetDlgItem(hwnd, IDC_START_PICKER))), 20100601);
    EXPECT_TRUE(IsWindowVisible(hwnd));
}

TEST_F(DialogKeys, TabFollowsTheControlsAsTheyStandOnTheScreen) {
    // A custom range (the pickers take the focus) at the stock level (Back
    // shows), so that every tab stop is there.
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodCustom);
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    ShowList();
    GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->SelectRows(2);
    SetFocus(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetSafeHwnd());
    PressKey(hwnd, VK_RETURN);
    PumpPending();
    ASSERT_TRUE(IsWindowVisible(GetDlgItem(hwnd, IDC_BACK_BUTTON)));
    PressButton(hwnd, IDC_CHART_RADIO);
    PumpPending();

    const int order[] = {IDC_PERIOD_COMBO, IDC_START_PICKER, IDC_END_PICKER,  IDC_INDICATOR_COMBO,
                         IDC_QUERY_BUTTON, IDC_BACK_BUTTON,  IDC_CHART_RADIO, IDC_PERIOD_COMBO};
    SetFocus(GetDlgItem(hwnd, order[0]));
    for (size_t k = 1; k < sizeof order / sizeof order[0]; ++k) {
        PressKey(hwnd, VK_TAB);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), order[k]) << "after " << order[k - 1];
    }
    // The push buttons the focus passed do not take Enter over: on a grid
    // row it still does the row's double-click.
    ShowList();
    VList* stocks = GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog));
    ASSERT_GE(stocks->GetDataRowCount(), 1);
    stocks->SelectRows(1);
    SetFocus(stocks->GetSafeHwnd());
    GetModuleState().jumpFunc = &RecordingJumpFunc;
    ClearRecordedJumps();
    const int requests = BlockListRequests();
    PressKey(hwnd, VK_RETURN);
    EXPECT_EQ(RecordedJumps().size(), 1u);
    EXPECT_EQ(BlockListRequests(), requests);
}

}  // namespace
