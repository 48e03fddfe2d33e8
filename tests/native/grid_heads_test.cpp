#include "listview/grid_heads.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct HeadCase {
    ListGrid grid;
    int indicator;
    const char* texts[kGridColumns];
};

class GridHeads : public ::testing::TestWithParam<HeadCase> {};

TEST_P(GridHeads, TextsFollowTheGridAndTheIndicator) {
    const HeadCase& c = GetParam();
    const auto heads = BuildGridHeads(c.grid, c.indicator);
    for (int k = 0; k < kGridColumns; ++k) EXPECT_EQ(heads[k].text, c.texts[k]) << "column " << k;
}

TEST_P(GridHeads, LayoutFieldsPerColumn) {
    const HeadCase& c = GetParam();
    const auto heads = BuildGridHeads(c.grid, c.indicator);
    const int widths[kGridColumns] = {40, 90, 100, 100, 100, 100, 100, 100, 100, 100};
    for (int k = 0; k < kGridColumns; ++k) {
        SCOPED_TRACE("column " + std::to_string(k));
        EXPECT_EQ(heads[k].nWidth, widths[k]);
        EXPECT_EQ(heads[k].nSetting, 2);
        EXPECT_EQ(heads[k].bSwitchA, k >= 2 ? 1 : 0);
        EXPECT_EQ(heads[k].bSwitchB, k >= 2 ? 1 : 0);
        EXPECT_EQ(heads[k].nSetting2, 0);
        EXPECT_LT(heads[k].text.size(), 202u);  // fits sg_head's text bytes
    }
    EXPECT_EQ(heads[0].nKind, kColumnRowNumber);
    EXPECT_EQ(heads[1].nKind, kColumnText);
    // Only the block grid's "增仓/总计" column holds text among columns 2 to 9.
    EXPECT_EQ(heads[2].nKind, c.grid == ListGrid::Block ? kColumnText : kColumnNumber);
    for (int k = 3; k < kGridColumns; ++k) EXPECT_EQ(heads[k].nKind, kColumnNumber) << k;
}

INSTANTIATE_TEST_SUITE_P(
    EachGridAndIndicator, GridHeads,
    ::testing::Values(HeadCase{ListGrid::Block,
                               0,
                               {"", "分类", "增仓/总计", "涨幅(%)", "成交量(万)", "换手率(%)",
                                "流入(万)", "流出(万)", "净量(万)", "占流通盘比例(%)"}},
                      HeadCase{ListGrid::Block,
                               1,
                               {"", "分类", "增仓/总计", "涨幅(%)", "成交量(万)", "换手率(%)",
                                "流入(万)", "流出(万)", "净量(万)", "占流通盘比例(%)"}},
                      HeadCase{ListGrid::Block,
                               2,
                               {"", "分类", "增仓/总计", "涨幅(%)", "成交量(万)", "换手率(%)",
                                "流入(%)", "流出(%)", "净量(%)", "占流通盘比例(%)"}},
                      HeadCase{ListGrid::Block,
                               3,
                               {"", "分类", "增仓/总计", "涨幅(%)", "成交量(万)", "换手率(%)",
                                "流入(%)", "流出(%)", "净量(%)", "占流通盘比例(%)"}},
                      HeadCase{ListGrid::Block,
                               -1,
                               {"", "分类", "增仓/总计", "涨幅(%)", "成交量(万)", "换手率(%)",
                                "流入", "流出", "净量", "占流通盘比例(%)"}},
                      HeadCase{ListGrid::Stock,
                               0,
                               {"", "名称", "最新", "涨幅(%)", "成交量(万)", "换手率(%)",
                                "流入(万)", "流出(万)", "净量(万)", "占流通盘比例(%)"}},
                      HeadCase{ListGrid::Stock,
                               3,
                               {"", "名称", "最新", "涨幅(%)", "成交量(万)", "换手率(%)", "流入(%)",
                                "流出(%)", "净量(%)", "占流通盘比例(%)"}},
                      HeadCase{ListGrid::Stock,
                               -1,
                               {"", "名称", "最新", "涨幅(%)", "成交量(万)", "换手率(%)", "流入",
                                "流出", "净量", "占流通盘比例(%)"}},
                      // A number that is no indicator gives no suffix either.
                      HeadCase{ListGrid::Stock,
                               7,
                               {"", "名称", "最新", "涨幅(%)", "成交量(万)", "换手率(%)", "流入",
                                "流出", "净量", "占流通盘比例(%)"}}));

TEST(GridHeads, TextsAreGbk) {
    // "分类" in GBK: B7 D6 C0 E0.
    const std::string text = BuildGridHeads(ListGrid::Block, 0)[1].text;
    EXPECT_EQ(text, std::string("\xB7\xD6\xC0\xE0"));
}

}  // namespace
