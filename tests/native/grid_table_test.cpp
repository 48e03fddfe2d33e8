/*
 * Checks how a list grid becomes text for tab-separated and comma-separated output. Tables are
 * filled by hand or come from TableOfRows, which turns a built grid's heads and typed cells into
 * strings; the two writers then join those strings, and the results are compared exactly. Plain
 * literals here are GBK, so lengths count two bytes for a Chinese character.
 */
#include "listview/grid_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "listview/grid_rows.h"
#include "tests/native/listview_fixtures.h"

namespace {

TEST(GridTable, TsvSeparatesByTabsEndsLinesInCrLfAndFlattensBreaksInCells) {
    ShownTable table;
    table.heads = {"名称", "涨幅(%)"};
    // CR and LF each become one space, so "two\r\nlines" comes out with two spaces; the row of
    // empty cells still writes its tab and line end.
    table.rows = {{"a\tb", "1.00"}, {"two\r\nlines", "x\ny"}, {"", ""}};
    EXPECT_EQ(TableToTsv(table),
              "名称\t涨幅(%)\r\n"
              "a b\t1.00\r\n"
              "two  lines\tx y\r\n"
              "\t\r\n");
}

TEST(GridTable, CsvQuotesCellsWithCommasQuotesAndBreaksAndDoublesQuotes) {
    ShownTable table;
    table.heads = {"名称", "说明"};
    // The cell holding a single quote becomes four: one pair around it and the quote itself
    // doubled. A CR LF inside a cell is kept, protected by the quotes.
    table.rows = {{"a,b", "say \"hi\""}, {"two\r\nlines", "plain"}, {"", "\""}};
    EXPECT_EQ(TableToCsv(table),
              "名称,说明\r\n"
              "\"a,b\",\"say \"\"hi\"\"\"\r\n"
              "\"two\r\nlines\",plain\r\n"
              ",\"\"\"\"\r\n");
}

// An input and the text expected for it; the formula and the head tests share it.
struct GuardCase {
    const char* cell;
    const char* shown;
};

TEST(GridTable, FormulaLikeTextGetsAnApostropheAndNumbersStayAsTheyAre) {
    const GuardCase cases[] = {
        {"=SUM(A1:A9)", "'=SUM(A1:A9)"},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"@SUM(1)", "'@SUM(1)"},
        {"-2+3", "'-2+3"},
        {"-", "'-"},
        {"-abc", "'-abc"},
        {"=", "'="},
        {"-12.50", "-12.50"},
        {"-0.00", "-0.00"},
        {"+5", "+5"},
        {"-.5", "-.5"},
        {"12", "12"},
        {"a=b", "a=b"},
        {"全部股票", "全部股票"},
        {"", ""},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(GuardFormula(c.cell), c.shown);
        ShownTable table;
        // The cell is the only head and there are no rows, so each writer gives one line. No case
        // holds a comma, double quote, tab or break, so the guard alone can change the text.
        table.heads = {c.cell};
        EXPECT_EQ(TableToCsv(table), std::string(c.shown) + "\r\n");
        EXPECT_EQ(TableToTsv(table), std::string(c.shown) + "\r\n");
    }
}

// The apostrophe must land inside the quotes. Were the cell quoted first, it would begin with a
// quote and no longer look like a formula.
TEST(GridTable, FormulaGuardComesBeforeCsvQuoting) {
    ShownTable table;
    table.heads = {"=HYPERLINK(\"x\",\"y\")"};
    EXPECT_EQ(TableToCsv(table), "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\"\r\n");
}

TEST(GridTable, HeadsLoseATrailingSortMarkOnly) {
    const GuardCase cases[] = {
        {"涨幅(%) ↑", "涨幅(%)"},     {"净量(万) ↓", "净量(万)"},
        {"涨幅(%)↑", "涨幅(%)↑"},  // no space: not the mark a sort adds
        {"↑ 涨幅(%)", "↑ 涨幅(%)"},   {"涨幅(%) ▲", "涨幅(%) ▲"},  // no longer a mark of ours
        {"成交量(亿)", "成交量(亿)"}, {"", ""},
    };
    for (const GuardCase& c : cases) EXPECT_EQ(HeadAsShown(c.cell), c.shown) << c.cell;
}

TEST(GridTable, CellsShowAsTheGridDrawsThemByTheKindOfTheirColumn) {
    // A number column reads only the double: the 7 and "stale" must not show.
    EXPECT_EQ(CellAsShown(kColumnNumber, 7, 1.005, "stale"), "1.00");  // 1.005 is below in binary
    // Below 0.01 three significant digits, as the grid writes them.
    EXPECT_EQ(CellAsShown(kColumnNumber, 0, -0.004, ""), "-0.00400");
    EXPECT_EQ(CellAsShown(kColumnNumber, 0, -1e-13, ""), "0.00");  // never a negative zero
    EXPECT_EQ(CellAsShown(kColumnNumber, 0, 123456.789, ""), "123456.79");
    // The row number comes from the integer alone, and zero or less leaves the cell blank.
    EXPECT_EQ(CellAsShown(kColumnRowNumber, 12, 99.0, "x"), "12");
    EXPECT_EQ(CellAsShown(kColumnRowNumber, 0, 0, ""), "");
    EXPECT_EQ(CellAsShown(kColumnRowNumber, -3, 0, ""), "");
    EXPECT_EQ(CellAsShown(kColumnText, 5, 2.5, "3/5"), "3/5");
}

// The block grid's fill as text: heads with their units, the totals row
// first with no row number, then the blocks in the list's order.
TEST(GridTable, BlockGridFillReadsInTheOrderShownTotalsRowFirst) {
    BlockFlowItem first = SampleBlock();
    BlockFlowItem second = MakeBlock("银行");
    second.nStockCount = 2;
    second.nUpCount = 1;
    second.dChange = -0.5;
    StockFlowItem a = SampleStock();
    StockFlowItem b = MakeStock("平安银行");
    const GridFill fill = BuildBlockGrid({&first, &second}, {&a, &b}, 0, DistinctScheme());
    const ShownTable table = TableOfRows(fill.heads, fill.rows);

    // Asserted, not expected, because the lines below index into the heads.
    ASSERT_EQ(table.heads.size(), 13u);
    EXPECT_EQ(table.heads[0], "");
    EXPECT_EQ(table.heads[1], "分类");
    EXPECT_EQ(table.heads[2], "增仓/总计");
    EXPECT_EQ(table.heads[3], "涨幅(%)");
    EXPECT_EQ(table.heads[4], "成交量(万股)");
    EXPECT_EQ(table.heads[6], "流入(万元)");
    EXPECT_EQ(table.heads[9], "占流通盘比例(%)");
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0][0], "");
    EXPECT_EQ(table.rows[0][1], "全部股票");
    EXPECT_EQ(table.rows[1][0], "1");
    EXPECT_EQ(table.rows[1][1], "电子");
    EXPECT_EQ(table.rows[1][2], "3/5");
    EXPECT_EQ(table.rows[1][3], "1.25");
    EXPECT_EQ(table.rows[1][4], "200.00");  // 2 000 000 shares in 万
    EXPECT_EQ(table.rows[1][6], "300.00");  // 3 000 000 yuan in 万
    EXPECT_EQ(table.rows[2][0], "2");
    EXPECT_EQ(table.rows[2][1], "银行");
    EXPECT_EQ(table.rows[2][3], "-0.50");

    const std::string tsv = TableToTsv(table);
    EXPECT_EQ(
        tsv.substr(0, tsv.find("\r\n")),
        "\t分类\t增仓/总计\t涨幅(%)\t成交量(万股)\t换手率(%)\t流入(万元)\t流出(万元)\t净额(万元)"
        "\t占流通盘比例(%)\t领涨股\t最大净流入股\t连续");
}

TEST(GridTable, CellsARowLeavesUnsetShowNothing) {
    // Without a statistic the flow columns of a row are not set.
    BlockFlowItem block = SampleBlock();
    const GridFill fill = BuildBlockGrid({&block}, {}, -1, DistinctScheme());
    const ShownTable table = TableOfRows(fill.heads, fill.rows);
    ASSERT_EQ(table.rows.size(), 2u);
    // SampleBlock does carry amounts, so the blanks come from the missing statistic (-1), not from
    // zero figures.
    for (int k = 6; k <= 8; ++k) EXPECT_EQ(table.rows[1][static_cast<size_t>(k)], "") << k;
    EXPECT_EQ(table.rows[1][1], "电子");
}

TEST(GridTable, EmptyGridGivesTheHeadLineAlone) {
    const std::vector<GridHead> heads = BuildGridHeads(ListGrid::Stock, 1);
    const ShownTable table = TableOfRows(heads, {});
    EXPECT_TRUE(table.rows.empty());
    const std::string tsv = TableToTsv(table);
    const std::string csv = TableToCsv(table);
    EXPECT_EQ(tsv.find("\r\n"), tsv.size() - 2);
    EXPECT_EQ(csv.find("\r\n"), csv.size() - 2);
    // Twelve separators mean thirteen heads; the comma count holds only while no head contains a
    // comma itself.
    EXPECT_EQ(std::count(tsv.begin(), tsv.end(), '\t'), 12);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), ','), 12);
    // Ten bytes: two commas and four characters of two GBK bytes each.
    EXPECT_EQ(csv.substr(0, 10), ",名称,代码");

    EXPECT_EQ(TableToTsv(ShownTable{}), "\r\n");
}

}  // namespace
