// Periods of N trading days: which days the market's records make the
// period (a holiday, a suspended stock, a stock listed inside the period, N
// beyond the market's days, an end on a holiday), the figures over them
// worked out by hand, the records asked for, and every record against the
// literal reference on this market and on the synthetic one.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/flow_statistics.h"
#include "host/data_function.h"
#include "host/synthetic_market.h"
#include "hostapi/host_types.h"
#include "tests/native/flow_test_support.h"
#include "tests/native/generate_reference.h"
#include "tests/native/peer_market.h"
#include "tests/native/recording_progress.h"

namespace {

// Weekdays from 21 December 2026 to 4 January 2027; New Year's Day, a
// Friday, is a holiday: no stock has a record on it.
const std::vector<int> kMarketDays = {20261221, 20261222, 20261223, 20261224, 20261225,
                                      20261228, 20261229, 20261230, 20261231, 20270104};

// Day i of the market for a stock priced from `base`: open base + i / 2,
// close a quarter above, volume 1000 (i + 1), inflow 100 + 10 i, outflow 50.
PeerDay DayOf(size_t i, float base) {
    const float k = static_cast<float>(i);
    return PeerDay{kMarketDays[i], base + 0.5f * k, base + 0.5f * k + 0.25f,
                   1000 * (k + 1), 100 + 10 * k,    50};
}

PeerStock StockOn(const std::string& code, float base, const std::vector<size_t>& days) {
    PeerStock s;
    s.code = code;
    for (size_t i : days) s.days.push_back(DayOf(i, base));
    return s;
}

// A trades every day; B is suspended on 30 and 31 December; C is listed on
// 31 December. A is in both blocks.
Market HolidayMarket() {
    return MakePeerMarket(
        {StockOn("600001", 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
         StockOn("600002", 20, {0, 1, 2, 3, 4, 5, 6, 9}), StockOn("600003", 5, {8, 9})},
        {{"All", {"600001", "600002", "600003"}}, {"Two", {"600002", "600001"}}});
}

struct MarketRun {
    MarketRun(const Market& market, int days, int end, int today = 20270104)
        : stats(DateToHostTime(end), DateToHostTime(today)) {
        ServeMarket(&market);
        stats.SetDates(DateToHostTime(end), DateToHostTime(today), DateToHostTime(end));
        stats.SetTradingDays(days);
        stats.Generate(kRequestBlockList, MarketDataFunc, nullptr);
        ServeMarket(nullptr);
    }
    const StockFlowItem& Stock(size_t j) const { return *stats.m_arrStocks.at(j); }
    CFlowStatistics stats;
};

TEST(TradingDays, FiveDaysSkipTheHolidayAndIncludeTheEndDay) {
    const Market market = HolidayMarket();
    const MarketRun run(market, 5, 20270104);
    EXPECT_EQ(run.stats.PeriodFirstTradingDay(), 20261228);
    EXPECT_EQ(run.stats.PeriodLastTradingDay(), 20270104);
    EXPECT_EQ(run.stats.PeriodTradingDayCount(), 5);

    // A over market days 5 to 9: mean prices 12.625 to 14.625 by halves.
    const StockFlowItem& a = run.Stock(0);
    EXPECT_EQ(a.dVolume, 40000);
    EXPECT_EQ(a.dChange, (14.75 - 12.25) * 100 / 12.25);  // from the close of 25 December
    EXPECT_EQ(a.dInVolume, 850);
    EXPECT_EQ(a.dOutVolume, 250);
    EXPECT_EQ(a.dInAmount, 11631.25);
    EXPECT_EQ(a.dOutAmount, 3406.25);
    EXPECT_EQ(a.dNetAmount, 8225);
    EXPECT_EQ(a.dTradedAmount, 550000);
    EXPECT_EQ(a.dNetAmountShare, 8225.0 * 100 / 550000);
    EXPECT_EQ(a.dTurnover, 40000.0 * 100 / 1e6);
    EXPECT_EQ(a.nStreak, 5);
    ASSERT_NE(run.stats.StockDaily(a), nullptr);
    EXPECT_EQ(run.stats.StockDaily(a)->size(), 5u);
    EXPECT_EQ(run.stats.StockDaily(a)->front().date, 20261228);
}

TEST(TradingDays, ASuspendedStockCountsTheDaysItTraded) {
    const Market market = HolidayMarket();
    const MarketRun run(market, 5, 20270104);
    const StockFlowItem& b = run.Stock(1);
    EXPECT_EQ(b.dVolume, 6000 + 7000 + 10000);
    EXPECT_EQ(b.dChange, (24.75 - 22.25) * 100 / 22.25);
    EXPECT_EQ(b.dInVolume, 150 + 160 + 190);
    EXPECT_EQ(b.dInAmount, 22.625 * 150 + 23.125 * 160 + 24.625 * 190);
    EXPECT_EQ(b.dTradedAmount, 22.625 * 6000 + 23.125 * 7000 + 24.625 * 10000);
    EXPECT_EQ(b.nStreak, 3) << "the days suspended neither count nor break the streak";
}

TEST(TradingDays, AStockListedInsideThePeriodStartsFromItsFirstOpen) {
    const Market market = HolidayMarket();
    const MarketRun run(market, 5, 20270104);
    const StockFlowItem& c = run.Stock(2);
    EXPECT_EQ(c.dVolume, 19000);
    EXPECT_EQ(c.dChange, (9.75 - 9) * 100 / 9);
    EXPECT_EQ(c.dInVolume, 180 + 190);
}

TEST(TradingDays, WhichDaysThePeriodHas) {
    const Market market = HolidayMarket();
    struct Case {
        int days, end, first, last, count, withRecords;
    } cases[] = {
        {1, 20270104, 20270104, 20270104, 1, 3},
        {2, 20270104, 20261231, 20270104, 2, 3},
        {2, 20270101, 20261230, 20261231, 2, 2},  // ends on the holiday
        {3, 20261227, 20261223, 20261225, 3, 2},  // ends on a Sunday
        {10, 20270104, 20261221, 20270104, 10, 3},
        {250, 20270104, 20261221, 20270104, 10, 3},  // more than the market has
        {5, 20261220, 0, 0, 0, 0},                   // before every record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.days) + " days to " + std::to_string(c.end));
        const MarketRun run(market, c.days, c.end);
        EXPECT_EQ(run.stats.PeriodFirstTradingDay(), c.first);
        EXPECT_EQ(run.stats.PeriodLastTradingDay(), c.last);
        EXPECT_EQ(run.stats.PeriodTradingDayCount(), c.count);
        if (c.count == 0) {
            EXPECT_EQ(run.Stock(0).dVolume, 0);
            EXPECT_EQ(run.Stock(0).dChange, 0);
            EXPECT_EQ(run.Stock(0).dInVolume, 0);
        }
        EXPECT_EQ(run.stats.StocksWithRecordsCount(), c.withRecords);
        EXPECT_EQ(run.stats.StocksWithFlowDaysCount(), c.withRecords)
            << "each day counts its flows";
    }
}

// One day: the flows at the day's mean price, as every other trading-day
// period's, not at the end price as a one-day calendar period's.
TEST(TradingDays, OneDayTakesTheMeanPrice) {
    const Market market = HolidayMarket();
    const MarketRun run(market, 1, 20270104);
    const StockFlowItem& a = run.Stock(0);
    EXPECT_EQ(a.dChange, (14.75 - 14.25) * 100 / 14.25);
    EXPECT_EQ(a.dVolume, 10000);
    EXPECT_EQ(a.dInAmount, 14.625 * 190);
    EXPECT_EQ(a.dOutAmount, 14.625 * 50);
    EXPECT_EQ(a.dTradedAmount, 14.625 * 10000);
    EXPECT_EQ(a.nStreak, 1);
}

TEST(TradingDays, BlocksSumTheirMemberEntriesAndNameTheirLeaders) {
    const Market market = HolidayMarket();
    const MarketRun run(market, 5, 20270104);
    ASSERT_EQ(run.stats.m_arrBlocks.size(), 2u);
    const BlockFlowItem& all = *run.stats.m_arrBlocks[0];
    const BlockFlowItem& two = *run.stats.m_arrBlocks[1];
    EXPECT_EQ(all.dTradedAmount,
              run.Stock(0).dTradedAmount + run.Stock(1).dTradedAmount + run.Stock(2).dTradedAmount);
    EXPECT_EQ(all.dNetAmountShare, all.dNetAmount * 100 / all.dTradedAmount);
    // A rose most; B's net, 8253.75, is above A's 8225.
    ASSERT_NE(all.pTopChange, nullptr);
    ASSERT_NE(all.pTopNet, nullptr);
    EXPECT_STREQ(all.pTopChange->szCode, "600001");
    EXPECT_STREQ(all.pTopNet->szCode, "600002");
    EXPECT_EQ(run.Stock(1).dNetAmount, 8253.75);
    EXPECT_EQ(all.nStreak, 5);
    // A's second entry is its own record with the same figures.
    EXPECT_EQ(DifferingFields(*two.arrStocks[1], run.Stock(0)), "");
    EXPECT_NE(two.arrStocks[1], &run.Stock(0));
    EXPECT_STREQ(two.pTopChange->szCode, "600001");
    EXPECT_EQ(two.pTopChange, two.arrStocks[1]);
}

// Each stock is asked for N + 1 day records up to the end date, the period's
// at most and one for the close before it, and for N flow records.
struct RecordedRequest {
    int type, count, date;
};
std::vector<RecordedRequest> g_requests;

int QUILL_STDCALL RecordingData(const char* code, short market, int type, void* buffer, int count,
                                HostTime first, HostTime second, int one, int zero) {
    if (type == kRequestDayRecords || type == kRequestFlowRecords)
        g_requests.push_back({type, count, HostTimeToDate(second)});
    return MarketDataFunc(code, market, type, buffer, count, first, second, one, zero);
}

TEST(TradingDays, AsksForNoMoreRecordsThanTheSpanNeeds) {
    const Market market = HolidayMarket();
    for (int days : {1, 5, 250}) {
        SCOPED_TRACE(days);
        g_requests.clear();
        ServeMarket(&market);
        CFlowStatistics stats(DateToHostTime(20261231), DateToHostTime(20270104));
        stats.SetDates(DateToHostTime(20261231), DateToHostTime(20270104),
                       DateToHostTime(20261231));
        stats.SetTradingDays(days);
        stats.Generate(kRequestBlockList, RecordingData, nullptr);
        ServeMarket(nullptr);
        ASSERT_EQ(g_requests.size(), 2u * 3u) << "each of the three stocks once";
        for (const RecordedRequest& r : g_requests) {
            EXPECT_EQ(r.count, r.type == kRequestDayRecords ? days + 1 : days);
            EXPECT_EQ(r.date, 20261231);
        }
    }
}

TEST(TradingDays, OutOfRangeCountsAreClampedAndZeroIsTheCalendar) {
    CFlowStatistics stats(HostTime{}, HostTime{});
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {250, 250}, {251, 250}, {-3, 1}};
    for (const auto& [given, kept] : cases) {
        stats.SetTradingDays(given);
        EXPECT_EQ(stats.TradingDays(), kept) << given;
    }
}

TEST(TradingDays, EveryRecordIsTheLiteralReferences) {
    const Market holiday = HolidayMarket();
    const Market synthetic = MakeSyntheticMarket(kDefaultSyntheticSeed, 20240614);
    struct Case {
        const Market* market;
        int days, end, today;
    } cases[] = {
        {&holiday, 1, 20270104, 20270104},    {&holiday, 2, 20270101, 20270104},
        {&holiday, 3, 20261227, 20270104},    {&holiday, 5, 20270104, 20270104},
        {&holiday, 8, 20261231, 20270104},    {&holiday, 250, 20270104, 20270104},
        {&synthetic, 1, 20240614, 20240614},  {&synthetic, 5, 20240614, 20240614},
        {&synthetic, 20, 20240612, 20240614},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.days) + " days to " + std::to_string(c.end));
        const MarketRun run(*c.market, c.days, c.end, c.today);
        ServeMarket(c.market);
        const std::unique_ptr<CFlowStatistics> literal =
            ReferenceGenerateTradingDays(DateToHostTime(c.end), DateToHostTime(c.today), c.days,
                                         kRequestBlockList, MarketDataFunc);
        ServeMarket(nullptr);
        ASSERT_FALSE(literal->m_arrStocks.empty());
        EXPECT_EQ(DifferingRuns(run.stats, *literal), "");
    }
}

// The host is asked while the progress moves block by block; the records
// are then worked out with a pump after each entry and no text of their own.
TEST(TradingDays, ProgressMovesWhileTheHostIsAsked) {
    const Market market = HolidayMarket();
    ServeMarket(&market);
    RecordingProgress progress;
    CFlowStatistics stats(DateToHostTime(20270104), DateToHostTime(20270104));
    stats.SetDates(DateToHostTime(20270104), DateToHostTime(20270104), DateToHostTime(20270104));
    stats.SetTradingDays(5);
    stats.Generate(kRequestBlockList, MarketDataFunc, &progress);
    ServeMarket(nullptr);
    const std::vector<std::string> expected = {"text:生成数据(0%)",
                                               "show",
                                               "range:0,2",
                                               "pump",
                                               "pump",
                                               "pump",
                                               "text:生成数据(50%).请稍候...",
                                               "pos:0",
                                               "pump",
                                               "pump",
                                               "text:生成数据(100%).请稍候...",
                                               "pos:1",
                                               "pump",
                                               "pump",
                                               "pump",
                                               "pump",
                                               "pump",
                                               "text:",
                                               "hide"};
    EXPECT_EQ(progress.events, expected);
    EXPECT_FALSE(stats.Cancelled());
}

// A stop while the host is asked ends the run before any record is made:
// the arrays keep the previous run's records.
TEST(TradingDays, AStopWhileAskingKeepsTheEarlierRecords) {
    class StopAfter : public RecordingProgress {
    public:
        bool StopRequested() override { return events.size() >= 5; }
    };
    const Market market = HolidayMarket();
    MarketRun earlier(market, 5, 20270104);
    const StockFlowItem* first = earlier.stats.m_arrStocks.at(0);
    ServeMarket(&market);
    StopAfter stop;
    earlier.stats.SetTradingDays(1);
    earlier.stats.Generate(kRequestBlockList, MarketDataFunc, &stop);
    ServeMarket(nullptr);
    EXPECT_TRUE(earlier.stats.Cancelled());
    EXPECT_EQ(earlier.stats.m_arrStocks.at(0), first);
    EXPECT_EQ(first->dVolume, 40000) << "the five-day record, untouched";
}

}  // namespace
