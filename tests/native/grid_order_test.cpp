// The grids' own row order: by the statistic, largest first, whatever order
// the chart's ranking left the lists in; by a column on a head click, numbers
// by value and texts by their bytes, ties in the statistic's order; the
// block grid's totals row always first; the head of the sorted column marked.
#include "listview/grid_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/native/listview_fixtures.h"

namespace {

const ColorScheme kScheme = DistinctScheme();
constexpr int kNetAmount = 0;  // indicator 0: the net column shows dNetAmount

// Reads names from the records, bounded by the size of the field. It dereferences every entry, so
// it is meant for lists from which nulls have been left out.
template <typename Item>
std::vector<std::string> Names(const std::vector<Item*>& items) {
    std::vector<std::string> names;
    for (const Item* item : items) names.push_back(RecordName(item->szName, sizeof item->szName));
    return names;
}

// Reads names from the cells of the built rows. Compared with Names() of the shown list, it proves
// that cells and records are in the same order. In the block grid the first entry is the totals
// row.
std::vector<std::string> NameColumn(const GridFill& fill) {
    std::vector<std::string> names;
    for (const GridRow& row : fill.rows) names.push_back(row.cells[kNameColumn].text);
    return names;
}

using Texts = std::vector<std::string>;

// Five blocks in the host's order; two share the net amount 7, two their change.
class BlockOrder : public ::testing::Test {
protected:
    void SetUp() override {
        const struct {
            const char* name;
            double net;
            double change;
            int up, total;
        } rows[] = {
            {"银行", 7, 1.5, 2, 5},     //
            {"电子", -3, 0.5, 10, 20},  //
            {"煤炭", 12, 1.5, 1, 3},    //
            {"钢铁", 7, -2.0, 2, 4},    //
            {"医药", 0.5, 3.0, 9, 9},   //
        };
        for (const auto& r : rows) {
            BlockFlowItem b = MakeBlock(r.name);
            b.dNetAmount = r.net;
            b.dChange = r.change;
            b.nUpCount = static_cast<int16_t>(r.up);
            b.nStockCount = static_cast<int16_t>(r.total);
            store.push_back(b);
        }
        // Pointers are taken only once `store` is complete: push_back may move the elements, and a
        // pointer taken in the loop above would then dangle.
        for (BlockFlowItem& b : store) blocks.push_back(&b);
    }
    SortedBlockGrid Build(const GridSort& sort) const {
        return BuildSortedBlockGrid(blocks, {}, kNetAmount, kScheme, sort);
    }
    std::vector<BlockFlowItem> store;
    std::vector<BlockFlowItem*> blocks;
};

// In the list 银行 stands before 钢铁, so merely keeping the list's order for equal values would fail
// here; the tie has to be settled by the name.
TEST_F(BlockOrder, ByTheStatisticLargestFirstTiesByNameBytes) {
    // 钢铁 (GBK B8D6) before 银行 (D2F8): both net 7.
    EXPECT_EQ(Names(BlocksByStatistic(blocks, kNetAmount)),
              (Texts{"煤炭", "钢铁", "银行", "医药", "电子"}));
}

TEST_F(BlockOrder, TheStatisticsOrderDoesNotDependOnTheListsOrder) {
    const std::vector<std::string> expected = Names(BlocksByStatistic(blocks, kNetAmount));
    std::vector<BlockFlowItem*> permuted = blocks;
    // next_permutation stops at the last ordering, so it has to start from the sorted one to visit
    // all 5! = 120. The sort is by address, which only serves to enumerate them.
    std::sort(permuted.begin(), permuted.end());
    do {
        ASSERT_EQ(Names(BlocksByStatistic(permuted, kNetAmount)), expected);
    } while (std::next_permutation(permuted.begin(), permuted.end()));
}

TEST_F(BlockOrder, NullEntriesAreLeftOutAndANonNumberGoesLast) {
    // store[4] is 医药, fourth with its 0.5. As a NaN it has to go behind even the -3 of 电子. NaN
    // compares false with everything, so a plain comparison would break the strict order that
    // std::sort requires.
    store[4].dNetAmount = std::numeric_limits<double>::quiet_NaN();
    std::vector<BlockFlowItem*> withNull = blocks;
    withNull.insert(withNull.begin() + 1, nullptr);
    EXPECT_EQ(Names(BlocksByStatistic(withNull, kNetAmount)),
              (Texts{"煤炭", "钢铁", "银行", "电子", "医药"}));
}

TEST_F(BlockOrder, TheTotalsRowStaysFirstAndRowsAreNumberedAsShown) {
    struct Case {
        GridSort sort;
        Texts blocks;  // data rows 1.. of the grid
    };
    const int change = kBlockFigures.change;
    // Ascending is not the descending list reversed: 煤炭 and 银行 tie at 1.5 and keep the statistic's
    // order, 12 before 7, in both directions. The counts compare as numbers, the first and then
    // the second: as text, 9/9 would come before 10/20 in a descending sort.
    const Case cases[] = {
        {{}, {"煤炭", "钢铁", "银行", "医药", "电子"}},
        // change 3.0, 1.5 (煤炭 and 银行, in the statistic's order), 0.5, -2.0
        {{change, false}, {"医药", "煤炭", "银行", "电子", "钢铁"}},
        {{change, true}, {"钢铁", "电子", "煤炭", "银行", "医药"}},
        // names by their GBK bytes, the pinyin order of common hanzi:
        // dian, gang, mei, yi, yin
        {{kNameColumn, true}, {"电子", "钢铁", "煤炭", "医药", "银行"}},
        {{kNameColumn, false}, {"银行", "医药", "煤炭", "钢铁", "电子"}},
        // "up/total" by its counts: 10/20, 9/9, 2/5, 2/4, 1/3
        {{kCountColumn, false}, {"电子", "医药", "银行", "钢铁", "煤炭"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort.column);
        const SortedBlockGrid grid = Build(c.sort);
        // One row more than there are blocks, for the totals row, which `shown` does not contain.
        // Row j of the fill is therefore shown[j - 1].
        ASSERT_EQ(grid.fill.rows.size(), c.blocks.size() + 1);
        EXPECT_EQ(grid.fill.rows[0].cells[kNameColumn].text, kTotalsRowName);
        EXPECT_EQ(Names(grid.shown), c.blocks);
        const Texts column = NameColumn(grid.fill);
        EXPECT_EQ(Texts(column.begin() + 1, column.end()), c.blocks);
        // Row numbers belong to the place on screen, not to the block: after any sort they run 0,
        // 1, 2 and so on, with 0 on the totals row.
        for (size_t j = 0; j < grid.fill.rows.size(); ++j) {
            EXPECT_EQ(grid.fill.rows[j].dataRow, static_cast<int>(j));
            EXPECT_EQ(grid.fill.rows[j].cells[kRowNumberColumn].nValue, static_cast<int>(j));
        }
    }
}

// The grid has to sort a list of its own. The caller's list carries the order of the chart's
// ranking, and sorting it in place would change that too.
TEST_F(BlockOrder, TheStatisticsListIsNeverReordered) {
    const std::vector<BlockFlowItem*> before = blocks;
    Build(GridSort{kNameColumn, true});
    Build(GridSort{});
    EXPECT_EQ(blocks, before);
}

TEST_F(BlockOrder, TheSortedHeadIsNamedAndTheHeadTextsStayFree) {
    const int net = kBlockFigures.net;
    const int change = kBlockFigures.change;
    const SortedBlockGrid byStatistic = Build(GridSort{});
    const SortedBlockGrid down = Build(GridSort{change, false});
    const SortedBlockGrid up = Build(GridSort{change, true});
    const std::vector<GridHead> plain = BuildGridHeads(ListGrid::Block, kNetAmount);
    // A default sort reports the statistic's own column, descending. Column and direction are
    // returned beside the fill, and the head texts stay the same with or without a sort.
    EXPECT_EQ(byStatistic.sorted, (SortedHead{net, false}));
    EXPECT_EQ(down.sorted, (SortedHead{change, false}));
    EXPECT_EQ(up.sorted, (SortedHead{change, true}));
    for (size_t k = 0; k < plain.size(); ++k) {
        EXPECT_EQ(up.fill.heads[k].text, plain[k].text) << k;
        EXPECT_EQ(byStatistic.fill.heads[k].text, plain[k].text) << k;
    }
    // Without a statistic nothing is marked under the statistic's order.
    const SortedBlockGrid none = BuildSortedBlockGrid(blocks, {}, -1, kScheme, GridSort{});
    // Indicator -1 has no column to name, so the result is the default SortedHead, and that value
    // marks nothing.
    EXPECT_EQ(none.sorted, SortedHead{});
    const std::vector<GridHead> unmarked = BuildGridHeads(ListGrid::Block, -1);
    for (size_t k = 0; k < unmarked.size(); ++k)
        EXPECT_EQ(none.fill.heads[k].text, unmarked[k].text);
}

// A grid whose header has no arrows of its own: the mark goes on the text of
// the sorted head alone, and a copy reads the head without it.
TEST_F(BlockOrder, WithoutHeaderArrowsTheSortedHeadAloneCarriesAMarkOfGb2312) {
    const int change = kBlockFigures.change;
    const std::vector<GridHead> plain = BuildGridHeads(ListGrid::Block, kNetAmount);
    for (const bool ascending : {false, true}) {
        std::vector<GridHead> heads = plain;
        MarkSortedHead(heads, SortedHead{change, ascending});
        EXPECT_EQ(heads[change].text, ascending ? "涨幅(%) ↑" : "涨幅(%) ↓");
        for (size_t k = 0; k < heads.size(); ++k) {
            if (static_cast<int>(k) != change) EXPECT_EQ(heads[k].text, plain[k].text) << k;
            // Stripping is applied to every head, not just the marked one: a text without a mark
            // has to come back unchanged, including one that ends in a unit in brackets.
            EXPECT_EQ(HeadTextWithoutMark(heads[k].text), plain[k].text) << k;
        }
        // Both marks are GB2312 symbols (row 1), unlike "▼".
        const std::string mark = heads[change].text.substr(plain[change].text.size() + 1);
        // The mark is what follows the plain text and one space. Its length is asserted before its
        // first byte is read.
        ASSERT_EQ(mark.size(), 2u);
        // Where char is signed the byte 0xA1 is negative and would not equal the int 0xA1, hence
        // the cast.
        EXPECT_EQ(static_cast<unsigned char>(mark[0]), 0xA1);
    }
    std::vector<GridHead> heads = plain;
    // Neither the default SortedHead nor column 99, past the last head, may touch a text or index
    // outside the list.
    MarkSortedHead(heads, SortedHead{});
    MarkSortedHead(heads, SortedHead{99, false});
    EXPECT_EQ(heads, plain);
}

TEST_F(BlockOrder, ASortByAColumnThatSortsNothingIsTheStatisticsOrder) {
    // As a sort restored from a settings file might read.
    const SortedBlockGrid expected = Build(GridSort{});
    // The row number column is a real column that does not sort; the other three lie just past the
    // end, far past it and below zero. The direction is dropped along with the column: ascending
    // is set in three of them, yet the result is still the statistic's order, largest first.
    for (const GridSort& odd :
         {GridSort{kRowNumberColumn, true}, GridSort{kBlockGridColumns, false}, GridSort{99, true},
          GridSort{-7, true}}) {
        SCOPED_TRACE(odd.column);
        const SortedBlockGrid got = Build(odd);
        EXPECT_EQ(got.shown, expected.shown);
        EXPECT_EQ(got.fill.heads, expected.fill.heads);
        EXPECT_EQ(got.sorted, expected.sorted);
    }
}

TEST(StockOrder, TiesGoByNameThenCodeAndTheRowsFollowTheShownOrder) {
    std::vector<StockFlowItem> store = {
        MakeStock("中国平安", "601318", 1), MakeStock("平安银行", "000001", 0),
        MakeStock("万科A", "000002", 0),    MakeStock("中国平安", "000318", 0),
        MakeStock("茅台", "600519", 1),
    };
    // Pairs with `store` by position: three stocks tie at 5, and two of those also share a name,
    // so the order needs all three keys.
    const double net[] = {5, 5, -1, 5, 9};
    for (size_t i = 0; i < store.size(); ++i) store[i].dNetAmount = net[i];
    std::vector<StockFlowItem*> stocks;
    for (StockFlowItem& s : store) stocks.push_back(&s);

    const SortedStockGrid byStatistic = BuildSortedStockGrid(stocks, kNetAmount, kScheme, {});
    std::vector<std::string> codes;
    for (const StockFlowItem* s : byStatistic.shown) codes.push_back(s->szCode);
    // 茅台 9; the three 5s by name, 平安银行 (GBK C6BD) before the two
    // 中国平安 (D6D0), which go by code; 万科A -1.
    EXPECT_EQ(codes, (Texts{"600519", "000001", "000318", "601318", "000002"}));

    // Codes sort by their bytes, as text. The order crosses the statistic's, where 600519 comes
    // first, so the rows must really have been moved.
    const SortedStockGrid byCode =
        BuildSortedStockGrid(stocks, kNetAmount, kScheme, GridSort{kCodeColumn, true});
    codes.clear();
    for (size_t i = 0; i < byCode.fill.rows.size(); ++i) {
        const GridRow& row = byCode.fill.rows[i];
        codes.push_back(row.cells[kCodeColumn].text);
        EXPECT_EQ(row.dataRow, static_cast<int>(i));
        // Without a totals row the numbering starts at 1, while dataRow starts at 0 in both grids.
        EXPECT_EQ(row.cells[kRowNumberColumn].nValue, static_cast<int>(i + 1));
        EXPECT_EQ(row.cells[kCodeColumn].text, byCode.shown[i]->szCode);
    }
    EXPECT_EQ(codes, (Texts{"000001", "000002", "000318", "600519", "601318"}));
    EXPECT_EQ(byCode.fill.heads[kCodeColumn].text, "代码");
    EXPECT_EQ(byCode.sorted, (SortedHead{kCodeColumn, true}));
}

// A sorted stock grid's rows are those a fill builds in the shown order, cell
// for cell (the records passed to the grid included), for every sortable
// column, both directions and every statistic.
TEST(StockOrder, SortedRowsAreTheRowsBuiltInTheShownOrder) {
    std::vector<StockFlowItem> store;
    const char* const names[] = {"中国平安", "平安银行", "万科A", "茅台", "ST股", "宝钢"};
    for (int i = 0; i < 12; ++i) {
        // Six names over twelve stocks, so each name occurs twice, while the codes run from 600010
        // to 600021 and are unique. A tie in figure and name is thus always settled by the code.
        StockFlowItem s = MakeStock(names[i % 6], ("6000" + std::to_string(10 + i)).c_str(), i % 2);
        // The factor i % 3 - 1 runs through -1, 0 and 1, which gives falling and rising amounts
        // and four equal zeros, at i = 1, 4, 7 and 10.
        s.dNetAmount = (i % 3 - 1) * (i + 1) * 1.5e6;
        s.dNetVolume = (i % 4 - 2) * 3e5 + i;
        s.dChange = (i % 5 - 2) * 1.25;
        s.dPrice = 5 + i * 0.7;
        s.dVolume = 1e6 * (12 - i);
        s.dTurnover = i * 0.3;
        s.dFloatShares = i % 6 ? 1e8 * i : 0;
        s.dInAmount = 2e6 * i;
        s.dOutAmount = 1e6 * (12 - i);
        s.dInVolume = 4e5 * i;
        s.dOutVolume = 3e5 * (12 - i);
        s.dNetVolumeRatio = (i - 6) * 0.4;
        store.push_back(s);
    }
    // A figure that is no number has to pass through the sort by change and through the cells like
    // the others.
    store[7].dChange = std::numeric_limits<double>::quiet_NaN();
    std::vector<StockFlowItem*> stocks;
    for (StockFlowItem& s : store) stocks.push_back(&s);
    int reordered = 0;
    for (int indicator = 0; indicator < 4; ++indicator)
        for (int column = 0; column < kStockGridColumns; ++column)
            for (bool ascending : {false, true}) {
                SCOPED_TRACE(testing::Message() << "statistic " << indicator << ", column "
                                                << column << (ascending ? " up" : " down"));
                const SortedStockGrid sorted =
                    BuildSortedStockGrid(stocks, indicator, kScheme, GridSort{column, ascending});
                // The reference: a plain fill over the order that the sort reports. Any row that
                // was moved without its number, colour or record shows up as a difference.
                const GridFill built = BuildStockGrid(sorted.shown, indicator, kScheme);
                ASSERT_EQ(sorted.fill.rows.size(), built.rows.size());
                EXPECT_TRUE(sorted.fill.heads == built.heads);
                // Counts the runs in which the sort really changed the order. Sorting by the row
                // number column never does, and if few others did, equal rows would prove nothing.
                if (sorted.shown != StocksByStatistic(stocks, indicator)) ++reordered;
                for (size_t r = 0; r < built.rows.size(); ++r) {
                    const GridRow& a = sorted.fill.rows[r];
                    const GridRow& b = built.rows[r];
                    EXPECT_EQ(a.dataRow, b.dataRow);
                    for (int k = 0; k < kMaxGridColumns; ++k) {
                        const GridCell& x = a.cells[static_cast<size_t>(k)];
                        const GridCell& y = b.cells[static_cast<size_t>(k)];
                        // The double is compared by its bytes because NaN == NaN is false: the
                        // cell of store[7] would otherwise fail although both sides agree. The
                        // comparison also tells -0.0 from 0.0.
                        const bool same =
                            x.set == y.set && x.kind == y.kind && x.nValue == y.nValue &&
                            std::memcmp(&x.dValue, &y.dValue, sizeof x.dValue) == 0 &&
                            x.text == y.text && x.slot == y.slot && x.color == y.color;
                        EXPECT_TRUE(same) << "row " << r << ", cell " << k;
                    }
                }
            }
    EXPECT_GT(reordered, 40) << "few sorts changed the order: the test shows little";
}

// Checks the edges of the range: the last column of each grid sorts, while the index one past it
// and a negative one are refused.
TEST(SortableColumns, EveryColumnButTheRowNumbers) {
    EXPECT_FALSE(IsSortableColumn(ListGrid::Block, kRowNumberColumn));
    EXPECT_TRUE(IsSortableColumn(ListGrid::Block, kNameColumn));
    EXPECT_TRUE(IsSortableColumn(ListGrid::Block, kBlockGridColumns - 1));
    EXPECT_FALSE(IsSortableColumn(ListGrid::Block, kBlockGridColumns));
    EXPECT_TRUE(IsSortableColumn(ListGrid::Stock, kStockGridColumns - 1));
    EXPECT_FALSE(IsSortableColumn(ListGrid::Stock, -1));
}

}  // namespace
