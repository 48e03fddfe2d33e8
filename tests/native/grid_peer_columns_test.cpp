// The grids' columns after their figures: the block grid's 领涨股, 最大净流入股
// and 连续, the stock grid's 连续 and 净占比; their order in a sort, their
// export, and the double-click on a leader's name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/flow_extras.h"
#include "listview/column_widths.h"
#include "listview/grid_clicks.h"
#include "listview/grid_columns.h"
#include "listview/grid_export.h"
#include "listview/grid_order.h"
#include "listview/grid_rows.h"
#include "listview/grid_table.h"
#include "listview/streak_text.h"
#include "tests/native/listview_fixtures.h"

namespace {

// Builds block and stock grids from small invented markets and checks what comes out: cell text,
// colour, row order, exported tables and the stock a double-click opens. Most block tests start
// from a fresh PeerMarket, whose constructor sets the stocks' figures, links them to blocks and
// lets the engine functions work out leaders and streaks. BuildBlockGrid or BuildSortedBlockGrid
// then turns the records into rows, with the totals in row 0 and the blocks after it. The export
// and click tests take those finished rows as their input. Tests share only this constant scheme,
// so they can run in any order.
const ColorScheme kScheme = DistinctScheme();

// Days with the given net amounts, one a weekday from 2024-01-02 on.
std::shared_ptr<const StockDays> DaysWithNets(const std::vector<double>& nets) {
    DailySeries series;
    // Every series starts on the same date, so the first figures of two stocks fall on one day and
    // can be summed by day. The date is raised as a plain integer, which works here because the
    // longest list has four nets and ends on 20240105.
    int32_t date = 20240102;
    for (double net : nets) {
        DailyFlow day;
        day.date = date++;
        day.netAmount = net;
        // One side carries the whole net and the other is 0, so in minus out equals the net: -4
        // gives in 0 and out 4.
        day.inAmount = net > 0 ? net : 0;
        day.outAmount = net < 0 ? -net : 0;
        series.push_back(day);
    }
    return std::make_shared<const StockDays>(std::move(series));
}

// A small market: 银行 with a tie for the highest change (the first of the
// two leads), 空板块 without members, 白酒 whose members all flowed out.
struct PeerMarket {
    StockFlowItem bankA = MakeStock("工商银行", "601398", 1);
    StockFlowItem bankB = MakeStock("建设银行", "601939", 1);
    StockFlowItem bankC = MakeStock("招商银行", "600036", 1);
    StockFlowItem liquorA = MakeStock("贵州茅台", "600519", 1);
    StockFlowItem liquorB = MakeStock("五粮液", "000858", 0);
    BlockFlowItem bank = MakeBlock("银行");
    BlockFlowItem empty = MakeBlock("空板块");
    BlockFlowItem liquor = MakeBlock("白酒");
    // These vectors, like arrStocks below, hold addresses of this object's own members. A copied
    // PeerMarket would still point into the one it was copied from, so the tests build it in place
    // and keep it alive as long as the grid's leader pointers are used.
    std::vector<BlockFlowItem*> blocks{&bank, &empty, &liquor};
    std::vector<StockFlowItem*> entries{&bankA, &bankB, &bankC, &liquorA, &liquorB};

    // Figures and series come first, then the membership lists, and last the extras, which are
    // formed from members that must be complete by then. A figure changed after construction would
    // not be reflected in the leaders or the block streaks.
    PeerMarket() {
        bankA.dChange = 1.5;
        bankB.dChange = 2.5;  // the tie: B comes first
        bankC.dChange = 2.5;
        bankA.dNetAmount = 3e6;
        bankB.dNetAmount = -1e6;
        bankC.dNetAmount = 5e6;  // the largest net of the market too
        liquorA.dChange = 3.0;   // the market's highest change
        liquorB.dChange = -1.0;
        liquorA.dNetAmount = -4e6;
        liquorB.dNetAmount = -2e6;  // the largest of two outflows
        bankA.daily = DaysWithNets({1, -1, 2, 3});
        // The streak is taken from the finished series, so daily must be set before it. The nets
        // 1, -1, 2, 3 end in two days of inflow after an outflow, which gives +2; 贵州茅台's three
        // outflows below give -3.
        bankA.nStreak = StockStreak(bankA.daily.get());
        liquorA.daily = DaysWithNets({-5, -1, -4});
        liquorA.nStreak = StockStreak(liquorA.daily.get());
        // The push order decides the tie: 建设银行 goes in before 招商银行, both at 2.5, and is therefore
        // the expected leader.
        for (StockFlowItem* s : {&bankA, &bankB, &bankC}) bank.arrStocks.push_back(s);
        for (StockFlowItem* s : {&liquorA, &liquorB}) liquor.arrStocks.push_back(s);
        // One scratch serves all three blocks in turn. The expected streaks +2, 0 and -3 hold only
        // if nothing of one block is left in it for the next; the block without members comes
        // right after one with days.
        StreakScratch scratch;
        for (BlockFlowItem* b : blocks) {
            b->nStockCount = static_cast<int16_t>(b->arrStocks.size());
            for (StockFlowItem* s : b->arrStocks) AddMemberExtras(*b, *s);
            CompleteBlockExtras(*b, scratch);
        }
    }
};

void ExpectText(const GridCell& cell, const std::string& text, ColorSlot slot,
                const std::string& what) {
    // The trace adds the cell's description to a failure, since the failing line in this helper is
    // the same for every caller.
    SCOPED_TRACE(what);
    EXPECT_TRUE(cell.set);
    EXPECT_EQ(cell.kind, CellKind::Text);
    EXPECT_EQ(cell.text, text);
    EXPECT_EQ(cell.slot, slot);
    EXPECT_EQ(cell.color, kScheme[slot]);
}

TEST(StreakText, SignedDaysAndBack) {
    const struct {
        int streak;
        const char* text;
    } cases[] = {{3, "+3"}, {-2, "-2"}, {0, "0"}, {250, "+250"}, {-1, "-1"}};
    for (const auto& c : cases) {
        EXPECT_EQ(StreakText(c.streak), c.text);
        // 99 is in none of the cases, so a parser that reports success without writing its result
        // is caught.
        long long back = 99;
        ASSERT_TRUE(ParseStreakText(c.text, back)) << c.text;
        EXPECT_EQ(back, c.streak);
    }
    // Refused are an empty text, a sign without digits, two signs, a trailing letter, a leading
    // space and a digit that is not ASCII. The output must keep its old value on refusal.
    for (const char* bad : {"", "+", "+-3", "3a", "--2", " 3", "三"}) {
        long long back = 99;
        EXPECT_FALSE(ParseStreakText(bad, back)) << bad;
        EXPECT_EQ(back, 99);
    }
}

TEST(BlockGridPeerColumns, LeadersNamesAndStreaks) {
    PeerMarket m;
    const GridFill fill = BuildBlockGrid(m.blocks, m.entries, 0, kScheme);
    // One totals row and three blocks. The check is an ASSERT because the lines below index up to
    // row 3.
    ASSERT_EQ(fill.rows.size(), 4u);
    // The tie for the highest change goes to the first in block order.
    ExpectText(fill.rows[1].cells[kTopChangeColumn], "建设银行", NameColor, "bank top change");
    // 5e6 beats 3e6 and -1e6. The leader by net differs from the leader by change, so swapped
    // columns would show.
    ExpectText(fill.rows[1].cells[kTopNetColumn], "招商银行", NameColor, "bank top net");
    // Its series: A's days alone (B and C have none), +3 then the last two.
    ExpectText(fill.rows[1].cells[kBlockStreakColumn], "+2", UpColor, "bank streak");
    // No members: no leaders, no streak.
    ExpectText(fill.rows[2].cells[kTopChangeColumn], "", NameColor, "empty top change");
    ExpectText(fill.rows[2].cells[kTopNetColumn], "", NameColor, "empty top net");
    // A missing leader is an empty text, but a missing streak is still written as 0 in the neutral
    // colour.
    ExpectText(fill.rows[2].cells[kBlockStreakColumn], "0", LevelColor, "empty streak");
    // Every member flowed out: the largest net is still the leader.
    ExpectText(fill.rows[3].cells[kTopNetColumn], "五粮液", NameColor, "liquor top net");
    // Only 贵州茅台 has days in this block, all three negative, so the block's streak equals that
    // stock's own.
    ExpectText(fill.rows[3].cells[kBlockStreakColumn], "-3", DownTextColor, "liquor streak");
}

TEST(BlockGridPeerColumns, TheTotalsRowNamesTheMarketsLeadersAndStreak) {
    PeerMarket m;
    // 招商银行 twice: a stock in two blocks counts once.
    m.entries.push_back(&m.bankC);
    const GridFill fill = BuildBlockGrid(m.blocks, m.entries, 0, kScheme);
    ExpectText(fill.rows[0].cells[kTopChangeColumn], "贵州茅台", NameColor, "market top change");
    ExpectText(fill.rows[0].cells[kTopNetColumn], "招商银行", NameColor, "market top net");
    // The totals row has no block record behind it, so the fill hands out the two leaders as
    // pointers; the click tests pass them on as MarketLeaders.
    EXPECT_EQ(fill.marketTopChange, &m.liquorA);
    EXPECT_EQ(fill.marketTopNet, &m.bankC);
    // The market's days, 工商银行's and 贵州茅台's summed: -4, -2, -2, then
    // 3 (工商银行's fourth day alone): one day of inflow.
    ExpectText(fill.rows[0].cells[kBlockStreakColumn], "+1", UpColor, "market streak");
}

TEST(BlockGridPeerColumns, AnEmptyMarketHasNoLeaders) {
    const GridFill fill = BuildBlockGrid({}, {}, 0, kScheme);
    ASSERT_EQ(fill.rows.size(), 1u);
    ExpectText(fill.rows[0].cells[kTopChangeColumn], "", NameColor, "top change");
    ExpectText(fill.rows[0].cells[kBlockStreakColumn], "0", LevelColor, "streak");
    EXPECT_EQ(fill.marketTopChange, nullptr);
    EXPECT_EQ(fill.marketTopNet, nullptr);
}

TEST(StockGridPeerColumns, StreakAndNetShare) {
    const struct {
        int streak;
        double share;
        const char* text;
        ColorSlot streakSlot;
        ColorSlot shareSlot;
    } cases[] = {{4, 12.5, "+4", UpColor, UpColor},
                 {-2, -0.0031, "-2", DownTextColor, DownTextColor},
                 {0, 0, "0", LevelColor, LevelColor}};
    for (const auto& c : cases) {
        StockFlowItem s = SampleStock();
        s.nStreak = c.streak;
        s.dNetAmountShare = c.share;
        // The row is copied because the fill is a temporary that ends with this statement; a
        // reference into it would dangle. The stock grid has no totals row, so row 0 is the first
        // stock.
        const GridRow row = BuildStockGrid({&s}, 0, kScheme).rows[0];
        ExpectText(row.cells[kStockStreakColumn], c.text, c.streakSlot, c.text);
        const GridCell& share = row.cells[kNetShareColumn];
        EXPECT_EQ(share.kind, CellKind::Double);
        // Already in per cent: shown as stored, neutral only when written 0.00.
        EXPECT_DOUBLE_EQ(share.dValue, c.share);
        EXPECT_EQ(share.slot, c.shareSlot);
    }
}

// Row 0 is included, so three blocks give four texts.
std::vector<std::string> ColumnOf(const SortedBlockGrid& grid, int column) {
    std::vector<std::string> texts;
    for (const GridRow& row : grid.fill.rows) texts.push_back(row.cells[column].text);
    return texts;
}

TEST(PeerColumnSort, BlocksByLeaderNameAndStreakBothWays) {
    PeerMarket m;
    const struct {
        int column;
        bool ascending;
        std::vector<std::string> shown;  // the totals row first
    } cases[] = {
        // Names by their GBK bytes (贵 B9 F3 before 建 BD A8), the empty first.
        {kTopChangeColumn, true, {"贵州茅台", "", "贵州茅台", "建设银行"}},
        {kTopChangeColumn, false, {"贵州茅台", "建设银行", "贵州茅台", ""}},
        {kBlockStreakColumn, false, {"+1", "+2", "0", "-3"}},
        {kBlockStreakColumn, true, {"+1", "-3", "0", "+2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + (c.ascending ? " ascending" : " descending"));
        // The sorted result holds the rows and, in shown, the records behind them. The totals row
        // has no record, so shown[j] belongs to row j + 1. The totals row also stays on top in
        // both directions: its +1 would otherwise stand between +2 and 0.
        const SortedBlockGrid grid =
            BuildSortedBlockGrid(m.blocks, m.entries, 0, kScheme, GridSort{c.column, c.ascending});
        EXPECT_EQ(ColumnOf(grid, c.column), c.shown);
        // The records follow their rows.
        for (size_t j = 0; j < grid.shown.size(); ++j)
            EXPECT_EQ(grid.fill.rows[j + 1].cells[kNameColumn].text,
                      RecordName(grid.shown[j]->szName, sizeof grid.shown[j]->szName));
    }
}

TEST(PeerColumnSort, StreaksSortAsNumbersNotAsText) {
    // As text "+10" < "+9" and "-1" < "-12"; as numbers the other way.
    std::vector<StockFlowItem> stocks;
    for (int streak : {9, -1, 10, -12, 0}) {
        stocks.push_back(MakeStock(("S" + std::to_string(streak)).c_str()));
        stocks.back().nStreak = streak;
    }
    std::vector<StockFlowItem*> entries;
    // The pointers are taken in a second loop, once the vector has stopped growing. Taken while
    // pushing, they would be left dangling when the vector moves its elements.
    for (StockFlowItem& s : stocks) entries.push_back(&s);
    const auto order = [&](bool ascending) {
        const SortedStockGrid grid =
            BuildSortedStockGrid(entries, 0, kScheme, GridSort{kStockStreakColumn, ascending});
        std::vector<std::string> texts;
        for (const GridRow& row : grid.fill.rows)
            texts.push_back(row.cells[kStockStreakColumn].text);
        return texts;
    };
    EXPECT_EQ(order(false), (std::vector<std::string>{"+10", "+9", "0", "-1", "-12"}));
    EXPECT_EQ(order(true), (std::vector<std::string>{"-12", "-1", "0", "+9", "+10"}));
}

TEST(PeerColumnSort, StocksByNetShareBothWays) {
    std::vector<StockFlowItem> stocks;
    for (double share : {1.5, -20.0, 0.004, 7.0}) {
        stocks.push_back(MakeStock("股"));
        stocks.back().dNetAmountShare = share;
    }
    std::vector<StockFlowItem*> entries;
    for (StockFlowItem& s : stocks) entries.push_back(&s);
    for (bool ascending : {false, true}) {
        const SortedStockGrid grid =
            BuildSortedStockGrid(entries, 0, kScheme, GridSort{kNetShareColumn, ascending});
        // Exact comparison of doubles works because the shares are shown as stored, without
        // arithmetic. 0.004 must come back as itself, not flattened to 0 as a change of that size
        // would be.
        std::vector<double> shown;
        for (const GridRow& row : grid.fill.rows)
            shown.push_back(row.cells[kNetShareColumn].dValue);
        const std::vector<double> want = ascending ? std::vector<double>{-20.0, 0.004, 1.5, 7.0}
                                                   : std::vector<double>{7.0, 1.5, 0.004, -20.0};
        EXPECT_EQ(shown, want) << ascending;
    }
}

TEST(PeerColumnExport, CopyShowsTheSignAndTheCsvTheNumber) {
    PeerMarket m;
    const GridFill fill = BuildBlockGrid(m.blocks, m.entries, 0, kScheme);
    const ShownTable shown = TableOfRows(fill.heads, fill.rows);
    // The indexes up to 12 below rely on this count.
    ASSERT_EQ(shown.heads.size(), 13u);
    EXPECT_EQ(shown.heads[10], "领涨股");
    EXPECT_EQ(shown.heads[11], "最大净流入股");
    EXPECT_EQ(shown.heads[12], "连续");
    // The copy: the grid as shown.
    EXPECT_EQ(shown.rows[1][10], "建设银行");
    EXPECT_EQ(shown.rows[1][12], "+2");
    EXPECT_EQ(shown.rows[3][12], "-3");
    const std::string tsv = TableToTsv(shown);
    // The line end in the pattern proves that these three are the last columns, in this order.
    EXPECT_NE(tsv.find("\t建设银行\t招商银行\t+2\r\n"), std::string::npos) << tsv;
    // The export: one column more (增仓, 总计), the streak a number.
    const ShownTable exported = ExportTable(shown, ListGrid::Block);
    // The added column stands before the leaders, so each of the three moves up by one: the leader
    // by change from 10 to 11, the streak from 12 to 13.
    ASSERT_EQ(exported.heads.size(), 14u);
    EXPECT_EQ(exported.heads[13], "连续");
    // The plus sign is dropped for the export, while the minus of -3 below stays.
    EXPECT_EQ(exported.rows[1][13], "2");
    EXPECT_EQ(exported.rows[2][11], "");  // the empty block's leader
    EXPECT_EQ(exported.rows[2][13], "0");
    EXPECT_EQ(exported.rows[3][13], "-3");
    const std::string csv = ExportCsv(shown, ListGrid::Block);
    EXPECT_NE(csv.find(",建设银行,招商银行,2\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",贵州茅台,五粮液,-3\r\n"), std::string::npos) << csv;
}

TEST(PeerColumnExport, StockGridStreakAndShare) {
    StockFlowItem s = SampleStock();
    s.nStreak = 5;
    s.dNetAmountShare = -0.0031;
    const GridFill fill = BuildStockGrid({&s}, 0, kScheme);
    const ShownTable shown = TableOfRows(fill.heads, fill.rows);
    EXPECT_EQ(shown.heads[kNetShareColumn], "净占比(%)");
    EXPECT_EQ(shown.rows[0][kStockStreakColumn], "+5");
    // The shared figure rule: three significant digits below 0.01.
    EXPECT_EQ(shown.rows[0][kNetShareColumn], "-0.00310");
    const ShownTable exported = ExportTable(shown, ListGrid::Stock);
    // Unlike the block grid, the stock grid keeps its column positions in the export, so the same
    // constants index both tables.
    EXPECT_EQ(exported.rows[0][kStockStreakColumn], "5");
    EXPECT_EQ(exported.rows[0][kNetShareColumn], "-0.00310");
}

// ---- the double-click on a leader's name -------------------------------

struct LeaderClickCase {
    // The name becomes part of the test's name, so it must be unique and made of letters, digits
    // or underscores. gridRow counts the head as 0 and the totals as 1, so the first block is 2.
    // The code and market matter only where jump is true.
    const char* name;
    int gridRow;
    int column;
    bool jump;
    const char* code;
    int16_t market;
};

class LeaderClick : public ::testing::TestWithParam<LeaderClickCase> {};

TEST_P(LeaderClick, OpensTheLeaderOfTheCellsRow) {
    const LeaderClickCase& c = GetParam();
    PeerMarket m;
    const GridFill fill = BuildBlockGrid(m.blocks, m.entries, 0, kScheme);
    // Data rows count from the totals row as 0, one less than the grid row. The cast turns a
    // negative row into a huge number, so one comparison covers both ends. The column is not
    // checked here, so a column of -1 has to be refused before anything is read.
    const CellTextReader read = [&](int column, int dataRow) {
        return static_cast<size_t>(dataRow) < fill.rows.size()
                   ? fill.rows[static_cast<size_t>(dataRow)].cells[column].text
                   : std::string();
    };
    const StockClick click =
        DecideLeaderDblClick(c.gridRow, c.column, true, true, read, m.blocks,
                             MarketLeaders{fill.marketTopChange, fill.marketTopNet});
    EXPECT_EQ(click.jump, c.jump);
    // A refused click promises nothing about its code or market.
    if (!c.jump) return;
    EXPECT_EQ(std::string(click.code.data()), c.code);
    EXPECT_EQ(click.market, c.market);
    // The six-character code must be followed by zeros: the first ends the string, the second
    // shows that no leftover bytes follow.
    EXPECT_EQ(click.code[6], 0);
    EXPECT_EQ(click.code[7], 0);
}

// Grid rows 2, 3 and 4 are 银行, 空板块 and 白酒. 五粮液 is the one expected jump to market 0, so a market
// fixed at 1 would fail there. The refusals cover a block without leaders, columns that hold no
// leader, and rows before and after the data.
INSTANTIATE_TEST_SUITE_P(
    Cells, LeaderClick,
    ::testing::Values(LeaderClickCase{"BankTopChange", 2, kTopChangeColumn, true, "601939", 1},
                      LeaderClickCase{"BankTopNet", 2, kTopNetColumn, true, "600036", 1},
                      LeaderClickCase{"LiquorTopNet", 4, kTopNetColumn, true, "000858", 0},
                      LeaderClickCase{"TotalsTopChange", 1, kTopChangeColumn, true, "600519", 1},
                      LeaderClickCase{"EmptyBlock", 3, kTopChangeColumn, false, "", 0},
                      LeaderClickCase{"NameColumn", 2, kNameColumn, false, "", 0},
                      LeaderClickCase{"StreakColumn", 2, kBlockStreakColumn, false, "", 0},
                      LeaderClickCase{"NoColumnKnown", 2, -1, false, "", 0},
                      LeaderClickCase{"HeadRow", 0, kTopChangeColumn, false, "", 0},
                      LeaderClickCase{"PastTheRows", 9, kTopChangeColumn, false, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LeaderClickGuards, NoJumpWhileBusyWithoutDataOrOutOfStep) {
    PeerMarket m;
    const GridFill fill = BuildBlockGrid(m.blocks, m.entries, 0, kScheme);
    // No range check is needed here, because the calls below all use grid row 2, which is data row
    // 1.
    const CellTextReader read = [&](int column, int dataRow) {
        return fill.rows[static_cast<size_t>(dataRow)].cells[column].text;
    };
    const MarketLeaders market{fill.marketTopChange, fill.marketTopNet};
    // This call is accepted. Each refusal below changes exactly one of its arguments, so the
    // refusal can only come from that argument.
    EXPECT_TRUE(DecideLeaderDblClick(2, kTopNetColumn, true, true, read, m.blocks, market).jump);
    EXPECT_FALSE(DecideLeaderDblClick(2, kTopNetColumn, false, true, read, m.blocks, market).jump);
    EXPECT_FALSE(DecideLeaderDblClick(2, kTopNetColumn, true, false, read, m.blocks, market).jump);
    EXPECT_FALSE(
        DecideLeaderDblClick(2, kTopNetColumn, true, true, nullptr, m.blocks, market).jump);
    // The cell shows another name than the row's block has: no jump.
    const CellTextReader stale = [](int, int) { return std::string("别的股票"); };
    EXPECT_FALSE(DecideLeaderDblClick(2, kTopNetColumn, true, true, stale, m.blocks, market).jump);
    // A null entry among the shown blocks reads as no leader.
    std::vector<BlockFlowItem*> holes{nullptr};
    // Grid row 2 maps to the first entry of the list, the null one, while the cell read still
    // shows 招商银行. The missing record alone has to stop the jump.
    EXPECT_FALSE(DecideLeaderDblClick(2, kTopNetColumn, true, true, read, holes, market).jump);
}

// ---- widths kept before the new columns ------------------------------------

TEST(KeptColumnWidths, AShorterListTakesTheDefaultsForTheLaterColumns) {
    // Six columns. Four kept widths are filled up with the last two defaults, 90 and 60; a full
    // list is taken unchanged, even with widths as small as 5 and 6.
    const std::vector<int> defaults{40, 90, 100, 100, 90, 60};
    EXPECT_EQ(CompleteColumnWidths({41, 91, 101, 102}, defaults),
              (std::vector<int>{41, 91, 101, 102, 90, 60}));
    EXPECT_EQ(CompleteColumnWidths({41, 91, 101, 102, 5, 6}, defaults),
              (std::vector<int>{41, 91, 101, 102, 5, 6}));
    // Seven widths for six columns, or none at all, give an empty list and not the defaults, so a
    // caller has to handle the empty result itself.
    EXPECT_TRUE(CompleteColumnWidths({1, 2, 3, 4, 5, 6, 7}, defaults).empty());
    EXPECT_TRUE(CompleteColumnWidths({}, defaults).empty());
}

}  // namespace
