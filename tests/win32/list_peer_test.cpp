// The grids' columns after their figures through the real grids of
// VEKCtrl.dll under Wine: the block grid's 领涨股, 最大净流入股 and 连续 and
// the stock grid's 连续 and 净占比 on a small market with a tie for the
// leader and a block without members; a double-click on a leader's name
// handing that stock to the host; sorting by each of them both ways; and
// their copy and export.
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "engine/flow_extras.h"
#include "engine/flow_statistics.h"
#include "host/data_function.h"
#include "hostapi/figure_text.h"
#include "listview/grid_columns.h"
#include "listview/grid_rows.h"
#include "listview/streak_text.h"
#include "module/module_state.h"
#include "tests/win32/grid_panel_probe.h"
#include "tests/win32/list_test_support.h"
#include "tests/win32/scratch_folder.h"
#include "win/clipboard.h"
#include "win/gbk_text.h"

namespace {

// The stocks' series and the dialog are given this same day, so the query finds data up to the day
// the dialog opens on.
constexpr int kToday = 20100615;

// 甲股 and 乙股 are alike in every figure (one seed): in 并列 甲股 comes first
// and leads, in 倒序 乙股 does. 空板块 has no members.
Market MakePeerMarket() {
    Market m;
    // The first two arguments come back as the market and code that the jump tests expect, such as
    // 1 and "600100" for 甲股.
    m.stocks.push_back(MakeListStock(1, "600100", "甲股", kToday, 7));
    m.stocks.push_back(MakeListStock(0, "000100", "乙股", kToday, 7));
    m.stocks.push_back(MakeListStock(1, "600200", "丙股", kToday, 2));
    m.stocks.push_back(MakeListStock(0, "000300", "丁股", kToday, 5));
    m.stocks.push_back(MakeListStock(1, "600400", "戊股", kToday, 9));
    // The numbers are positions in m.stocks, and their order within the braces decides a tie.
    // Stock 0 sits in three of the blocks, so a market total has to count it once and not once per
    // block.
    m.blocks.push_back(MarketBlock{"并列", {0, 1}});
    m.blocks.push_back(MarketBlock{"倒序", {1, 0}});
    m.blocks.push_back(MarketBlock{"空板块", {}});
    m.blocks.push_back(MarketBlock{"混合", {2, 3, 4, 0}});
    m.Reindex();
    return m;
}

// A missing leader gives an empty string, which is also what the grid shows in such a cell, so
// rows with and without leaders can be compared by one expression.
std::string NameOf(const StockFlowItem* s) {
    return s ? RecordName(s->szName, sizeof s->szName) : std::string();
}

std::string HeadText(const VList* grid, int column) {
    sg_head head;
    return grid->GetHead(column, head) ? std::string(head.szText) : std::string();
}

// -1 stands for a head that could not be read, so a failed call shows up as a mismatch and not as
// an unset kind.
int HeadKind(const VList* grid, int column) {
    sg_head head;
    return grid->GetHead(column, head) ? head.nKind : -1;
}

// The failure value has its top byte set. An RGB colour leaves that byte zero, so a cell that
// could not be read cannot match a colour of the scheme.
COLORREF CellColor(const VList* grid, int column, int row) {
    sg_cell cell;
    return grid->GetCell(column, row, cell) ? cell.crText : 0xFFFFFFFF;
}

double CellNumber(const VList* grid, int column, int row) {
    sg_cell cell;
    return grid->GetCell(column, row, cell) ? cell.dValue : -1e300;
}

// Row 0, the totals row of the block grid, is included, so a caller that checks sorting has to
// drop the first text.
std::vector<std::string> ColumnTexts(const VList* grid, int column) {
    std::vector<std::string> texts;
    for (int r = 0; r < grid->GetDataRowCount(); ++r) texts.push_back(grid->GetListData(column, r));
    return texts;
}

// The text the list view draws for a cell.
std::wstring DrawnText(const VList* grid, int row, int column) {
    // The buffer starts zeroed and the message's result is not looked at, so a failed read comes
    // back as an empty text.
    wchar_t text[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(grid->GetSafeHwnd(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
    return text;
}

// A failed read gives a marker text, which keeps it apart from a clipboard holding an empty string
// and makes the failure readable in a test's message.
std::wstring Clipboard(HWND owner) {
    std::wstring text;
    return ReadClipboardText(owner, text) ? text : L"<no text>";
}

// The bytes are returned undecoded, so a caller can check encoding and line ends as they stand on
// disk. The loop stops at the end of the file or at a read error, and in both cases what was read
// so far is returned.
std::string ReadFileBytes(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got) bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

// The literals and grid texts here are GBK while the exported file is UTF-8, so expected texts
// pass through here before the comparison. 领涨股, for example, grows from 6 bytes to 9.
std::string Utf8(const std::string& gbk) {
    const std::wstring wide = GbkToWide(gbk);
    // The first call only measures. Because the length is passed explicitly, no terminator is
    // counted; an empty input measures 0, skips the second call and gives an empty string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &out[0], size,
                            nullptr, nullptr);
    return out;
}

// Each test starts from a fresh dialog that has already run its query over the small market and
// shows the block grid. If an assertion in SetUp fails, the test body is skipped but TearDown
// still runs, so TearDown has to cope with a dialog that was never opened.
class PeerColumns : public ::testing::Test {
protected:
    void SetUp() override {
        m_market = MakePeerMarket();
        // The colours are in place before the dialog opens, so it is built and painted with the
        // distinct scheme from the start.
        GetModuleState().colors = m_colors;
        dialog = OpenDialog(kToday);
        ASSERT_TRUE(dialog);
        hwnd = dialog->GetSafeHwnd();
        // Wide enough that every column of both grids is in view.
        SetWindowPos(hwnd, nullptr, 0, 0, 1500, 700, SWP_NOMOVE | SWP_NOZORDER);
        GetModuleState().jumpFunc = &RecordingJumpFunc;
        ClearRecordedJumps();
        // Only the address is handed over, so m_market has to stay alive and in place until
        // TearDown withdraws it.
        ServeListMarket(&m_market);
        // Both choices come before the query button, because the query is what fills the grids;
        // the pump then lets pending messages run before anything is read.
        ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, 0);
        ChooseComboItem(hwnd, IDC_PERIOD_COMBO, 2);
        ClickButton(hwnd, IDC_QUERY_BUTTON);
        PumpPending();
        ShowList(hwnd);
        ASSERT_TRUE(BlockGrid() && StockGrid());
        ASSERT_EQ(BlockGrid()->GetDataRowCount(), 5);  // totals and four blocks
    }
    void TearDown() override {
        // The recorder and the market are withdrawn before the dialog goes, and the default
        // colours return only once no dialog uses the others. The last pump drains what the
        // closing left in the queue, so the next test does not receive it.
        GetModuleState().jumpFunc = nullptr;
        ClearRecordedJumps();
        ServeListMarket(nullptr);
        dialog.reset();
        GetModuleState().colors = ColorScheme{};
        PumpPending();
    }
    const VList* BlockGrid() const {
        return GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog));
    }
    const VList* StockGrid() const {
        return GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog));
    }
    const CFlowStatistics& Stats() const { return *DialogTestAccess::Statistics(*dialog); }
    const BlockFlowItem* Block(const char* name) const {
        return DialogTestAccess::Statistics(*dialog)->FindBlock(name);
    }
    // The search starts at 1 to pass over the totals row and returns -1 for an unknown name. The
    // row holds only for the current order, so look it up again after a sort. Wrapping the cell in
    // std::string compares the characters and not the pointers.
    int BlockRow(const char* name) const {
        for (int j = 1; j < BlockGrid()->GetDataRowCount(); ++j)
            if (std::string(BlockGrid()->GetListData(kNameColumn, j)) == name) return j;
        return -1;
    }
    bool AtStocks() const { return DialogTestAccess::View(*dialog).AtStocks(); }
    // The market's leader by one of the figures: the first distinct stock,
    // in entry order, with the largest.
    template <typename Figure>
    const StockFlowItem* MarketLeader(Figure figure) const {
        // The strict comparison keeps the earlier of two equal stocks, as with 甲股 and 乙股, whose
        // figures are the same. Null entries are skipped, and a market without stocks gives null.
        const StockFlowItem* best = nullptr;
        for (const StockFlowItem* s : Stats().m_arrStocks)
            if (s && (!best || figure(*s) > figure(*best))) best = s;
        return best;
    }
    // The click goes through the real header control, at the middle of the head: one spanning 100
    // to 160 is hit at 130. An assertion failing in here ends only this helper; the test that
    // called it carries on, already marked as failed.
    void ClickHead(const VList* grid, int column) {
        HWND header =
            reinterpret_cast<HWND>(SendMessageW(grid->GetSafeHwnd(), LVM_GETHEADER, 0, 0));
        RECT item{};
        ASSERT_TRUE(SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column),
                                 reinterpret_cast<LPARAM>(&item)));
        RECT client{};
        GetClientRect(header, &client);
        // A head beyond the visible width could not be clicked by a user, so this ties the helper
        // to the window size set in SetUp. More or wider columns may need a wider window there.
        ASSERT_LT(item.right, client.right) << "head " << column << " out of view";
        const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        // Both messages are queued before the pump, so the release is already waiting when the
        // press is handled.
        PostMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(header, WM_LBUTTONUP, 0, at);
        PumpPending();
    }

    // Members are destroyed in reverse order, so the market outlives the dialog even if TearDown
    // did not close it.
    Market m_market;
    ColorScheme m_colors = MakeDistinct();
    std::unique_ptr<FundFlowDialog> dialog;
    // The handle belongs to the dialog and is of no use once the dialog has been reset.
    HWND hwnd = nullptr;

private:
    // Every slot gets its own value, so a cell painted from the wrong slot fails the comparison.
    // Slot 0 is 0x00203040, slot 1 is 0x00233547 and slot 2 is 0x00263A4E.
    static ColorScheme MakeDistinct() {
        ColorScheme scheme{};
        for (int i = 0; i < kColorSlots; ++i)
            scheme.colors[i] = 0x00203040u + static_cast<uint32_t>(i) * 0x00030507u;
        return scheme;
    }
};

TEST_F(PeerColumns, HeadsAfterTheFigures) {
    ASSERT_EQ(BlockGrid()->GetColumnCount(), 13);
    // Checking the last figure's head as well shows that the earlier columns kept their places; of
    // 13 columns only 10 to 12 come after it.
    EXPECT_EQ(HeadText(BlockGrid(), 9), "占流通盘比例(%)");
    EXPECT_EQ(HeadText(BlockGrid(), kTopChangeColumn), "领涨股");
    EXPECT_EQ(HeadText(BlockGrid(), kTopNetColumn), "最大净流入股");
    EXPECT_EQ(HeadText(BlockGrid(), kBlockStreakColumn), "连续");
    for (int k : {kTopChangeColumn, kTopNetColumn, kBlockStreakColumn})
        EXPECT_EQ(HeadKind(BlockGrid(), k), kGridKindText) << k;
    ASSERT_EQ(StockGrid()->GetColumnCount(), 13);
    EXPECT_EQ(HeadText(StockGrid(), kStockStreakColumn), "连续");
    EXPECT_EQ(HeadText(StockGrid(), kNetShareColumn), "净占比(%)");
    // The streak is a text column although it holds a count, because its cell carries a sign; the
    // share beside it stays a number.
    EXPECT_EQ(HeadKind(StockGrid(), kStockStreakColumn), kGridKindText);
    EXPECT_EQ(HeadKind(StockGrid(), kNetShareColumn), kGridKindNumber);
}

TEST_F(PeerColumns, BlockRowsNameTheirLeadersAndStreaks) {
    const BlockFlowItem* tie = Block("并列");
    const BlockFlowItem* reversed = Block("倒序");
    ASSERT_TRUE(tie && reversed);
    // The tie: the same two stocks, the first of each block leads.
    ASSERT_EQ(tie->arrStocks[0]->dChange, tie->arrStocks[1]->dChange);
    // Both figures have to be equal, or the rows below would show a larger figure winning and not
    // the order of the members.
    ASSERT_EQ(tie->arrStocks[0]->dNetAmount, tie->arrStocks[1]->dNetAmount);
    const int tieRow = BlockRow("并列");
    const int reversedRow = BlockRow("倒序");
    // Both blocks hold the same two stocks, so a different leader in each can only come from the
    // order of the members, not from the code or the market.
    EXPECT_EQ(std::string(BlockGrid()->GetListData(kTopChangeColumn, tieRow)), "甲股");
    EXPECT_EQ(std::string(BlockGrid()->GetListData(kTopNetColumn, tieRow)), "甲股");
    EXPECT_EQ(std::string(BlockGrid()->GetListData(kTopChangeColumn, reversedRow)), "乙股");
    EXPECT_EQ(std::string(BlockGrid()->GetListData(kTopNetColumn, reversedRow)), "乙股");
    // No members: no leaders, no days.
    const int emptyRow = BlockRow("空板块");
    EXPECT_EQ(std::string(BlockGrid()->GetListData(kTopChangeColumn, emptyRow)), "");
    EXPECT_EQ(std::string(BlockGrid()->GetListData(kTopNetColumn, emptyRow)), "");
    EXPECT_EQ(std::string(BlockGrid()->GetListData(kBlockStreakColumn, emptyRow)), "0");
    // Every block row: its records' leaders and streak, the sign in its colour.
    for (int j = 1; j < BlockGrid()->GetDataRowCount(); ++j) {
        SCOPED_TRACE("data row " + std::to_string(j));
        // The record is found through the name in the row itself, so the check holds whatever
        // order the rows are in.
        const BlockFlowItem* b = Block(BlockGrid()->GetListData(kNameColumn, j));
        ASSERT_TRUE(b);
        EXPECT_EQ(BlockGrid()->GetListData(kTopChangeColumn, j), NameOf(b->pTopChange));
        EXPECT_EQ(BlockGrid()->GetListData(kTopNetColumn, j), NameOf(b->pTopNet));
        EXPECT_EQ(BlockGrid()->GetListData(kBlockStreakColumn, j), StreakText(b->nStreak));
        // The colour follows the sign alone: above zero up, below zero down, and zero level.
        const ColorSlot slot = b->nStreak > 0   ? UpColor
                               : b->nStreak < 0 ? DownTextColor
                                                : LevelColor;
        EXPECT_EQ(CellColor(BlockGrid(), kBlockStreakColumn, j), m_colors[slot]);
        // The leader's name keeps the name colour whichever way that stock moved; only the streak
        // cell is coloured by sign.
        EXPECT_EQ(CellColor(BlockGrid(), kTopChangeColumn, j), m_colors[NameColor]);
    }
    // A month of days: some block has a streak, and it carries its sign.
    const BlockFlowItem* mixed = Block("混合");
    ASSERT_TRUE(mixed);
    // A zero streak is written without a sign, so the sign check below means something only if
    // this one holds.
    EXPECT_NE(mixed->nStreak, 0);
    const std::string mixedStreak = BlockGrid()->GetListData(kBlockStreakColumn, BlockRow("混合"));
    EXPECT_EQ(mixedStreak[0], mixed->nStreak > 0 ? '+' : '-');
}

TEST_F(PeerColumns, TheTotalsRowNamesTheMarketsLeadersAndStreak) {
    // The expected leaders are worked out here from the statistic's own stock list, so the totals
    // row is compared with a separate calculation.
    const StockFlowItem* topChange = MarketLeader([](const StockFlowItem& s) { return s.dChange; });
    const StockFlowItem* topNet = MarketLeader([](const StockFlowItem& s) { return s.dNetAmount; });
    EXPECT_STREQ(BlockGrid()->GetListData(kNameColumn, 0), "全部股票");
    EXPECT_EQ(BlockGrid()->GetListData(kTopChangeColumn, 0), NameOf(topChange));
    EXPECT_EQ(BlockGrid()->GetListData(kTopNetColumn, 0), NameOf(topNet));
    // The market's series, summed over the distinct stocks.
    EXPECT_EQ(BlockGrid()->GetListData(kBlockStreakColumn, 0),
              StreakText(SeriesStreak(&Stats().MarketDaily())));
}

TEST_F(PeerColumns, StockRowsShowStreakAndNetShare) {
    DoubleClickGridRow(BlockGrid(), BlockRow("混合"));
    PaintNow(hwnd);
    ASSERT_TRUE(AtStocks());
    const auto& shown = DialogTestAccess::Grids(*dialog).ShownStocks();
    // The stock grid has no totals row: four members give four rows, and data row i is shown[i]
    // from 0 on.
    ASSERT_EQ(StockGrid()->GetDataRowCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("data row " + std::to_string(i));
        const StockFlowItem& s = *shown[static_cast<size_t>(i)];
        EXPECT_EQ(StockGrid()->GetListData(kStockStreakColumn, i), StreakText(s.nStreak));
        // The cell keeps the unrounded share, while the drawn text below is its written form. Both
        // are checked because sorting needs the number and the user sees the text.
        EXPECT_DOUBLE_EQ(CellNumber(StockGrid(), kNetShareColumn, i), s.dNetAmountShare);
        // The grid writes it by the shared figure rule.
        EXPECT_EQ(DrawnText(StockGrid(), i, kNetShareColumn),
                  GbkToWide(FigureText(s.dNetAmountShare)));
    }
}

// ---- the leader's double-click ---------------------------------------------

TEST_F(PeerColumns, ADoubleClickOnALeaderOpensThatStockInTheHost) {
    // Both leader columns name the same stock within a block because the two stocks tie in both
    // figures, so the expected code changes only with the block.
    const struct {
        const char* block;
        int column;
        const char* code;
        int market;
    } cases[] = {{"并列", kTopChangeColumn, "600100", 1},
                 {"并列", kTopNetColumn, "600100", 1},
                 {"倒序", kTopChangeColumn, "000100", 0},
                 {"倒序", kTopNetColumn, "000100", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.block) + " column " + std::to_string(c.column));
        // Clearing for each case makes the count of one below belong to this double-click alone.
        ClearRecordedJumps();
        DoubleClickGridCell(BlockGrid(), BlockRow(c.block), c.column);
        ASSERT_EQ(RecordedJumps().size(), 1u);
        EXPECT_EQ(RecordedJumps()[0].code, c.code);
        EXPECT_EQ(RecordedJumps()[0].market, c.market);
        const int args[5] = {0, -1, 12, 0, 0};
        EXPECT_TRUE(std::equal(args, args + 5, RecordedJumps()[0].args));
        EXPECT_FALSE(AtStocks()) << "the block stays unopened";
    }
    // Of the mixed block, its own leader whatever it is.
    const BlockFlowItem* mixed = Block("混合");
    // This leader follows from the seeded figures, so the expectation is read from the block's
    // record and not written out as a code.
    ClearRecordedJumps();
    DoubleClickGridCell(BlockGrid(), BlockRow("混合"), kTopNetColumn);
    ASSERT_EQ(RecordedJumps().size(), 1u);
    // The 7 covers a six-character code and its terminator.
    EXPECT_EQ(RecordedJumps()[0].code, RecordName(mixed->pTopNet->szCode, 7));
    EXPECT_EQ(RecordedJumps()[0].market, mixed->pTopNet->nMarket);
}

TEST_F(PeerColumns, TheTotalsRowsLeaderOpensTheMarketsLeader) {
    const StockFlowItem* topChange = MarketLeader([](const StockFlowItem& s) { return s.dChange; });
    // Row 0 is the totals row, which has no block of its own to open, yet its leader cell still
    // leads to a stock.
    DoubleClickGridCell(BlockGrid(), 0, kTopChangeColumn);
    ASSERT_EQ(RecordedJumps().size(), 1u);
    EXPECT_EQ(RecordedJumps()[0].code, RecordName(topChange->szCode, 7));
    EXPECT_EQ(RecordedJumps()[0].market, topChange->nMarket);
    EXPECT_FALSE(AtStocks());
}

TEST_F(PeerColumns, ElsewhereOnTheRowADoubleClickOpensTheBlock) {
    for (int column : {kNameColumn, kBlockStreakColumn, 5}) {
        SCOPED_TRACE("column " + std::to_string(column));
        // The pass before leaves the dialog at the stocks, so every later pass has to go back
        // before it can double-click a block again.
        if (AtStocks()) ClickButton(hwnd, IDC_BACK_BUTTON);
        PaintNow(hwnd);
        ASSERT_FALSE(AtStocks());
        DoubleClickGridCell(BlockGrid(), BlockRow("并列"), column);
        PaintNow(hwnd);
        // Nothing in the loop clears the records, so this covers the passes before as well as the
        // current one.
        EXPECT_TRUE(RecordedJumps().empty());
        EXPECT_TRUE(AtStocks());
        EXPECT_EQ(DialogTestAccess::View(*dialog).SelectedBlock(), Block("并列"));
    }
}

TEST_F(PeerColumns, AnEmptyLeaderCellOpensTheBlockAsTheRowDoes) {
    // With no leader to hand over, the double-click falls through to the row's own action, and the
    // block opens even though it has no members.
    DoubleClickGridCell(BlockGrid(), BlockRow("空板块"), kTopChangeColumn);
    PaintNow(hwnd);
    EXPECT_TRUE(RecordedJumps().empty());
    EXPECT_TRUE(AtStocks());
}

TEST_F(PeerColumns, WithoutAJumpFunctionALeaderOpensNothing) {
    // SetUp installed the recorder, so it is taken out again here. Unlike an empty leader cell, a
    // cell that names a leader does not fall back to opening the block when there is no host
    // function to call.
    GetModuleState().jumpFunc = nullptr;
    DoubleClickGridCell(BlockGrid(), BlockRow("并列"), kTopChangeColumn);
    PaintNow(hwnd);
    EXPECT_TRUE(RecordedJumps().empty());
    EXPECT_FALSE(AtStocks());
}

// ---- sorting ------------------------------------------------------------------

TEST_F(PeerColumns, HeadClicksSortByEachNewColumnBothWays) {
    for (int column : {kTopChangeColumn, kTopNetColumn, kBlockStreakColumn}) {
        // The order of the directions matters: the first click on a head sorts down, the second
        // up, and the third, after this loop, ends the sort. Swapping them would fail the check of
        // the sort state.
        for (bool ascending : {false, true}) {
            SCOPED_TRACE("column " + std::to_string(column) + (ascending ? " up" : " down"));
            ClickHead(BlockGrid(), column);
            const GridSort sort = DialogTestAccess::View(*dialog).Sort(ViewLevel::Blocks);
            ASSERT_EQ(sort.column, column);
            ASSERT_EQ(sort.ascending, ascending);
            std::vector<std::string> texts = ColumnTexts(BlockGrid(), column);
            ASSERT_EQ(texts.size(), 5u);
            // The totals row stays on top in both directions and takes no part in the order, so
            // its text is removed before neighbours are compared.
            EXPECT_STREQ(BlockGrid()->GetListData(kNameColumn, 0), "全部股票");
            texts.erase(texts.begin());
            for (size_t k = 1; k < texts.size(); ++k) {
                // Streaks have to be compared as numbers: as text "+10" would come before "+2".
                // Equal neighbours are allowed in both branches, since 并列 and 倒序 hold the same
                // stocks. In the name columns the empty leader of 空板块 comes first going up and
                // last going down.
                if (column == kBlockStreakColumn) {
                    long long above = 0, here = 0;
                    ASSERT_TRUE(ParseStreakText(texts[k - 1], above));
                    ASSERT_TRUE(ParseStreakText(texts[k], here));
                    EXPECT_TRUE(ascending ? above <= here : above >= here) << above << " " << here;
                } else {
                    // By the GBK bytes, as the grid's other texts.
                    EXPECT_TRUE(ascending ? texts[k - 1] <= texts[k] : texts[k - 1] >= texts[k])
                        << texts[k - 1] << " " << texts[k];
                }
            }
        }
        ClickHead(BlockGrid(), column);  // back to the statistic's order
    }
}

TEST_F(PeerColumns, StockStreakAndShareSortBothWays) {
    DoubleClickGridRow(BlockGrid(), BlockRow("混合"));
    PaintNow(hwnd);
    ASSERT_TRUE(AtStocks());
    for (int column : {kStockStreakColumn, kNetShareColumn}) {
        for (bool ascending : {false, true}) {
            SCOPED_TRACE("column " + std::to_string(column) + (ascending ? " up" : " down"));
            ClickHead(StockGrid(), column);
            // The list is fetched again after each click, so the order compared is the one the
            // sort has just produced.
            const auto& shown = DialogTestAccess::Grids(*dialog).ShownStocks();
            ASSERT_EQ(shown.size(), 4u);
            for (size_t k = 1; k < shown.size(); ++k) {
                // The streak is widened to double so that one comparison serves both columns;
                // whole numbers of this size convert exactly.
                const double above = column == kNetShareColumn ? shown[k - 1]->dNetAmountShare
                                                               : shown[k - 1]->nStreak;
                const double here =
                    column == kNetShareColumn ? shown[k]->dNetAmountShare : shown[k]->nStreak;
                EXPECT_TRUE(ascending ? above <= here : above >= here) << above << " " << here;
            }
        }
        // This third click ends the sort, so the next column's first click starts from the
        // unsorted state.
        ClickHead(StockGrid(), column);
    }
}

// ---- copy and export -------------------------------------------------------

TEST_F(PeerColumns, CopyAndExportCarryTheNewColumns) {
    const BlockFlowItem* tie = Block("并列");
    // The rows are selected first because the copy is expected to carry every block, the empty one
    // included.
    DialogTestAccess::EditGrids(*dialog).SelectAllRows(ViewLevel::Blocks);
    ASSERT_TRUE(DialogTestAccess::CopyGrid(*dialog, ViewLevel::Blocks));
    const std::wstring copied = Clipboard(hwnd);
    // The line end is part of the searched text, which shows that the three new columns are the
    // last ones copied.
    EXPECT_NE(copied.find(GbkToWide("\t领涨股\t最大净流入股\t连续\r\n")), std::wstring::npos);
    // A streak of 3 would be copied as "+3", as the grid shows it, but exported below as "3".
    const std::string tieTail = "\t甲股\t甲股\t" + StreakText(tie->nStreak) + "\r\n";
    EXPECT_NE(copied.find(GbkToWide(tieTail)), std::wstring::npos) << tieTail;
    // The two leader cells are empty but keep their separators, so the zero still stands in the
    // streak's column.
    EXPECT_NE(copied.find(GbkToWide("\t\t\t0\r\n")), std::wstring::npos) << "the empty block";

    ScratchFolder folder(L"peercolumns");
    const std::wstring path = folder.Path() + L"\\blocks.csv";
    ASSERT_TRUE(DialogTestAccess::ExportGrid(*dialog, ViewLevel::Blocks, path));
    // The file is compared as raw bytes, so a wrong encoding or line end fails here too.
    const std::string csv = ReadFileBytes(path);
    EXPECT_NE(csv.find(Utf8(",领涨股,最大净流入股,连续\r\n")), std::string::npos);
    // The streak as a number, without its plus sign.
    const std::string tieCsv = Utf8(",甲股,甲股,") + std::to_string(tie->nStreak) + "\r\n";
    EXPECT_NE(csv.find(tieCsv), std::string::npos) << tieCsv;
    EXPECT_NE(csv.find(",,,0\r\n"), std::string::npos) << "the empty block";
}

}  // namespace
