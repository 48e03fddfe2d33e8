// The list display through the real grids of VEKCtrl.dll under Wine: heads
// after each indicator change, rows and colours after a query, the selection
// and focus of the remembered row, double-clicks on every kind of row, the
// host's jump, and input that arrives while a query runs.
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "engine/item_range.h"
#include "host/data_function.h"
#include "host/synthetic_market.h"
#include "host/terminal/host_schemes.h"
#include "listview/grid_rows.h"
#include "listview/grid_styling.h"
#include "module/module_state.h"
#include "tests/win32/grid_panel_probe.h"
#include "tests/win32/list_test_support.h"
#include "win/gbk_text.h"
#include "win/scoped_gdi.h"

namespace {

constexpr int kToday = 20100615;

// Every slot a different colour, so a cell in the wrong slot shows.
ColorScheme DistinctColors() {
    ColorScheme scheme{};
    for (int i = 0; i < kColorSlots; ++i)
        scheme.colors[i] = 0x00203040u + static_cast<uint32_t>(i) * 0x00030507u;
    return scheme;
}

// Five stocks, two of them named alike, in three blocks.
Market MakeListMarket() {
    Market m;
    m.stocks.push_back(MakeListStock(1, "600000", "浦发银行", kToday, 1));
    m.stocks.push_back(MakeListStock(0, "000001", "平安", kToday, 2));
    m.stocks.push_back(MakeListStock(1, "601318", "平安", kToday, 3));
    m.stocks.push_back(MakeListStock(0, "000002", "万科A", kToday, 4));
    m.stocks.push_back(MakeListStock(1, "600519", "茅台", kToday, 5));
    m.blocks.push_back(MarketBlock{"银行", {0, 1, 2}});
    m.blocks.push_back(MarketBlock{"地产", {3, 1}});
    m.blocks.push_back(MarketBlock{"白酒", {4, 0, 3, 2}});
    m.Reindex();
    return m;
}

// A grid cell as VEKCtrl stores it.
struct StoredCell {
    bool set = false;
    double dValue = 0;
    int32_t nValue = 0;
    std::string text;
    COLORREF color = 0;
};

StoredCell ReadCell(const VList* grid, int column, int row) {
    StoredCell out;
    sg_cell cell;
    if (!grid->GetCell(column, row, cell)) return out;
    out.set = true;
    out.dValue = cell.dValue;
    out.nValue = cell.nValue;
    out.text = cell.strText.c_str();
    out.color = cell.crText;
    return out;
}

std::vector<std::vector<StoredCell>> ReadGrid(const VList* grid) {
    std::vector<std::vector<StoredCell>> rows;
    for (int r = 0; r < grid->GetDataRowCount(); ++r) {
        std::vector<StoredCell> row;
        for (int k = 0; k < kMaxGridColumns; ++k) row.push_back(ReadCell(grid, k, r));
        rows.push_back(row);
    }
    return rows;
}

bool SameCells(const std::vector<std::vector<StoredCell>>& a,
               const std::vector<std::vector<StoredCell>>& b) {
    if (a.size() != b.size()) return false;
    for (size_t r = 0; r < a.size(); ++r) {
        for (int k = 0; k < kMaxGridColumns; ++k) {
            const StoredCell& x = a[r][k];
            const StoredCell& y = b[r][k];
            if (x.set != y.set || x.text != y.text || x.color != y.color || x.nValue != y.nValue)
                return false;
        }
    }
    return true;
}

// The statistic chosen in the window's combo.
int ChosenIndicator(HWND dialog) {
    return static_cast<int>(SendDlgItemMessageW(dialog, IDC_INDICATOR_COMBO, CB_GETCURSEL, 0, 0));
}

// `shown` holds each of `records` once, largest first by the statistic.
template <typename Item>
void ExpectLargestFirst(const std::vector<Item*>& shown, const std::vector<Item*>& records,
                        int indicator) {
    ASSERT_EQ(shown.size(), records.size());
    EXPECT_TRUE(std::is_permutation(shown.begin(), shown.end(), records.begin()));
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_GE(IndicatorValue(*shown[i - 1], indicator), IndicatorValue(*shown[i], indicator))
            << "row " << i;
}

// The stock grid shows the stocks of `block`, largest first by the chosen
// statistic: one row each, numbered from 1, with its name, code, price and
// volume in 万股 (every market these tests serve lies below 1亿 shares a
// column).
void ExpectStockGridShows(HWND dialog, const GridPanel& grids, const BlockFlowItem& block) {
    const VList* grid = GridPanelProbe::StockGrid(grids);
    const auto& stocks = grids.ShownStocks();
    ExpectLargestFirst(stocks, block.arrStocks, ChosenIndicator(dialog));
    ASSERT_EQ(grid->GetDataRowCount(), static_cast<int>(stocks.size()));
    for (int i = 0; i < grid->GetDataRowCount(); ++i) {
        SCOPED_TRACE("data row " + std::to_string(i));
        const StockFlowItem& s = *stocks[static_cast<size_t>(i)];
        EXPECT_EQ(ReadCell(grid, 0, i).nValue, i + 1);
        EXPECT_EQ(std::string(grid->GetListData(1, i)), std::string(s.szName));
        EXPECT_EQ(grid->GetListData(2, i), RecordName(s.szCode, sizeof s.szCode));
        EXPECT_EQ(ReadCell(grid, 3, i).dValue, s.dPrice);
        EXPECT_EQ(ReadCell(grid, 5, i).dValue, s.dVolume / 1e4);
    }
}

// The block grid shows the totals row and then every block of the
// statistics, largest first by the chosen statistic, numbered from 1, with
// its name and volume in 万股.
void ExpectBlockGridShows(HWND dialog, const GridPanel& grids,
                          const std::vector<BlockFlowItem*>& records) {
    const VList* grid = GridPanelProbe::BlockGrid(grids);
    const auto& blocks = grids.ShownBlocks();
    ExpectLargestFirst(blocks, records, ChosenIndicator(dialog));
    ASSERT_EQ(grid->GetDataRowCount(), static_cast<int>(blocks.size()) + 1);
    EXPECT_STREQ(grid->GetListData(1, 0), "全部股票");
    for (int j = 1; j < grid->GetDataRowCount(); ++j) {
        SCOPED_TRACE("data row " + std::to_string(j));
        const BlockFlowItem& b = *blocks[static_cast<size_t>(j - 1)];
        EXPECT_EQ(ReadCell(grid, 0, j).nValue, j);
        EXPECT_EQ(std::string(grid->GetListData(1, j)), std::string(b.szName));
        EXPECT_EQ(ReadCell(grid, 4, j).dValue, b.dVolume / 1e4);
    }
}

// One dialog serves every test of the program: under Wine with no window
// manager, hiding a shown top-level window waits two seconds for a withdrawal
// that never comes, so each test resets the dialog's state instead.
class SharedDialog : public ::testing::Environment {
public:
    static FundFlowDialog* Get() {
        if (!s_dialog) {
            GetModuleState().colors = DistinctColors();
            s_dialog = OpenDialog(kToday).release();
        }
        return s_dialog;
    }
    void TearDown() override {
        delete s_dialog;
        s_dialog = nullptr;
        ServeListMarket(nullptr);
        GetModuleState().colors = ColorScheme{};
    }

private:
    static FundFlowDialog* s_dialog;
};
FundFlowDialog* SharedDialog::s_dialog = nullptr;
::testing::Environment* const g_sharedDialog =
    ::testing::AddGlobalTestEnvironment(new SharedDialog);

class ListTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_market = MakeListMarket();
        GetModuleState().jumpFunc = &RecordingJumpFunc;
        ClearRecordedJumps();
        dialog = SharedDialog::Get();
        ASSERT_TRUE(dialog);
        hwnd = dialog->GetSafeHwnd();
        // Back to the state of a freshly opened window: chart display at the
        // block level, no data, indicator 3, nothing remembered.
        ServeListMarket(nullptr);
        DialogTestAccess::SetHasResults(*dialog, false);
        DialogTestAccess::EditView(*dialog) = ViewState{};
        DialogTestAccess::Refresh(*dialog);
        // Through the panel, which counts the rows it filled.
        DialogTestAccess::EditGrids(*dialog).ClearRows();
        // Through another statistic, so that the grids, now without rows, get
        // the heads of grids without rows whatever the last test left.
        ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, 0);
        ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, 3);
        ShowChart(hwnd);
    }
    void TearDown() override {
        ServeListMarket(nullptr);
        GetModuleState().jumpFunc = nullptr;
        ClearRecordedJumps();
        PumpPending();
    }
    // A query over the last month, as the user would start it.
    void Query(ListRequestHook hook = nullptr) {
        ServeListMarket(&m_market, std::move(hook));
        ChooseComboItem(hwnd, IDC_PERIOD_COMBO, 2);
        ClickButton(hwnd, IDC_QUERY_BUTTON);
        PumpPending();
    }
    // The data row of the block grid that shows the block of this name.
    int BlockRow(const char* name) const {
        const VList* grid = GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog));
        for (int j = 1; j < grid->GetDataRowCount(); ++j)
            if (std::string(grid->GetListData(kNameColumn, j)) == name) return j;
        return -1;
    }
    // Distinct stocks (market and code) with net inflow among the entries.
    int DistinctUp() const {
        std::set<std::pair<int, std::string>> seen;
        int up = 0;
        for (const StockFlowItem* s : DialogTestAccess::Statistics(*dialog)->m_arrStocks) {
            if (!seen.insert({s->nMarket, RecordName(s->szCode, sizeof s->szCode)}).second)
                continue;
            if (s->dNetVolume > 0) ++up;
        }
        return up;
    }
    // Enters a block by double-clicking its row in the list display.
    void EnterBlock(const char* name) {
        ShowList(hwnd);
        DoubleClickGridRow(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog)),
                           BlockRow(name));
        PaintNow(hwnd);
    }

    Market m_market;
    ColorScheme m_colors = DistinctColors();
    FundFlowDialog* dialog = nullptr;
    HWND hwnd = nullptr;
};

// ---- heads ---------------------------------------------------------------

struct HeadsCase {
    int indicator;
    const char* flows[3];  // in, out, net of grids without rows
};

class ListHeads : public ListTest, public ::testing::WithParamInterface<HeadsCase> {};

// `defaults` are the columns' default widths; a display whose rows are
// `rowsWidth` wide and wider than their sum gives the extra to every column
// but the row number, in proportion, so the columns fill it.
void ExpectHeads(const VList* grid, const std::vector<std::string>& texts,
                 const std::vector<int>& defaults, int textColumns, int rowsWidth) {
    ASSERT_EQ(grid->GetColumnCount(), static_cast<int>(texts.size()));  // rebuilt, not appended
    const int defaultSum = std::accumulate(defaults.begin(), defaults.end(), 0);
    const int growing = defaultSum - defaults[0];
    const double extra = std::max(0, rowsWidth - defaultSum);
    int sum = 0;
    for (int k = 0; k < grid->GetColumnCount(); ++k) {
        SCOPED_TRACE("column " + std::to_string(k));
        sg_head head;
        ASSERT_TRUE(grid->GetHead(k, head));
        EXPECT_EQ(std::string(head.szText), texts[static_cast<size_t>(k)]);
        const int base = defaults[static_cast<size_t>(k)];
        if (k == 0) {
            EXPECT_EQ(head.nWidth, base);
        } else {
            // Its share, to the pixel that rounding gives one column or another.
            EXPECT_NEAR(head.nWidth, base + extra * base / growing, 1.0);
        }
        sum += head.nWidth;
        EXPECT_EQ(head.nSetting, 2);
        EXPECT_EQ(head.bSwitchA, k > 1 ? 1 : 0);
        EXPECT_EQ(head.bSwitchB, k > 1 ? 1 : 0);
        const int kind = k == 0             ? kGridKindRowNumber
                         : k <= textColumns ? kGridKindText
                                            : kGridKindNumber;
        EXPECT_EQ(head.nKind, kind);
        EXPECT_EQ(head.nSetting2, 0);
    }
    EXPECT_EQ(sum, std::max(defaultSum, rowsWidth));
}

TEST_P(ListHeads, BothGridsAfterAnIndicatorChange) {
    const HeadsCase& c = GetParam();
    ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, c.indicator);
    // Placed over the display, whose width the columns share.
    ShowList(hwnd);
    const RECT& display = DialogTestAccess::DisplayArea(*dialog);
    const int rowsWidth = (display.right - display.left) - GetSystemMetrics(SM_CXVSCROLL);
    SCOPED_TRACE("block grid");
    ExpectHeads(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog)),
                {"", "分类", "增仓/总计", "涨幅(%)", "成交量(万股)", "换手率(%)", c.flows[0],
                 c.flows[1], c.flows[2], "占流通盘比例(%)"},
                {40, 90, 100, 100, 100, 100, 100, 100, 100, 100}, 2, rowsWidth);
    SCOPED_TRACE("stock grid");
    ExpectHeads(GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog)),
                {"", "名称", "代码", "最新", "涨幅(%)", "成交量(万股)", "换手率(%)", c.flows[0],
                 c.flows[1], c.flows[2], "占流通盘比例(%)"},
                {40, 90, 70, 100, 100, 100, 100, 100, 100, 100, 100}, 2, rowsWidth);
}

INSTANTIATE_TEST_SUITE_P(EachIndicator, ListHeads,
                         ::testing::Values(HeadsCase{0, {"流入(万元)", "流出(万元)", "净额(万元)"}},
                                           HeadsCase{1, {"流入(万股)", "流出(万股)", "净量(万股)"}},
                                           HeadsCase{2, {"流入(%)", "流出(%)", "净额(%)"}},
                                           HeadsCase{3, {"流入(%)", "流出(%)", "净量(%)"}}));

TEST_F(ListTest, HeadsAtOpeningFollowTheInitialIndicator) {
    sg_head head;
    ASSERT_TRUE(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetHead(6, head));
    EXPECT_EQ(std::string(head.szText), "流入(%)");  // item 3 is chosen at initialisation
    EXPECT_EQ(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetDataRowCount(),
              0);  // no rows before a query
}

// ---- rows ----------------------------------------------------------------

TEST_F(ListTest, RowsAndColoursAfterAQueryUnderEachIndicator) {
    Query();
    ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));
    for (int indicator : {3, 0, 1, 2}) {
        SCOPED_TRACE("indicator " + std::to_string(indicator));
        ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, indicator);
        ShowList(hwnd);
        const VList* grid = GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog));
        ExpectBlockGridShows(hwnd, DialogTestAccess::Grids(*dialog),
                             DialogTestAccess::Statistics(*dialog)->m_arrBlocks);
        ASSERT_EQ(grid->GetDataRowCount(), 4);
        EXPECT_STREQ(grid->GetListData(1, 0), "全部股票");
        const auto& blocks = DialogTestAccess::Grids(*dialog).ShownBlocks();
        // The five stocks once each, though the blocks hold nine memberships.
        EXPECT_EQ(std::string(grid->GetListData(2, 0)), std::to_string(DistinctUp()) + "/5");
        for (int j = 1; j <= 3; ++j) {
            const BlockFlowItem& b = *blocks[static_cast<size_t>(j - 1)];
            ASSERT_NE(b.dInVolume, 0);  // the month's flows reached the block
            EXPECT_EQ(grid->GetListData(1, j), RecordName(b.szName, sizeof b.szName));
            EXPECT_EQ(ReadCell(grid, 0, j).nValue, j);
            // Every figure of this market lies below 1亿: shown in 万.
            EXPECT_EQ(ReadCell(grid, 4, j).dValue, b.dVolume / 1e4);
            EXPECT_EQ(ReadCell(grid, 4, j).color, m_colors[VolumeColor]);
            EXPECT_EQ(ReadCell(grid, 6, j).color, m_colors[UpColor]);
            EXPECT_EQ(ReadCell(grid, 7, j).color, m_colors[DownTextColor]);
            EXPECT_EQ(ReadCell(grid, 1, j).color, m_colors[NameColor]);
            EXPECT_EQ(ReadCell(grid, 2, j).color, m_colors[NameColor]);
            if (indicator == 0) {
                EXPECT_EQ(ReadCell(grid, 6, j).dValue, b.dInAmount / 1e4);
            }
            if (indicator == 1) {
                EXPECT_EQ(ReadCell(grid, 7, j).dValue, b.dOutVolume / 1e4);
            }
            if (indicator == 3) {
                // Stored per ten thousand, shown in per cent.
                EXPECT_DOUBLE_EQ(ReadCell(grid, 8, j).dValue,
                                 b.dNetVolume * 10000 / b.dFloatShares / 100);
            }
            if (std::abs(b.dNetVolumeRatio) >= 1) {
                EXPECT_DOUBLE_EQ(ReadCell(grid, 9, j).dValue, b.dNetVolumeRatio / 100);
            }
        }
    }
    SaveScreenshot(hwnd, "list_block_grid");
}

TEST_F(ListTest, StockRowsOfTheEnteredBlock) {
    Query();
    EnterBlock("白酒");
    ASSERT_TRUE(DialogTestAccess::View(*dialog).AtStocks());
    ASSERT_NE(DialogTestAccess::View(*dialog).SelectedBlock(), nullptr);
    auto* stockFrame = dynamic_cast<GridCustomScrollFrame*>(
        GridPanelProbe::StockFrame(DialogTestAccess::Grids(*dialog)));
    auto* blockFrame = dynamic_cast<GridCustomScrollFrame*>(
        GridPanelProbe::BlockFrame(DialogTestAccess::Grids(*dialog)));
    EXPECT_TRUE(IsWindowVisible(stockFrame->GetSafeHwnd()));
    EXPECT_FALSE(IsWindowVisible(blockFrame->GetSafeHwnd()));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(hwnd, IDC_BACK_BUTTON)));
    const VList* grid = GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog));
    ExpectStockGridShows(hwnd, DialogTestAccess::Grids(*dialog),
                         *DialogTestAccess::View(*dialog).SelectedBlock());
    ASSERT_EQ(grid->GetDataRowCount(), 4);
    const auto& stocks = DialogTestAccess::Grids(*dialog).ShownStocks();
    for (int i = 0; i < 4; ++i) {
        const StockFlowItem& s = *stocks[static_cast<size_t>(i)];
        EXPECT_EQ(grid->GetListData(1, i), RecordName(s.szName, sizeof s.szName));
        EXPECT_EQ(grid->GetListData(2, i), RecordName(s.szCode, sizeof s.szCode));
        EXPECT_EQ(ReadCell(grid, 0, i).nValue, i + 1);
        EXPECT_EQ(ReadCell(grid, 3, i).dValue, s.dPrice);  // the price is never neutralised
    }
    SaveScreenshot(hwnd, "list_stock_grid");
}

// ---- every cell of a handmade fixture ---------------------------------------

// A cell as the grid should hold it: the field its kind shows, the text the
// fill's record carries, and the colour slot.
struct WantCell {
    CellKind kind;
    double value;  // Integer and Double cells
    std::string text;
    ColorSlot slot;
};

WantCell Int(int value, const std::string& text) {
    return WantCell{CellKind::Integer, double(value), text, TextColor};
}
WantCell Num(double value, ColorSlot slot, const std::string& text) {
    return WantCell{CellKind::Double, value, text, slot};
}
WantCell Text(const std::string& text) { return WantCell{CellKind::Text, 0, text, NameColor}; }
WantCell Code(const std::string& code) { return WantCell{CellKind::Text, 0, code, TextColor}; }

void ExpectRow(const VList* grid, int row, const std::vector<WantCell>& want,
               const ColorScheme& colors) {
    ASSERT_EQ(want.size(), static_cast<size_t>(grid->GetColumnCount()));
    for (int k = 0; k < grid->GetColumnCount(); ++k) {
        SCOPED_TRACE("data row " + std::to_string(row) + " column " + std::to_string(k));
        const WantCell& w = want[static_cast<size_t>(k)];
        const StoredCell got = ReadCell(grid, k, row);
        ASSERT_TRUE(got.set);
        EXPECT_EQ(got.text, w.text);
        EXPECT_EQ(got.color, colors[w.slot]);
        if (w.kind == CellKind::Integer) {
            EXPECT_EQ(got.nValue, static_cast<int32_t>(w.value));
        }
        if (w.kind == CellKind::Double) {
            EXPECT_DOUBLE_EQ(got.dValue, w.value);
        }
    }
}

// Empties the dialog's statistics of the records an earlier query left, as a
// fresh statistics object would be.
void ClearRecords(CFlowStatistics& stats) {
    stats.ReleaseSuperseded();
    for (BlockFlowItem* b : stats.m_arrBlocks) delete b;
    for (StockFlowItem* s : stats.m_arrStocks) delete s;
    stats.m_arrBlocks.clear();
    stats.m_arrStocks.clear();
}

BlockFlowItem* HandmadeBlock(const char* name) {
    auto* b = new BlockFlowItem();
    std::strncpy(b->szName, name, sizeof b->szName - 1);
    return b;
}

StockFlowItem* HandmadeStock(const char* name, const char* code, short market) {
    auto* s = new StockFlowItem();
    std::strncpy(s->szName, name, sizeof s->szName - 1);
    std::strncpy(s->szCode, code, sizeof s->szCode - 1);
    s->nMarket = market;
    return s;
}

// Two blocks and their five member entries, put into the dialog's statistics
// as a query would leave them; 电子's stocks are 浦发银行 and 万科A, and
// 浦发银行 is a member of 银行 too (a second entry of the same stock), so the
// market holds four distinct stocks.
class HandmadeCells : public ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        // In list display the update step fills the grids in the records'
        // own order; a chart update would rank them first.
        ShowList(hwnd);
        CFlowStatistics& stats = *DialogTestAccess::Statistics(*dialog);
        ClearRecords(stats);

        BlockFlowItem* a = HandmadeBlock("电子");
        a->nStockCount = 2;
        a->nUpCount = 1;
        a->nDownCount = 1;
        a->dChange = 1.25;
        a->dVolume = 2e6;
        a->dTurnover = 4.0;
        a->dInVolume = 6e5;
        a->dOutVolume = 4e5;
        a->dNetVolume = 2e5;
        a->dNetVolumeRatio = 0.4;  // shown 0.004 %: a small ratio, not zero
        a->dFloatValue = 5e7;
        a->dFloatShares = 5e6;
        a->dInAmount = 3e6;
        a->dOutAmount = 4e6;
        a->dNetAmount = -1e6;
        a->dNetAmountRatio = -0.2;  // shown -0.002 %: a small ratio, not zero

        BlockFlowItem* b = HandmadeBlock("银行");
        b->nStockCount = 3;
        b->nUpCount = 0;
        b->nDownCount = 2;
        b->dChange = -0.004;  // within the neutral band
        b->dVolume = 1e6;
        b->dTurnover = 0.5;
        b->dInVolume = 2e5;
        b->dOutVolume = 3e5;
        b->dNetVolume = -1e5;
        b->dNetVolumeRatio = 0.5;  // shown 0.005 %
        b->dFloatValue = 0;        // no ratios of amounts
        b->dFloatShares = 4e7;
        b->dInAmount = 1e6;
        b->dOutAmount = 2.5e6;
        b->dNetAmount = -1.5e6;
        b->dNetAmountRatio = 0;

        StockFlowItem* s1 = HandmadeStock("浦发银行", "600000", 1);
        s1->dPrice = 10.5;
        s1->dChange = -2.5;
        s1->dVolume = 1e6;
        s1->dTurnover = 2.0;
        s1->dInVolume = 5e5;
        s1->dOutVolume = 1e5;
        s1->dNetVolume = 4e5;
        s1->dNetVolumeRatio = 80;
        s1->dFloatShares = 5e7;
        s1->dInAmount = 5.25e6;
        s1->dOutAmount = 1.05e6;
        s1->dNetAmount = 4.2e6;
        StockFlowItem* s2 = HandmadeStock("万科A", "000002", 0);
        s2->dPrice = 8;
        s2->dChange = 0;
        s2->dVolume = 5e5;
        s2->dTurnover = 1.0;
        s2->dInVolume = 1e5;
        s2->dOutVolume = 3e5;
        s2->dNetVolume = -2e5;
        s2->dNetVolumeRatio = 0.5;  // shown 0.005 %, not the neutral 0 of two decimals
        s2->dFloatShares = 0;       // no ratios
        s2->dInAmount = 8e5;
        s2->dOutAmount = 2.4e6;
        s2->dNetAmount = -1.6e6;
        a->arrStocks = {s1, s2};
        stats.m_arrStocks = {s1, s2};
        for (const char* code : {"600001", "600002"}) {
            StockFlowItem* s = HandmadeStock("其他", code, 1);
            b->arrStocks.push_back(s);
            stats.m_arrStocks.push_back(s);
        }
        auto* again = new StockFlowItem(*s1);  // 浦发银行's entry as a member of 银行
        b->arrStocks.push_back(again);
        stats.m_arrStocks.push_back(again);
        stats.m_arrBlocks = {a, b};
        block = a;
        DialogTestAccess::SetHasResults(*dialog, true);
        DialogTestAccess::EditView(*dialog).SetRange(ItemRange{0, 2, 2});
        DialogTestAccess::Refresh(*dialog);
    }

    BlockFlowItem* block = nullptr;
};

// Columns 6 to 8 (inflow, outflow, net) of the totals row, 电子 and 银行 under
// each indicator. The totals sum the four distinct stocks, 浦发银行 once and
// the two 其他 with zeros: in amounts 5.25e6 + 8e5 = 6.05e6, out 1.05e6 +
// 2.4e6 = 3.45e6, net 4.2e6 - 1.6e6 = 2.6e6; in volumes 5e5 + 1e5 = 6e5, out
// 1e5 + 3e5 = 4e5, net 2e5; volume 1.5e6; floating shares 5e7 + 0 = 5e7,
// floating value 10.5 x 5e7 = 5.25e8. Every column lies below 1亿: 万.
struct FlowColumns {
    int indicator;
    std::vector<WantCell> rows[3];  // three cells each, texts filled in later
};

TEST_F(HandmadeCells, BlockGridHoldsTheHandWorkedCellsUnderEachIndicator) {
    auto flows = [](double in, double out, double net, ColorSlot netSlot) {
        return std::vector<WantCell>{Num(in, UpColor, ""), Num(out, DownTextColor, ""),
                                     Num(net, netSlot, "")};
    };
    const FlowColumns cases[] = {
        {0,
         {flows(605, 345, 260, UpColor), flows(300, 400, -100, DownTextColor),
          flows(100, 250, -150, DownTextColor)}},
        {1,
         {flows(60, 40, 20, UpColor), flows(60, 40, 20, UpColor),
          flows(20, 30, -10, DownTextColor)}},
        // Per cent of the floating value. Totals: 6.05e6 / 5.25e8 = 1.152...
        // %, 3.45e6 / 5.25e8 = 0.657... %, 2.6e6 / 5.25e8 = 0.495... %. 电子:
        // 3e6 and 4e6 over 5e7 are 6 % and 8 %, its stored -0.2 per ten
        // thousand is -0.002 %, shown as it is (a ratio is neutral only where
        // written as zero); 银行 has no floating value.
        {2,
         {flows(6.05e6 * 100 / 5.25e8, 3.45e6 * 100 / 5.25e8, 2.6e6 * 100 / 5.25e8, UpColor),
          flows(6, 8, -0.002, DownTextColor), flows(0, 0, 0, LevelColor)}},
        // Per cent of the floating shares: totals 6e5, 4e5, 2e5 over 5e7;
        // 电子 6e5, 4e5, 2e5 over 5e6; 银行 2e5, 3e5, -1e5 over 4e7.
        {3,
         {flows(1.2, 0.8, 0.4, UpColor), flows(12, 8, 4, UpColor),
          flows(0.5, 0.75, -0.25, DownTextColor)}},
    };
    for (const FlowColumns& c : cases) {
        SCOPED_TRACE("indicator " + std::to_string(c.indicator));
        ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, c.indicator);
        ShowList(hwnd);
        const VList* grid = GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog));
        ASSERT_EQ(grid->GetDataRowCount(), 3);
        // One record serves the whole fill: a number cell carries the last
        // text, the row number the previous row's last text.
        // Totals: 浦发银行 alone has a net inflow and a change (-2.5); its
        // turnover 1.5e6 x 100 / 5e7 = 3.
        std::vector<WantCell> totals = {Int(0, ""),
                                        Text("全部股票"),
                                        Text("1/4"),
                                        Num(-2.5, DownTextColor, "1/4"),
                                        Num(150, VolumeColor, "1/4"),
                                        Num(3.0, TextColor, "1/4")};
        std::vector<WantCell> first = {Int(1, "1/4"),
                                       Text("电子"),
                                       Text("1/2"),
                                       Num(1.25, UpColor, "1/2"),
                                       Num(200, VolumeColor, "1/2"),
                                       Num(4.0, TextColor, "1/2")};
        std::vector<WantCell> second = {Int(2, "1/2"),
                                        Text("银行"),
                                        Text("0/3"),
                                        Num(0, LevelColor, "0/3"),
                                        Num(100, VolumeColor, "0/3"),
                                        Num(0.5, TextColor, "0/3")};
        std::vector<WantCell>* rows[3] = {&totals, &first, &second};
        const char* texts[3] = {"1/4", "1/2", "0/3"};
        for (int r = 0; r < 3; ++r) {
            for (WantCell cell : c.rows[r]) {
                cell.text = texts[r];
                rows[r]->push_back(cell);
            }
        }
        // Column 9 in per cent: totals 2e5 over 5e7 = 0.4 %; 电子's stored 0.4
        // is 0.004 % and 银行's 0.5 is 0.005 %, both shown as they are.
        totals.push_back(Num(0.4, UpColor, "1/4"));
        first.push_back(Num(0.004, UpColor, "1/2"));
        second.push_back(Num(0.005, UpColor, "0/3"));
        // The rows go largest first by the statistic: 电子 before 银行 by the
        // net amount (-100 against -150) and volume (20 against -10), 银行
        // first by the stored ratios (0 against -0.2, 0.5 against 0.4). The
        // row number, the first cell of a row, carries the text the row
        // above left.
        if (c.indicator >= 2) {
            std::swap(first, second);
            first[0] = Int(1, "1/4");
            second[0] = Int(2, "0/3");
        }
        for (int r = 0; r < 3; ++r) ExpectRow(grid, r, *rows[r], m_colors);
    }
}

TEST_F(HandmadeCells, StockGridHoldsTheHandWorkedCellsUnderEachIndicator) {
    DialogTestAccess::EditView(*dialog).EnterBlock(block, "电子", 2);
    DialogTestAccess::Refresh(*dialog);
    struct StockFlows {
        int indicator;
        double first[3];
        ColorSlot firstNet;
        double second[3];
        ColorSlot secondNet;
    };
    // 浦发银行 in per cent: amounts 5.25e6, 1.05e6, 4.2e6 over 5e7 x 10.5 =
    // 5.25e8, volumes 5e5, 1e5, 4e5 over 5e7; 万科A has no floating shares,
    // so its ratios are zeros. Amounts and volumes lie below 1亿: 万.
    const StockFlows cases[] = {
        {0, {525, 105, 420}, UpColor, {80, 240, -160}, DownTextColor},
        {1, {50, 10, 40}, UpColor, {10, 30, -20}, DownTextColor},
        {2, {1, 0.2, 0.8}, UpColor, {0, 0, 0}, LevelColor},
        {3, {1, 0.2, 0.8}, UpColor, {0, 0, 0}, LevelColor},
    };
    for (const StockFlows& c : cases) {
        SCOPED_TRACE("indicator " + std::to_string(c.indicator));
        ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, c.indicator);
        ShowList(hwnd);
        const VList* grid = GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog));
        ASSERT_EQ(grid->GetDataRowCount(), 2);
        // A fresh record each row: the row number has an empty text, the
        // numbers carry the code, the last text before them. Column 10: 浦发
        // 银行's stored 80 is 0.8 %; 万科A's 0.5 is 0.005 %, shown as it is.
        const std::string a = "600000", b = "000002";
        ExpectRow(grid, 0,
                  {Int(1, ""), Text("浦发银行"), Code(a), Num(10.5, DownTextColor, a),
                   Num(-2.5, DownTextColor, a), Num(100, VolumeColor, a), Num(2.0, TextColor, a),
                   Num(c.first[0], UpColor, a), Num(c.first[1], DownTextColor, a),
                   Num(c.first[2], c.firstNet, a), Num(0.8, UpColor, a)},
                  m_colors);
        ExpectRow(grid, 1,
                  {Int(2, ""), Text("万科A"), Code(b), Num(8, LevelColor, b), Num(0, LevelColor, b),
                   Num(50, VolumeColor, b), Num(1.0, TextColor, b), Num(c.second[0], UpColor, b),
                   Num(c.second[1], DownTextColor, b), Num(c.second[2], c.secondNet, b),
                   Num(0.005, UpColor, b)},
                  m_colors);
    }
}

TEST_F(ListTest, TotalsRowCountsAStockInSeveralBlocksOnce) {
    Query();
    ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, 1);
    ShowList(hwnd);
    const VList* grid = GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog));
    // The served market's five stocks, each summed once.
    const auto& entries = DialogTestAccess::Statistics(*dialog)->m_arrStocks;
    ASSERT_EQ(entries.size(), 9u);
    std::set<std::pair<int, std::string>> seen;
    double volume = 0, inVolume = 0, outVolume = 0, floatShares = 0, memberVolume = 0;
    for (const StockFlowItem* s : entries) {
        memberVolume += s->dVolume;
        if (!seen.insert({s->nMarket, RecordName(s->szCode, sizeof s->szCode)}).second) continue;
        volume += s->dVolume;
        inVolume += s->dInVolume;
        outVolume += s->dOutVolume;
        floatShares += s->dFloatShares;
    }
    ASSERT_EQ(seen.size(), 5u);
    ASSERT_GT(memberVolume, volume);  // the memberships would count some twice
    EXPECT_EQ(std::string(grid->GetListData(2, 0)), std::to_string(DistinctUp()) + "/5");
    EXPECT_DOUBLE_EQ(ReadCell(grid, 4, 0).dValue, volume / 1e4);
    EXPECT_DOUBLE_EQ(ReadCell(grid, 5, 0).dValue, volume * 100 / floatShares);
    EXPECT_DOUBLE_EQ(ReadCell(grid, 6, 0).dValue, inVolume / 1e4);
    EXPECT_DOUBLE_EQ(ReadCell(grid, 7, 0).dValue, outVolume / 1e4);
    const double netPercent = (inVolume - outVolume) * 10000 / floatShares / 100;
    if (std::abs(netPercent) > 0.005) EXPECT_DOUBLE_EQ(ReadCell(grid, 9, 0).dValue, netPercent);
}

TEST_F(ListTest, AColumnReachingOneYiShowsYiAndSaysSo) {
    // One stock trades a thousand times as much: its blocks' volumes and the
    // market's pass 1亿 shares, and its amounts 1亿 yuan.
    for (MarketDay& day : m_market.stocks[4].days) day.volume *= 1000;
    for (MarketFlow& flow : m_market.stocks[4].flows) {
        flow.inVolume *= 1000;
        flow.outVolume *= 1000;
    }
    Query();
    ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, 0);
    ShowList(hwnd);
    const VList* grid = GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog));
    sg_head head;
    ASSERT_TRUE(grid->GetHead(4, head));
    EXPECT_EQ(std::string(head.szText), "成交量(亿股)");
    ASSERT_TRUE(grid->GetHead(6, head));
    EXPECT_EQ(std::string(head.szText), "流入(亿元)");
    const auto& blocks = DialogTestAccess::Grids(*dialog).ShownBlocks();
    for (int j = 1; j <= 3; ++j) {
        const BlockFlowItem& b = *blocks[static_cast<size_t>(j - 1)];
        EXPECT_EQ(ReadCell(grid, 4, j).dValue, b.dVolume / 1e8) << j;
        EXPECT_EQ(ReadCell(grid, 6, j).dValue, b.dInAmount / 1e8) << j;
    }
    SaveScreenshot(hwnd, "list_block_grid_yi");

    // The block without that stock (地产) shows its own stocks in 万.
    EnterBlock("地产");
    ASSERT_TRUE(GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog))->GetHead(5, head));
    EXPECT_EQ(std::string(head.szText), "成交量(万股)");
    const StockFlowItem& first = *DialogTestAccess::Grids(*dialog).ShownStocks()[0];
    EXPECT_EQ(ReadCell(GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog)), 5, 0).dValue,
              first.dVolume / 1e4);
    // Back on the blocks, the heads are those of the block rows again.
    ClickButton(hwnd, IDC_BACK_BUTTON);
    PaintNow(hwnd);
    ASSERT_TRUE(grid->GetHead(4, head));
    EXPECT_EQ(std::string(head.szText), "成交量(亿股)");
}

// The text a grid cell shows: numbers with two decimals, row numbers above 0.
std::wstring ShownText(const VList* grid, int column, int row) {
    sg_head head;
    sg_cell cell;
    if (!grid->GetHead(column, head) || !grid->GetCell(column, row, cell)) return L"";
    if (head.nKind == kGridKindNumber) {
        wchar_t text[64];
        std::swprintf(text, 64, L"%.2f", cell.dValue);
        return text;
    }
    if (head.nKind == kGridKindRowNumber)
        return cell.nValue > 0 ? std::to_wstring(cell.nValue) : L"";
    return GbkToWide(cell.strText.c_str());
}

// Every figure of the grid fits its column at its default width in `font`
// (the grid leaves a few pixels on each side of a cell's text).
void ExpectFiguresFit(const VList* grid, HFONT font, const char* fontName) {
    constexpr int kCellPaddingBothSides = 8;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    int checked = 0;
    for (int k = 0; k < grid->GetColumnCount(); ++k) {
        sg_head head;
        ASSERT_TRUE(grid->GetHead(k, head));
        if (k == 1) continue;  // names: text, not figures
        for (int r = 0; r < grid->GetDataRowCount(); ++r) {
            const std::wstring text = ShownText(grid, k, r);
            SIZE size{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
            EXPECT_LE(size.cx, head.nWidth - kCellPaddingBothSides)
                << fontName << ": column " << k << " row " << r << " \"" << WideToGbk(text) << "\"";
            ++checked;
        }
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_GT(checked, 0);
}

TEST_F(ListTest, NoFigureOfAWholeMarketYearIsCutOff) {
    // The synthetic market over a year: whole-market amounts near 4e13 yuan.
    m_market = MakeSyntheticMarket(kDefaultSyntheticSeed, kToday);
    ServeListMarket(&m_market);
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, 5);
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    PumpPending();
    ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));
    // The grid's own font (the scheme's list font as this locale maps it) and
    // the terminal's 宋体 at 12 pixels.
    ScopedFont terminalFont(CreateSchemeFont(MakeFontScheme(), ListFont));
    for (int indicator : {0, 1, 2, 3}) {
        SCOPED_TRACE("indicator " + std::to_string(indicator));
        ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, indicator);
        ShowList(hwnd);
        const VList* grid = GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog));
        ASSERT_GT(grid->GetDataRowCount(), 1);
        auto gridFont =
            reinterpret_cast<HFONT>(SendMessageW(grid->GetSafeHwnd(), WM_GETFONT, 0, 0));
        if (gridFont) ExpectFiguresFit(grid, gridFont, "grid font");
        ExpectFiguresFit(grid, terminalFont, "terminal font");
    }
    SaveScreenshot(hwnd, "list_block_grid_year");
    // The largest block's stocks.
    BlockFlowItem* largest = nullptr;
    for (BlockFlowItem* b : DialogTestAccess::Statistics(*dialog)->m_arrBlocks)
        if (!largest || b->nStockCount > largest->nStockCount) largest = b;
    ASSERT_NE(largest, nullptr);
    // Its row may lie below the grid's visible rows: entered as a double-click does.
    DialogTestAccess::EditView(*dialog).EnterBlock(
        largest, RecordName(largest->szName, sizeof largest->szName),
        static_cast<int>(largest->arrStocks.size()));
    DialogTestAccess::Refresh(*dialog);
    PaintNow(hwnd);
    for (int indicator : {0, 1, 2, 3}) {
        SCOPED_TRACE("stocks, indicator " + std::to_string(indicator));
        ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, indicator);
        PaintNow(hwnd);
        const VList* grid = GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog));
        ASSERT_GT(grid->GetDataRowCount(), 1);
        auto gridFont =
            reinterpret_cast<HFONT>(SendMessageW(grid->GetSafeHwnd(), WM_GETFONT, 0, 0));
        if (gridFont) ExpectFiguresFit(grid, gridFont, "grid font");
        ExpectFiguresFit(grid, terminalFont, "terminal font");
    }
}

// ---- selection and focus -------------------------------------------------

TEST_F(ListTest, EveryBlockLevelPaintSelectsTheRememberedRowAndTakesFocus) {
    Query();
    ShowList(hwnd);
    HWND grid = GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetSafeHwnd();
    EXPECT_EQ(DialogTestAccess::View(*dialog).BlockRow(), 0);
    EXPECT_EQ(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetSelectedRow(),
              1);  // the totals row
    EXPECT_EQ(GetFocus(), grid);

    // A block entered and left again: its row is the one selected now.
    const int row = BlockRow("地产");
    EnterBlock("地产");
    EXPECT_EQ(DialogTestAccess::View(*dialog).BlockRow(), row);
    SetFocus(hwnd);
    ClickButton(hwnd, IDC_BACK_BUTTON);
    PaintNow(hwnd);
    EXPECT_FALSE(DialogTestAccess::View(*dialog).AtStocks());
    EXPECT_EQ(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetSelectedRow(),
              row + 1);
    EXPECT_EQ(GetFocus(), grid);
}

// ---- double-clicks on the block grid ---------------------------------------

TEST_F(ListTest, HeadRowDoubleClickChangesNothing) {
    Query();
    ShowList(hwnd);
    DialogTestAccess::EditView(*dialog).RememberBlockRow(2);
    DoubleClickGridRow(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog)), -1);
    EXPECT_EQ(DialogTestAccess::View(*dialog).BlockRow(), 2);
    EXPECT_FALSE(DialogTestAccess::View(*dialog).AtStocks());
    EXPECT_EQ(DialogTestAccess::View(*dialog).SelectedBlock(), nullptr);

    EnterBlock("银行");
    ASSERT_TRUE(DialogTestAccess::View(*dialog).AtStocks());
    DoubleClickGridRow(GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog)), -1);
    EXPECT_TRUE(RecordedJumps().empty());
}

TEST_F(ListTest, TotalsRowDoubleClickOpensEveryDistinctStock) {
    Query();
    EnterBlock("银行");
    ClickButton(hwnd, IDC_BACK_BUTTON);
    PaintNow(hwnd);
    ASSERT_NE(DialogTestAccess::View(*dialog).BlockRow(), 0);

    DoubleClickGridRow(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog)), 0);
    EXPECT_EQ(DialogTestAccess::View(*dialog).BlockRow(), 0);
    ASSERT_TRUE(DialogTestAccess::View(*dialog).AtStocks());
    EXPECT_EQ(DialogTestAccess::View(*dialog).SelectedBlock(),
              DialogTestAccess::Statistics(*dialog)->MarketBlock());
    EXPECT_EQ(DialogTestAccess::View(*dialog).SelectedBlockName(), "全部股票");
    PaintNow(hwnd);
    // The five stocks of the market, 平安 000001 in two blocks shown once.
    ExpectStockGridShows(hwnd, DialogTestAccess::Grids(*dialog),
                         *DialogTestAccess::View(*dialog).SelectedBlock());
    EXPECT_EQ(GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog))->GetDataRowCount(), 5);
    ClickButton(hwnd, IDC_BACK_BUTTON);
    PaintNow(hwnd);
    EXPECT_EQ(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetSelectedRow(), 1);
}

TEST_F(ListTest, BlockRowDoubleClickOpensTheBlockFromItsFirstStock) {
    Query();
    ShowList(hwnd);
    // The chart's range scrolled away from the start.
    DialogTestAccess::EditView(*dialog).SetRange(
        ItemRange{2, 1, DialogTestAccess::View(*dialog).BlockRange().total});
    DoubleClickGridRow(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog)),
                       BlockRow("白酒"));
    EXPECT_TRUE(DialogTestAccess::View(*dialog).AtStocks());
    EXPECT_EQ(DialogTestAccess::View(*dialog).SelectedBlockName(), "白酒");
    ASSERT_EQ(DialogTestAccess::View(*dialog).SelectedBlock(),
              DialogTestAccess::Statistics(*dialog)->FindBlock("白酒"));
    EXPECT_EQ(DialogTestAccess::View(*dialog).Range().first, 0);
    EXPECT_EQ(DialogTestAccess::View(*dialog).StockRange().count, 4);
    EXPECT_EQ(DialogTestAccess::View(*dialog).StockRange().total, 4);
    PaintNow(hwnd);
    ExpectStockGridShows(hwnd, DialogTestAccess::Grids(*dialog),
                         *DialogTestAccess::View(*dialog).SelectedBlock());

    // The level survives a switch to the chart and back; the chart shows the
    // whole block too.
    ShowChart(hwnd);
    EXPECT_TRUE(DialogTestAccess::View(*dialog).AtStocks());
    EXPECT_EQ(DialogTestAccess::View(*dialog).Range().first, 0);
    EXPECT_EQ(DialogTestAccess::View(*dialog).StockRange().count, 4);
    GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog))->DeleteNonFixedRows();
    ShowList(hwnd);
    EXPECT_TRUE(DialogTestAccess::View(*dialog).AtStocks());
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(hwnd, IDC_BACK_BUTTON)));
    ExpectStockGridShows(hwnd, DialogTestAccess::Grids(*dialog),
                         *DialogTestAccess::View(*dialog).SelectedBlock());
}

// ---- double-clicks on the stock grid ---------------------------------------

struct JumpCase {
    const char* block;
    int dataRow;
};

class StockJump : public ListTest, public ::testing::WithParamInterface<JumpCase> {
protected:
    // The code the row shows and the market of the block's stock of that code
    // (codes differ across the served market).
    std::pair<std::string, int> StockOfRow(int dataRow) const {
        const std::string code = GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog))
                                     ->GetListData(kCodeColumn, dataRow);
        for (const StockFlowItem* s : DialogTestAccess::View(*dialog).SelectedBlock()->arrStocks)
            if (RecordName(s->szCode, sizeof s->szCode) == code) return {code, s->nMarket};
        ADD_FAILURE() << "no stock of code " << code;
        return {code, -1};
    }
};

void ExpectJump(const JumpCall& call, const std::string& code, int market) {
    EXPECT_EQ(call.code, code);
    EXPECT_EQ(call.market, market);
    const int constants[5] = {0, -1, 12, 0, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(call.args[i], constants[i]) << "argument " << i + 3;
}

TEST_P(StockJump, HandsTheRowsStockToTheHost) {
    const JumpCase& c = GetParam();
    Query();
    EnterBlock(c.block);
    const auto shown = StockOfRow(c.dataRow);
    DoubleClickGridRow(GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog)), c.dataRow);
    ASSERT_EQ(RecordedJumps().size(), 1u);
    ExpectJump(RecordedJumps()[0], shown.first, shown.second);
    EXPECT_TRUE(DialogTestAccess::View(*dialog).AtStocks());  // nothing in the dialog changes

    // The chart's ranking of the block's stocks leaves the grid's order as it
    // was: the row shows the same stock and hands it on.
    ShowChart(hwnd);
    ShowList(hwnd);
    ClearRecordedJumps();
    EXPECT_EQ(StockOfRow(c.dataRow), shown);
    DoubleClickGridRow(GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog)), c.dataRow);
    ASSERT_EQ(RecordedJumps().size(), 1u);
    ExpectJump(RecordedJumps()[0], shown.first, shown.second);
}

INSTANTIATE_TEST_SUITE_P(Rows, StockJump,
                         ::testing::Values(JumpCase{"地产", 0}, JumpCase{"地产", 1},
                                           JumpCase{"白酒", 0}, JumpCase{"白酒", 3}));

TEST_F(ListTest, TwoStocksOfOneNameEachHandTheirOwnRowsStock) {
    Query();
    EnterBlock("银行");  // 浦发银行, 平安 000001, 平安 601318
    const VList* grid = GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog));
    std::vector<std::string> codes;
    for (int i = 0; i < grid->GetDataRowCount(); ++i) {
        if (std::string(grid->GetListData(1, i)) != "平安") continue;
        codes.push_back(grid->GetListData(kCodeColumn, i));
        DoubleClickGridRow(grid, i);
    }
    ASSERT_EQ(codes.size(), 2u);
    ASSERT_EQ(RecordedJumps().size(), 2u);
    EXPECT_NE(codes[0], codes[1]);
    for (size_t k = 0; k < 2; ++k) EXPECT_EQ(RecordedJumps()[k].code, codes[k]);
}

TEST_F(ListTest, ANarrowedChartRangeLeavesEveryRowsStockToHandOn) {
    Query();
    EnterBlock("白酒");
    const VList* grid = GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog));
    // The chart's range bar narrowed the view to one stock; the grid still
    // shows all four, and each row hands on its own.
    DialogTestAccess::EditView(*dialog).SetRange(
        ItemRange{3, 1, DialogTestAccess::View(*dialog).StockRange().total});
    for (int row : {0, 3}) {
        ClearRecordedJumps();
        DoubleClickGridRow(grid, row);
        ASSERT_EQ(RecordedJumps().size(), 1u) << row;
        EXPECT_EQ(RecordedJumps()[0].code, std::string(grid->GetListData(kCodeColumn, row)));
    }
}

TEST_F(ListTest, WithoutAJumpFunctionAStockDoubleClickDoesNothing) {
    Query();
    EnterBlock("白酒");
    GetModuleState().jumpFunc = nullptr;
    DoubleClickGridRow(GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog)), 0);
    EXPECT_TRUE(RecordedJumps().empty());
    EXPECT_TRUE(DialogTestAccess::View(*dialog).AtStocks());
}

// ---- while a query runs ----------------------------------------------------

TEST_F(ListTest, DuringAQueryRowsStayAndDoubleClicksAreIgnored) {
    Query();
    EnterBlock("白酒");
    const auto stockRowsBefore =
        ReadGrid(GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog)));
    ClickButton(hwnd, IDC_BACK_BUTTON);
    ShowList(hwnd);
    const auto blockRowsBefore =
        ReadGrid(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog)));
    const int blockRowBefore = DialogTestAccess::View(*dialog).BlockRow();

    // The second query sees other names, so rows built from its half-made
    // statistics would differ from the ones shown.
    for (MarketBlock& block : m_market.blocks) block.name += "新";
    m_market.stocks[0].name = "浦发";
    int memberRequests = 0;
    bool sampled = false;
    std::vector<std::vector<StoredCell>> blockRowsDuring, stockRowsDuring;
    Query([&](int type) {
        // Each stock is asked for once: the fifth is the last block's first.
        if (type != kRequestDayRecords || ++memberRequests != 5 || sampled) return;
        sampled = true;  // in the last block, the others already rebuilt
        EXPECT_FALSE(DialogTestAccess::AcceptsInput(*dialog));
        PaintNow(hwnd);
        blockRowsDuring = ReadGrid(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog)));
        DoubleClickGridRow(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog)), 1);
        DoubleClickGridRow(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog)), 0);
        DoubleClickGridRow(GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog)), 0);
        stockRowsDuring = ReadGrid(GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog)));
    });
    ASSERT_TRUE(sampled);
    EXPECT_TRUE(SameCells(blockRowsDuring, blockRowsBefore));
    EXPECT_TRUE(SameCells(stockRowsDuring, stockRowsBefore));
    EXPECT_EQ(DialogTestAccess::View(*dialog).BlockRow(), blockRowBefore);
    EXPECT_FALSE(DialogTestAccess::View(*dialog).AtStocks());
    EXPECT_TRUE(RecordedJumps().empty());

    // After the run the next paint shows the new query.
    PaintNow(hwnd);
    const std::string renamed =
        GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetListData(1, 1);
    ASSERT_GE(renamed.size(), 2u);
    EXPECT_EQ(renamed.substr(renamed.size() - 2), std::string("新"));
    ExpectBlockGridShows(hwnd, DialogTestAccess::Grids(*dialog),
                         DialogTestAccess::Statistics(*dialog)->m_arrBlocks);
}

}  // namespace
