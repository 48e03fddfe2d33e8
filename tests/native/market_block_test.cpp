// The whole market's record "全部股票" (every distinct stock of a run once,
// summed as a block) and the index of the blocks each stock belongs to.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/flow_statistics.h"
#include "engine/stock_blocks_index.h"
#include "fake_host.h"
#include "flow_test_support.h"
#include "recording_progress.h"

namespace {

const HostTime kStart = DateToHostTime(20100607);
const HostTime kDataEnd = DateToHostTime(20100630);
const HostTime kEnd = DateToHostTime(20100618);

FakeStock ScaledStock(float scale, float outScale) {
    FakeStock s;
    s.days = WeekdayRecords(20100601, 20100630);
    s.flows = WeekdayFlows(20100601, 20100630);
    for (HostDayRecord& r : s.days) {
        r.open *= scale;
        r.close *= scale;
        r.volume *= scale;
    }
    for (HostFlowRecord& f : s.flows) {
        f.inVolume *= scale;
        f.outVolume *= outScale;
    }
    s.price = 10.0f * scale;
    s.floatShares = 1e6f * scale;
    return s;
}

std::string Code(const StockFlowItem* s) { return s ? std::string(s->szCode) : "(null)"; }

std::vector<std::string> Codes(const std::vector<StockFlowItem*>& stocks) {
    std::vector<std::string> codes;
    for (const StockFlowItem* s : stocks) codes.push_back(Code(s));
    return codes;
}

std::vector<std::string> Names(const std::vector<const BlockFlowItem*>& blocks) {
    std::vector<std::string> names;
    for (const BlockFlowItem* b : blocks) names.push_back(b ? b->szName : "(null)");
    return names;
}

// Five stocks over four blocks: 600001 in three (twice in 煤炭), 600002 in
// two, 600005 with the very figures of 600004 (ties), an empty block.
class MarketBlockTest : public ::testing::Test {
protected:
    MarketBlockTest() {
        host.stocksInMarket[{1, "600001"}] = ScaledStock(1.0f, 3.0f);
        host.stocksInMarket[{1, "600002"}] = ScaledStock(2.0f, 0.5f);
        host.stocksInMarket[{1, "600003"}] = ScaledStock(0.5f, 1.0f);
        host.stocksInMarket[{1, "600004"}] = ScaledStock(1.5f, 1.5f);
        host.stocksInMarket[{1, "600005"}] = ScaledStock(1.5f, 1.5f);
        host.blockList = BuildBlockList({
            {"化工", {{1, "600001", "甲"}, {1, "600002", "乙"}, {1, "600003", "丙"}}},
            {"银行", {{1, "600002", "乙二"}, {1, "600004", "丁"}, {1, "600005", "戊"}}},
            {"煤炭", {{1, "600003", "丙"}, {1, "600001", "甲三"}, {1, "600001", "甲四"}}},
            {"空板块", {}},
            {"地产", {{1, "600001", "甲五"}}},
        });
        InstallFakeHost(&host);
    }
    ~MarketBlockTest() override { InstallFakeHost(nullptr); }

    // A run of `s` over the host's list as it stands.
    static void Run(CFlowStatistics& s, IGenerateProgress* progress = nullptr) {
        s.SetDates(kStart, kDataEnd, kEnd);
        s.Generate(kRequestBlockList, FakeDataFunc, progress);
    }

    FakeHost host;
};

// The distinct stocks as one block of their first entries, in list order.
std::vector<FakeBlock> OneBlockOfTheDistinct() {
    return {{"全部股票",
             {{1, "600001", "甲"},
              {1, "600002", "乙"},
              {1, "600003", "丙"},
              {1, "600004", "丁"},
              {1, "600005", "戊"}}}};
}

TEST_F(MarketBlockTest, HoldsEachDistinctStockOnceAsItsFirstEntrysRecord) {
    CFlowStatistics stats(kStart, kDataEnd);
    Run(stats);
    const BlockFlowItem* market = stats.MarketBlock();
    ASSERT_NE(market, nullptr);
    EXPECT_EQ(Codes(stats.DistinctStocks()),
              (std::vector<std::string>{"600001", "600002", "600003", "600004", "600005"}));
    EXPECT_EQ(&stats.DistinctStocks(), &market->arrStocks);
    // The first entries of the list: 化工's three, then 银行's 丁 and 戊.
    const std::vector<size_t> firstEntries = {0, 1, 2, 4, 5};
    for (size_t k = 0; k < firstEntries.size(); ++k)
        EXPECT_EQ(market->arrStocks[k], stats.m_arrStocks[firstEntries[k]]) << "member " << k;
    EXPECT_EQ(market->nStockCount, 5);
    EXPECT_STREQ(market->szName, "全部股票");
    // It is no block of the list: a lookup by its name does not find it.
    EXPECT_EQ(stats.FindBlock("全部股票"), nullptr);
    EXPECT_EQ(stats.BlockCount(), 5);
}

TEST_F(MarketBlockTest, IsSummedAsABlockOfTheDistinctStocksIsInEveryField) {
    CFlowStatistics stats(kStart, kDataEnd);
    Run(stats);
    host.blockList = BuildBlockList(OneBlockOfTheDistinct());
    CFlowStatistics one(kStart, kDataEnd);
    Run(one);
    ASSERT_NE(stats.MarketBlock(), nullptr);
    ASSERT_EQ(one.BlockCount(), 1);
    EXPECT_EQ(DifferingFields(*stats.MarketBlock(), *one.m_arrBlocks[0]), "");
    EXPECT_NE(stats.MarketBlock()->nUpCount + stats.MarketBlock()->nDownCount, 0);
}

TEST_F(MarketBlockTest, RanksAsABlocksStocksAreRankedTiesIncluded) {
    CFlowStatistics stats(kStart, kDataEnd);
    Run(stats);
    host.blockList = BuildBlockList(OneBlockOfTheDistinct());
    CFlowStatistics one(kStart, kDataEnd);
    Run(one);
    // Each statistic, then back to an earlier one: the order a list comes
    // to depends on the order it had.
    std::vector<int> sequence;
    for (int indicator = 0; IsIndicator(indicator); ++indicator) sequence.push_back(indicator);
    sequence.push_back(0);
    sequence.push_back(0);
    sequence.push_back(2);
    for (int indicator : sequence) {
        stats.SortDistinctStocks(indicator);
        one.SortBlockStocks("全部股票", indicator);
        EXPECT_EQ(Codes(stats.DistinctStocks()), Codes(one.m_arrBlocks[0]->arrStocks))
            << "indicator " << indicator;
    }
    // Ranked by the net amount, smallest first.
    stats.SortDistinctStocks(0);
    const std::vector<StockFlowItem*>& ranked = stats.DistinctStocks();
    for (size_t k = 1; k < ranked.size(); ++k)
        EXPECT_LE(ranked[k - 1]->dNetAmount, ranked[k]->dNetAmount) << "member " << k;
    // No statistic: the order stays.
    const std::vector<std::string> before = Codes(stats.DistinctStocks());
    stats.SortDistinctStocks(-1);
    EXPECT_EQ(Codes(stats.DistinctStocks()), before);
}

TEST_F(MarketBlockTest, LivesWithTheRunsRecordsUntilTheyAreReleased) {
    CFlowStatistics stats(kStart, kDataEnd);
    Run(stats);
    const BlockFlowItem* first = stats.MarketBlock();
    ASSERT_NE(first, nullptr);
    const std::vector<std::string> firstCodes = Codes(first->arrStocks);

    // A later run retires it with the records its members are: all of it
    // can still be read (the sanitizers watch) until the release.
    host.blockList = BuildBlockList({{"化工", {{1, "600003", "丙"}}}});
    Run(stats);
    ASSERT_NE(stats.MarketBlock(), nullptr);
    EXPECT_NE(stats.MarketBlock(), first);
    EXPECT_EQ(Codes(stats.DistinctStocks()), (std::vector<std::string>{"600003"}));
    EXPECT_EQ(Codes(first->arrStocks), firstCodes);
    double sum = 0;
    for (const StockFlowItem* s : first->arrStocks) sum += s->dNetAmount;
    EXPECT_DOUBLE_EQ(sum, first->dNetAmount);
    stats.ReleaseSuperseded();
    EXPECT_EQ(stats.SupersededCount(), 0u);
    EXPECT_EQ(Codes(stats.DistinctStocks()), (std::vector<std::string>{"600003"}));

    // A list without blocks keeps the records shown, and their market.
    const BlockFlowItem* kept = stats.MarketBlock();
    host.blockList = BuildBlockList({});
    Run(stats);
    EXPECT_EQ(stats.MarketBlock(), kept);
}

class StopAtOnce : public RecordingProgress {
public:
    bool StopRequested() override { return true; }
};

TEST_F(MarketBlockTest, ARunCutShortHasNone) {
    CFlowStatistics stats(kStart, kDataEnd);
    Run(stats);
    ASSERT_NE(stats.MarketBlock(), nullptr);
    StopAtOnce stop;
    Run(stats, &stop);
    ASSERT_TRUE(stats.Cancelled());
    EXPECT_EQ(stats.MarketBlock(), nullptr);
    EXPECT_TRUE(stats.DistinctStocks().empty());
    stats.SortDistinctStocks(0);  // nothing to rank, and no fault
}

TEST_F(MarketBlockTest, TheIndexListsAStocksBlocksOnceEachInListOrder) {
    CFlowStatistics stats(kStart, kDataEnd);
    Run(stats);
    const StockBlocksIndex* index = stats.StockBlocks();
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(stats.StockBlocks(), index) << "built once per run";
    EXPECT_EQ(index->BlockCount(), 5);
    struct Case {
        const char* code;
        std::vector<std::string> blocks;
    };
    const Case cases[] = {
        {"600001", {"化工", "煤炭", "地产"}},
        {"600002", {"化工", "银行"}},
        {"600003", {"化工", "煤炭"}},
        {"600004", {"银行"}},
    };
    for (const Case& c : cases) {
        // Through any entry of the stock and through the market's record.
        for (const StockFlowItem* s : stats.m_arrStocks) {
            if (Code(s) != c.code) continue;
            EXPECT_EQ(Names(index->BlocksOf(*s)), c.blocks) << c.code << " " << s->szName;
        }
        for (const StockFlowItem* s : stats.DistinctStocks())
            if (Code(s) == c.code) EXPECT_EQ(Names(index->BlocksOf(*s)), c.blocks) << c.code;
    }
    // The same code in another market is another stock.
    StockFlowItem other = *stats.m_arrStocks[0];
    other.nMarket = 0;
    EXPECT_TRUE(index->BlocksOf(other).empty());

    // A run drops it; the next request builds the new run's.
    host.blockList = BuildBlockList({{"化工", {{1, "600004", "丁"}}}});
    Run(stats);
    const StockBlocksIndex* again = stats.StockBlocks();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->BlockCount(), 1);
    EXPECT_EQ(Names(again->BlocksOf(*stats.m_arrStocks[0])), (std::vector<std::string>{"化工"}));
}

// More distinct stocks than a block's 16-bit count holds (the host's list
// allows a hundred blocks of 32767): the record holds every one, and its
// counts stop at the field's largest instead of wrapping to a negative.
TEST(MarketBlockCounts, SaturateInTheRecordsSixteenBitFields) {
    std::vector<FakeBlock> blocks(2);
    blocks[0].name = "甲";
    blocks[1].name = "乙";
    const int distinct = 32767 + 233;
    for (int k = 0; k < distinct; ++k) {
        char code[16];
        std::snprintf(code, sizeof code, "%06d", k);
        blocks[k < 32767 ? 0 : 1].members.push_back({1, code, "股"});
    }
    blocks[1].members.push_back({1, "000007", "又"});  // a stock of 甲 again
    FakeHost host;                                     // serves no stock: every figure is 0
    host.blockList = BuildBlockList(blocks);
    InstallFakeHost(&host);
    CFlowStatistics stats(kStart, kDataEnd);
    stats.SetDates(kStart, kDataEnd, kEnd);
    stats.Generate(kRequestBlockList, FakeDataFunc, nullptr);
    InstallFakeHost(nullptr);
    ASSERT_NE(stats.MarketBlock(), nullptr);
    EXPECT_EQ(stats.DistinctStocks().size(), static_cast<size_t>(distinct));
    EXPECT_EQ(stats.MarketBlock()->nStockCount, INT16_MAX);
    EXPECT_EQ(stats.MarketBlock()->nUpCount, 0);
    EXPECT_EQ(stats.m_arrBlocks[0]->nStockCount, 32767);
}

TEST(StockBlocksRank, LargestFirstEqualValuesShareARank) {
    std::vector<BlockFlowItem> records(5);
    const double net[] = {5e6, 3e6, 5e6, -1e6, 0};
    for (size_t k = 0; k < records.size(); ++k) records[k].dNetAmount = net[k];
    std::vector<BlockFlowItem*> blocks;
    for (BlockFlowItem& b : records) blocks.push_back(&b);
    const StockBlocksIndex index(blocks);
    const int ranks[] = {1, 3, 1, 5, 4};
    for (size_t k = 0; k < records.size(); ++k)
        EXPECT_EQ(index.Rank(records[k], kIndicatorNetAmount), ranks[k]) << "block " << k;
    EXPECT_EQ(index.Rank(records[0], -1), 0) << "no statistic";
    BlockFlowItem outside{};
    EXPECT_EQ(index.Rank(outside, kIndicatorNetAmount), 0) << "a block not indexed";
}

}  // namespace
