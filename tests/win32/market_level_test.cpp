// The whole market's stocks and a stock's blocks through the real window
// under Wine: the block grid's totals row (double-click, Enter) and the
// chart's 全部股票 entry (its menu, by mouse and keyboard) open the stock
// level over every distinct stock ranked by the statistic, Backspace returns;
// a stock selected in the grid or highlighted in the chart lists its blocks
// with their figures and ranks, in the status line at the usual size and in
// the strip beside the display in a wide window, and Enter or a double-click
// on a listed block enters it.
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_tips.h"
#include "chart/chart_units.h"
#include "dialog/context_menu.h"
#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "engine/stock_blocks_index.h"
#include "host/data_function.h"
#include "host/terminal/host_schemes.h"
#include "listview/grid_rows.h"
#include "module/module_state.h"
#include "tests/support/chart_test_support.h"
#include "tests/win32/grid_panel_probe.h"
#include "tests/win32/list_test_support.h"
#include "win/child_window.h"
#include "win/gbk_text.h"

namespace {

using testsupport::PressKey;

constexpr int kToday = 20100615;

// Five stocks, two named alike; 茅台 in three blocks, three others in two.
Market MakeMarket() {
    Market m;
    m.stocks.push_back(MakeListStock(1, "600000", "浦发银行", kToday, 1));
    m.stocks.push_back(MakeListStock(0, "000001", "平安", kToday, 2));
    m.stocks.push_back(MakeListStock(1, "601318", "平安", kToday, 3));
    m.stocks.push_back(MakeListStock(0, "000002", "万科A", kToday, 4));
    m.stocks.push_back(MakeListStock(1, "600519", "茅台", kToday, 5));
    m.blocks.push_back(MarketBlock{"银行", {0, 1, 2}});
    m.blocks.push_back(MarketBlock{"地产", {3, 1}});
    m.blocks.push_back(MarketBlock{"白酒", {4, 0, 3, 2}});
    m.blocks.push_back(MarketBlock{"消费", {4}});
    m.blocks.push_back(MarketBlock{"沪深300", {0, 4}});
    m.Reindex();
    return m;
}
constexpr int kDistinctStocks = 5;
// Wide enough for the strip of a stock's blocks beside the display.
constexpr int kWideClient = StockBlocksPanel::kWidth + StockBlocksPanel::kRoomWidth + 20;

std::string Code(const StockFlowItem& s) { return RecordName(s.szCode, sizeof s.szCode); }
std::string Name(const StockFlowItem& s) { return RecordName(s.szName, sizeof s.szName); }
std::string Name(const BlockFlowItem& b) { return RecordName(b.szName, sizeof b.szName); }

class SharedDialog : public ::testing::Environment {
public:
    static FundFlowDialog* Get() {
        if (!s_dialog) {
            // The terminal's own schemes, for the screenshot the README shows.
            GetModuleState().colors = MakeColorScheme(SchemeKind::Dark);
            GetModuleState().fonts = MakeFontScheme();
            s_dialog = OpenDialog(kToday).release();
        }
        return s_dialog;
    }
    void TearDown() override {
        delete s_dialog;
        s_dialog = nullptr;
        ServeListMarket(nullptr);
        GetModuleState().colors = ColorScheme{};
        GetModuleState().fonts = FontScheme{};
    }

private:
    static FundFlowDialog* s_dialog;
};
FundFlowDialog* SharedDialog::s_dialog = nullptr;
::testing::Environment* const g_sharedDialog =
    ::testing::AddGlobalTestEnvironment(new SharedDialog);

class MarketLevel : public ::testing::Test {
protected:
    void SetUp() override {
        m_market = MakeMarket();
        GetModuleState().jumpFunc = &RecordingJumpFunc;
        ClearRecordedJumps();
        dialog = SharedDialog::Get();
        ASSERT_TRUE(dialog);
        hwnd = dialog->GetSafeHwnd();
        testsupport::SetClientSize(hwnd, 1000, 700);
        ServeListMarket(nullptr);
        DialogTestAccess::SetHasResults(*dialog, false);
        DialogTestAccess::EditView(*dialog) = ViewState{};
        DialogTestAccess::Refresh(*dialog);
        DialogTestAccess::EditGrids(*dialog).ClearRows();
        DialogTestAccess::SetMenuChooser(*dialog, [this](HMENU menu, POINT) {
            m_menuTexts.clear();
            for (int k = 0; k < GetMenuItemCount(menu); ++k) {
                wchar_t text[64] = {};
                GetMenuStringW(menu, static_cast<UINT>(k), text, 64, MF_BYPOSITION);
                m_menuTexts.push_back(WideToGbk(text));
            }
            return m_choose;
        });
        ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, 0);
        ShowChart(hwnd);
    }
    void TearDown() override {
        DialogTestAccess::SetMenuChooser(*dialog, nullptr);
        testsupport::SetClientSize(hwnd, 1000, 700);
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
        ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));
    }
    CFlowStatistics& Stats() const { return *DialogTestAccess::Statistics(*dialog); }
    const ViewState& View() const { return DialogTestAccess::View(*dialog); }
    const VList* BlockGrid() const {
        return GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog));
    }
    const VList* StockGrid() const {
        return GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog));
    }
    std::string Status() const {
        return ControlTextGbk(FindChildWindow(hwnd, IDC_PROGRESS_STATIC, L"Static"));
    }
    bool AtMarket() const {
        return View().AtStocks() && View().SelectedBlock() != nullptr &&
               View().SelectedBlock() == Stats().MarketBlock();
    }
    int DistinctUp() const {
        int up = 0;
        for (const StockFlowItem* s : Stats().DistinctStocks()) up += s->dNetVolume > 0;
        return up;
    }
    // The market's stock level as the stock grid and the status line show
    // it: every distinct stock once, largest first by the statistic.
    void ExpectMarketInTheGrid() {
        ASSERT_TRUE(AtMarket());
        EXPECT_EQ(View().StockRange().total, kDistinctStocks);
        EXPECT_EQ(View().StockRange().count, kDistinctStocks);
        PaintNow(hwnd);
        const std::vector<StockFlowItem*>& shown = DialogTestAccess::Grids(*dialog).ShownStocks();
        ASSERT_EQ(StockGrid()->GetDataRowCount(), kDistinctStocks);
        ASSERT_EQ(shown.size(), static_cast<size_t>(kDistinctStocks));
        std::set<std::pair<int, std::string>> seen;
        for (int i = 0; i < kDistinctStocks; ++i) {
            const StockFlowItem& s = *shown[static_cast<size_t>(i)];
            EXPECT_TRUE(seen.insert({s.nMarket, Code(s)}).second) << "a stock twice: " << Code(s);
            EXPECT_EQ(std::string(StockGrid()->GetListData(kCodeColumn, i)), Code(s));
            if (i > 0) EXPECT_GE(shown[static_cast<size_t>(i - 1)]->dNetAmount, s.dNetAmount) << i;
        }
        const std::string head =
            "板块 全部股票 · 5 只股票(" + std::to_string(DistinctUp()) + " 增仓)";
        EXPECT_EQ(Status().rfind(head, 0), 0u) << Status();
    }
    // Backspace in the focused window returns to the blocks, the totals row
    // selected in the grid.
    void ExpectBackspaceReturns() {
        PressKey(hwnd, VK_BACK);
        PumpPending();
        EXPECT_FALSE(View().AtStocks());
        EXPECT_EQ(View().BlockRow(), 0);
        EXPECT_EQ(Status().find("板块 全部股票"), std::string::npos) << Status();
    }
    // The line of block `name` as the window writes it, its rank counted here.
    std::string ExpectedLine(const char* name, int indicator) const {
        const BlockFlowItem* block = Stats().FindBlock(name);
        if (!block) return "(no block " + std::string(name) + ")";
        const double value = IndicatorValue(*block, indicator);
        int rank = 1;
        for (const BlockFlowItem* other : Stats().m_arrBlocks)
            rank += IndicatorValue(*other, indicator) > value;
        std::string figure = chart::TipFigure(
            indicator, chart::ChartUnitFor(indicator, value < 0 ? -value : value), value);
        if (value > 0) figure = "+" + figure;
        return std::string(name) + " " + figure + " 第" + std::to_string(rank);
    }
    std::vector<std::string> ListLines() const {
        HWND list = DialogTestAccess::StockBlocks(*dialog).ListWindow();
        std::vector<std::string> lines;
        const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
        for (int k = 0; k < count; ++k) {
            wchar_t text[128] = {};
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(text));
            lines.push_back(WideToGbk(text));
        }
        return lines;
    }
    // The stock grid's data row that shows `code`, -1 for none.
    int StockRowOf(const char* code) const {
        for (int i = 0; i < StockGrid()->GetDataRowCount(); ++i)
            if (std::string(StockGrid()->GetListData(kCodeColumn, i)) == code) return i;
        return -1;
    }
    // A click on a data row of the stock grid, as the system delivers it.
    void ClickStockRow(int dataRow) {
        HWND list = StockGrid()->GetSafeHwnd();
        RECT item{};
        item.left = LVIR_BOUNDS;
        SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(dataRow),
                     reinterpret_cast<LPARAM>(&item));
        const LPARAM at = MAKELPARAM(item.left + 60, (item.top + item.bottom) / 2);
        PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(list, WM_LBUTTONUP, 0, at);
        PumpPending();
    }

    Market m_market;
    FundFlowDialog* dialog = nullptr;
    HWND hwnd = nullptr;
    int m_choose = 0;
    std::vector<std::string> m_menuTexts;
};

// ---- the totals row ---------------------------------------------------------

TEST_F(MarketLevel, ADoubleClickOnTheTotalsRowOpensEveryDistinctStock) {
    Query();
    ShowList(hwnd);
    DoubleClickGridRow(BlockGrid(), 0);
    ExpectMarketInTheGrid();
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(hwnd, IDC_BACK_BUTTON)));
    // A stock of the list opens in the terminal as from a block's.
    const int row = StockRowOf("600519");
    ASSERT_GE(row, 0);
    DoubleClickGridRow(StockGrid(), row);
    ASSERT_EQ(RecordedJumps().size(), 1u);
    EXPECT_EQ(RecordedJumps()[0].code, "600519");
    EXPECT_EQ(RecordedJumps()[0].market, 1);
    ExpectBackspaceReturns();
    PaintNow(hwnd);
    EXPECT_EQ(BlockGrid()->GetSelectedRow(), 1) << "the totals row selected again";
}

TEST_F(MarketLevel, EnterOnTheSelectedTotalsRowOpensThemToo) {
    Query();
    ShowList(hwnd);
    GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->SelectRows(1);
    SetFocus(BlockGrid()->GetSafeHwnd());
    PressKey(hwnd, VK_RETURN);
    PumpPending();
    ExpectMarketInTheGrid();
    // Ranked afresh by another statistic.
    ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, kIndicatorNetVolume);
    PaintNow(hwnd);
    const std::vector<StockFlowItem*>& shown = DialogTestAccess::Grids(*dialog).ShownStocks();
    ASSERT_EQ(shown.size(), static_cast<size_t>(kDistinctStocks));
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_GE(shown[i - 1]->dNetVolume, shown[i]->dNetVolume) << i;
    SetFocus(StockGrid()->GetSafeHwnd());
    ExpectBackspaceReturns();
}

// ---- the chart's entry ------------------------------------------------------

TEST_F(MarketLevel, TheChartsMenuOffersTheMarketAndOpensItRankedAsTheChartRanks) {
    Query();
    ShowChart(hwnd);
    const RECT display = DialogTestAccess::DisplayArea(*dialog);
    // Away from every bar, by the mouse.
    POINT off{display.left + 4, display.top + 4};
    ClientToScreen(hwnd, &off);
    m_choose = kMenuAllStocks;
    SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(off.x, off.y));
    PumpPending();
    EXPECT_EQ(m_menuTexts, (std::vector<std::string>{"全部股票", "正负柱"}));
    ASSERT_TRUE(AtMarket());
    PaintNow(hwnd);
    EXPECT_EQ(DialogTestAccess::Chart(*dialog).BarRects(ViewLevel::Stocks).size(),
              static_cast<size_t>(kDistinctStocks));
    EXPECT_NE(DialogTestAccess::Chart(*dialog).Title().find("全部股票"), std::string::npos);
    // The chart ranks smallest first, as a block's stocks.
    const std::vector<StockFlowItem*>& ranked = Stats().DistinctStocks();
    ASSERT_EQ(ranked.size(), static_cast<size_t>(kDistinctStocks));
    for (size_t i = 1; i < ranked.size(); ++i)
        EXPECT_LE(ranked[i - 1]->dNetAmount, ranked[i]->dNetAmount) << i;

    // Enter on the highlighted stock hands it to the terminal.
    SetFocus(hwnd);
    PressKey(hwnd, VK_RIGHT);
    PressKey(hwnd, VK_RETURN);
    PumpPending();
    ASSERT_EQ(RecordedJumps().size(), 1u);
    EXPECT_EQ(RecordedJumps()[0].code, Code(*ranked[0]));

    // 逐日 shows the highlighted stock's days here, the market's at the blocks.
    ExpectBackspaceReturns();
    CheckRadioButton(hwnd, IDC_LIST_RADIO, IDC_DAILY_RADIO, IDC_DAILY_RADIO);
    ClickButton(hwnd, IDC_DAILY_RADIO);
    PumpPending();
    EXPECT_NE(DialogTestAccess::DailyChart(*dialog).Title().find("全部股票"), std::string::npos)
        << DialogTestAccess::DailyChart(*dialog).Title() << " display "
        << static_cast<int>(View().Display());
    CheckRadioButton(hwnd, IDC_LIST_RADIO, IDC_DAILY_RADIO, IDC_CHART_RADIO);
    ShowChart(hwnd);

    // The menu key on the focused chart, nothing highlighted: no 复制.
    DialogTestAccess::EditView(*dialog).SetHover(-1);
    m_menuTexts.clear();
    SetFocus(hwnd);
    PressKey(hwnd, VK_APPS);
    PumpPending();
    EXPECT_EQ(m_menuTexts, (std::vector<std::string>{"全部股票", "正负柱"}));
    EXPECT_TRUE(AtMarket());
    ExpectBackspaceReturns();
}

TEST_F(MarketLevel, ABarsMenuOffersCopyAndTheMarket) {
    Query();
    ShowChart(hwnd);
    const std::vector<RECT>& bars = DialogTestAccess::Chart(*dialog).BarRects(ViewLevel::Blocks);
    ASSERT_FALSE(bars.empty());
    POINT at{(bars[0].left + bars[0].right) / 2, (bars[0].top + bars[0].bottom) / 2};
    ClientToScreen(hwnd, &at);
    m_choose = 0;
    SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(at.x, at.y));
    EXPECT_EQ(m_menuTexts, (std::vector<std::string>{"复制", "", "全部股票", "正负柱"}));
    EXPECT_FALSE(View().AtStocks());
}

// ---- a stock's blocks -------------------------------------------------------

TEST_F(MarketLevel, AStockInThreeBlocksListsThemWithFiguresAndRanks) {
    Query();
    ShowList(hwnd);
    DoubleClickGridRow(BlockGrid(), 0);
    PaintNow(hwnd);
    ASSERT_TRUE(AtMarket());
    // Largest first: 白酒 ranks first of the five blocks, 沪深300 fourth, 消费
    // last.
    const std::vector<std::string> expected = {ExpectedLine("白酒", 0), ExpectedLine("沪深300", 0),
                                               ExpectedLine("消费", 0)};
    ASSERT_EQ(expected[0].substr(expected[0].size() - 4), " 第1");
    ASSERT_EQ(expected[1].substr(expected[1].size() - 4), " 第4");
    ASSERT_EQ(expected[2].substr(expected[2].size() - 4), " 第5");

    // At the usual size the status line lists them.
    EXPECT_FALSE(IsWindowVisible(DialogTestAccess::StockBlocks(*dialog).ListWindow()));
    const int row = StockRowOf("600519");
    ASSERT_GE(row, 0);
    ClickStockRow(row);
    ASSERT_NE(DialogTestAccess::ListedStock(*dialog), nullptr);
    EXPECT_EQ(Code(*DialogTestAccess::ListedStock(*dialog)), "600519");
    EXPECT_EQ(Status(),
              "茅台 所属板块：" + expected[0] + " · " + expected[1] + " · " + expected[2]);

    // Wide enough, the strip beside the grid lists them and the status line
    // is the market's again.
    testsupport::SetClientSize(hwnd, kWideClient, 700);
    PaintNow(hwnd);
    const StockBlocksPanel& panel = DialogTestAccess::StockBlocks(*dialog);
    EXPECT_TRUE(IsWindowVisible(panel.ListWindow()));
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(DialogTestAccess::DisplayArea(*dialog).right,
              client.right - StockBlocksPanel::kWidth);
    RECT strip{};
    GetWindowRect(panel.ListWindow(), &strip);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&strip), 2);
    EXPECT_EQ(strip.left, DialogTestAccess::DisplayArea(*dialog).right);
    EXPECT_EQ(strip.right, client.right);
    EXPECT_EQ(strip.top, DialogTestAccess::DisplayArea(*dialog).top);
    EXPECT_EQ(strip.bottom, client.bottom);
    EXPECT_EQ(ListLines(),
              (std::vector<std::string>{"茅台 所属板块", expected[0], expected[1], expected[2]}));
    EXPECT_EQ(Status().rfind("板块 全部股票 · 5 只股票", 0), 0u) << Status();
    // On the screen whole: its pixels past the screen's edge are nobody's.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PaintNow(hwnd);
    SaveScreenshot(hwnd, "market-stock-blocks");

    // In the grids' colours: the scheme's names on its background.
    {
        const ColorScheme scheme = MakeColorScheme(SchemeKind::Dark);
        HDC dc = CreateCompatibleDC(nullptr);
        const LRESULT brush = SendMessageW(hwnd, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(panel.ListWindow()));
        EXPECT_NE(brush, 0);
        EXPECT_EQ(GetTextColor(dc), static_cast<COLORREF>(scheme.colors[NameColor]));
        EXPECT_EQ(GetBkColor(dc), static_cast<COLORREF>(scheme.colors[BackColor]));
        DeleteDC(dc);
    }

    // Enter on a listed block enters it.
    HWND list = panel.ListWindow();
    SendMessageW(list, LB_SETCURSEL, 2, 0);
    SetFocus(list);
    PressKey(hwnd, VK_RETURN);
    PumpPending();
    ASSERT_TRUE(View().AtStocks());
    EXPECT_EQ(View().SelectedBlock(), Stats().FindBlock("沪深300"));
    EXPECT_EQ(View().SelectedBlockName(), "沪深300");
    PaintNow(hwnd);
    EXPECT_EQ(StockGrid()->GetDataRowCount(), 2);
    EXPECT_EQ(DialogTestAccess::ListedStock(*dialog), nullptr) << "a new list, nothing picked";
    EXPECT_TRUE(ListLines().empty());
    // Among a block's stocks as among the market's.
    ClickStockRow(StockRowOf("600519"));
    EXPECT_EQ(ListLines(),
              (std::vector<std::string>{"茅台 所属板块", expected[0], expected[1], expected[2]}));

    // Back at the blocks the strip goes and the grid takes the whole width.
    SetFocus(StockGrid()->GetSafeHwnd());
    PressKey(hwnd, VK_BACK);
    PumpPending();
    EXPECT_FALSE(View().AtStocks());
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(DialogTestAccess::DisplayArea(*dialog).right, client.right);
}

TEST_F(MarketLevel, ADoubleClickOnAListedBlockEntersIt) {
    testsupport::SetClientSize(hwnd, kWideClient, 700);
    Query();
    ShowList(hwnd);
    DoubleClickGridRow(BlockGrid(), 0);
    PaintNow(hwnd);
    ClickStockRow(StockRowOf("600000"));
    ASSERT_NE(DialogTestAccess::ListedStock(*dialog), nullptr);
    EXPECT_EQ(ListLines(),
              (std::vector<std::string>{"浦发银行 所属板块", ExpectedLine("白酒", 0),
                                        ExpectedLine("银行", 0), ExpectedLine("沪深300", 0)}));
    // At the middle of the second block's line, as the system delivers it.
    HWND list = DialogTestAccess::StockBlocks(*dialog).ListWindow();
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
    PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
    PumpPending();
    ASSERT_TRUE(View().AtStocks());
    EXPECT_EQ(View().SelectedBlockName(), "银行");
    EXPECT_EQ(View().SelectedBlock(), Stats().FindBlock("银行"));
}

TEST_F(MarketLevel, TheChartsHighlightedAndHoveredStockListsItsBlocks) {
    testsupport::SetClientSize(hwnd, kWideClient, 700);
    Query();
    ShowChart(hwnd);
    m_choose = kMenuAllStocks;
    SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(-1, -1));
    PumpPending();
    ASSERT_TRUE(AtMarket());
    PaintNow(hwnd);
    EXPECT_TRUE(IsWindowVisible(DialogTestAccess::StockBlocks(*dialog).ListWindow()));
    EXPECT_LE(DialogTestAccess::Chart(*dialog).Frame().plot.right,
              DialogTestAccess::DisplayArea(*dialog).right);

    // The keyboard's highlight: the first stock in view.
    SetFocus(hwnd);
    PressKey(hwnd, VK_RIGHT);
    PumpPending();
    const std::vector<StockFlowItem*>& ranked = Stats().DistinctStocks();
    ASSERT_NE(DialogTestAccess::ListedStock(*dialog), nullptr);
    EXPECT_EQ(DialogTestAccess::ListedStock(*dialog), ranked[0]);
    // Its blocks, largest first (their figures all differ here).
    std::vector<const BlockFlowItem*> blocks = Stats().StockBlocks()->BlocksOf(*ranked[0]);
    std::sort(blocks.begin(), blocks.end(), [](const BlockFlowItem* a, const BlockFlowItem* b) {
        return a->dNetAmount > b->dNetAmount;
    });
    std::vector<std::string> lines = {Name(*ranked[0]) + " 所属板块"};
    for (const BlockFlowItem* b : blocks) lines.push_back(ExpectedLine(Name(*b).c_str(), 0));
    EXPECT_EQ(ListLines(), lines);

    // The pointer over the last stock's bar.
    const std::vector<RECT>& hits = DialogTestAccess::Chart(*dialog).HitAreas(ViewLevel::Stocks);
    ASSERT_EQ(hits.size(), static_cast<size_t>(kDistinctStocks));
    const RECT& last = hits.back();
    SendMessageW(hwnd, WM_MOUSEMOVE, 0,
                 MAKELPARAM((last.left + last.right) / 2, (last.top + last.bottom) / 2));
    PumpPending();
    EXPECT_EQ(DialogTestAccess::ListedStock(*dialog), ranked.back());
    ASSERT_FALSE(ListLines().empty());
    EXPECT_EQ(ListLines()[0], Name(*ranked.back()) + " 所属板块");
}

}  // namespace
