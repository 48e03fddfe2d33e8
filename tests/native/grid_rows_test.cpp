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
    ASSERT_TRUE(cell.bSet);
    EXPECT_EQ(cell.kind, CellKind::Double);
    EXPECT_DOUBLE_EQ(cell.dValue, expected.value);
    EXPECT_EQ(cell.slot, expected.slot);
    EXPECT_EQ(cell.color, kScheme[expected.slot]);
}

void ExpectText(const GridCell& cell, const std::string& text, ColorSlot slot,
                const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_TRUE(cell.bSet);
    EXPECT_EQ(cell.kind, CellKind::Text);
    EXPECT_EQ(cell.text, text);
    EXPECT_EQ(cell.slot, slot);
    EXPECT_EQ(cell.color, kScheme[slot]);
}

void ExpectRowNumber(const GridCell& cell, int value) {
    ASSERT_TRUE(cell.bSet);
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

void ExpectFlowColumns(const GridRow& row, const FlowCase& c) {
    if (!c.set) {
        for (int k = 6; k <= 8; ++k) EXPECT_FALSE(row.cells[k].bSet) << "column " << k;
        return;
    }
    ExpectNumber(row.cells[6], c.in, "column 6");
    ExpectNumber(row.cells[7], c.out, "column 7");
    ExpectNumber(row.cells[8], c.net, "column 8");
}

std::string Name(int indicator) {
    return indicator < 0 ? "none" : "indicator" + std::to_string(indicator);
}

// ---- block rows ----------------------------------------------------------

class BlockRowByIndicator : public ::testing::TestWithParam<FlowCase> {};

TEST_P(BlockRowByIndicator, ShowsTheBlockColumnByColumn) {
    const FlowCase& c = GetParam();
    const BlockFlowItem block = SampleBlock();
    ReusedCellRecord record(kScheme);
    const GridRow row = BuildBlockRow(block, 4, c.indicator, record);

    EXPECT_EQ(row.nDataRow, 4);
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
        // In and out are formed from dFloatValue; the net is the stored ratio.
        FlowCase{2, true, {600, UpColor}, {800, DownTextColor}, {-7.5, DownTextColor}},
        FlowCase{3, true, {1200, UpColor}, {800, DownTextColor}, {400, UpColor}},
        FlowCase{-1, false, {}, {}, {}}),
    [](const auto& info) { return Name(info.param.indicator); });

// ---- stock rows ----------------------------------------------------------

class StockRowByIndicator : public ::testing::TestWithParam<FlowCase> {};

TEST_P(StockRowByIndicator, ShowsTheStockColumnByColumn) {
    const FlowCase& c = GetParam();
    const GridRow row = BuildStockRow(SampleStock(), 6, c.indicator, kScheme);

    EXPECT_EQ(row.nDataRow, 6);
    ExpectRowNumber(row.cells[0], 7);  // rows are numbered from 1
    ExpectText(row.cells[1], "浦发银行", NameColor, "column 1");
    // The price is shown as it is, coloured by the change (-2.5: down).
    ExpectNumber(row.cells[2], {10.5, DownTextColor}, "column 2");
    ExpectNumber(row.cells[3], {-2.5, DownTextColor}, "column 3");
    ExpectNumber(row.cells[4], {100, VolumeColor}, "column 4");
    ExpectNumber(row.cells[5], {2.0, TextColor}, "column 5");
    ExpectFlowColumns(row, c);
    ExpectNumber(row.cells[9], {60, UpColor}, "column 9");
}

INSTANTIATE_TEST_SUITE_P(
    EachIndicator, StockRowByIndicator,
    ::testing::Values(FlowCase{0, true, {315, UpColor}, {105, DownTextColor}, {210, UpColor}},
                      FlowCase{1, true, {40, UpColor}, {10, DownTextColor}, {30, UpColor}},
                      // Amounts over the float value dFloatShares * dPrice = 5.25e8.
                      FlowCase{2, true, {60, UpColor}, {20, DownTextColor}, {40, UpColor}},
                      FlowCase{3, true, {80, UpColor}, {20, DownTextColor}, {60, UpColor}},
                      FlowCase{-1, false, {}, {}, {}}),
    [](const auto& info) { return Name(info.param.indicator); });

TEST(StockRow, UnchangedStockShowsItsPriceInLevelColourAndZeroChange) {
    StockFlowItem stock = SampleStock();
    stock.dChange = 0;
    const GridRow row = BuildStockRow(stock, 0, 3, kScheme);
    ExpectNumber(row.cells[2], {10.5, LevelColor}, "price");
    ExpectNumber(row.cells[3], {0, LevelColor}, "change");
}

TEST(StockRow, RisingStockShowsItsPriceInUpColour) {
    StockFlowItem stock = SampleStock();
    stock.dChange = 0.006;
    const GridRow row = BuildStockRow(stock, 0, 0, kScheme);
    ExpectNumber(row.cells[2], {10.5, UpColor}, "price");
    // A neutral change does not neutralise the price.
    stock.dChange = 0.004;
    ExpectNumber(BuildStockRow(stock, 0, 0, kScheme).cells[2], {10.5, LevelColor}, "price");
}

// ---- the totals row ------------------------------------------------------

// Three blocks and a slot a running query has not filled yet.
class TotalsRow : public ::testing::TestWithParam<FlowCase> {
protected:
    TotalsRow() : a(SampleBlock()), b(MakeBlock("银行")), c(MakeBlock("汽车")) {
        b.nUpCount = 1;
        b.dChange = 0;  // left out of the mean change
        b.dVolume = 1000000;
        b.dFloatShares = 5000000;
        b.dFloatValue = 30000000;
        b.dInAmount = 1000000;
        b.dOutAmount = 2000000;
        b.dNetAmount = -1000000;
        b.dInVolume = 200000;
        b.dOutVolume = 300000;
        b.dNetVolume = -100000;
        c.dChange = -0.25;
        blocks = {&a, &b, nullptr, &c};
    }
    BlockFlowItem a, b, c;
    std::vector<BlockFlowItem*> blocks;
};

TEST_P(TotalsRow, SumsEveryBlockColumnByColumn) {
    const FlowCase& fc = GetParam();
    const std::vector<GridRow> rows = BuildBlockGridRows(blocks, 9, fc.indicator, kScheme);
    ASSERT_EQ(rows.size(), 4u);  // the null slot gives no row
    const GridRow& row = rows[0];

    EXPECT_EQ(row.nDataRow, 0);
    ExpectRowNumber(row.cells[0], 0);
    EXPECT_EQ(row.cells[0].text, "");  // nothing was written to the text yet
    ExpectText(row.cells[1], "全部股票", NameColor, "column 1");
    ExpectText(row.cells[2], "4/9", NameColor, "column 2");  // up counts / member entries
    ExpectNumber(row.cells[3], {0.5, UpColor}, "column 3");  // mean of 1.25 and -0.25
    ExpectNumber(row.cells[4], {300, VolumeColor}, "column 4");
    ExpectNumber(row.cells[5], {30, TextColor}, "column 5");  // 3e6 * 100 / 1e7
    ExpectFlowColumns(row, fc);
    ExpectNumber(row.cells[9], {100, UpColor}, "column 9");  // 1e5 * 10000 / 1e7

    EXPECT_EQ(rows[1].nDataRow, 1);
    EXPECT_EQ(rows[2].nDataRow, 2);
    EXPECT_EQ(rows[3].nDataRow, 4);  // block 3 keeps its place after the null slot
    ExpectRowNumber(rows[3].cells[0], 4);
    ExpectText(rows[3].cells[1], "汽车", NameColor, "last row");
}

INSTANTIATE_TEST_SUITE_P(
    EachIndicator, TotalsRow,
    ::testing::Values(
        FlowCase{0, true, {400, UpColor}, {600, DownTextColor}, {-200, DownTextColor}},
        FlowCase{1, true, {80, UpColor}, {70, DownTextColor}, {10, UpColor}},
        FlowCase{2, true, {500, UpColor}, {750, DownTextColor}, {-250, DownTextColor}},
        FlowCase{3, true, {800, UpColor}, {700, DownTextColor}, {100, UpColor}},
        FlowCase{-1, false, {}, {}, {}}),
    [](const auto& info) { return Name(info.param.indicator); });

class EmptyBlockList : public ::testing::TestWithParam<int> {};

TEST_P(EmptyBlockList, GivesTheTotalsRowAloneWithZeros) {
    const int indicator = GetParam();
    const std::vector<GridRow> rows = BuildBlockGridRows({}, 0, indicator, kScheme);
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
    const std::vector<GridRow> rows = BuildBlockGridRows(blocks, 0, 0, kScheme);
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
    const std::vector<GridRow> rows = BuildBlockGridRows(blocks, 1, 0, kScheme);
    ExpectText(rows[1].cells[1], std::string(sizeof block.szName, 'A'), NameColor, "name");
}

TEST(BlockGridRows, CountTextsAreNotCutForLargeSums) {
    std::vector<BlockFlowItem> store(3, MakeBlock("大"));
    std::vector<BlockFlowItem*> blocks;
    for (auto& b : store) {
        b.nUpCount = 32767;
        b.nStockCount = -1;  // a count the host got wrong is shown as it came
        blocks.push_back(&b);
    }
    const std::vector<GridRow> rows = BuildBlockGridRows(blocks, 123456, 0, kScheme);
    ExpectText(rows[0].cells[2], "98301/123456", NameColor, "totals");
    ExpectText(rows[1].cells[2], "32767/-1", NameColor, "block");
}

// ---- the sign rule as the rows apply it ----------------------------------

struct SignCase {
    double value;
    Figure closed;     // every signed column but one
    Figure upperOpen;  // block rows, column 9
};

class SignRuleInRows : public ::testing::TestWithParam<SignCase> {};

TEST_P(SignRuleInRows, BlockAndStockColumns) {
    const SignCase& c = GetParam();
    BlockFlowItem block = SampleBlock();
    block.dChange = c.value;
    block.dNetVolumeRatio = c.value;
    block.dNetAmountRatio = c.value;
    ReusedCellRecord record(kScheme);
    const GridRow blockRow = BuildBlockRow(block, 1, 2, record);
    ExpectNumber(blockRow.cells[3], c.closed, "block change");
    ExpectNumber(blockRow.cells[8], c.closed, "block stored net ratio");
    ExpectNumber(blockRow.cells[9], c.upperOpen, "block column 9");

    StockFlowItem stock = SampleStock();
    stock.dChange = c.value;
    stock.dNetVolumeRatio = c.value;
    stock.dNetAmount = c.value * 10000;  // indicator 0: net amount / 10 000
    const GridRow stockRow = BuildStockRow(stock, 0, 0, kScheme);
    ExpectNumber(stockRow.cells[3], c.closed, "stock change");
    ExpectNumber(stockRow.cells[8], c.closed, "stock net amount");
    ExpectNumber(stockRow.cells[9], c.closed, "stock column 9");
    EXPECT_EQ(stockRow.cells[2].slot, c.closed.slot);
    EXPECT_DOUBLE_EQ(stockRow.cells[2].dValue, stock.dPrice);
}

TEST_P(SignRuleInRows, TotalsRowColumnNine) {
    const SignCase& c = GetParam();
    // One block with F = 1e7, so column 9 is VN * 10000 / 1e7 = value.
    BlockFlowItem block = MakeBlock("全");
    block.dFloatShares = 10000000;
    block.dNetVolume = c.value * 1000;
    std::vector<BlockFlowItem*> blocks = {&block};
    const GridRow row = BuildBlockGridRows(blocks, 0, -1, kScheme)[0];
    ExpectNumber(row.cells[9], c.closed, "totals column 9");
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, SignRuleInRows,
    ::testing::Values(SignCase{0.004, {0, LevelColor}, {0, LevelColor}},
                      SignCase{0.005, {0, LevelColor}, {0.005, UpColor}},
                      SignCase{0.006, {0.006, UpColor}, {0.006, UpColor}},
                      SignCase{0, {0, LevelColor}, {0, LevelColor}},
                      SignCase{-0.005, {0, LevelColor}, {0, LevelColor}},
                      SignCase{-0.006, {-0.006, DownTextColor}, {-0.006, DownTextColor}}));

// ---- ratios whose denominator fails its test -----------------------------

struct GuardCase {
    const char* name;
    int indicator;
    void (*setup)(BlockFlowItem& block, StockFlowItem& stock);
    bool blockFormed;
    bool stockFormed;
};

void ExpectGuardedZeros(const GridRow& row, const std::string& where) {
    ExpectNumber(row.cells[6], {0, UpColor}, where + " column 6");
    ExpectNumber(row.cells[7], {0, DownTextColor}, where + " column 7");
    ExpectNumber(row.cells[8], {0, LevelColor}, where + " column 8");
}

class GuardedRatios : public ::testing::TestWithParam<GuardCase> {};

TEST_P(GuardedRatios, ShowZerosOnlyWhenTheDenominatorFails) {
    const GuardCase& c = GetParam();
    BlockFlowItem block = SampleBlock();
    StockFlowItem stock = SampleStock();
    c.setup(block, stock);

    ReusedCellRecord record(kScheme);
    const GridRow blockRow = BuildBlockRow(block, 1, c.indicator, record);
    const GridRow stockRow = BuildStockRow(stock, 0, c.indicator, kScheme);
    for (const GridRow* row : {&blockRow, &stockRow}) {
        const bool formed = row == &blockRow ? c.blockFormed : c.stockFormed;
        const std::string where = row == &blockRow ? "block" : "stock";
        if (formed) {
            for (int k = 6; k <= 8; ++k) {
                EXPECT_TRUE(std::isfinite(row->cells[k].dValue)) << where << " column " << k;
                EXPECT_NE(row->cells[k].dValue, 0) << where << " column " << k;
            }
        } else {
            ExpectGuardedZeros(*row, where);
        }
    }
    // Columns 5 and 9 show the stored turnover and ratio whatever the flows do.
    ExpectNumber(blockRow.cells[5], {block.dTurnover, TextColor}, "block column 5");
    ExpectNumber(stockRow.cells[5], {stock.dTurnover, TextColor}, "stock column 5");
    // The samples' ratios (0 or 0.4) lie outside the neutral band: shown as stored.
    EXPECT_DOUBLE_EQ(blockRow.cells[9].dValue, block.dNetVolumeRatio);
    EXPECT_DOUBLE_EQ(stockRow.cells[9].dValue, stock.dNetVolumeRatio);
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
    double floatValue;
    bool flowsFormed;
    double column5;
    Figure column9;
};

class TotalsGuards : public ::testing::TestWithParam<TotalsGuardCase> {};

TEST_P(TotalsGuards, TestTheSummedDenominators) {
    const TotalsGuardCase& c = GetParam();
    BlockFlowItem block = SampleBlock();  // V 2e6, VN 2e5
    block.dFloatShares = c.floatShares;
    block.dFloatValue = c.floatValue;
    std::vector<BlockFlowItem*> blocks = {&block};
    const GridRow row = BuildBlockGridRows(blocks, 5, c.indicator, kScheme)[0];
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
    ::testing::Values(
        TotalsGuardCase{"FloatSharesZero", 3, 0, 5e7, false, 0, {0, LevelColor}},
        // Column 5 only needs F != 0; column 9 and the ratios need F > 0.
        TotalsGuardCase{"FloatSharesNegative", 3, -1e7, 5e7, false, -20, {0, LevelColor}},
        TotalsGuardCase{"FloatSharesPositive", 3, 1e7, 0, true, 20, {200, UpColor}},
        TotalsGuardCase{"FloatValueZero", 2, 1e7, 0, false, 20, {200, UpColor}},
        TotalsGuardCase{"FloatValueNegative", 2, 1e7, -5e7, false, 20, {200, UpColor}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the reused record ---------------------------------------------------

TEST(ReusedRecord, BlockFillCarriesTheLastTextIntoNumberCells) {
    BlockFlowItem x = SampleBlock(), y = MakeBlock("乙");
    y.nUpCount = 1;
    y.nStockCount = 2;
    std::vector<BlockFlowItem*> blocks = {&x, &y};
    const std::vector<GridRow> rows = BuildBlockGridRows(blocks, 7, 0, kScheme);
    // The record is never reset: each row's leading cells still hold the
    // previous row's last text, and number cells the text before them.
    EXPECT_EQ(rows[1].cells[0].text, rows[0].cells[2].text);
    EXPECT_EQ(rows[2].cells[0].text, "3/5");
    for (int k = 3; k < kGridColumns; ++k) EXPECT_EQ(rows[1].cells[k].text, "3/5") << k;
    // A text cell keeps the number of the cell before it.
    EXPECT_DOUBLE_EQ(rows[2].cells[1].dValue, rows[1].cells[9].dValue);
}

TEST(ReusedRecord, EachStockRowStartsFromAnEmptyText) {
    StockFlowItem a = SampleStock(), b = MakeStock("万科A");
    std::vector<StockFlowItem*> stocks = {&a, &b};
    const std::vector<GridRow> rows = BuildStockGridRows(stocks, 1, kScheme);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].cells[0].text, "");
    EXPECT_EQ(rows[1].cells[0].dValue, 0);
    for (int k = 2; k < kGridColumns; ++k) EXPECT_EQ(rows[1].cells[k].text, "万科A") << k;
    ExpectRowNumber(rows[1].cells[0], 2);
}

TEST(StockGridRows, SkipANullEntryAndKeepTheOthersInPlace) {
    StockFlowItem a = SampleStock(), c = MakeStock("丙");
    std::vector<StockFlowItem*> stocks = {&a, nullptr, &c};
    const std::vector<GridRow> rows = BuildStockGridRows(stocks, 3, kScheme);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].nDataRow, 2);
    ExpectRowNumber(rows[1].cells[0], 3);
    ExpectText(rows[1].cells[1], "丙", NameColor, "name");
}

TEST(StockGridRows, NoSelectionLeavesOnlyTheFlowColumnsUnset) {
    StockFlowItem a = SampleStock();
    std::vector<StockFlowItem*> stocks = {&a};
    const GridRow row = BuildStockGridRows(stocks, -1, kScheme)[0];
    for (int k = 0; k < kGridColumns; ++k) EXPECT_EQ(row.cells[k].bSet, k < 6 || k > 8) << k;
    // Any number that is no indicator counts as no selection.
    const GridRow other = BuildStockGridRows(stocks, 4, kScheme)[0];
    for (int k = 6; k <= 8; ++k) EXPECT_FALSE(other.cells[k].bSet) << k;
}

}  // namespace
