// The daily series a run keeps: a stock's days are the days its period flow
// sums count, with the figures of that day's records; a block's and the
// market's are day-by-day sums of their stocks' series.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/flow_statistics.h"
#include "fake_host.h"
#include "flow_test_support.h"
#include "recording_progress.h"
#include "tests/native/flow_reference.h"
#include "tests/native/generate_reference.h"

namespace {

const char kCode[] = "600000";
const char kName[] = "NAME0001";

CTime Day(int ymd) { return CTime::FromHostDate(DateToHostTime(ymd)); }

std::vector<int> Dates(const DailySeries* series) {
    std::vector<int> out;
    if (series)
        for (const DailyFlow& d : *series) out.push_back(d.date);
    return out;
}

const DailyFlow* DayOf(const DailySeries* series, int ymd) {
    if (!series) return nullptr;
    for (const DailyFlow& d : *series)
        if (d.date == ymd) return &d;
    return nullptr;
}

const HostDayRecord* DayRecord(const FakeStock& s, int ymd) {
    for (const HostDayRecord& r : s.days)
        if (HostTimeToDate(r.time) == ymd) return &r;
    return nullptr;
}

const HostFlowRecord* FlowRecord(const FakeStock& s, int ymd) {
    for (const HostFlowRecord& f : s.flows)
        if (f.date == ymd) return &f;
    return nullptr;
}

void DropDay(FakeStock& s, int ymd) {
    s.days.erase(
        std::remove_if(s.days.begin(), s.days.end(),
                       [&](const HostDayRecord& r) { return HostTimeToDate(r.time) == ymd; }),
        s.days.end());
}

void DropFlow(FakeStock& s, int ymd) {
    s.flows.erase(std::remove_if(s.flows.begin(), s.flows.end(),
                                 [&](const HostFlowRecord& f) { return f.date == ymd; }),
                  s.flows.end());
}

// Every figure of a series is a double worked out by the period sums' own
// operations: a stock's inflows, outflows and amounts add up to its period
// figures exactly (the same products added in the same order); its nets and
// a block's sums are added in another order, within a few steps of a double
// of the sum of the sizes of their terms (2^-40 of it here). These were
// within 2^-24 while the days were floats.
struct SeriesSum {
    double sum = 0, size = 0;
    void Add(double v) {
        sum += v;
        size += std::fabs(v);
    }
    double Tolerance() const { return size * std::ldexp(1.0, -40); }
};

struct SeriesSums {
    SeriesSum in, out, inAmount, outAmount, netVolume, netAmount;
    explicit SeriesSums(const DailySeries* series) {
        if (!series) return;
        for (const DailyFlow& d : *series) {
            in.Add(d.inVolume);
            out.Add(d.outVolume);
            inAmount.Add(d.inAmount);
            outAmount.Add(d.outAmount);
            netVolume.Add(d.netVolume);
            netAmount.Add(d.netAmount);
        }
    }
};

#define EXPECT_SERIES_SUM(total, value) \
    EXPECT_NEAR((total).sum, (value), (total).Tolerance()) << #value
#define EXPECT_SERIES_SUM_EXACT(total, value) EXPECT_EQ((total).sum, (value)) << #value

template <typename Item>
void ExpectSumsAreThePeriods(const DailySeries* series, const Item& item) {
    const SeriesSums s(series);
    EXPECT_SERIES_SUM(s.in, item.dInVolume);
    EXPECT_SERIES_SUM(s.out, item.dOutVolume);
    EXPECT_SERIES_SUM(s.inAmount, item.dInAmount);
    EXPECT_SERIES_SUM(s.outAmount, item.dOutAmount);
    EXPECT_SERIES_SUM(s.netVolume, item.dNetVolume);
    EXPECT_SERIES_SUM(s.netAmount, item.dNetAmount);
}

// A stock's: its flows and amounts to the bit.
void ExpectStockSumsAreThePeriods(const DailySeries* series, const StockFlowItem& item) {
    ExpectSumsAreThePeriods(series, item);
    const SeriesSums s(series);
    EXPECT_SERIES_SUM_EXACT(s.in, item.dInVolume);
    EXPECT_SERIES_SUM_EXACT(s.out, item.dOutVolume);
    EXPECT_SERIES_SUM_EXACT(s.inAmount, item.dInAmount);
    EXPECT_SERIES_SUM_EXACT(s.outAmount, item.dOutAmount);
}

// The day as the fixture's records give it: flow volumes, the day record's
// close and volume, amounts at the mean price, the change from `previousYmd`'s
// close (0: no earlier day, from the day's own open).
void ExpectDay(const DailySeries* series, const FakeStock& stock, int ymd, int previousYmd) {
    SCOPED_TRACE(ymd);
    const DailyFlow* d = DayOf(series, ymd);
    ASSERT_NE(d, nullptr) << "no day " << ymd;
    const HostFlowRecord* f = FlowRecord(stock, ymd);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(d->inVolume, double{f->inVolume});
    EXPECT_EQ(d->outVolume, double{f->outVolume});
    EXPECT_EQ(d->netVolume, double(f->inVolume) - f->outVolume);
    const HostDayRecord* r = DayRecord(stock, ymd);
    if (!r) {
        EXPECT_EQ(d->close, 0.0f);
        EXPECT_EQ(d->volume, 0.0f);
        EXPECT_EQ(d->changePercent, 0.0f);
        EXPECT_EQ(d->inAmount, 0.0f);
        EXPECT_EQ(d->netAmount, 0.0f);
        return;
    }
    const double mean = (double(r->open) + r->close) / 2;
    EXPECT_EQ(d->close, double{r->close});
    EXPECT_EQ(d->volume, double{r->volume});
    EXPECT_EQ(d->inAmount, mean * f->inVolume);
    EXPECT_EQ(d->outAmount, mean * f->outVolume);
    EXPECT_EQ(d->netAmount, mean * f->inVolume - mean * f->outVolume);
    if (previousYmd == 0) {
        EXPECT_EQ(d->changePercent, (double(r->close) - r->open) * 100 / r->open);
    } else {
        const HostDayRecord* p = DayRecord(stock, previousYmd);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(d->changePercent, (double(r->close) - p->close) * 100 / p->close);
    }
}

class StockSeriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFakeHost(&host);
        FakeStock& s = Stock();
        s.days = WeekdayRecords(20100524, 20100630);
        s.flows = WeekdayFlows(20100524, 20100630);
        s.price = 10.0f;
        s.floatShares = 1e6f;
    }
    void TearDown() override { InstallFakeHost(nullptr); }

    FakeStock& Stock() { return host.stocks[kCode]; }

    // The stock over [start, end] with data to the end of June, after
    // checking it against the literal computation bit for bit (series too)
    // and its series' sums against its period figures.
    std::unique_ptr<StockFlowItem> Compute(int start, int end) {
        std::unique_ptr<StockFlowItem> r(
            stats.ComputeStock(FakeDataFunc, kCode, 1, kName, Day(start), Day(20100630), Day(end)));
        EXPECT_NE(r, nullptr);
        if (!r) return r;
        const StockFlowItem ref = ReferenceComputeStock(FakeDataFunc, kCode, 1, kName, Day(start),
                                                        Day(20100630), Day(end));
        EXPECT_EQ(DifferingFields(*r, ref), "");
        ExpectStockSumsAreThePeriods(stats.StockDaily(*r), *r);
        return r;
    }

    FakeHost host;
    CFlowStatistics stats{HostTime{}, HostTime{}};
};

TEST_F(StockSeriesTest, AWeekendInsideThePeriodHasNoDaysAndTheEndDateIsNotADay) {
    // Monday 7 to Friday 18 June: the flows, and so the days, stop on the 17th.
    const auto s = Compute(20100607, 20100618);
    const DailySeries* series = stats.StockDaily(*s);
    const std::vector<int> expected = {20100607, 20100608, 20100609, 20100610, 20100611,
                                       20100614, 20100615, 20100616, 20100617};
    EXPECT_EQ(Dates(series), expected);
    // The first day's change is from the last close before the period: Friday 4 June.
    ExpectDay(series, Stock(), 20100607, 20100604);
    ExpectDay(series, Stock(), 20100614, 20100611);  // Monday after the weekend
    ExpectDay(series, Stock(), 20100615, 20100614);
}

TEST_F(StockSeriesTest, ASuspendedStockHasNoDaysWhileSuspended) {
    for (int ymd : {20100609, 20100610}) {
        DropDay(Stock(), ymd);
        DropFlow(Stock(), ymd);
    }
    const auto s = Compute(20100607, 20100612);
    const DailySeries* series = stats.StockDaily(*s);
    EXPECT_EQ(Dates(series), (std::vector<int>{20100607, 20100608, 20100611}));
    // Back from suspension: the change is from the last close before it.
    ExpectDay(series, Stock(), 20100611, 20100608);
}

TEST_F(StockSeriesTest, AStockListedDuringThePeriodStartsOnItsFirstDayWithItsChangeFromTheOpen) {
    Stock().days = WeekdayRecords(20100609, 20100630);
    Stock().flows = WeekdayFlows(20100609, 20100630);
    const auto s = Compute(20100607, 20100612);
    const DailySeries* series = stats.StockDaily(*s);
    EXPECT_EQ(Dates(series), (std::vector<int>{20100609, 20100610, 20100611}));
    ExpectDay(series, Stock(), 20100609, 0);
    ExpectDay(series, Stock(), 20100610, 20100609);
}

TEST_F(StockSeriesTest, ADayRecordWithoutAFlowRecordIsNoDayButStillTheNextDaysPreviousClose) {
    DropFlow(Stock(), 20100609);
    const auto s = Compute(20100607, 20100612);
    const DailySeries* series = stats.StockDaily(*s);
    EXPECT_EQ(Dates(series), (std::vector<int>{20100607, 20100608, 20100610, 20100611}));
    ExpectDay(series, Stock(), 20100610, 20100609);
}

TEST_F(StockSeriesTest, AFlowRecordWithoutADayRecordIsADayWithFlowsOnly) {
    DropDay(Stock(), 20100609);
    const auto s = Compute(20100607, 20100612);
    const DailySeries* series = stats.StockDaily(*s);
    EXPECT_EQ(Dates(series), (std::vector<int>{20100607, 20100608, 20100609, 20100610, 20100611}));
    ExpectDay(series, Stock(), 20100609, 0);         // close, change and amounts 0
    ExpectDay(series, Stock(), 20100610, 20100608);  // the last close before it
}

TEST_F(StockSeriesTest, AOneDayPeriodIsOneDayWithItsAmountsAtTheEndPrice) {
    const auto s = Compute(20100610, 20100610);
    const DailySeries* series = stats.StockDaily(*s);
    ASSERT_EQ(Dates(series), std::vector<int>{20100610});
    const DailyFlow& d = series->front();
    const HostDayRecord* r = DayRecord(Stock(), 20100610);
    const HostFlowRecord* f = FlowRecord(Stock(), 20100610);
    // The period's amounts are at the day's close there, not its mean price.
    EXPECT_EQ(d.inAmount, double(r->close) * f->inVolume);
    EXPECT_EQ(d.outAmount, double(r->close) * f->outVolume);
    EXPECT_EQ(d.close, double{r->close});
    const HostDayRecord* previous = DayRecord(Stock(), 20100609);
    EXPECT_EQ(d.changePercent, (double(r->close) - previous->close) * 100 / previous->close);
}

TEST_F(StockSeriesTest, NoDaysGiveNoSeries) {
    struct Case {
        const char* what;
        int start, end;
        bool clearFlows;
    };
    for (const Case& c : {Case{"end before start", 20100610, 20100609, false},
                          Case{"a weekend", 20100612, 20100614, false},
                          Case{"no flow records", 20100607, 20100618, true}}) {
        SCOPED_TRACE(c.what);
        if (c.clearFlows) Stock().flows.clear();
        const auto s = Compute(c.start, c.end);
        EXPECT_EQ(stats.StockDaily(*s), nullptr);
    }
}

TEST_F(StockSeriesTest, RecordsOutOfOrderTakeThePreviousCloseByDate) {
    // A host that wrote Monday 31 May's records last: the searches go through
    // the tables, and the day before Tuesday 1 June is still that Monday,
    // not the Friday in the slot below.
    Stock().honourDates = false;
    Stock().days = WeekdayRecords(20100524, 20100611);
    Stock().flows = WeekdayFlows(20100524, 20100611);
    std::rotate(Stock().days.begin() + 5, Stock().days.begin() + 6, Stock().days.end());
    std::rotate(Stock().flows.begin() + 5, Stock().flows.begin() + 6, Stock().flows.end());
    ASSERT_EQ(HostTimeToDate(Stock().days.back().time), 20100531);
    const auto s = Compute(20100601, 20100605);
    const DailySeries* series = stats.StockDaily(*s);
    EXPECT_EQ(Dates(series), (std::vector<int>{20100601, 20100602, 20100603, 20100604}));
    ExpectDay(series, Stock(), 20100601, 20100531);
    ExpectDay(series, Stock(), 20100602, 20100601);
}

std::string Code(int n) { return std::to_string(600000 + n); }

class RunSeriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFakeHost(&host);
        stats.SetDates(DateToHostTime(20100607), DateToHostTime(20100630),
                       DateToHostTime(20100618));
    }
    void TearDown() override { InstallFakeHost(nullptr); }

    FakeStock& AddStock(int n, float scale) {
        FakeStock& s = host.stocks[Code(n)];
        s.days = WeekdayRecords(20100601, 20100630);
        s.flows = WeekdayFlows(20100601, 20100630);
        for (HostDayRecord& r : s.days) {
            r.open *= scale;
            r.close *= scale;
        }
        for (HostFlowRecord& f : s.flows) f.outVolume *= scale;
        s.price = 10.0f * scale;
        s.floatShares = 1e6f * scale;
        return s;
    }
    void SetList(const std::vector<FakeBlock>& blocks) { host.blockList = BuildBlockList(blocks); }
    void Run() { stats.Generate(kRequestBlockList, FakeDataFunc, nullptr); }

    static FakeMember Member(int n) { return FakeMember{1, Code(n), "S" + Code(n)}; }

    FakeHost host;
    CFlowStatistics stats{HostTime{}, HostTime{}};
};

TEST_F(RunSeriesTest, BlocksSumTheirMembersAndTheMarketCountsEachStockOnce) {
    AddStock(0, 1.0f);
    AddStock(1, 1.5f);
    AddStock(2, 2.0f);
    // Stock 2 suspended mid-period: its block's days then sum fewer members.
    for (int ymd : {20100609, 20100610}) {
        DropDay(host.stocks[Code(2)], ymd);
        DropFlow(host.stocks[Code(2)], ymd);
    }
    SetList({{"A", {Member(0), Member(1)}}, {"B", {Member(1), Member(2)}}, {"C", {}}});
    Run();
    ASSERT_EQ(stats.m_arrStocks.size(), 4u);
    const StockFlowItem& oneInA = *stats.m_arrStocks[1];
    const StockFlowItem& oneInB = *stats.m_arrStocks[2];
    // One series for the two entries of stock 1.
    ASSERT_NE(stats.StockDaily(oneInA), nullptr);
    EXPECT_EQ(stats.StockDaily(oneInA), stats.StockDaily(oneInB));

    for (const BlockFlowItem* block : stats.m_arrBlocks) {
        SCOPED_TRACE(block->szName);
        std::vector<const DailySeries*> members;
        for (const StockFlowItem* s : block->arrStocks) members.push_back(stats.StockDaily(*s));
        const DailySeries expected = ReferenceDailySum(members);
        EXPECT_TRUE(SameSeries(stats.BlockDaily(*block), &expected));
        ExpectSumsAreThePeriods(stats.BlockDaily(*block), *block);
    }
    EXPECT_EQ(stats.BlockDaily(*stats.m_arrBlocks[2]), nullptr);  // no members, no days

    const DailySeries& market = stats.MarketDaily();
    const DailySeries expected =
        ReferenceDailySum({stats.StockDaily(*stats.m_arrStocks[0]), stats.StockDaily(oneInA),
                           stats.StockDaily(*stats.m_arrStocks[3])});
    EXPECT_TRUE(SameSeries(&market, &expected));
    EXPECT_EQ(Dates(&market), Dates(stats.StockDaily(oneInA)));

    // Block B on a day stock 2 is suspended: stock 1's figures and change alone.
    const DailyFlow* b = DayOf(stats.BlockDaily(*stats.m_arrBlocks[1]), 20100609);
    const DailyFlow* one = DayOf(stats.StockDaily(oneInB), 20100609);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->inVolume, one->inVolume);
    EXPECT_EQ(b->changePercent, one->changePercent);
    EXPECT_EQ(b->close, 0.0f);
    // And on a day both trade, the mean of the two changes.
    const DailyFlow* b11 = DayOf(stats.BlockDaily(*stats.m_arrBlocks[1]), 20100611);
    const double c1 = DayOf(stats.StockDaily(oneInB), 20100611)->changePercent;
    const double c2 = DayOf(stats.StockDaily(*stats.m_arrStocks[3]), 20100611)->changePercent;
    EXPECT_EQ(b11->changePercent, (0 + c1 + c2) / 2);
}

// A member with a flow record but no day record on a day (its close is 0)
// adds its flows to the block's and the market's day, but no change: the
// day's mean change is the other members'.
TEST_F(RunSeriesTest, AMemberWithFlowsButNoDayRecordAddsNoChangeToTheMean) {
    AddStock(0, 1.0f);
    AddStock(1, 1.5f);
    DropDay(host.stocks[Code(1)], 20100609);
    SetList({{"A", {Member(0), Member(1)}}});
    Run();
    ASSERT_EQ(stats.m_arrStocks.size(), 2u);
    const DailyFlow* zero = DayOf(stats.StockDaily(*stats.m_arrStocks[0]), 20100609);
    const DailyFlow* one = DayOf(stats.StockDaily(*stats.m_arrStocks[1]), 20100609);
    const DailyFlow* block = DayOf(stats.BlockDaily(*stats.m_arrBlocks[0]), 20100609);
    const DailyFlow* market = DayOf(&stats.MarketDaily(), 20100609);
    ASSERT_NE(zero, nullptr);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(block, nullptr);
    ASSERT_NE(market, nullptr);
    ASSERT_EQ(one->close, 0.0f);
    ASSERT_NE(zero->changePercent, 0.0f);  // a 0 added would halve it
    EXPECT_FLOAT_EQ(block->changePercent, zero->changePercent);
    EXPECT_FLOAT_EQ(market->changePercent, zero->changePercent);
    EXPECT_FLOAT_EQ(block->inVolume, zero->inVolume + one->inVolume);
}

// A block's and the market's days are summed from the days their stocks'
// runs kept, whether or not the stocks' own series were worked out first.
TEST_F(RunSeriesTest, SumsAskedBeforeTheStocksSeriesAreTheSame) {
    AddStock(0, 1.0f);
    AddStock(1, 1.5f);
    DropFlow(host.stocks[Code(1)], 20100614);  // a date only one stock has
    SetList({{"A", {Member(0), Member(1)}}});
    Run();
    ASSERT_EQ(stats.m_arrStocks.size(), 2u);
    const BlockFlowItem& block = *stats.m_arrBlocks[0];
    ASSERT_NE(stats.BlockDaily(block), nullptr);
    const DailySeries summedFirst = *stats.BlockDaily(block);
    const DailySeries marketFirst = stats.MarketDaily();

    std::vector<const DailySeries*> members;
    for (const StockFlowItem* s : block.arrStocks) members.push_back(stats.StockDaily(*s));
    const DailySeries expected = ReferenceDailySum(members);
    EXPECT_TRUE(SameSeries(&summedFirst, &expected));
    EXPECT_TRUE(SameSeries(&marketFirst, &expected));
    EXPECT_EQ(Dates(&summedFirst).size(), Dates(members[0]).size());
    // Summed again now that the stocks' series are worked out: the same.
    block.dailySummed = false;
    EXPECT_TRUE(SameSeries(stats.BlockDaily(block), &summedFirst));
}

TEST_F(RunSeriesTest, AReplacedRunsSeriesStayReadableUntilReleased) {
    AddStock(0, 1.0f);
    SetList({{"A", {Member(0)}}});
    Run();
    const DailySeries* firstMarket = &stats.MarketDaily();
    const DailySeries* firstBlock = stats.BlockDaily(*stats.m_arrBlocks[0]);
    const DailySeries* firstStock = stats.StockDaily(*stats.m_arrStocks[0]);
    const std::vector<int> dates = Dates(firstMarket);
    ASSERT_FALSE(dates.empty());

    stats.SetDates(DateToHostTime(20100614), DateToHostTime(20100630), DateToHostTime(20100618));
    Run();
    // Read after the second run (the sanitizers catch a freed one).
    EXPECT_EQ(Dates(firstMarket), dates);
    EXPECT_EQ(Dates(firstBlock), dates);
    EXPECT_EQ(Dates(firstStock), dates);
    EXPECT_EQ(Dates(&stats.MarketDaily()),
              (std::vector<int>{20100614, 20100615, 20100616, 20100617}));
    stats.ReleaseSuperseded();
    EXPECT_EQ(stats.MarketDaily().size(), 4u);
}

// Asks for the market's series each time the run pumps messages, as a
// repaint during a run would.
class MarketReader : public IGenerateProgress {
public:
    explicit MarketReader(const CFlowStatistics& stats) : m_stats(stats) {}
    void SetText(const char*) override {}
    void ShowBar(bool) override {}
    void SetRange(int, int) override {}
    void SetPos(int) override {}
    void Pump() override { seen.push_back(&m_stats.MarketDaily()); }
    std::vector<const DailySeries*> seen;

private:
    const CFlowStatistics& m_stats;
};

TEST_F(RunSeriesTest, DuringARunTheMarketSeriesIsTheOneHandedOutBefore) {
    AddStock(0, 1.0f);
    AddStock(1, 1.5f);
    SetList({{"A", {Member(0)}}, {"B", {Member(1)}}});
    Run();
    const DailySeries* before = &stats.MarketDaily();
    const DailySeries copy = *before;
    MarketReader reader(stats);
    stats.Generate(kRequestBlockList, FakeDataFunc, &reader);
    ASSERT_EQ(reader.seen.size(), 2u);
    for (const DailySeries* seen : reader.seen) EXPECT_EQ(seen, before);
    EXPECT_TRUE(SameSeries(before, &copy));
    // After the run, the new records' own (here the same figures).
    EXPECT_NE(&stats.MarketDaily(), before);
    EXPECT_TRUE(SameSeries(&stats.MarketDaily(), &copy));
}

TEST_F(RunSeriesTest, AListWithoutBlocksKeepsTheEarlierMarketSeries) {
    AddStock(0, 1.0f);
    SetList({{"A", {Member(0)}}});
    Run();
    const DailySeries before = stats.MarketDaily();
    ASSERT_FALSE(before.empty());
    SetList({});
    Run();
    EXPECT_EQ(stats.BlockCount(), 1);
    EXPECT_TRUE(SameSeries(&stats.MarketDaily(), &before));
}

TEST_F(RunSeriesTest, WithoutSeriesTheRecordsAreTheSame) {
    AddStock(0, 1.0f);
    AddStock(1, 1.5f);
    SetList({{"A", {Member(0), Member(1)}}});
    Run();
    CFlowStatistics plain{HostTime{}, HostTime{}};
    plain.SetDates(DateToHostTime(20100607), DateToHostTime(20100630), DateToHostTime(20100618));
    plain.SetKeepDaily(false);
    plain.Generate(kRequestBlockList, FakeDataFunc, nullptr);
    ASSERT_EQ(plain.m_arrStocks.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(plain.StockDaily(*plain.m_arrStocks[k]), nullptr);
        StockFlowItem withSeries = *stats.m_arrStocks[k];
        withSeries.daily.reset();
        // The streak is counted on the series: none without it.
        EXPECT_EQ(plain.m_arrStocks[k]->nStreak, 0);
        withSeries.nStreak = 0;
        EXPECT_EQ(DifferingFields(withSeries, *plain.m_arrStocks[k]), "");
    }
    EXPECT_TRUE(plain.MarketDaily().empty());
}

}  // namespace
