/*
 * Checks how a CFlowStatistics object ranks blocks and a block's stocks by an indicator, and how
 * it finds a block by name. The fixture fills the public arrays by hand, the tests then sort, and
 * the resulting order is mostly compared as one string of names or codes. Ranking works in place,
 * so the order one sort leaves is the starting order of the next, and lookups by name follow that
 * order too. Expected results are traced by hand or, for long lists, come from a plain selection
 * sort kept here.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/flow_statistics.h"

namespace {

// The field each indicator names, written the same way on both record kinds.
template <typename Item>
void SetIndicator(Item& item, int indicator, double v) {
    // A number outside the five cases writes nothing.
    switch (indicator) {
        case kIndicatorNetAmount:
            item.dNetAmount = v;
            break;
        case kIndicatorNetVolume:
            item.dNetVolume = v;
            break;
        case kIndicatorNetAmountRatio:
            item.dNetAmountRatio = v;
            break;
        case kIndicatorNetVolumeRatio:
            item.dNetVolumeRatio = v;
            break;
        case kIndicatorNetAmountShare:
            item.dNetAmountShare = v;
            break;
    }
}

class RankingTest : public ::testing::Test {
protected:
    // The statistics object owns what is added; its destructor frees it.
    BlockFlowItem* AddBlock(const std::string& name) {
        BlockFlowItem* b = new BlockFlowItem();
        std::strncpy(b->szName, name.c_str(), sizeof b->szName - 1);
        stats.m_arrBlocks.push_back(b);
        return b;
    }
    StockFlowItem* AddStock(BlockFlowItem* block, const std::string& code) {
        StockFlowItem* s = new StockFlowItem();
        std::strncpy(s->szCode, code.c_str(), sizeof s->szCode - 1);
        stats.m_arrStocks.push_back(s);
        // The same pointer goes into both lists, so sorting the block's list moves pointers there
        // and leaves the list of all members as it was.
        block->arrStocks.push_back(s);
        return s;
    }
    std::string BlockOrder() const {
        std::string out;
        // Each name is followed by a space, hence the trailing space in the expected strings. The
        // loop reads through each pointer, so an array with null slots has to be compared slot by
        // slot instead.
        for (const BlockFlowItem* b : stats.m_arrBlocks) out += std::string(b->szName) + " ";
        return out;
    }
    static std::string StockOrder(const std::vector<StockFlowItem*>& stocks) {
        std::string out;
        for (const StockFlowItem* s : stocks) out += std::string(s->szCode) + " ";
        return out;
    }

    CFlowStatistics stats{HostTime{}, HostTime{}};
};

class BlockIndicatorTest : public RankingTest, public ::testing::WithParamInterface<int> {};

TEST_P(BlockIndicatorTest, BlocksAscendByTheIndicatorsField) {
    const int indicator = GetParam();
    // Ascending by these values gives minus3, two, five; ascending by the negated ones gives five,
    // two, minus3.
    const double values[] = {5, -3, 2};
    const char* names[] = {"five", "minus3", "two"};
    for (int k = 0; k < 3; ++k) {
        BlockFlowItem* b = AddBlock(names[k]);
        // The other indicators' fields in the opposite order, so sorting by
        // the wrong field gives a different result.
        for (int other = 0; other <= kLastIndicator; ++other) SetIndicator(*b, other, -values[k]);
        // Has to follow the loop, which also wrote the negated value into this indicator's own
        // field.
        SetIndicator(*b, indicator, values[k]);
    }
    stats.SortBlocks(indicator);
    EXPECT_EQ(BlockOrder(), "minus3 two five ");
}

INSTANTIATE_TEST_SUITE_P(Indicators, BlockIndicatorTest,
                         ::testing::Values(kIndicatorNetAmount, kIndicatorNetVolume,
                                           kIndicatorNetAmountRatio, kIndicatorNetVolumeRatio,
                                           kIndicatorNetAmountShare));

class StockIndicatorTest : public RankingTest, public ::testing::WithParamInterface<int> {};

TEST_P(StockIndicatorTest, EqualValuesMayChangePlacesAsTheSelectionSortDoes) {
    const int indicator = GetParam();
    BlockFlowItem* block = AddBlock("A");
    const char* codes[] = {"x", "y", "z", "w"};
    // Traced: x2 y1 z2 w1 first exchanges x with y, the earlier of the two ones, giving y x z w.
    // Next x is exchanged with w, giving y w z x, and the two twos left are equal, so nothing more
    // moves. A stable sort would end in y w x z.
    const double values[] = {2, 1, 2, 1};
    for (int k = 0; k < 4; ++k) {
        StockFlowItem* s = AddStock(block, codes[k]);
        for (int other = 0; other <= kLastIndicator; ++other) SetIndicator(*s, other, -values[k]);
        SetIndicator(*s, indicator, values[k]);
    }
    stats.SortBlockStocks("A", indicator);
    EXPECT_EQ(StockOrder(block->arrStocks), "y w z x ");
    // The list of all members keeps host order.
    EXPECT_EQ(StockOrder(stats.m_arrStocks), "x y z w ");
}

INSTANTIATE_TEST_SUITE_P(Indicators, StockIndicatorTest,
                         ::testing::Values(kIndicatorNetAmount, kIndicatorNetVolume,
                                           kIndicatorNetAmountRatio, kIndicatorNetVolumeRatio,
                                           kIndicatorNetAmountShare));

class NoIndicatorTest : public RankingTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoIndicatorTest, NumberThatIsNoIndicatorKeepsBothOrders) {
    BlockFlowItem* a = AddBlock("a");
    BlockFlowItem* b = AddBlock("b");
    // Block a holds the larger values and comes first, so an ascending sort by one of these fields
    // would swap the two. Its stocks, 4 before -4, are set up the same way for dNetAmount.
    a->dNetAmount = a->dNetVolume = a->dNetAmountRatio = a->dNetVolumeRatio = 9;
    b->dNetAmount = b->dNetVolume = b->dNetAmountRatio = b->dNetVolumeRatio = -9;
    AddStock(a, "s1")->dNetAmount = 4;
    AddStock(a, "s2")->dNetAmount = -4;
    stats.SortBlocks(GetParam());
    stats.SortBlockStocks("a", GetParam());
    EXPECT_EQ(BlockOrder(), "a b ");
    EXPECT_EQ(StockOrder(a->arrStocks), "s1 s2 ");
}

INSTANTIATE_TEST_SUITE_P(Numbers, NoIndicatorTest, ::testing::Values(-1, 5, 1000));

TEST_F(RankingTest, SecondSortDecidesTheOrderAlone) {
    const double ratio[] = {1, 2, 3};
    // No two amounts are equal, so the order left by the ratio sort cannot show: 10, 20 and 30
    // belong to q, r and p.
    const double amount[] = {30, 10, 20};
    const char* names[] = {"p", "q", "r"};
    for (int k = 0; k < 3; ++k) {
        BlockFlowItem* b = AddBlock(names[k]);
        b->dNetAmountRatio = ratio[k];
        b->dNetAmount = amount[k];
    }
    stats.SortBlocks(kIndicatorNetAmountRatio);
    EXPECT_EQ(BlockOrder(), "p q r ");
    stats.SortBlocks(kIndicatorNetAmount);
    EXPECT_EQ(BlockOrder(), "q r p ");
}

TEST_F(RankingTest, SameNameFindsTheFirstInTheCurrentOrder) {
    BlockFlowItem* first = AddBlock("twin");
    BlockFlowItem* second = AddBlock("twin");
    first->dNetAmount = 1;
    second->dNetAmount = -1;
    AddStock(first, "f2")->dNetVolume = 2;
    AddStock(first, "f1")->dNetVolume = 1;
    AddStock(second, "s2")->dNetVolume = 2;
    AddStock(second, "s1")->dNetVolume = 1;

    EXPECT_EQ(stats.FindBlock("twin"), first);
    stats.SortBlockStocks("twin", kIndicatorNetVolume);
    EXPECT_EQ(StockOrder(first->arrStocks), "f1 f2 ");
    // Sorting by name reaches just the block that FindBlock returns; its namesake keeps its order.
    EXPECT_EQ(StockOrder(second->arrStocks), "s2 s1 ");

    stats.SortBlocks(kIndicatorNetAmount);  // now `second` comes first
    EXPECT_EQ(stats.FindBlock("twin"), second);
    stats.SortBlockStocks("twin", kIndicatorNetVolume);
    EXPECT_EQ(StockOrder(second->arrStocks), "s1 s2 ");
}

// The selection sort as written: what a long list must come to, exchange for
// exchange, however it is ranked.
std::vector<StockFlowItem*> LiteralSelectionSort(std::vector<StockFlowItem*> items, int indicator) {
    // The list came in by value, so the caller's own order is untouched. The strict > keeps the
    // earliest of equal minima, and a comparison with a NaN is false: 2, NaN, 1 becomes 1, NaN, 2,
    // while a NaN in the first place stays there.
    for (size_t i = 0; i < items.size(); ++i) {
        size_t best = i;
        for (size_t j = i + 1; j < items.size(); ++j)
            if (IndicatorValue(*items[best], indicator) > IndicatorValue(*items[j], indicator))
                best = j;
        // This exchange can carry an item past others equal to it, so the order of ties depends on
        // the list the sort started from.
        std::swap(items[i], items[best]);
    }
    return items;
}

TEST_F(RankingTest, LongListsComeToTheSelectionSortsOrderTiesAndInfinitiesIncluded) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Few distinct values, so that most are tied; both zeros; infinities;
    // and lists with a NaN, whose order the scan alone decides.
    const std::vector<std::vector<double>> pools = {
        {1, 2, 3}, {0.0, -0.0, 1, -1}, {-inf, inf, 5, 5, -5}, {1, 2, nan}, {7}};
    std::mt19937 rng(20270104);
    int blocks = 0;
    for (size_t size : {63u, 64u, 65u, 200u, 1000u}) {
        for (const std::vector<double>& pool : pools) {
            // Names must differ, as SortBlockStocks would otherwise reach the first block of that
            // name.
            const std::string name = "b" + std::to_string(blocks++);
            BlockFlowItem* block = AddBlock(name);
            for (size_t k = 0; k < size; ++k) {
                StockFlowItem* s = AddStock(block, std::to_string(k));
                for (int indicator = 0; IsIndicator(indicator); ++indicator)
                    SetIndicator(*s, indicator, pool[rng() % pool.size()]);
            }
            // One statistic after another: each starts from the order the
            // last one left.
            for (int indicator : {0, 2, 0, 3, 1}) {
                // Worked out before the sort below changes the list, since both must start from
                // the same order for ties to agree.
                const std::vector<StockFlowItem*> expected =
                    LiteralSelectionSort(block->arrStocks, indicator);
                stats.SortBlockStocks(name, indicator);
                // Codes are unique within a block, so the strings also tell apart stocks whose
                // values are equal.
                ASSERT_EQ(StockOrder(block->arrStocks), StockOrder(expected))
                    << "size " << size << ", pool " << (&pool - &pools[0]) << ", indicator "
                    << indicator;
            }
        }
    }
}

TEST_F(RankingTest, FindBlockComparesWholeNamesByteForByte) {
    BlockFlowItem* bank = AddBlock("银行");
    BlockFlowItem* banks = AddBlock("银行板块");
    // 银行 is the beginning of 银行板块, and 银 of both, so a comparison by prefix could return a block
    // where another or none is expected.
    EXPECT_EQ(stats.FindBlock("银行"), bank);
    EXPECT_EQ(stats.FindBlock("银行板块"), banks);
    EXPECT_EQ(stats.FindBlock("银"), nullptr);
    EXPECT_EQ(stats.FindBlock(""), nullptr);
}

TEST_F(RankingTest, UnknownNameFindsNothingAndSortsNothing) {
    BlockFlowItem* a = AddBlock("a");
    AddStock(a, "s1")->dNetAmount = 4;
    AddStock(a, "s2")->dNetAmount = -4;
    EXPECT_EQ(stats.FindBlock("nowhere"), nullptr);
    stats.SortBlockStocks("nowhere", kIndicatorNetAmount);
    EXPECT_EQ(StockOrder(a->arrStocks), "s1 s2 ");
}

TEST_F(RankingTest, EmptyArraysSortAndFindSafely) {
    stats.SortBlocks(kIndicatorNetAmount);
    stats.SortBlockStocks("a", kIndicatorNetAmount);
    EXPECT_EQ(stats.FindBlock("a"), nullptr);
    EXPECT_TRUE(stats.m_arrBlocks.empty());
}

// While a run rebuilds the arrays, slots it has not reached yet are null; a
// sort then leaves the order alone and a lookup skips the gaps.
TEST_F(RankingTest, HalfBuiltArrayIsLeftAsItIs) {
    BlockFlowItem* a = AddBlock("a");
    a->dNetAmount = 5;
    stats.m_arrBlocks.push_back(nullptr);
    BlockFlowItem* c = AddBlock("c");
    c->dNetAmount = -5;
    // Without the gap, ascending order would put c at -5 before a at 5, so an unchanged array
    // shows that nothing was moved.
    stats.SortBlocks(kIndicatorNetAmount);
    ASSERT_EQ(stats.m_arrBlocks.size(), 3u);
    EXPECT_EQ(stats.m_arrBlocks[0], a);
    EXPECT_EQ(stats.m_arrBlocks[1], nullptr);
    EXPECT_EQ(stats.m_arrBlocks[2], c);
    // c lies behind the null slot, so the search has to step over it instead of stopping there.
    EXPECT_EQ(stats.FindBlock("c"), c);
}

}  // namespace
