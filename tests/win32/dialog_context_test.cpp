// What the window says of what it shows, through real queries on the small
// market: the block named in the status line at its stock level, the blocks
// picked for the comparison marked in the chart and the block grid and the
// limit said, the statistic combo's texts and the combos' sizes.
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chart/chart_gdi.h"
#include "chart/chart_tips.h"
#include "chart/chart_units.h"
#include "chart/compare_marks.h"
#include "chart/daily_layout.h"
#include "dialog/dialog_test_access.h"
#include "dialog/query_status.h"
#include "dialog/resource.h"
#include "engine/period.h"
#include "listview/grid_columns.h"
#include "module/module_state.h"
#include "tests/win32/dialog_test_support.h"
#include "tests/win32/grid_panel_probe.h"
#include "win/gbk_text.h"
#include "win/scoped_gdi.h"

namespace {

bool StartsWith(const std::string& s, const std::string& head) {
    return s.compare(0, head.size(), head) == 0;
}
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class DialogContext : public SmallMarketDialogTest {
protected:
    void Query() {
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
    static void HoldControl(bool down) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }
    std::string Status() const {
        return ControlTextGbk(FindChildWindow(hwnd, IDC_PROGRESS_STATIC, L"Static"));
    }
    // Three more blocks, six in all: one more than a comparison holds.
    void SixBlocks() {
        m_market.blocks.push_back(MarketBlock{"B股", {0, 1}});
        m_market.blocks.push_back(MarketBlock{"5G概念", {2, 4}});
        m_market.blocks.push_back(MarketBlock{"3D打印", {5}});
        m_market.Reindex();
    }
};

// Width in pixels of `gbk` in the font `control` draws with.
int TextWidthIn(HWND control, const std::string& gbk) {
    ScopedGetDC dc(control);
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    ScopedSelectObject selected(dc, font);
    const std::wstring text = GbkToWide(gbk);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// ---- the block at the stock level --------------------------------------------

struct BlockLineCase {
    int indicator;
    const char* statistic;  // " · <name> "
    const char* units[2];   // the figure ends in one of these
};

class BlockLine : public DialogContext, public ::testing::WithParamInterface<BlockLineCase> {};

TEST_P(BlockLine, NamesTheBlockAndItsFiguresWhileItsStocksShow) {
    const BlockLineCase& c = GetParam();
    Query();
    ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, c.indicator);
    const std::string queryLine = Status();
    ASSERT_TRUE(StartsWith(queryLine, "资金 ")) << queryLine;
    Show(IDC_LIST_RADIO);
    const std::string name = DialogTestAccess::Grids(*dialog).NameInRow(ViewLevel::Blocks, 1);
    DoubleClickBlockRow(1);
    ASSERT_TRUE(DialogTestAccess::View(*dialog).AtStocks());
    const BlockFlowItem& block = *DialogTestAccess::View(*dialog).SelectedBlock();
    const std::string line = Status();
    const std::string head = "板块 " + name + " · " + std::to_string(block.nStockCount) +
                             " 只股票(" + std::to_string(block.nUpCount) + " 增仓) · 涨幅 ";
    EXPECT_TRUE(StartsWith(line, head)) << line;
    const size_t statistic = line.find(c.statistic);
    ASSERT_NE(statistic, std::string::npos) << line;
    EXPECT_TRUE(EndsWith(line, c.units[0]) || EndsWith(line, c.units[1])) << line;
    HWND status = FindChildWindow(hwnd, IDC_PROGRESS_STATIC, L"Static");
    RECT rc{};
    GetClientRect(status, &rc);
    EXPECT_LE(TextWidthIn(status, line), rc.right) << line;
    UpdateWindow(hwnd);
    SaveScreenshot(hwnd, "dialog_list_block_line_" + std::to_string(c.indicator));

    // The chart of the block says the same; back at the blocks the query's
    // line returns.
    Show(IDC_CHART_RADIO);
    EXPECT_EQ(Status(), line);
    testsupport::PressButton(hwnd, IDC_BACK_BUTTON);
    PumpPending();
    EXPECT_FALSE(DialogTestAccess::View(*dialog).AtStocks());
    EXPECT_EQ(Status(), queryLine);
}

INSTANTIATE_TEST_SUITE_P(EachStatistic, BlockLine,
                         ::testing::Values(BlockLineCase{0, " · 净额 ", {"万元", "亿元"}},
                                           BlockLineCase{1, " · 净量 ", {"万股", "亿股"}},
                                           BlockLineCase{2, " · 占流通市值比例 ", {"%", "%"}},
                                           BlockLineCase{3, " · 占流通盘比例 ", {"%", "%"}}));

TEST(BlockStatus, TheLongestNameAndFiguresFitTheStatusLine) {
    auto dialog = OpenDialog(20100615);
    ASSERT_TRUE(dialog);
    BlockFlowItem block{};
    std::strcpy(block.szName, "中华人民共和国板块A");  // 19 bytes
    block.nStockCount = 999;
    block.nUpCount = 999;
    block.dChange = -10.25;
    block.dNetAmountRatio = -0.27;  // -0.0027%
    const std::string line = BlockStatusText(block, kIndicatorNetAmountRatio);
    EXPECT_EQ(line,
              "板块 中华人民共和国板块A · 999 只股票(999 增仓) · 涨幅 -10.25% · "
              "占流通市值比例 " +
                  chart::TipFigure(2, chart::ChartUnitFor(2, 0.27), -0.27));
    HWND status = FindChildWindow(dialog->GetSafeHwnd(), IDC_PROGRESS_STATIC, L"Static");
    RECT rc{};
    GetClientRect(status, &rc);
    EXPECT_LE(TextWidthIn(status, line), rc.right) << line;
}

// ---- the comparison ----------------------------------------------------------

// The dialog's display as the screen shows it.
COLORREF PixelOfDisplay(HWND hwnd, POINT at) {
    RECT client{};
    GetClientRect(hwnd, &client);
    ScopedGetDC screen(hwnd);
    ScopedMemDC mem(screen);
    ScopedBitmap bitmap(CreateCompatibleBitmap(screen, client.right, client.bottom));
    ScopedSelectObject selected(mem, bitmap);
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem.get()), PRF_CLIENT);
    return GetPixel(mem, at.x, at.y);
}

TEST_F(DialogContext, PickedBlocksAreMarkedAndASixthSaysTheLimit) {
    SixBlocks();
    Query();
    const std::string queryLine = Status();
    Show(IDC_LIST_RADIO);
    const VList* grid = GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog));
    HoldControl(true);
    for (int row = 1; row <= 5; ++row) DoubleClickBlockRow(row);
    HoldControl(false);
    const std::vector<std::string> picked =
        DialogTestAccess::View(*dialog).Daily().Compared().Names();
    ASSERT_EQ(picked.size(), 5u);
    EXPECT_EQ(Status(), queryLine);
    // The picked rows' names in their lines' colours; the others and the
    // totals row as they were.
    for (int row = 0; row <= 6; ++row) {
        sg_cell cell;
        ASSERT_TRUE(grid->GetCell(kNameColumn, row, cell)) << row;
        const std::string name = DialogTestAccess::Grids(*dialog).NameInRow(ViewLevel::Blocks, row);
        const COLORREF expected = row >= 1 && row <= 5 ? chart::CompareColor(row - 1)
                                                       : GetModuleState().colors.colors[NameColor];
        EXPECT_EQ(cell.crText, expected) << row << " " << name;
    }
    UpdateWindow(hwnd);
    SaveScreenshot(hwnd, "dialog_compare_marked_rows");

    // A sixth is refused and the line says why; the set stays.
    HoldControl(true);
    DoubleClickBlockRow(6);
    HoldControl(false);
    EXPECT_EQ(DialogTestAccess::View(*dialog).Daily().Compared().Names(), picked);
    EXPECT_EQ(Status(), kCompareFullText);

    // The chart marks the picked bars in the same colours.
    Show(IDC_CHART_RADIO);
    const std::vector<chart::CompareMark>& marks = DialogTestAccess::Chart(*dialog).CompareMarks();
    ASSERT_EQ(marks.size(), 5u);
    for (const chart::CompareMark& mark : marks) {
        const POINT middle{(mark.rect.left + mark.rect.right) / 2,
                           (mark.rect.top + mark.rect.bottom) / 2};
        EXPECT_EQ(PixelOfDisplay(hwnd, middle), mark.fill);
    }
    SaveScreenshot(hwnd, "dialog_compare_marked_bars");

    // One dropped by a Ctrl+click on its mark, in its bar's slot: four
    // marks, and the line is the query's again.
    const POINT at{(marks[0].rect.left + marks[0].rect.right) / 2, marks[0].rect.bottom - 1};
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(at.x, at.y));
    SendMessageW(hwnd, WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(DialogTestAccess::View(*dialog).Daily().Compared().Size(), 4);
    EXPECT_EQ(DialogTestAccess::Chart(*dialog).CompareMarks().size(), 4u);
    EXPECT_EQ(Status(), queryLine);
}

// ---- the statistic combo -------------------------------------------------------

TEST_F(DialogContext, StatisticComboNamesTheStatisticOnlyWhateverTheUnitShown) {
    Query();
    HWND combo = GetDlgItem(hwnd, IDC_INDICATOR_COMBO);
    const char* names[] = {"净额", "净量", "占流通市值比例", "占流通盘比例"};
    for (int i = 0; i < 4; ++i) {
        ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, i);
        EXPECT_EQ(GetWindowTextGbk(combo), names[i]) << i;
        // The unit is the title's.
        const std::string title = DialogTestAccess::Chart(*dialog).Title();
        EXPECT_NE(title.find(std::string(names[i]) + "("), std::string::npos) << title;
    }
}

// ---- the combos' sizes ---------------------------------------------------------

RECT RectIn(HWND dialog, HWND child) {
    RECT rc{};
    GetWindowRect(child, &rc);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

struct ComboCase {
    int id;
    int neighbour;        // the control to its right, which it must not reach
    const char* longest;  // its widest item
};

TEST(ComboSize, EachComboHoldsItsWholeLinesAndItsWidestItem) {
    auto dialog = OpenDialog(20100615);
    ASSERT_TRUE(dialog);
    HWND hwnd = dialog->GetSafeHwnd();
    const ComboCase cases[] = {
        {IDC_PERIOD_COMBO, IDC_START_PICKER, "自定义区间"},
        {IDC_INDICATOR_COMBO, IDC_HINT_STATIC, "占流通市值比例"},
    };
    for (const ComboCase& c : cases) {
        SCOPED_TRACE(c.longest);
        HWND combo = GetDlgItem(hwnd, c.id);
        ScopedGetDC dc(combo);
        ScopedSelectObject selected(dc,
                                    reinterpret_cast<HFONT>(SendMessageW(combo, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        ASSERT_TRUE(GetTextMetricsW(dc, &metrics));
        // A row above and below the font's cell, in the list and closed.
        EXPECT_GE(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), metrics.tmHeight + 2);
        EXPECT_GE(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0),
                  metrics.tmHeight + 2);
        // The widest item, as drawn, beside the drop-down button.
        const int text = chart::GbkTextDrawnWidth(dc, c.longest);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(GetComboBoxInfo(combo, &info));
        EXPECT_LE(info.rcItem.left + text, info.rcButton.left);
        EXPECT_GE(SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0), text);
        // Still clear of the control beside it.
        EXPECT_LE(RectIn(hwnd, combo).right, RectIn(hwnd, GetDlgItem(hwnd, c.neighbour)).left);
        // Dropped, its list shows every item: the last of the twelve periods
        // is not hidden below the list's edge.
        SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
        RECT list{};
        GetClientRect(info.hwndList, &list);
        const LRESULT items = SendMessageW(combo, CB_GETCOUNT, 0, 0);
        EXPECT_GE(list.bottom - list.top,
                  items * SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0))
            << items << " items";
        SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    }
    // The statistic shown whole when closed.
    ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, kIndicatorNetAmountRatio);
    UpdateWindow(hwnd);
    SaveScreenshot(hwnd, "dialog_statistic_combo");
}

}  // namespace
