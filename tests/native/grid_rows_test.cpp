#include "listview/grid_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tests/native/listview_fixtures.h"

namespace {

const ColorScheme kScheme = DistinctScheme();

struct Figure {
    double value;
    ColorSlot slot;
};

void ExpectNumber(const GridCell& cell, Figure expected, const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_TRUE(cell.set);
    EXPECT_EQ(cell.kind, CellKind::Double);
    EXPECT_DOUBLE_EQ(cell.dValue, expected.value);
    EXPECT_EQ(cell.slot, expected.slot);
    EXPECT_EQ(cell.color, kScheme[expected.slot]);
}

void ExpectText(const GridCell& cell, const std::string& text, ColorSlot slot,
                const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_TRUE(cell.set);
    EXPECT_EQ(cell.kind, CellKind::Text);
    EXPECT_EQ(cell.text, text);
    EXPECT_EQ(cell.slot, slot);
    EXPECT_EQ(cell.color, kScheme[slot]);
}

void ExpectRowNumber(const GridCell& cell, int value) {
    ASSERT_TRUE(cell.set);
    EXPECT_EQ(cell.kind, CellKind::Integer);
    EXPECT_EQ(cell.nValue, value);
    EXPECT_EQ(cell.slot, TextColor);
    EXPECT_EQ(cell.color, kScheme[TextColor]);
}

// Columns 6 to 8 under one indicator; `set` false for no selection.
struct FlowCase {
    int indicator;
    bool set;
    Figure in, out, net;
};

void ExpectFlowColumns(const GridRow& row, const FlowCase& c,
                       const FigureColumns& columns = kBlockFigures) {
    if (!c.set) {
        for (int k = columns.in; k <= columns.net; ++k)
            EXPECT_FALSE(row.cells[k].set) << "column " << k;
        return;
    }
    ExpectNumber(row.cells[columns.in], c.in, "inflow");
    ExpectNumber(row.cells[columns.out], c.out, "outflow");
    ExpectNumber(row.cells[columns.net], c.net, "net");
}

// Every amount and volume column in 万, as for figures below 1亿.
const GridUnits kWan{};

std::string Name(int indicator) {
    return indicator < 0 ? "none" : "indicator" + std::to_string(indicator);
}

// ---- block rows ----------------------------------------------------------

class BlockRowByIndicator : public ::testing::TestWithParam<FlowCase> {};

TEST_P(BlockRowByIndicator, ShowsTheBlockColumnByColumn) {
    const FlowCase& c = GetParam();
    const BlockFlowItem block = SampleBlock();
    ReusedCellRecord record(kScheme);
    const GridRow row = BuildBlockRow(block, 4, c.indicator, kWan, record);

    EXPECT_EQ(row.dataRow, 4);
    ExpectRowNumber(row.cells[0], 4);
    ExpectText(row.cells[1], "电子", NameColor, "column 1");
    ExpectText(row.cells[2], "3/5", NameColor, "column 2");
    ExpectNumber(row.cells[3], {1.25, UpColor}, "column 3");
    ExpectNumber(row.cells[4], {200, VolumeColor}, "column 4");
    ExpectNumber(row.cells[5], {4.0, TextColor}, "column 5");
    ExpectFlowColumns(row, c);
    ExpectNumber(row.cells[9], {0.4, UpColor}, "column 9");
}

INSTANTIATE_TEST_SUITE_P(
    EachIndicator, BlockRowByIndicator,
    ::testing::Values(
        FlowCase{0, true, {300, UpColor}, {400, DownTextColor}, {-100, DownTextColor}},
        FlowCase{1, true, {60, UpColor}, {40, DownTextColor}, {20, UpColor}},
        // In and out are formed from dFloatValue; the net is the stored
        // ratio; all three per ten thousand divided by 100.
        FlowCase{2, true, {6, UpColor}, {8, DownTextColor}, {-7.5, DownTextColor}},
        FlowCase{3, true, {12, UpColor}, {8, DownTextColor}, {4, UpColor}},
        // 净占比: in and out in per cent of the traded amount 2e7; the net is
        // the stored share, already in per cent.
        FlowCase{4, true, {15, UpColor}, {20, DownTextColor}, {-4, DownTextColor}},
        FlowCase{-1, false, {}, {}, {}}),
    [](const auto& info) { return Name(info.param.indicator); });

// ---- stock rows ----------------------------------------------------------

class StockRowByIndicator : public ::testing::TestWithParam<FlowCase> {};

TEST_P(StockRowByIndicator, ShowsTheStockColumnByColumn) {
    const FlowCase& c = GetParam();
    const GridRow row = BuildStockRow(SampleStock(), 6, c.indicator, kWan, kScheme);

    EXPECT_EQ(row.dataRow, 6);
    ExpectRowNumber(row.cells[0], 7);  // rows are numbered from 1
    ExpectText(row.cells[1], "浦发银行", NameColor, "column 1");
    ExpectText(row.cells[2], "600000", TextColor, "column 2");  // the code, after the name
    // The price is shown as it is, coloured by the change (-2.5: down).
    ExpectNumber(row.cells[3], {10.5, DownTextColor}, "column 3");
    ExpectNumber(row.cells[4], {-2.5, DownTextColor}, "column 4");
    ExpectNumber(row.cells[5], {100, VolumeColor}, "column 5");
    ExpectNumber(row.cells[6], {2.0, TextColor}, "column 6");
    ExpectFlowColumns(row, c, kStockFigures);
    ExpectNumber(row.cells[10], {0.6, UpColor}, "column 10");
}

INSTANTIATE_TEST_SUITE_P(
    EachIndicator, StockRowByIndicator,
    ::testing::Values(FlowCase{0, true, {315, UpColor}, {105, DownTextColor}, {210, UpColor}},
                      FlowCase{1, true, {40, UpColor}, {10, DownTextColor}, {30, UpColor}},
                      // Amounts over the float value dFloatShares * dPrice = 5.25e8, in %.
                      FlowCase{2, true, {0.6, UpColor}, {0.2, DownTextColor}, {0.4, UpColor}},
                      FlowCase{3, true, {0.8, UpColor}, {0.2, DownTextColor}, {0.6, UpColor}},
                      // Amounts over the traded amount 1.05e7, in %.
                      FlowCase{4, true, {30, UpColor}, {10, DownTextColor}, {20, UpColor}},
                      FlowCase{-1, false, {}, {}, {}}),
    [](const auto& info) { return Name(info.param.indicator); });

TEST(StockRow, UnchangedStockShowsItsPriceInLevelColourAndZeroChange) {
    StockFlowItem stock = SampleStock();
    stock.dChange = 0;
    const GridRow row = BuildStockRow(stock, 0, 3, kWan, kScheme);
    ExpectNumber(row.cells[3], {10.5, LevelColor}, "price");
    ExpectNumber(row.cells[4], {0, LevelColor}, "change");
}

TEST(StockRow, RisingStockShowsItsPriceInUpColour) {
    StockFlowItem stock = SampleStock();
    stock.dChange = 0.006;
    const GridRow row = BuildStockRow(stock, 0, 0, kWan, kScheme);
    ExpectNumber(row.cells[3], {10.5, UpColor}, "price");
    // A neutral change does not neutralise the price.
    stock.dChange = 0.004;
    ExpectNumber(BuildStockRow(stock, 0, 0, kWan, kScheme).cells[3], {10.5, LevelColor}, "price");
}

// ---- the totals row ------------------------------------------------------

// Two blocks over three stocks, one of which (甲) belongs to both: the
// statistics hold four member entries, and a slot a running query has not
// filled yet.
class TotalsRow : public ::testing::TestWithParam<FlowCase> {
protected:
    TotalsRow()
        : shared(MakeStock("甲", "600001", 1)),
          sharedAgain(shared),
          other(MakeStock("乙", "000002", 0)),
          sameCodeOtherMarket(MakeStock("丙", "600001", 0)),
          x(MakeBlock("银行")),
          y(MakeBlock("汽车")) {
        Set(shared, 1.0, 1000000, 5000000, 10, 400000, 100000, 3000000, 1000000);
        shared.dTradedAmount = 1e7;
        // A share that is not the one the sums give: the totals form theirs.
        shared.dNetAmountShare = 99;
        sharedAgain = shared;  // the second membership: the same figures
        Set(other, 0, 2000000, 5000000, 4, 100000, 300000, 1000000, 4000000);
        other.dTradedAmount = 5e6;
        Set(sameCodeOtherMarket, -0.5, 0, 0, 0, 0, 0, 0, 0);
        // The block records as the engine summed them; the totals row must not
        // take its figures from them.
        x.nUpCount = 1;
        x.nStockCount = 2;
        x.dVolume = 3000000;
        x.dChange = 0.25;
        y.nUpCount = 1;
        y.nStockCount = 2;
        y.dVolume = 1000000;
        y.dChange = 0.25;
        blocks = {&x, nullptr, &y};
        entries = {&shared, &other, &sharedAgain, nullptr, &sameCodeOtherMarket};
    }
    static void Set(StockFlowItem& s, double change, double volume, double floatShares,
                    double price, double inVolume, double outVolume, double inAmount,
                    double outAmount) {
        s.dChange = change;
        s.dVolume = volume;
        s.dFloatShares = floatShares;
        s.dPrice = price;
        s.dInVolume = inVolume;
        s.dOutVolume = outVolume;
        s.dNetVolume = inVolume - outVolume;
        s.dInAmount = inAmount;
        s.dOutAmount = outAmount;
        s.dNetAmount = inAmount - outAmount;
    }
    StockFlowItem shared, sharedAgain, other, sameCodeOtherMarket;
    BlockFlowItem x, y;
    std::vector<BlockFlowItem*> blocks;
    std::vector<StockFlowItem*> entries;
};

TEST_P(TotalsRow, CountsEveryStockOnce) {
    const FlowCase& fc = GetParam();
    const std::vector<GridRow> rows = BuildBlockGrid(blocks, entries, fc.indicator, kScheme).rows;
    ASSERT_EQ(rows.size(), 3u);  // the null slot gives no row
    const GridRow& row = rows[0];

    EXPECT_EQ(row.dataRow, 0);
    ExpectRowNumber(row.cells[0], 0);
    EXPECT_EQ(row.cells[0].text, "");  // nothing was written to the text yet
    ExpectText(row.cells[1], "全部股票", NameColor, "column 1");
    // 甲 has inflow, 乙 outflow, 丙 (same code, other market: another stock)
    // none; three distinct stocks, not four entries.
    ExpectText(row.cells[2], "1/3", NameColor, "column 2");
    ExpectNumber(row.cells[3], {0.25, UpColor}, "column 3");     // mean of 1.0 and -0.5
    ExpectNumber(row.cells[4], {300, VolumeColor}, "column 4");  // 3e6 shares in 万
    ExpectNumber(row.cells[5], {30, TextColor}, "column 5");     // 3e6 * 100 / 1e7
    ExpectFlowColumns(row, fc);
    // Net volume 1e5 over 1e7 floating shares: 100 per ten thousand, 1 %.
    ExpectNumber(row.cells[9], {1, UpColor}, "column 9");

    EXPECT_EQ(rows[1].dataRow, 1);
    EXPECT_EQ(rows[2].dataRow, 3);  // block 2 keeps its place after the null slot
    ExpectRowNumber(rows[2].cells[0], 3);
    ExpectText(rows[2].cells[1], "汽车", NameColor, "last row");
}

INSTANTIATE_TEST_SUITE_P(
    EachIndicator, TotalsRow,
    ::testing::Values(
        FlowCase{0, true, {400, UpColor}, {500, DownTextColor}, {-100, DownTextColor}},
        FlowCase{1, true, {50, UpColor}, {40, DownTextColor}, {10, UpColor}},
        // Amounts over the float value 5e6 * 10 + 5e6 * 4 = 7e7, in %.
        FlowCase{2,
                 true,
                 {4e6 * 100 / 7e7, UpColor},
                 {5e6 * 100 / 7e7, DownTextColor},
                 {-1e6 * 100 / 7e7, DownTextColor}},
        FlowCase{3, true, {5, UpColor}, {4, DownTextColor}, {1, UpColor}},
        // 净占比 over the traded amount of the distinct stocks, 1e7 + 5e6 (甲
        // once): the net -1e6 is -6.67 % of it.
        FlowCase{4,
                 true,
                 {4e6 * 100 / 1.5e7, UpColor},
                 {5e6 * 100 / 1.5e7, DownTextColor},
                 {-1e6 * 100 / 1.5e7, DownTextColor}},
        FlowCase{-1, false, {}, {}, {}}),
    [](const auto& info) { return Name(info.param.indicator); });

// The market's traded amount and share, over distinct stocks as its other
// figures; none traded gives a share of 0, not a division by zero.
TEST(DistinctStocks, TradedAmountAndShareOfTheMarket) {
    StockFlowItem a = MakeStock("甲", "600001", 1), again = a, b = MakeStock("乙", "000002", 0);
    a.dTradedAmount = again.dTradedAmount = 8e6;
    a.dInAmount = again.dInAmount = 3e6;
    a.dOutAmount = again.dOutAmount = 1e6;
    a.dNetAmount = again.dNetAmount = 2e6;
    b.dTradedAmount = 2e6;
    b.dOutAmount = 1e6;
    b.dNetAmount = -1e6;
    const MarketTotals t = SumDistinctStocks({&a, &b, &again});
    EXPECT_DOUBLE_EQ(t.dTradedAmount, 1e7);
    EXPECT_DOUBLE_EQ(t.dNetAmountShare, 1e6 * 100 / 1e7);
    StockFlowItem idle = MakeStock("丙", "600003", 1);
    idle.dNetAmount = 5;
    const MarketTotals none = SumDistinctStocks({&idle});
    EXPECT_EQ(none.dTradedAmount, 0);
    EXPECT_EQ(none.dNetAmountShare, 0);
}

// Without a traded amount the three 净占比 cells show 0 in their colours.
TEST(ShareColumns, ShowZerosWithoutATradedAmount) {
    BlockFlowItem block = SampleBlock();
    block.dTradedAmount = 0;
    block.dNetAmountShare = 0;  // as the engine leaves it then
    ReusedCellRecord record(kScheme);
    const GridRow blockRow = BuildBlockRow(block, 1, kIndicatorNetAmountShare, kWan, record);
    ExpectFlowColumns(blockRow,
                      FlowCase{4, true, {0, UpColor}, {0, DownTextColor}, {0, LevelColor}});
    StockFlowItem stock = SampleStock();
    stock.dTradedAmount = -1;
    stock.dNetAmountShare = 0;
    const GridRow stockRow = BuildStockRow(stock, 0, kIndicatorNetAmountShare, kWan, kScheme);
    ExpectFlowColumns(stockRow,
                      FlowCase{4, true, {0, UpColor}, {0, DownTextColor}, {0, LevelColor}},
                      kStockFigures);
}

TEST(DistinctStocks, AreTheMarketAndCodeUpToTheTerminator) {
    StockFlowItem a = MakeStock("甲", "600001", 1);
    StockFlowItem b = a;
    b.szCode[6] = 0;
    StockFlowItem shortCode = MakeStock("乙", "12", 1);
    StockFlowItem shortAgain = shortCode;
    shortAgain.szCode[4] = 'x';  // past the terminator: not part of the code
    StockFlowItem otherMarket = MakeStock("丙", "12", 2);
    for (StockFlowItem* s : {&a, &b, &shortCode, &shortAgain, &otherMarket}) s->dVolume = 1;
    const MarketTotals t = SumDistinctStocks({&a, &b, &shortCode, &shortAgain, &otherMarket});
    EXPECT_EQ(t.nStocks, 3);
    EXPECT_EQ(t.dVolume, 3);
}

TEST(DistinctStocks, TheFirstEntryOfAStockIsTheOneSummed) {
    // Entries of one stock come from the same host data; should they differ,
    // the first one counts, as in the host's block order.
    StockFlowItem first = MakeStock("甲", "600001", 1), later = first;
    first.dVolume = 5;
    later.dVolume = 7;
    EXPECT_EQ(SumDistinctStocks({&first, &later}).dVolume, 5);
    EXPECT_EQ(SumDistinctStocks({&later, &first}).dVolume, 7);
}

// ---- 万 or 亿 per column -------------------------------------------------

struct UnitCase {
    const char* name;
    double largest;  // host units, the totals row's figure
    const char* head;
    double shown;  // the totals row's cell
};

class VolumeUnit : public ::testing::TestWithParam<UnitCase> {};

TEST_P(VolumeUnit, FollowsTheLargestMagnitudeOfTheColumn) {
    const UnitCase& c = GetParam();
    // Two stocks whose sum is the largest volume of the column.
    StockFlowItem a = MakeStock("甲", "600001", 1), b = MakeStock("乙", "600002", 1);
    a.dVolume = c.largest * 0.75;
    b.dVolume = c.largest * 0.25;
    BlockFlowItem block = MakeBlock("电子");
    block.dVolume = a.dVolume + b.dVolume;
    const GridFill fill = BuildBlockGrid({&block}, {&a, &b, &a}, 0, kScheme);
    EXPECT_EQ(fill.heads[kBlockFigures.volume].text, c.head);
    ExpectNumber(fill.rows[0].cells[4], {c.shown, VolumeColor}, "totals");
    ExpectNumber(fill.rows[1].cells[4], {c.shown, VolumeColor}, "block");
}

INSTANTIATE_TEST_SUITE_P(AroundOneYi, VolumeUnit,
                         ::testing::Values(UnitCase{"BelowYi", 99999996, "成交量(万股)", 9999.9996},
                                           UnitCase{"AtYi", 1e8, "成交量(亿股)", 1},
                                           UnitCase{"AboveYi", 4.2e12, "成交量(亿股)", 42000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlowUnits, EachColumnChoosesByItsOwnLargestFigure) {
    // A whole market's inflow and outflow pass 1亿, its net stays below; a
    // block's outflow is the largest of its column.
    StockFlowItem a = MakeStock("甲", "600001", 1), b = MakeStock("乙", "600002", 1);
    a.dInAmount = 8e7;
    a.dOutAmount = 3e7;
    a.dNetAmount = 5e7;
    b.dInAmount = 4e7;
    b.dOutAmount = 9e7;
    b.dNetAmount = -5e7;
    BlockFlowItem block = MakeBlock("电子");
    block.dOutAmount = 1.5e8;  // from a membership the totals already hold
    const GridFill fill = BuildBlockGrid({&block}, {&a, &b}, 0, kScheme);
    EXPECT_EQ(fill.heads[6].text, "流入(亿元)");
    EXPECT_EQ(fill.heads[7].text, "流出(亿元)");
    EXPECT_EQ(fill.heads[8].text, "净额(万元)");
    ExpectNumber(fill.rows[0].cells[6], {1.2, UpColor}, "totals in");
    ExpectNumber(fill.rows[0].cells[7], {1.2, DownTextColor}, "totals out");
    ExpectNumber(fill.rows[0].cells[8], {0, LevelColor}, "totals net");
    ExpectNumber(fill.rows[1].cells[7], {1.5, DownTextColor}, "block out");
}

TEST(FlowUnits, TheNeutralBandAppliesToTheFigureShownInYi) {
    // A net of 40万 against flows in 亿 is 0.004亿: inside the band.
    StockFlowItem a = MakeStock("甲", "600001", 1);
    a.dInVolume = 3e8;
    a.dOutVolume = 2e8;
    a.dNetVolume = 4e5;
    StockFlowItem b = a;
    b.szCode[5] = '9';
    b.dNetVolume = 2e8;  // makes the net column 亿
    const GridFill fill = BuildStockGrid({&a, &b}, 1, kScheme);
    EXPECT_EQ(fill.heads[kStockFigures.net].text, "净量(亿股)");
    ExpectNumber(fill.rows[0].cells[kStockFigures.net], {0, LevelColor}, "small net");
    ExpectNumber(fill.rows[1].cells[kStockFigures.net], {2, UpColor}, "large net");
    ExpectNumber(fill.rows[0].cells[kStockFigures.in], {3, UpColor}, "in");
}

TEST(FlowUnits, ANanFigureNeverChoosesTheUnit) {
    StockFlowItem a = MakeStock("甲", "600001", 1), b = MakeStock("乙", "600002", 1);
    a.dVolume = std::nan("");
    b.dVolume = 5e7;
    const GridFill fill = BuildStockGrid({&a, &b}, 0, kScheme);
    EXPECT_EQ(fill.heads[kStockFigures.volume].text, "成交量(万股)");
    ExpectNumber(fill.rows[1].cells[kStockFigures.volume], {5000, VolumeColor}, "volume");
}

TEST(StockGrid, HeadsAndRowsShareTheirUnits) {
    // The heads are built with the rows, so a block whose stocks are small
    // shows 万 and a block with a large stock 亿, whichever was filled before.
    StockFlowItem small = SampleStock(), large = SampleStock();
    large.dVolume = 3e8;
    const GridFill smallFill = BuildStockGrid({&small}, 3, kScheme);
    const GridFill largeFill = BuildStockGrid({&small, &large}, 3, kScheme);
    EXPECT_EQ(smallFill.heads[kStockFigures.volume].text, "成交量(万股)");
    ExpectNumber(smallFill.rows[0].cells[kStockFigures.volume], {100, VolumeColor}, "small");
    EXPECT_EQ(largeFill.heads[kStockFigures.volume].text, "成交量(亿股)");
    ExpectNumber(largeFill.rows[0].cells[kStockFigures.volume], {0.01, VolumeColor}, "small");
    ExpectNumber(largeFill.rows[1].cells[kStockFigures.volume], {3, VolumeColor}, "large");
}

class EmptyBlockList : public ::testing::TestWithParam<int> {};

TEST_P(EmptyBlockList, GivesTheTotalsRowAloneWithZeros) {
    const int indicator = GetParam();
    const std::vector<GridRow> rows = BuildBlockGrid({}, {}, indicator, kScheme).rows;
    ASSERT_EQ(rows.size(), 1u);
    const GridRow& row = rows[0];
    ExpectRowNumber(row.cells[0], 0);
    ExpectText(row.cells[1], "全部股票", NameColor, "column 1");
    ExpectText(row.cells[2], "0/0", NameColor, "column 2");
    ExpectNumber(row.cells[3], {0, LevelColor}, "column 3");
    ExpectNumber(row.cells[4], {0, VolumeColor}, "column 4");
    ExpectNumber(row.cells[5], {0, TextColor}, "column 5");
    ExpectFlowColumns(
        row, {indicator, indicator >= 0, {0, UpColor}, {0, DownTextColor}, {0, LevelColor}});
    ExpectNumber(row.cells[9], {0, LevelColor}, "column 9");
}

INSTANTIATE_TEST_SUITE_P(EachIndicator, EmptyBlockList, ::testing::Values(0, 1, 2, 3, -1));

TEST(BlockGridRows, FollowTheListOrderWithRowNumbersFromOne) {
    BlockFlowItem x = MakeBlock("甲"), y = MakeBlock("乙");
    std::vector<BlockFlowItem*> blocks = {&y, &x};
    const std::vector<GridRow> rows = BuildBlockGrid(blocks, {}, 0, kScheme).rows;
    ASSERT_EQ(rows.size(), 3u);
    ExpectText(rows[1].cells[1], "乙", NameColor, "row 1");
    ExpectRowNumber(rows[1].cells[0], 1);
    ExpectText(rows[2].cells[1], "甲", NameColor, "row 2");
    ExpectRowNumber(rows[2].cells[0], 2);
}

TEST(BlockGridRows, ANameFillingItsFieldIsReadWithinTheField) {
    BlockFlowItem block{};
    std::memset(block.szName, 'A', sizeof block.szName);  // no terminator
    block.nStockCount = 1;
    std::vector<BlockFlowItem*> blocks = {&block};
    const std::vector<GridRow> rows = BuildBlockGrid(blocks, {}, 0, kScheme).rows;
    ExpectText(rows[1].cells[1], std::string(sizeof block.szName, 'A'), NameColor, "name");
}

TEST(BlockGridRows, CountTextsAreNotCutForLargeSums) {
    BlockFlowItem block = MakeBlock("大");
    block.nUpCount = 32767;
    block.nStockCount = -1;  // a count the host got wrong is shown as it came
    // More distinct stocks than a 16-bit count holds, two in three with inflow.
    std::vector<StockFlowItem> store(98301 + 49150);
    std::vector<StockFlowItem*> entries;
    for (size_t i = 0; i < store.size(); ++i) {
        const std::string code = std::to_string(100000 + i);
        store[i] = MakeStock("股", code.c_str(), 1);
        store[i].dNetVolume = i % 3 == 2 ? -1 : 1;
        entries.push_back(&store[i]);
    }
    const std::vector<GridRow> rows = BuildBlockGrid({&block}, entries, 0, kScheme).rows;
    ExpectText(rows[0].cells[2], "98301/147451", NameColor, "totals");
    ExpectText(rows[1].cells[2], "32767/-1", NameColor, "block");
}

// ---- the sign rule as the rows apply it ----------------------------------

struct SignCase {
    double value;
    Figure closed;  // every signed figure but the ratios
    Figure ratio;   // the ratios in per cent: net under 2 and 3, column 9
};

class SignRuleInRows : public ::testing::TestWithParam<SignCase> {};

TEST_P(SignRuleInRows, BlockAndStockColumns) {
    const SignCase& c = GetParam();
    // The ratios are stored per ten thousand and shown in per cent, neutral
    // only where that figure is written as zero.
    BlockFlowItem block = SampleBlock();
    block.dChange = c.value;
    block.dNetVolumeRatio = c.value * 100;
    block.dNetAmountRatio = c.value * 100;
    ReusedCellRecord record(kScheme);
    const GridRow blockRow = BuildBlockRow(block, 1, 2, kWan, record);
    ExpectNumber(blockRow.cells[3], c.closed, "block change");
    ExpectNumber(blockRow.cells[8], c.ratio, "block stored net ratio");
    ExpectNumber(blockRow.cells[9], c.ratio, "block column 9");

    StockFlowItem stock = SampleStock();
    stock.dChange = c.value;
    stock.dNetVolumeRatio = c.value * 100;
    stock.dNetAmount = c.value * 10000;  // indicator 0: net amount in 万
    const GridRow stockRow = BuildStockRow(stock, 0, 0, kWan, kScheme);
    ExpectNumber(stockRow.cells[4], c.closed, "stock change");
    ExpectNumber(stockRow.cells[9], c.closed, "stock net amount");
    ExpectNumber(stockRow.cells[10], c.ratio, "stock column 10");
    EXPECT_EQ(stockRow.cells[3].slot, c.closed.slot);
    EXPECT_DOUBLE_EQ(stockRow.cells[3].dValue, stock.dPrice);
}

TEST_P(SignRuleInRows, TotalsRowColumnNine) {
    const SignCase& c = GetParam();
    // One stock with F = 1e7, so column 9 is VN * 10000 / 1e7 / 100 = value.
    StockFlowItem stock = MakeStock("全");
    stock.dFloatShares = 10000000;
    stock.dInVolume = c.value * 100000;
    const GridRow row = BuildBlockGrid({}, {&stock}, -1, kScheme).rows[0];
    ExpectNumber(row.cells[9], c.ratio, "totals column 9");
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, SignRuleInRows,
    ::testing::Values(SignCase{0.004, {0, LevelColor}, {0.004, UpColor}},
                      SignCase{0.005, {0, LevelColor}, {0.005, UpColor}},
                      SignCase{0.006, {0.006, UpColor}, {0.006, UpColor}},
                      SignCase{0, {0, LevelColor}, {0, LevelColor}},
                      SignCase{-0.005, {0, LevelColor}, {-0.005, DownTextColor}},
                      SignCase{-0.006, {-0.006, DownTextColor}, {-0.006, DownTextColor}},
                      // The trial's -0.0027 %: a ratio shows it, in the down colour.
                      SignCase{-0.0027, {0, LevelColor}, {-0.0027, DownTextColor}},
                      // Too small to write: neutral as a ratio too.
                      SignCase{4e-11, {0, LevelColor}, {0, LevelColor}}));

// ---- ratios whose denominator fails its test -----------------------------

struct GuardCase {
    const char* name;
    int indicator;
    void (*setup)(BlockFlowItem& block, StockFlowItem& stock);
    bool blockFormed;
    bool stockFormed;
};

void ExpectGuardedZeros(const GridRow& row, const std::string& where,
                        const FigureColumns& c = kBlockFigures) {
    ExpectNumber(row.cells[c.in], {0, UpColor}, where + " inflow");
    ExpectNumber(row.cells[c.out], {0, DownTextColor}, where + " outflow");
    ExpectNumber(row.cells[c.net], {0, LevelColor}, where + " net");
}

class GuardedRatios : public ::testing::TestWithParam<GuardCase> {};

TEST_P(GuardedRatios, ShowZerosOnlyWhenTheDenominatorFails) {
    const GuardCase& c = GetParam();
    BlockFlowItem block = SampleBlock();
    StockFlowItem stock = SampleStock();
    c.setup(block, stock);

    ReusedCellRecord record(kScheme);
    const GridRow blockRow = BuildBlockRow(block, 1, c.indicator, kWan, record);
    const GridRow stockRow = BuildStockRow(stock, 0, c.indicator, kWan, kScheme);
    for (const GridRow* row : {&blockRow, &stockRow}) {
        const bool isBlock = row == &blockRow;
        const bool formed = isBlock ? c.blockFormed : c.stockFormed;
        const std::string where = isBlock ? "block" : "stock";
        const FigureColumns& columns = isBlock ? kBlockFigures : kStockFigures;
        if (formed) {
            for (int k = columns.in; k <= columns.net; ++k) {
                EXPECT_TRUE(std::isfinite(row->cells[k].dValue)) << where << " column " << k;
                EXPECT_NE(row->cells[k].dValue, 0) << where << " column " << k;
            }
        } else {
            ExpectGuardedZeros(*row, where, columns);
        }
    }
    // The turnover and the net volume ratio show as stored (the ratio in %)
    // whatever the flows do.
    ExpectNumber(blockRow.cells[5], {block.dTurnover, TextColor}, "block turnover");
    ExpectNumber(stockRow.cells[6], {stock.dTurnover, TextColor}, "stock turnover");
    // The samples' ratios (0, 0.4 % or 0.6 %) lie outside the neutral band.
    EXPECT_DOUBLE_EQ(blockRow.cells[9].dValue, block.dNetVolumeRatio / 100);
    EXPECT_DOUBLE_EQ(stockRow.cells[10].dValue, stock.dNetVolumeRatio / 100);
}

INSTANTIATE_TEST_SUITE_P(
    Denominators, GuardedRatios,
    ::testing::Values(GuardCase{"FloatSharesZeroIndicator3", 3,
                                [](BlockFlowItem& b, StockFlowItem& s) {
                                    b.dFloatShares = 0;
                                    b.dTurnover = 0;  // what the engine leaves then
                                    b.dNetVolumeRatio = 0;
                                    s.dFloatShares = 0;
                                },
                                false, false},
                      // Block rows only test dFloatShares != 0; stock rows test > 0.
                      GuardCase{"FloatSharesNegativeIndicator3", 3,
                                [](BlockFlowItem& b, StockFlowItem& s) {
                                    b.dFloatShares = -5000000;
                                    s.dFloatShares = -50000000;
                                },
                                true, false},
                      GuardCase{"FloatValueZeroIndicator2", 2,
                                [](BlockFlowItem& b, StockFlowItem& s) {
                                    b.dFloatValue = 0;
                                    s.dFloatShares = 0;
                                },
                                false, false},
                      GuardCase{"FloatValueNegativeIndicator2", 2,
                                [](BlockFlowItem& b, StockFlowItem& s) {
                                    b.dFloatValue = -1;
                                    s.dPrice = -10.5;
                                },
                                false, false},
                      GuardCase{"PriceZeroIndicator2", 2,
                                [](BlockFlowItem& b, StockFlowItem& s) {
                                    b.dFloatShares =
                                        0;  // indicator 2 of a block does not look at it
                                    s.dPrice = 0;
                                },
                                true, false},
                      GuardCase{"ProductUnderflowsIndicator2", 2,
                                [](BlockFlowItem&, StockFlowItem& s) {
                                    s.dPrice = 1e-200;
                                    s.dFloatShares = 1e-200;
                                },
                                true, false},
                      GuardCase{"FlowsNeedNoDenominatorIndicator0", 0,
                                [](BlockFlowItem& b, StockFlowItem& s) {
                                    b.dFloatShares = b.dFloatValue = 0;
                                    s.dFloatShares = s.dPrice = 0;
                                },
                                true, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct TotalsGuardCase {
    const char* name;
    int indicator;
    double floatShares;
    double price;  // the float value is floatShares * price
    bool flowsFormed;
    double column5;
    Figure column9;
};

class TotalsGuards : public ::testing::TestWithParam<TotalsGuardCase> {};

TEST_P(TotalsGuards, TestTheSummedDenominators) {
    const TotalsGuardCase& c = GetParam();
    StockFlowItem stock = SampleStock();  // V 1e6, VN 3e5
    stock.dFloatShares = c.floatShares;
    stock.dPrice = c.price;
    const GridRow row = BuildBlockGrid({}, {&stock}, c.indicator, kScheme).rows[0];
    if (c.flowsFormed) {
        for (int k = 6; k <= 8; ++k) EXPECT_NE(row.cells[k].dValue, 0) << "column " << k;
    } else {
        ExpectGuardedZeros(row, "totals");
    }
    ExpectNumber(row.cells[5], {c.column5, TextColor}, "column 5");
    ExpectNumber(row.cells[9], c.column9, "column 9");
}

INSTANTIATE_TEST_SUITE_P(
    Denominators, TotalsGuards,
    ::testing::Values(TotalsGuardCase{"FloatSharesZero", 3, 0, 10.5, false, 0, {0, LevelColor}},
                      // Column 5 only needs F != 0; column 9 and the ratios need F > 0.
                      TotalsGuardCase{
                          "FloatSharesNegative", 3, -1e7, 10.5, false, -10, {0, LevelColor}},
                      // 3e5 * 10000 / 1e7 = 300 per ten thousand: 3 %.
                      TotalsGuardCase{"FloatSharesPositive", 3, 1e7, 0, true, 10, {3, UpColor}},
                      TotalsGuardCase{"FloatValueZero", 2, 1e7, 0, false, 10, {3, UpColor}},
                      TotalsGuardCase{"FloatValueNegative", 2, 1e7, -5, false, 10, {3, UpColor}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the reused record ---------------------------------------------------

TEST(ReusedRecord, BlockFillCarriesTheLastTextIntoNumberCells) {
    BlockFlowItem x = SampleBlock(), y = MakeBlock("乙");
    y.nUpCount = 1;
    y.nStockCount = 2;
    std::vector<BlockFlowItem*> blocks = {&x, &y};
    const std::vector<GridRow> rows = BuildBlockGrid(blocks, {}, 0, kScheme).rows;
    // The record is never reset: each row's leading cells still hold the
    // previous row's last text, and number cells the text before them.
    EXPECT_EQ(rows[1].cells[0].text, rows[0].cells[2].text);
    EXPECT_EQ(rows[2].cells[0].text, "3/5");
    for (int k = 3; k < kBlockGridColumns; ++k) EXPECT_EQ(rows[1].cells[k].text, "3/5") << k;
    // A text cell keeps the number of the cell before it.
    EXPECT_DOUBLE_EQ(rows[2].cells[1].dValue, rows[1].cells[9].dValue);
}

TEST(ReusedRecord, EachStockRowStartsFromAnEmptyText) {
    StockFlowItem a = SampleStock(), b = MakeStock("万科A");
    std::vector<StockFlowItem*> stocks = {&a, &b};
    const std::vector<GridRow> rows = BuildStockGrid(stocks, 1, kScheme).rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].cells[0].text, "");
    EXPECT_EQ(rows[1].cells[0].dValue, 0);
    // Number cells carry the last text the record held: the code.
    for (int k = 3; k < kStockGridColumns; ++k) EXPECT_EQ(rows[1].cells[k].text, "000001") << k;
    ExpectRowNumber(rows[1].cells[0], 2);
}

TEST(StockGridRows, SkipANullEntryAndKeepTheOthersInPlace) {
    StockFlowItem a = SampleStock(), c = MakeStock("丙");
    std::vector<StockFlowItem*> stocks = {&a, nullptr, &c};
    const std::vector<GridRow> rows = BuildStockGrid(stocks, 3, kScheme).rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].dataRow, 2);
    ExpectRowNumber(rows[1].cells[0], 3);
    ExpectText(rows[1].cells[1], "丙", NameColor, "name");
}

TEST(StockGridRows, NoSelectionLeavesOnlyTheFlowColumnsUnset) {
    StockFlowItem a = SampleStock();
    std::vector<StockFlowItem*> stocks = {&a};
    const GridRow row = BuildStockGrid(stocks, -1, kScheme).rows[0];
    for (int k = 0; k < kMaxGridColumns; ++k) EXPECT_EQ(row.cells[k].set, k < 7 || k > 9) << k;
    // Any number that is no indicator counts as no selection.
    const GridRow other = BuildStockGrid(stocks, 5, kScheme).rows[0];
    for (int k = 7; k <= 9; ++k) EXPECT_FALSE(other.cells[k].set) << k;
}

}  // namespace
