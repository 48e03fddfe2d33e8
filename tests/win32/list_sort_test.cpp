// The grids' order through the real window under Wine: both grids open by the
// chosen statistic, largest first, whatever way they were reached (a block
// grid double-click, a chart double-click, Back); a head click sorts by that
// column descending, again ascending, a third time back; the sorted head is
// marked; the order follows a change of the statistic and outlives a new
// query; a new order rewrites the rows and changes the marked heads in place
// (built again only with a grid library that cannot); and a double-click on
// a sorted stock row hands on that row's stock.
// The chart's ranking of the statistics' lists is never disturbed.
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "host/data_function.h"
#include "listview/grid_heads.h"
#include "listview/grid_rows.h"
#include "module/module_state.h"
#include "tests/win32/grid_panel_probe.h"
#include "tests/win32/import_patch.h"
#include "tests/win32/list_test_support.h"
#include "vekctrl/grid_library.h"
#include "win/gbk_text.h"

namespace {

constexpr int kToday = 20100615;

// Eight stocks in four blocks, figures from the seeds.
Market MakeSortMarket() {
    Market m;
    const char* names[] = {"浦发银行", "平安银行", "招商银行", "万科A",
                           "保利地产", "茅台",     "五粮液",   "汾酒"};
    const char* codes[] = {"600000", "000001", "600036", "000002",
                           "600048", "600519", "000858", "600809"};
    for (int i = 0; i < 8; ++i)
        m.stocks.push_back(
            MakeListStock(codes[i][0] == '6' ? 1 : 0, codes[i], names[i], kToday, 11 + 7 * i));
    m.blocks.push_back(MarketBlock{"银行", {0, 1, 2}});
    m.blocks.push_back(MarketBlock{"地产", {3, 4, 1}});
    m.blocks.push_back(MarketBlock{"白酒", {5, 6, 7, 0, 3}});
    m.blocks.push_back(MarketBlock{"蓝筹", {0, 5, 2, 4}});
    m.Reindex();
    return m;
}

// One dialog for the program: hiding and showing top-level windows under Wine
// without a window manager is slow, so each test resets the dialog instead.
class SharedDialog : public ::testing::Environment {
public:
    static FundFlowDialog* Get() {
        if (!s_dialog) s_dialog = OpenDialog(kToday).release();
        return s_dialog;
    }
    void TearDown() override {
        delete s_dialog;
        s_dialog = nullptr;
        ServeListMarket(nullptr);
    }

private:
    static FundFlowDialog* s_dialog;
};
FundFlowDialog* SharedDialog::s_dialog = nullptr;
::testing::Environment* const g_sharedDialog =
    ::testing::AddGlobalTestEnvironment(new SharedDialog);

double NumberIn(const VList* grid, int column, int row) {
    sg_cell cell;
    return grid->GetCell(column, row, cell) ? cell.dValue : 0;
}

std::string HeadText(const VList* grid, int column) {
    sg_head head;
    return grid->GetHead(column, head) ? std::string(head.szText) : std::string();
}

// The head as the user sees it: its text, then the sort arrow its header
// item's own format asks for, " [down]" (HDF_SORTDOWN) or " [up]"
// (HDF_SORTUP).
std::string ShownHead(const VList* grid, int column) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(grid->GetSafeHwnd(), LVM_GETHEADER, 0, 0));
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    if (!header || !SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column),
                                 reinterpret_cast<LPARAM>(&item)))
        return "<no header item>";
    std::string shown = HeadText(grid, column);
    if (item.fmt & HDF_SORTDOWN) shown += " [down]";
    if (item.fmt & HDF_SORTUP) shown += " [up]";
    return shown;
}

// Every head of the grid as shown: one sorted head at most.
int SortedHeads(const VList* grid) {
    int sorted = 0;
    for (int k = 0; k < grid->GetColumnCount(); ++k)
        if (ShownHead(grid, k) != HeadText(grid, k)) ++sorted;
    return sorted;
}

// The texts of one column from data row `first` down.
std::vector<std::string> ColumnTexts(const VList* grid, int column, int first = 0) {
    std::vector<std::string> texts;
    for (int r = first; r < grid->GetDataRowCount(); ++r)
        texts.push_back(grid->GetListData(column, r));
    return texts;
}

// Counts the column deletes and inserts a grid's list view is asked for,
// from a subclass on top of the library's own, while it lives.
class ColumnChangeCounter {
public:
    explicit ColumnChangeCounter(HWND list) : m_list(list) {
        s_counter = this;
        m_previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    ~ColumnChangeCounter() {
        SetWindowLongPtrW(m_list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
        s_counter = nullptr;
    }
    ColumnChangeCounter(const ColumnChangeCounter&) = delete;
    ColumnChangeCounter& operator=(const ColumnChangeCounter&) = delete;

    int deletes = 0;
    int inserts = 0;
    int itemCounts = 0;  // LVM_SETITEMCOUNT, which lays the list view out again

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == LVM_DELETECOLUMN) ++s_counter->deletes;
        if (message == LVM_INSERTCOLUMNW || message == LVM_INSERTCOLUMNA) ++s_counter->inserts;
        if (message == LVM_SETITEMCOUNT) ++s_counter->itemCounts;
        return CallWindowProcW(s_counter->m_previous, hwnd, message, wParam, lParam);
    }
    static ColumnChangeCounter* s_counter;
    HWND m_list;
    WNDPROC m_previous = nullptr;
};
ColumnChangeCounter* ColumnChangeCounter::s_counter = nullptr;

// GetProcAddress as the host's grid library answers it: no head replacement.
FARPROC WINAPI ProcAddressWithoutHeadReplacement(HMODULE module, LPCSTR name) {
    // A name below 64 K is an ordinal, not a string.
    if (reinterpret_cast<UINT_PTR>(name) > 0xFFFF && lstrcmpA(name, kGridReplaceHeadExport) == 0)
        return nullptr;
    return GetProcAddress(module, name);
}

class ListSort : public ::testing::Test {
protected:
    void SetUp() override {
        m_market = MakeSortMarket();
        GetModuleState().jumpFunc = &RecordingJumpFunc;
        ClearRecordedJumps();
        dialog = SharedDialog::Get();
        ASSERT_TRUE(dialog);
        hwnd = dialog->GetSafeHwnd();
        ServeListMarket(nullptr);
        DialogTestAccess::SetHasResults(*dialog, false);
        DialogTestAccess::EditView(*dialog) = ViewState{};
        ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, 0);
        ShowChart(hwnd);
        Query();
        ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));
    }
    void TearDown() override {
        ServeListMarket(nullptr);
        GetModuleState().jumpFunc = nullptr;
        ClearRecordedJumps();
        PumpPending();
    }
    void Query() {
        ServeListMarket(&m_market);
        ChooseComboItem(hwnd, IDC_PERIOD_COMBO, 2);
        ClickButton(hwnd, IDC_QUERY_BUTTON);
        PumpPending();
    }
    const VList* BlockGrid() const {
        return GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog));
    }
    const VList* StockGrid() const {
        return GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog));
    }
    int Indicator() const {
        return static_cast<int>(SendDlgItemMessageW(hwnd, IDC_INDICATOR_COMBO, CB_GETCURSEL, 0, 0));
    }

    // A press and release of the mouse on the middle of a head, as a user
    // clicks it.
    void ClickHead(const VList* grid, int column) {
        HWND header =
            reinterpret_cast<HWND>(SendMessageW(grid->GetSafeHwnd(), LVM_GETHEADER, 0, 0));
        RECT item{};
        ASSERT_TRUE(SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column),
                                 reinterpret_cast<LPARAM>(&item)));
        RECT client{};
        GetClientRect(header, &client);
        ASSERT_LT(item.left, client.right) << "head " << column << " out of view";
        const int x = (item.left + std::min(item.right, client.right)) / 2;
        const LPARAM at = MAKELPARAM(x, (item.top + item.bottom) / 2);
        PostMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(header, WM_LBUTTONUP, 0, at);
        PumpPending();
    }

    // The block records of the block grid's rows, found by the names they
    // show (the served blocks have distinct names).
    std::vector<const BlockFlowItem*> BlocksShown() const {
        std::vector<const BlockFlowItem*> blocks;
        for (const std::string& name : ColumnTexts(BlockGrid(), kNameColumn, 1))
            blocks.push_back(DialogTestAccess::Statistics(*dialog)->FindBlock(name));
        return blocks;
    }
    // The codes of the stock grid's rows.
    std::vector<std::string> StockCodesShown() const {
        return ColumnTexts(StockGrid(), kCodeColumn);
    }
    // The block grid's data rows hold every block once, largest first by the
    // statistic, the totals row above them, and the net column's head is
    // marked descending.
    void ExpectBlocksByStatistic() {
        const int indicator = Indicator();
        SCOPED_TRACE("indicator " + std::to_string(indicator));
        EXPECT_EQ(std::string(BlockGrid()->GetListData(kNameColumn, 0)), kTotalsRowName);
        const std::vector<const BlockFlowItem*> blocks = BlocksShown();
        ASSERT_EQ(blocks.size(), DialogTestAccess::Statistics(*dialog)->m_arrBlocks.size());
        for (size_t j = 0; j < blocks.size(); ++j) {
            ASSERT_NE(blocks[j], nullptr);
            if (j > 0)
                EXPECT_GE(IndicatorValue(*blocks[j - 1], indicator),
                          IndicatorValue(*blocks[j], indicator))
                    << "row " << j + 1;
        }
        const std::string net = HeadText(BlockGrid(), kBlockFigures.net);
        EXPECT_EQ(ShownHead(BlockGrid(), kBlockFigures.net), net + " [down]");
        EXPECT_EQ(net, HeadTextWithoutMark(net));  // the text itself carries no mark
    }
    // The block grid's five rows by the number column `column`, the totals
    // row on top.
    void ExpectBlocksSortedBy(int column, bool ascending) {
        EXPECT_EQ(std::string(BlockGrid()->GetListData(kNameColumn, 0)), kTotalsRowName);
        const int rows = BlockGrid()->GetDataRowCount();
        ASSERT_EQ(rows, 5);
        for (int j = 2; j < rows; ++j) {
            const double above = NumberIn(BlockGrid(), column, j - 1);
            const double here = NumberIn(BlockGrid(), column, j);
            if (ascending)
                EXPECT_LE(above, here) << "row " << j;
            else
                EXPECT_GE(above, here) << "row " << j;
        }
    }
    // Enters a block by double-clicking its row in the list display.
    void EnterBlockFromGrid(const char* name) {
        ShowList(hwnd);
        const std::vector<std::string> names = ColumnTexts(BlockGrid(), kNameColumn);
        int row = -1;
        for (size_t j = 1; j < names.size(); ++j)
            if (names[j] == name) row = static_cast<int>(j);
        ASSERT_GT(row, 0) << name;
        DoubleClickGridRow(BlockGrid(), row);
        PaintNow(hwnd);
        ASSERT_TRUE(DialogTestAccess::View(*dialog).AtStocks());
        ASSERT_EQ(DialogTestAccess::View(*dialog).SelectedBlockName(), name);
    }
    // Enters a block by double-clicking its bar in the chart.
    void EnterBlockFromChart(const char* name) {
        ShowChart(hwnd);
        const auto& blocks = DialogTestAccess::Statistics(*dialog)->m_arrBlocks;
        const ItemRange& range = DialogTestAccess::View(*dialog).Range();
        int k = -1;
        for (int i = 0; i < range.count; ++i)
            if (RecordName(blocks[range.first + i]->szName, sizeof blocks[0]->szName) == name)
                k = i;
        ASSERT_GE(k, 0) << name;
        const RECT bar =
            DialogTestAccess::Chart(*dialog).BarRects(ViewLevel::Blocks)[static_cast<size_t>(k)];
        testsupport::SendMouse(hwnd, WM_LBUTTONDBLCLK, (bar.left + bar.right) / 2,
                               (bar.top + bar.bottom) / 2);
        PumpPending();
        ASSERT_TRUE(DialogTestAccess::View(*dialog).AtStocks());
        ASSERT_EQ(DialogTestAccess::View(*dialog).SelectedBlockName(), name);
        ShowList(hwnd);
    }

    Market m_market;
    FundFlowDialog* dialog = nullptr;
    HWND hwnd = nullptr;
};

// ---- the head-click cycle --------------------------------------------------

TEST_F(ListSort, ANumberColumnSortsDescendingAscendingThenBackByTheStatistic) {
    ShowList(hwnd);
    ExpectBlocksByStatistic();
    const std::vector<std::string> byStatistic = ColumnTexts(BlockGrid(), kNameColumn);
    const std::vector<BlockFlowItem*> ranked = DialogTestAccess::Statistics(*dialog)->m_arrBlocks;
    const int change = kBlockFigures.change;
    const std::string plain = HeadText(BlockGrid(), change);

    for (bool ascending : {false, true}) {
        SCOPED_TRACE(ascending ? "second click" : "first click");
        ClickHead(BlockGrid(), change);
        EXPECT_EQ(ShownHead(BlockGrid(), change), plain + (ascending ? " [up]" : " [down]"));
        EXPECT_EQ(HeadText(BlockGrid(), change), plain);
        EXPECT_EQ(SortedHeads(BlockGrid()), 1);  // one arrow only
        ExpectBlocksSortedBy(change, ascending);
        SaveScreenshot(hwnd, ascending ? "list_sorted_change_up" : "list_sorted_change_down");
    }
    ClickHead(BlockGrid(), change);
    EXPECT_EQ(ShownHead(BlockGrid(), change), plain);
    ExpectBlocksByStatistic();
    EXPECT_EQ(ColumnTexts(BlockGrid(), kNameColumn), byStatistic);
    // The grid sorted its own rows: the statistics' lists are as the chart left them.
    EXPECT_EQ(DialogTestAccess::Statistics(*dialog)->m_arrBlocks, ranked);
}

// The head-click cycle watched for column changes: every click shows the
// rows in the new order under the right marks, in the columns it had.
TEST_F(ListSort, ANewOrderRewritesTheRowsAndChangesTheMarkedHeadsInPlace) {
    EnterBlockFromGrid("白酒");
    HWND list = StockGrid()->GetSafeHwnd();
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const int columns = StockGrid()->GetColumnCount();
    const int change = kStockFigures.change;
    const std::string plain = HeadText(StockGrid(), change);
    const std::string net = HeadText(StockGrid(), kStockFigures.net);
    ASSERT_EQ(ShownHead(StockGrid(), kStockFigures.net), net + " [down]");
    const std::vector<std::string> byStatistic = StockCodesShown();
    ColumnChangeCounter counter(list);
    for (int click = 0; click < 3; ++click) {
        SCOPED_TRACE("click " + std::to_string(click + 1));
        ClickHead(StockGrid(), change);
        EXPECT_EQ(counter.deletes, 0);
        EXPECT_EQ(counter.inserts, 0);
        // As many rows as before: the list view is never told a new count.
        EXPECT_EQ(counter.itemCounts, 0);
        EXPECT_EQ(StockGrid()->GetColumnCount(), columns);
        EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)), header);
        // The marks are the header's own arrows; the head texts stay plain.
        const char* marks[] = {" [down]", " [up]", ""};
        EXPECT_EQ(ShownHead(StockGrid(), change), plain + marks[click]);
        EXPECT_EQ(HeadText(StockGrid(), change), plain);
        EXPECT_EQ(ShownHead(StockGrid(), kStockFigures.net), click == 2 ? net + " [down]" : net);
        EXPECT_EQ(SortedHeads(StockGrid()), 1);
        // The list view shows the head the grid holds.
        wchar_t shown[64] = L"#";
        LVCOLUMNW item{};
        item.mask = LVCF_TEXT;
        item.pszText = shown;
        item.cchTextMax = 64;
        ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(change),
                                 reinterpret_cast<LPARAM>(&item)));
        EXPECT_EQ(std::wstring(shown), GbkToWide(HeadText(StockGrid(), change)));
        // The rows, in the new order, reach the list view.
        ASSERT_EQ(StockGrid()->GetDataRowCount(), 5);
        EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 5);
        if (click == 2) {
            EXPECT_EQ(StockCodesShown(), byStatistic);
            continue;
        }
        for (int i = 1; i < 5; ++i) {
            const double above = NumberIn(StockGrid(), change, i - 1);
            const double here = NumberIn(StockGrid(), change, i);
            if (click == 1) {
                EXPECT_LE(above, here) << "row " << i;
            } else {
                EXPECT_GE(above, here) << "row " << i;
            }
        }
    }
}

TEST_F(ListSort, WithoutTheHeadReplacementANewOrderStillSortsUnderItsArrow) {
    // The module looks the head replacement up at run time; a library
    // without it (the host's) still sorts: the marks are the header's own
    // arrows, so no head text changes and no column is built again.
    ScopedImportPatch without(GetModuleHandleW(nullptr), "kernel32.dll", "GetProcAddress",
                              reinterpret_cast<void*>(&ProcAddressWithoutHeadReplacement));
    ASSERT_TRUE(without.Active());
    EnterBlockFromGrid("白酒");
    const int columns = StockGrid()->GetColumnCount();
    const int change = kStockFigures.change;
    const std::string plain = HeadText(StockGrid(), change);
    ColumnChangeCounter counter(StockGrid()->GetSafeHwnd());
    ClickHead(StockGrid(), change);
    EXPECT_EQ(counter.deletes, 0);
    EXPECT_EQ(counter.inserts, 0);
    EXPECT_EQ(StockGrid()->GetColumnCount(), columns);
    EXPECT_EQ(HeadText(StockGrid(), change), plain);
    EXPECT_EQ(ShownHead(StockGrid(), change), plain + " [down]");
    ASSERT_EQ(StockGrid()->GetDataRowCount(), 5);
    for (int i = 1; i < 5; ++i)
        EXPECT_GE(NumberIn(StockGrid(), change, i - 1), NumberIn(StockGrid(), change, i));
}

TEST_F(ListSort, AQueryInListDisplayBuildsTheFilledGridsColumnsAtMostOnce) {
    // With a library that can only build columns anew, emptying the grids
    // before the fill must not build the heads of an empty grid first.
    ScopedImportPatch without(GetModuleHandleW(nullptr), "kernel32.dll", "GetProcAddress",
                              reinterpret_cast<void*>(&ProcAddressWithoutHeadReplacement));
    ASSERT_TRUE(without.Active());
    ShowList(hwnd);
    const int columns = BlockGrid()->GetColumnCount();
    ColumnChangeCounter counter(BlockGrid()->GetSafeHwnd());
    Query();
    ShowList(hwnd);
    EXPECT_LE(counter.inserts, columns);
    ExpectBlocksByStatistic();
}

TEST_F(ListSort, AQueryInListDisplayOfAsManyBlocksLaysTheListOutNotAtAll) {
    // The query empties the grids and the fill that follows gives them their
    // rows again: with as many rows as before, the list view's row count,
    // whose change lays it out anew, must not pass through no rows.
    ShowList(hwnd);
    const int rows = BlockGrid()->GetDataRowCount();
    ASSERT_GT(rows, 0);
    ColumnChangeCounter counter(BlockGrid()->GetSafeHwnd());
    Query();
    PaintNow(hwnd);
    EXPECT_EQ(BlockGrid()->GetDataRowCount(), rows);
    EXPECT_EQ(counter.itemCounts, 0);
    ExpectBlocksByStatistic();
}

TEST_F(ListSort, ATextColumnSortsByItsBytesAndTheRowNumbersCountTheRowsShown) {
    EnterBlockFromGrid("白酒");
    const std::vector<StockFlowItem*> members =
        DialogTestAccess::View(*dialog).SelectedBlock()->arrStocks;
    const std::vector<std::string> byStatistic = StockCodesShown();
    for (bool ascending : {false, true}) {
        SCOPED_TRACE(ascending ? "second click" : "first click");
        ClickHead(StockGrid(), kNameColumn);
        EXPECT_EQ(ShownHead(StockGrid(), kNameColumn), ascending ? "名称 [up]" : "名称 [down]");
        const std::vector<std::string> names = ColumnTexts(StockGrid(), kNameColumn);
        ASSERT_EQ(names.size(), 5u);
        for (size_t i = 1; i < names.size(); ++i) {
            // GBK bytes, compared as unsigned: common hanzi in pinyin order.
            const int c = names[i - 1].compare(names[i]);
            EXPECT_TRUE(ascending ? c <= 0 : c >= 0) << "row " << i;
        }
        for (int i = 0; i < StockGrid()->GetDataRowCount(); ++i) {
            sg_cell cell;
            ASSERT_TRUE(StockGrid()->GetCell(kRowNumberColumn, i, cell));
            EXPECT_EQ(cell.nValue, i + 1);
        }
    }
    ClickHead(StockGrid(), kNameColumn);
    EXPECT_EQ(ShownHead(StockGrid(), kNameColumn), "名称");
    EXPECT_EQ(StockCodesShown(), byStatistic);
    EXPECT_EQ(DialogTestAccess::View(*dialog).SelectedBlock()->arrStocks, members);
}

TEST_F(ListSort, TheRowNumberHeadDoesNotSort) {
    ShowList(hwnd);
    const std::vector<std::string> before = ColumnTexts(BlockGrid(), kNameColumn);
    ClickHead(BlockGrid(), kRowNumberColumn);
    EXPECT_TRUE(DialogTestAccess::View(*dialog).Sort(ViewLevel::Blocks).ByStatistic());
    EXPECT_EQ(ColumnTexts(BlockGrid(), kNameColumn), before);
}

// ---- one order however the grid is reached --------------------------------

TEST_F(ListSort, TheStatisticsOrderFollowsEachChangeOfTheStatistic) {
    ShowList(hwnd);
    for (int indicator : {1, 2, 3, 0}) {
        ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, indicator);
        ExpectBlocksByStatistic();
    }
    // The stock grid too, in list display all along.
    EnterBlockFromGrid("蓝筹");
    for (int indicator : {3, 1}) {
        ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, indicator);
        const std::vector<std::string> codes = StockCodesShown();
        ASSERT_EQ(codes.size(), 4u);
        double above = 0;
        for (size_t i = 0; i < codes.size(); ++i) {
            const StockFlowItem* stock = nullptr;
            for (const StockFlowItem* s :
                 DialogTestAccess::View(*dialog).SelectedBlock()->arrStocks)
                if (RecordName(s->szCode, sizeof s->szCode) == codes[i]) stock = s;
            ASSERT_NE(stock, nullptr);
            const double value = IndicatorValue(*stock, indicator);
            if (i > 0) EXPECT_GE(above, value) << "indicator " << indicator << " row " << i;
            above = value;
        }
    }
}

TEST_F(ListSort, EachRouteToAGridShowsTheSameOrder) {
    ShowList(hwnd);
    const std::vector<std::string> blocks = ColumnTexts(BlockGrid(), kNameColumn);
    EnterBlockFromGrid("白酒");
    const std::vector<std::string> fromGrid = StockCodesShown();
    ASSERT_EQ(fromGrid.size(), 5u);

    // The chart ranks both lists ascending in place; the grids keep their order.
    ClickButton(hwnd, IDC_BACK_BUTTON);
    PaintNow(hwnd);
    EXPECT_EQ(ColumnTexts(BlockGrid(), kNameColumn), blocks);  // Back in list display
    EnterBlockFromChart("白酒");
    EXPECT_EQ(StockCodesShown(), fromGrid);
    ShowChart(hwnd);
    ClickButton(hwnd, IDC_BACK_BUTTON);
    PaintNow(hwnd);
    ShowList(hwnd);
    EXPECT_EQ(ColumnTexts(BlockGrid(), kNameColumn), blocks);  // Back in chart display
    ExpectBlocksByStatistic();

    // A column sort holds on every route as well.
    EnterBlockFromGrid("白酒");
    ClickHead(StockGrid(), kCodeColumn);
    const std::vector<std::string> byCode = StockCodesShown();
    for (size_t i = 1; i < byCode.size(); ++i) EXPECT_GE(byCode[i - 1], byCode[i]);
    ClickButton(hwnd, IDC_BACK_BUTTON);
    PaintNow(hwnd);
    EnterBlockFromChart("白酒");
    EXPECT_EQ(StockCodesShown(), byCode);
    EXPECT_EQ(ShownHead(StockGrid(), kCodeColumn), "代码 [down]");
}

TEST_F(ListSort, TheSelectedBlockRowFollowsItsBlockToANewOrder) {
    EnterBlockFromGrid("蓝筹");
    ClickButton(hwnd, IDC_BACK_BUTTON);
    PaintNow(hwnd);
    auto selectedName = [&] {
        const int row = BlockGrid()->GetSelectedRow() - 1;  // data row
        return row >= 0 ? ColumnTexts(BlockGrid(), kNameColumn)[static_cast<size_t>(row)]
                        : std::string("<none>");
    };
    ASSERT_EQ(selectedName(), "蓝筹");
    const int change = kBlockFigures.change;
    for (int click = 0; click < 3; ++click) {
        ClickHead(BlockGrid(), change);
        EXPECT_EQ(selectedName(), "蓝筹") << "after head click " << click + 1;
    }
    for (int indicator : {0, 2}) {
        ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, indicator);
        EXPECT_EQ(selectedName(), "蓝筹") << "indicator " << indicator;
    }
}

TEST_F(ListSort, ASortOutlivesANewQuery) {
    ShowList(hwnd);
    const int change = kBlockFigures.change;
    ClickHead(BlockGrid(), change);
    ClickHead(BlockGrid(), change);  // ascending
    const std::vector<std::string> before = ColumnTexts(BlockGrid(), kNameColumn);
    Query();
    ShowList(hwnd);
    EXPECT_EQ(ShownHead(BlockGrid(), change), "涨幅(%) [up]");
    EXPECT_EQ(ColumnTexts(BlockGrid(), kNameColumn), before);
    for (int j = 2; j < BlockGrid()->GetDataRowCount(); ++j)
        EXPECT_LE(NumberIn(BlockGrid(), change, j - 1), NumberIn(BlockGrid(), change, j));
}

// ---- the double-click on a sorted row ---------------------------------------

TEST_F(ListSort, ADoubleClickOnASortedStockRowHandsOnThatRowsStock) {
    EnterBlockFromGrid("白酒");
    ClickHead(StockGrid(), kCodeColumn);
    ClickHead(StockGrid(), kCodeColumn);  // codes ascending
    const std::vector<std::string> codes = StockCodesShown();
    ASSERT_EQ(codes.size(), 5u);
    for (size_t i = 1; i < codes.size(); ++i) EXPECT_LE(codes[i - 1], codes[i]);
    for (int row = 0; row < static_cast<int>(codes.size()); ++row) {
        ClearRecordedJumps();
        DoubleClickGridRow(StockGrid(), row);
        ASSERT_EQ(RecordedJumps().size(), 1u) << row;
        EXPECT_EQ(RecordedJumps()[0].code, codes[static_cast<size_t>(row)]);
        EXPECT_EQ(RecordedJumps()[0].market, codes[static_cast<size_t>(row)][0] == '6' ? 1 : 0);
    }
}

// ---- a grid library that reports no head clicks ----------------------------

// A head click as a grid library might report it: NM_CLICK at `row` naming
// `column`, sent as the grid would.
void NotifyHeadClick(HWND dialog, const VList* grid, UINT id, int row, int column) {
    GridNotify click{};
    click.hdr.hwndFrom = grid->GetSafeHwnd();
    click.hdr.idFrom = id;
    click.hdr.code = static_cast<UINT>(NM_CLICK);
    click.nRow = row;
    click.nColumn = column;
    SendMessageW(dialog, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&click));
    PumpPending();
}

TEST_F(ListSort, AHeadClickNamingNoColumnOfTheGridIsIgnored) {
    ShowList(hwnd);
    const std::vector<std::string> before = ColumnTexts(BlockGrid(), kNameColumn);
    const struct {
        const char* what;
        int row;
        int column;
    } cases[] = {
        {"past the last column", 0, kBlockGridColumns},
        {"far past", 0, 0x7FFF0000},
        {"beside every column", 0, -1},
        {"a negative column", 0, -0x7FFF0000},
        {"below the head row", 1, kBlockFigures.change},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NotifyHeadClick(hwnd, BlockGrid(), IDC_BLOCK_GRID, c.row, c.column);
        EXPECT_TRUE(DialogTestAccess::View(*dialog).Sort(ViewLevel::Blocks).ByStatistic());
        EXPECT_EQ(ColumnTexts(BlockGrid(), kNameColumn), before);
    }
    // The last column itself still sorts.
    NotifyHeadClick(hwnd, BlockGrid(), IDC_BLOCK_GRID, 0, kBlockGridColumns - 1);
    EXPECT_EQ(DialogTestAccess::View(*dialog).Sort(ViewLevel::Blocks).column,
              kBlockGridColumns - 1);
}

// The dialog as under a grid library without head clicks: the grids'
// NM_CLICK never reaches it.
WNDPROC g_dialogProcedure = nullptr;
LRESULT CALLBACK WithoutHeadClicks(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->code == static_cast<UINT>(NM_CLICK)) return 0;
    }
    return CallWindowProcW(g_dialogProcedure, window, message, wParam, lParam);
}

// The grid menu's 排序 as a user reads it: the items' texts and checks.
struct SortMenuSeen {
    std::vector<std::wstring> texts;
    std::vector<UINT> ids;
    int checked = -1;  // position of the checked item
};

class ListSortByMenu : public ListSort {
protected:
    void SetUp() override {
        ListSort::SetUp();
        g_dialogProcedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WithoutHeadClicks)));
        DialogTestAccess::SetMenuChooser(*dialog,
                                         [this](HMENU menu, POINT) { return Choose(menu); });
    }
    void TearDown() override {
        DialogTestAccess::SetMenuChooser(*dialog, nullptr);
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_dialogProcedure));
        ListSort::TearDown();
    }
    // Opens the grid menu from the keyboard and picks the 排序 item whose
    // text starts with `head`.
    void SortByMenu(const VList* grid, const std::string& head) {
        m_wanted = GbkToWide(head);
        HWND list = grid->GetSafeHwnd();
        SetFocus(list);
        SendMessageW(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(-1, -1));
        PumpPending();
    }
    int Choose(HMENU menu) {
        m_seen = SortMenuSeen{};
        HMENU sort = nullptr;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t text[64] = {};
            GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
            if (std::wstring(text) == GbkToWide("排序")) sort = GetSubMenu(menu, i);
        }
        if (!sort) return 0;
        int chosen = 0;
        for (int i = 0; i < GetMenuItemCount(sort); ++i) {
            wchar_t text[64] = {};
            GetMenuStringW(sort, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
            const UINT id = GetMenuItemID(sort, i);
            m_seen.texts.push_back(text);
            m_seen.ids.push_back(id);
            if (GetMenuState(sort, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED)
                m_seen.checked = i;
            if (std::wstring(text).compare(0, m_wanted.size(), m_wanted) == 0)
                chosen = static_cast<int>(id);
        }
        return chosen;
    }

    std::wstring m_wanted;
    SortMenuSeen m_seen;
};

TEST_F(ListSortByMenu, TheGridMenuSortsEachWayWithoutAHeadClick) {
    ShowList(hwnd);
    const std::vector<std::string> byStatistic = ColumnTexts(BlockGrid(), kNameColumn);
    const int change = kBlockFigures.change;
    const std::string plain = HeadText(BlockGrid(), change);
    // A click on the head does nothing here.
    ClickHead(BlockGrid(), change);
    EXPECT_TRUE(DialogTestAccess::View(*dialog).Sort(ViewLevel::Blocks).ByStatistic());

    for (bool ascending : {false, true}) {
        SCOPED_TRACE(ascending ? "second choice" : "first choice");
        SortByMenu(BlockGrid(), plain);
        EXPECT_EQ(ShownHead(BlockGrid(), change), plain + (ascending ? " [up]" : " [down]"));
        ExpectBlocksSortedBy(change, ascending);
    }
    // Every column but the row numbers is offered, by its head; the menu
    // opened last showed the change column sorted descending.
    ASSERT_EQ(m_seen.texts.size(), static_cast<size_t>(kBlockGridColumns - 1));
    for (size_t i = 0; i < m_seen.texts.size(); ++i) {
        const int column = static_cast<int>(i) + 1;
        const std::wstring name = m_seen.texts[i].substr(0, m_seen.texts[i].find(L'\t'));
        EXPECT_EQ(name, GbkToWide(HeadText(BlockGrid(), column))) << column;
    }
    EXPECT_EQ(m_seen.checked, change - 1);
    EXPECT_EQ(m_seen.texts[static_cast<size_t>(change - 1)],
              GbkToWide(plain) + L"\t" + GbkToWide("降序"));

    SortByMenu(BlockGrid(), plain);  // a third time: back to the statistic
    EXPECT_TRUE(DialogTestAccess::View(*dialog).Sort(ViewLevel::Blocks).ByStatistic());
    EXPECT_EQ(ShownHead(BlockGrid(), change), plain);
    EXPECT_EQ(ColumnTexts(BlockGrid(), kNameColumn), byStatistic);
}

TEST_F(ListSortByMenu, TheStockGridSortsByTheMenuToo) {
    EnterBlockFromGrid("白酒");
    SortByMenu(StockGrid(), "代码");
    const std::vector<std::string> codes = StockCodesShown();
    ASSERT_EQ(codes.size(), 5u);
    for (size_t i = 1; i < codes.size(); ++i) EXPECT_GE(codes[i - 1], codes[i]);
    EXPECT_EQ(ShownHead(StockGrid(), kCodeColumn), "代码 [down]");
    EXPECT_EQ(DialogTestAccess::View(*dialog).Sort(ViewLevel::Stocks).column, kCodeColumn);
}

}  // namespace
