// The net amount's share of the traded amount (净占比) for one-day and
// longer calendar periods, the streak of days with one flow direction, and
// a block's leaders, each worked out by hand on a small market; the streaks
// of a whole synthetic market against their series.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/flow_extras.h"
#include "engine/flow_statistics.h"
#include "engine/period.h"
#include "host/data_function.h"
#include "host/synthetic_market.h"
#include "hostapi/host_types.h"
#include "tests/native/flow_reference.h"
#include "tests/native/flow_test_support.h"
#include "tests/native/generate_reference.h"
#include "tests/native/peer_market.h"

namespace {

struct MarketRun {
    MarketRun(const Market& market, int start, int end, int today, bool extras = true)
        : stats(DateToHostTime(start), DateToHostTime(today)) {
        ServeMarket(&market);
        stats.SetDates(DateToHostTime(start), DateToHostTime(today), DateToHostTime(end));
        stats.SetKeepExtras(extras);
        stats.Generate(kRequestBlockList, MarketDataFunc, nullptr);
        ServeMarket(nullptr);
    }
    const StockFlowItem& Stock(size_t j) const { return *stats.m_arrStocks.at(j); }
    const BlockFlowItem& Block(size_t i) const { return *stats.m_arrBlocks.at(i); }
    CFlowStatistics stats;
};

// X: 28 December open 10 close 11 volume 1000, flows 300 in 100 out; 29
// December open 11 close 12 volume 2000, 100 in 200 out; 30 December volume
// 5000 and no flows. Y: the same days with no volume. Z: flows, no day
// record.
Market ShareMarket() {
    PeerStock x{"600001", 10, 1e6, {}};
    x.days = {{20261228, 10, 11, 1000, 300, 100},
              {20261229, 11, 12, 2000, 100, 200},
              {20261230, 12, 12, 5000, 0, 0, true, false}};
    PeerStock y = x;
    y.code = "600002";
    for (PeerDay& d : y.days) d.volume = 0;
    PeerStock z{"600003", 10, 1e6, {{20261228, 10, 11, 1000, 300, 100, false, true}}};
    return MakePeerMarket({x, y, z}, {{"B", {"600001", "600002", "600003"}}});
}

TEST(NetAmountShare, OneDayAtTheEndPrice) {
    const Market market = ShareMarket();
    const MarketRun run(market, 20261228, 20261228, 20261231);
    const StockFlowItem& x = run.Stock(0);
    EXPECT_EQ(x.dNetAmount, 11 * 200);
    EXPECT_EQ(x.dTradedAmount, 11 * 1000);
    EXPECT_EQ(x.dNetAmountShare, 20);
    EXPECT_EQ(run.Stock(1).dTradedAmount, 0);
    EXPECT_EQ(run.Stock(1).dNetAmountShare, 0) << "no traded amount: no share, not a division by 0";
    EXPECT_NE(run.Stock(1).dNetAmount, 0);
    EXPECT_EQ(run.Stock(2).dNetAmountShare, 0);
    EXPECT_EQ(run.Block(0).dTradedAmount, 11000);
    EXPECT_EQ(run.Block(0).dNetAmountShare, run.Block(0).dNetAmount * 100 / 11000);
}

TEST(NetAmountShare, LongerPeriodsAtEachDaysMeanPrice) {
    const Market market = ShareMarket();
    const MarketRun run(market, 20261228, 20261230, 20261231);
    const StockFlowItem& x = run.Stock(0);
    // The flows of the 28th and 29th at 10.5 and 11.5; the end day's volume
    // is no day whose flows the period counts.
    EXPECT_EQ(x.dNetAmount, 10.5 * 200 - 11.5 * 100);
    EXPECT_EQ(x.dTradedAmount, 10.5 * 1000 + 11.5 * 2000);
    EXPECT_EQ(x.dNetAmountShare, 950.0 * 100 / 33500);
    EXPECT_EQ(x.dVolume, 8000) << "the period volume still counts the end day";
    EXPECT_EQ(run.Stock(2).dTradedAmount, 0) << "flows without a day record have no price";
}

// P and Q rose 5 % each, R 3 %, S 1 %; Q's and R's net amounts are 300,
// P's 100, S's -50.
Market LeaderMarket() {
    auto stock = [](const char* code, float base, float end, float price, float in) {
        PeerStock s{code, price, 1e6, {}};
        s.days = {{20261228, base, base, 100, 0, 0, true, false},
                  {20261229, price, price, 100, in, 10},
                  {20261230, end, end, 100, 0, 0, true, false}};
        return s;
    };
    return MakePeerMarket({stock("600001", 10, 10.5f, 10, 20), stock("600002", 20, 21, 20, 25),
                           stock("600003", 10, 10.3f, 10, 40), stock("600004", 10, 9, 10, 5),
                           stock("600005", 10, 10.1f, 10, 5)},
                          {{"T", {"600001", "600002", "600003", "600005"}},
                           {"Empty", {}},
                           {"Falling", {"600004", "600004"}}});
}

TEST(BlockLeaders, TheFirstOfEqualMembersLeadsAndAnEmptyBlockHasNone) {
    const Market market = LeaderMarket();
    MarketRun run(market, 20261229, 20261230, 20261231);
    const BlockFlowItem& t = run.Block(0);
    ASSERT_EQ(run.Stock(0).dChange, run.Stock(1).dChange);
    ASSERT_EQ(run.Stock(1).dNetAmount, run.Stock(2).dNetAmount);
    EXPECT_EQ(t.pTopChange, &run.Stock(0));
    EXPECT_EQ(t.pTopNet, &run.Stock(1));
    EXPECT_EQ(run.Block(1).pTopChange, nullptr);
    EXPECT_EQ(run.Block(1).pTopNet, nullptr);
    EXPECT_EQ(run.Block(1).dNetAmountShare, 0);
    EXPECT_EQ(run.Block(1).nStreak, 0);
    // A block of outflows still has its largest net, the first entry of two.
    const BlockFlowItem& falling = run.Block(2);
    EXPECT_LT(falling.pTopNet->dNetAmount, 0);
    EXPECT_EQ(falling.pTopNet, falling.arrStocks[0]);
    EXPECT_EQ(falling.pTopChange, falling.arrStocks[0]);

    // Ranking reorders the members; the leaders stay the same records.
    run.stats.SortBlockStocks("T", 0);
    EXPECT_NE(run.Block(0).arrStocks[0], &run.Stock(0));
    EXPECT_STREQ(run.Block(0).pTopChange->szCode, "600001");
    EXPECT_STREQ(run.Block(0).pTopNet->szCode, "600002");
}

// Net amounts by day at price 10 (+ inflow, - outflow, 0 even):
//   Z  21 +  22 -  23 +  24 0  25 +  28 +  29 suspended  30 +     streak +3
//   W                          25 +  28 -  29 -          30 -     streak -3
//   V                                28 +                30 0     streak 0
//   the block Z + W:  ... 25 +  28 -  29 -  30 -                  streak -3
Market StreakMarket() {
    auto day = [](int date, float in, float out) { return PeerDay{date, 10, 10, 100, in, out}; };
    PeerStock z{"600001", 10, 1e6, {}}, w{"600002", 10, 1e6, {}}, v{"600003", 10, 1e6, {}};
    z.days = {day(20261221, 20, 10), day(20261222, 10, 20), day(20261223, 20, 10),
              day(20261224, 10, 10), day(20261225, 20, 10), day(20261228, 20, 10),
              day(20261230, 20, 10)};
    w.days = {day(20261225, 30, 10), day(20261228, 10, 30), day(20261229, 10, 20),
              day(20261230, 10, 30)};
    v.days = {day(20261228, 20, 10), day(20261230, 10, 10)};
    return MakePeerMarket({z, w, v}, {{"ZW", {"600001", "600002"}}, {"V", {"600003"}}});
}

TEST(Streaks, AZeroDayEndsThemAndAGapDoesNot) {
    const Market market = StreakMarket();
    const MarketRun run(market, 20261221, 20261231, 20261231);
    EXPECT_EQ(run.Stock(0).nStreak, 3);
    EXPECT_EQ(run.Stock(1).nStreak, -3);
    EXPECT_EQ(run.Block(0).nStreak, -3);
    EXPECT_EQ(run.Stock(2).nStreak, 0);
    EXPECT_EQ(run.Block(1).nStreak, 0);
    // A period whose last flow day is the 28th.
    const MarketRun earlier(market, 20261221, 20261229, 20261231);
    EXPECT_EQ(earlier.Stock(0).nStreak, 2);
    EXPECT_EQ(earlier.Stock(1).nStreak, -1);
    EXPECT_EQ(earlier.Block(0).nStreak, -1);
    EXPECT_EQ(earlier.Stock(2).nStreak, 1);
    // No days at all.
    const MarketRun none(market, 20261201, 20261210, 20261231);
    EXPECT_EQ(none.Stock(0).nStreak, 0);
    EXPECT_EQ(none.Block(0).nStreak, 0);
}

// Over every period of the synthetic market: each stock's and block's
// streak is its series' counted back from the end, the block's walked back
// over its members' days as its series sums them.
TEST(Streaks, EveryRecordsStreakIsItsSeriess) {
    constexpr int kToday = 20240614;
    const Market market = MakeSyntheticMarket(kDefaultSyntheticSeed, kToday);
    for (int period = kPeriodLastDay; period <= kPeriodLastYear; ++period) {
        SCOPED_TRACE(period);
        const PeriodRange range = PeriodDates(kToday, period);
        const MarketRun run(market, HostTimeToDate(range.start), HostTimeToDate(range.end), kToday);
        int nonzero = 0;
        for (const StockFlowItem* s : run.stats.m_arrStocks) {
            const DailySeries* series = run.stats.StockDaily(*s);
            ASSERT_EQ(s->nStreak, SeriesStreak(series)) << s->szCode;
            ASSERT_EQ(s->nStreak, ReferenceStreak(series)) << s->szCode;
            nonzero += s->nStreak != 0;
        }
        for (const BlockFlowItem* b : run.stats.m_arrBlocks) {
            const DailySeries* series = run.stats.BlockDaily(*b);
            ASSERT_EQ(b->nStreak, SeriesStreak(series));
            nonzero += b->nStreak != 0;
        }
        EXPECT_GT(nonzero, 0) << "a market whose streaks are all 0 tests nothing";
    }
}

// The new figures leave every earlier figure as it was, bit for bit.
TEST(PeerFigures, TurnedOffTheyChangeNoOtherFigure) {
    const Market market = MakeSyntheticMarket(kDefaultSyntheticSeed, 20240614);
    const MarketRun with(market, 20240515, 20240614, 20240614);
    const MarketRun without(market, 20240515, 20240614, 20240614, false);
    ASSERT_EQ(with.stats.m_arrStocks.size(), without.stats.m_arrStocks.size());
    for (size_t j = 0; j < with.stats.m_arrStocks.size(); ++j) {
        StockFlowItem s = with.Stock(j);
        s.dNetAmountShare = 0;
        s.nStreak = 0;
        ASSERT_EQ(DifferingFields(s, without.Stock(j)), "") << j;
    }
    for (size_t i = 0; i < with.stats.m_arrBlocks.size(); ++i) {
        const BlockFlowItem& a = with.Block(i);
        const BlockFlowItem& b = without.Block(i);
        for (double BlockFlowItem::*f :
             {&BlockFlowItem::dChange, &BlockFlowItem::dVolume, &BlockFlowItem::dInAmount,
              &BlockFlowItem::dOutAmount, &BlockFlowItem::dNetAmount,
              &BlockFlowItem::dNetAmountRatio, &BlockFlowItem::dNetVolumeRatio})
            ASSERT_EQ(a.*f, b.*f) << i;
        EXPECT_EQ(b.pTopChange, nullptr);
    }
}

}  // namespace
