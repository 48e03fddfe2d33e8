/*
 * Checks the column heads of both grids: their texts, widths, kinds and switches. Units are chosen
 * first, from the largest magnitude in each figure column together with the statistic, and the
 * heads are then built from grid, statistic and units. A head's unit therefore follows the rows
 * beneath it, and two amount columns of one grid can differ in unit. Each case runs through two
 * tests, one for the texts and one for the layout.
 */
#include "listview/grid_heads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The magnitudes are listed as volume first, then in, out and net in the inner braces. Empty
// braces mean all zero, which gives the smaller unit, 万.
struct HeadCase {
    const char* name;
    ListGrid grid;
    int indicator;
    ColumnMagnitudes largest;  // host units, what the rows under the heads hold
    std::vector<std::string> texts;
};

class GridHeads : public ::testing::TestWithParam<HeadCase> {};

// Both parameterized tests build their heads here, so they check the same units.
std::vector<GridHead> HeadsOf(const HeadCase& c) {
    return BuildGridHeads(c.grid, c.indicator, ChooseUnits(c.largest, c.indicator));
}

TEST_P(GridHeads, TextsNameTheStatisticAndTheUnitOfTheirRows) {
    const HeadCase& c = GetParam();
    const auto heads = HeadsOf(c);
    // The loop indexes both lists by one k, so a difference in length has to end the test before
    // it.
    ASSERT_EQ(heads.size(), c.texts.size());
    for (size_t k = 0; k < heads.size(); ++k)
        EXPECT_EQ(heads[k].text, c.texts[k]) << "column " << k;
}

TEST_P(GridHeads, LayoutFieldsPerColumn) {
    const HeadCase& c = GetParam();
    const auto heads = HeadsOf(c);
    const bool block = c.grid == ListGrid::Block;
    // Ten columns in the block grid, eleven in the stock grid. The third is 100 wide for the
    // counts of a block and 70 for a stock's code.
    const std::vector<int> widths =
        block ? std::vector<int>{40, 90, 100, 100, 100, 100, 100, 100, 100, 100}
              : std::vector<int>{40, 90, 70, 100, 100, 100, 100, 100, 100, 100, 100};
    ASSERT_EQ(heads.size(), widths.size());
    for (size_t k = 0; k < heads.size(); ++k) {
        SCOPED_TRACE("column " + std::to_string(k));
        EXPECT_EQ(heads[k].nWidth, widths[k]);
        EXPECT_EQ(heads[k].nSetting, 2);
        // Both switches are off for the row number and the name and on from the third column, even
        // though that column holds text.
        EXPECT_EQ(heads[k].bSwitchA, k >= 2 ? 1 : 0);
        EXPECT_EQ(heads[k].bSwitchB, k >= 2 ? 1 : 0);
        EXPECT_EQ(heads[k].nSetting2, 0);
        EXPECT_LT(heads[k].text.size(), 202u);  // fits sg_head's text bytes
        // The block grid's "增仓/总计" and the stock grid's "代码" hold text.
        const int kind = k == 0 ? kColumnRowNumber : k <= 2 ? kColumnText : kColumnNumber;
        EXPECT_EQ(heads[k].nKind, kind);
    }
}

// Only the four heads that depend on statistic or unit are parameters. Volume is column 4 here and
// column 5 in the stock grid, which has a price column before the change; in, out and net shift by
// one as well.
const std::vector<std::string> Block(const char* volume, const char* in, const char* out,
                                     const char* net) {
    return {"",          "分类", "增仓/总计", "涨幅(%)", volume,
            "换手率(%)", in,     out,         net,       "占流通盘比例(%)"};
}
const std::vector<std::string> Stock(const char* volume, const char* in, const char* out,
                                     const char* net) {
    return {"",          "名称", "代码", "最新", "涨幅(%)",        volume,
            "换手率(%)", in,     out,    net,    "占流通盘比例(%)"};
}

// The magnitude from which a column is shown in 亿: 1e8 itself already is, while kYi - 1 =
// 99,999,999 stays in 万.
constexpr double kYi = 1e8;

// The ratios and the share put (%) on in, out and net, but volume keeps its own unit: a largest
// volume of 1e8 still reads 亿股 beside them. In StockVolumesPerColumn the columns part ways: 3e8
// gives 亿股, 5e7 gives 万股 and 1.5e8 gives 亿股. The net head reads 净额 for indicators 0, 2 and 4 and
// 净量 for the others.
INSTANTIATE_TEST_SUITE_P(
    EachGridIndicatorAndUnit, GridHeads,
    ::testing::Values(HeadCase{"BlockAmountsInWan",
                               ListGrid::Block,
                               0,
                               {5e7, {9e7, 9e7, 1e6}},
                               Block("成交量(万股)", "流入(万元)", "流出(万元)", "净额(万元)")},
                      HeadCase{"BlockVolumesInWan",
                               ListGrid::Block,
                               1,
                               {},
                               Block("成交量(万股)", "流入(万股)", "流出(万股)", "净量(万股)")},
                      HeadCase{"BlockAmountRatio",
                               ListGrid::Block,
                               2,
                               {kYi, {kYi, kYi, kYi}},
                               Block("成交量(亿股)", "流入(%)", "流出(%)", "净额(%)")},
                      HeadCase{"BlockVolumeRatio",
                               ListGrid::Block,
                               3,
                               {},
                               Block("成交量(万股)", "流入(%)", "流出(%)", "净量(%)")},
                      // 净占比, a share of the traded amount: per cent,
                      // whatever the magnitudes.
                      HeadCase{"BlockNetAmountShare",
                               ListGrid::Block,
                               4,
                               {kYi, {kYi, kYi, kYi}},
                               Block("成交量(亿股)", "流入(%)", "流出(%)", "净额(%)")},
                      HeadCase{"BlockNoIndicator",
                               ListGrid::Block,
                               -1,
                               {},
                               Block("成交量(万股)", "流入", "流出", "净量")},
                      // Each column by its own largest magnitude: 1亿 itself is 亿.
                      HeadCase{"StockAmountsPerColumn",
                               ListGrid::Stock,
                               0,
                               {kYi, {kYi, 2e9, kYi - 1}},
                               Stock("成交量(亿股)", "流入(亿元)", "流出(亿元)", "净额(万元)")},
                      HeadCase{"StockVolumesPerColumn",
                               ListGrid::Stock,
                               1,
                               {kYi - 1, {3e8, 5e7, 1.5e8}},
                               Stock("成交量(万股)", "流入(亿股)", "流出(万股)", "净量(亿股)")},
                      HeadCase{"StockVolumeRatio",
                               ListGrid::Stock,
                               3,
                               {},
                               Stock("成交量(万股)", "流入(%)", "流出(%)", "净量(%)")},
                      HeadCase{"StockNetAmountShare",
                               ListGrid::Stock,
                               4,
                               {},
                               Stock("成交量(万股)", "流入(%)", "流出(%)", "净额(%)")},
                      HeadCase{"StockNoIndicator",
                               ListGrid::Stock,
                               -1,
                               {},
                               Stock("成交量(万股)", "流入", "流出", "净量")},
                      // A number that is no indicator gives no suffix either.
                      HeadCase{"StockNotAnIndicator",
                               ListGrid::Stock,
                               7,
                               {},
                               Stock("成交量(万股)", "流入", "流出", "净量")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridHeads, AGridWithoutRowsShowsWan) {
    for (ListGrid grid : {ListGrid::Block, ListGrid::Stock}) {
        const auto heads = BuildGridHeads(grid, 0);
        // The figure columns sit at different positions in the two grids, so the indices are
        // looked up per grid and not written as numbers.
        const FigureColumns& c = FiguresOf(grid);
        EXPECT_EQ(heads[c.volume].text, "成交量(万股)");
        EXPECT_EQ(heads[c.net].text, "净额(万元)");
    }
}

TEST(GridHeads, TextsAreGbk) {
    // "分类" in GBK: B7 D6 C0 E0.
    const std::string text = BuildGridHeads(ListGrid::Block, 0)[1].text;
    // The expected text is spelled in byte escapes, so this check holds whatever encoding the
    // test's source is compiled with.
    EXPECT_EQ(text, std::string("\xB7\xD6\xC0\xE0"));
}

}  // namespace
