#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/flow_statistics.h"
#include "engine/host_record_fields.h"
#include "fake_host.h"
#include "flow_test_support.h"
#include "tests/native/flow_reference.h"

namespace {

const char kCode[] = "600000";
const char kName[] = "NAME0001";

CTime Day(int ymd) { return CTime::FromHostDate(DateToHostTime(ymd)); }

// The first record of that date. The result points into the caller's vector and lasts only until
// that vector changes. With no match the test is marked failed but goes on with a zero record,
// since a function that returns a reference cannot use the ASSERT macros.
const HostDayRecord& RecordOn(const std::vector<HostDayRecord>& days, int ymd) {
    for (const HostDayRecord& r : days)
        if (HostTimeToDate(r.time) == ymd) return r;
    ADD_FAILURE() << "no record on " << ymd;
    static HostDayRecord none{};
    return none;
}

// TearDown clears the global host pointer before the fixture's own host member is destroyed, so no
// request can reach a dead host. Derived fixtures add a parameter and share the same helpers.
class ComputeStockTest : public ::testing::Test {
protected:
    void SetUp() override { InstallFakeHost(&host); }
    void TearDown() override { InstallFakeHost(nullptr); }

    FakeStock& Stock() { return host.stocks[kCode]; }

    // ComputeStock hands over a new item that the caller must delete, hence the unique_ptr. A null
    // result is reported and replaced by a blank item, so that the checks after it can still run.
    StockFlowItem Fast(int start, int dataEnd, int end) {
        std::unique_ptr<StockFlowItem> r(
            stats.ComputeStock(FakeDataFunc, kCode, 1, kName, Day(start), Day(dataEnd), Day(end)));
        EXPECT_NE(r, nullptr);
        return r ? *r : StockFlowItem{};
    }

    // The fast result, after checking that the literal computation agrees
    // with it bit for bit.
    StockFlowItem Both(int start, int dataEnd, int end) {
        const StockFlowItem fast = Fast(start, dataEnd, end);
        // The reference asks the same host again, so after Both the log can hold the requests of
        // two computations; a test that checks the log request by request uses Fast instead.
        const StockFlowItem ref = ReferenceComputeStock(FakeDataFunc, kCode, 1, kName, Day(start),
                                                        Day(dataEnd), Day(end));
        EXPECT_EQ(DifferingFields(fast, ref), "") << start << ".." << end << " data " << dataEnd;
        return fast;
    }

    FakeHost host;
    CFlowStatistics stats{HostTime{}, HostTime{}};
};

double Sum(const std::vector<HostDayRecord>& days, int from, int to) {
    double v = 0;
    for (const HostDayRecord& r : days) {
        const int ymd = HostTimeToDate(r.time);
        if (ymd >= from && ymd <= to) v += r.volume;
    }
    return v;
}

// The day before the start, Monday the 14th, has a record, so its close is the base of the change,
// while the volume begins on the start day itself.
TEST_F(ComputeStockTest, TuesdayStartTakesMondayCloseAsBase) {
    Stock().days = WeekdayRecords(20100601, 20100630);
    Stock().floatShares = 5e6f;
    Stock().price = 11.0f;
    const StockFlowItem s = Both(20100615, 20100630, 20100618);
    const HostDayRecord& monday = RecordOn(Stock().days, 20100614);
    const HostDayRecord& friday = RecordOn(Stock().days, 20100618);
    // One operand is widened first; otherwise the subtraction would be done and rounded in float.
    EXPECT_DOUBLE_EQ(s.dChange, (double(friday.close) - monday.close) * 100 / monday.close);
    // The first record is the one after Monday's: Tuesday to Friday.
    EXPECT_DOUBLE_EQ(s.dVolume, Sum(Stock().days, 20100615, 20100618));
    EXPECT_DOUBLE_EQ(s.dTurnover, s.dVolume * 100 / 5e6);
    EXPECT_STREQ(s.szCode, kCode);
    EXPECT_STREQ(s.szName, kName);
    EXPECT_EQ(s.nMarket, 1);
    EXPECT_DOUBLE_EQ(s.dPrice, 11.0);
}

class MondayStartTest : public ComputeStockTest, public ::testing::WithParamInterface<float> {};

// Sunday the 13th has no record, so there is no previous close and Monday's own opening is the
// base. An opening of 0 or below cannot serve as one: for the parameters 0 and -1 Monday's close
// takes its place.
TEST_P(MondayStartTest, MondayAfterWeekendTakesItsOpening) {
    Stock().days = WeekdayRecords(20100601, 20100630);
    for (HostDayRecord& r : Stock().days)
        if (HostTimeToDate(r.time) == 20100614) r.open = GetParam();
    const StockFlowItem s = Both(20100614, 20100630, 20100618);
    const HostDayRecord& monday = RecordOn(Stock().days, 20100614);
    const double base = monday.open > 0 ? monday.open : monday.close;
    const HostDayRecord& friday = RecordOn(Stock().days, 20100618);
    EXPECT_DOUBLE_EQ(s.dChange, (double(friday.close) - base) * 100 / base);
    EXPECT_DOUBLE_EQ(s.dVolume, Sum(Stock().days, 20100614, 20100618));
}

INSTANTIATE_TEST_SUITE_P(OpeningPrices, MondayStartTest, ::testing::Values(10.5f, 0.0f, -1.0f));

TEST_F(ComputeStockTest, SaturdayEndTakesFridayClose) {
    Stock().days = WeekdayRecords(20100601, 20100630);
    const StockFlowItem s = Both(20100614, 20100630, 20100619);
    const HostDayRecord& monday = RecordOn(Stock().days, 20100614);
    const HostDayRecord& friday = RecordOn(Stock().days, 20100618);
    EXPECT_DOUBLE_EQ(s.dChange, (double(friday.close) - monday.open) * 100 / monday.open);
    EXPECT_DOUBLE_EQ(s.dVolume, Sum(Stock().days, 20100614, 20100618));
}

// The nearest earlier record is looked for only within the month of the end date. Neither 2 August
// nor the day before it has a record, and 30 July, though close, belongs to another month, so the
// period has no last record and volume, change and turnover stay zero.
TEST_F(ComputeStockTest, EndOnSecondAugustWithoutRecordsHasNoLastRecord) {
    std::vector<HostDayRecord> days = WeekdayRecords(20100701, 20100730);
    for (const HostDayRecord& r : WeekdayRecords(20100803, 20100813)) days.push_back(r);
    Stock().days = days;
    const StockFlowItem s = Both(20100720, 20100813, 20100802);
    EXPECT_EQ(s.dVolume, 0.0);
    EXPECT_EQ(s.dChange, 0.0);
    EXPECT_EQ(s.dTurnover, 0.0);
}

// A longer period leaves out the flow of its end date and prices each day at the mean of open and
// close. A period of one day takes that day's flow, valued at its close.
TEST_F(ComputeStockTest, StartEqualToEndTakesThatDaysFlowAtTheEndPrice) {
    Stock().days = WeekdayRecords(20100601, 20100630);
    Stock().flows = WeekdayFlows(20100601, 20100630);
    const StockFlowItem s = Both(20100616, 20100630, 20100616);
    const HostDayRecord& day = RecordOn(Stock().days, 20100616);
    HostFlowRecord flow{};
    for (const HostFlowRecord& f : Stock().flows)
        if (f.date == 20100616) flow = f;
    EXPECT_DOUBLE_EQ(s.dInVolume, flow.inVolume);
    EXPECT_DOUBLE_EQ(s.dOutVolume, flow.outVolume);
    EXPECT_DOUBLE_EQ(s.dInAmount, double(day.close) * flow.inVolume);
    EXPECT_DOUBLE_EQ(s.dOutAmount, double(day.close) * flow.outVolume);
    EXPECT_DOUBLE_EQ(s.dNetAmount, s.dInAmount - s.dOutAmount);
}

TEST_F(ComputeStockTest, OneWeekFlowsCoverTheSixDaysBeforeTheEnd) {
    Stock().days = WeekdayRecords(20100601, 20100630);
    Stock().flows = WeekdayFlows(20100601, 20100630);
    const StockFlowItem s = Both(20100612, 20100630, 20100618);
    double in = 0, out = 0, inAmount = 0, outAmount = 0;
    for (const HostFlowRecord& f : Stock().flows) {
        // The end date, the 18th, is left out, and the 12th and 13th are a weekend, so the flows
        // of the 14th to the 17th remain.
        if (f.date < 20100612 || f.date > 20100617) continue;
        const HostDayRecord& d = RecordOn(Stock().days, f.date);
        const double p = (double(d.close) + d.open) * 0.5;
        in += f.inVolume;
        out += f.outVolume;
        inAmount += p * f.inVolume;
        outAmount += p * f.outVolume;
    }
    EXPECT_GT(in, 0);
    EXPECT_DOUBLE_EQ(s.dInVolume, in);
    EXPECT_DOUBLE_EQ(s.dOutVolume, out);
    EXPECT_DOUBLE_EQ(s.dInAmount, inAmount);
    EXPECT_DOUBLE_EQ(s.dOutAmount, outAmount);
    EXPECT_DOUBLE_EQ(s.dNetVolume, in - out);
}

// Amounts need a day record's prices for the flow's date; without one the flow adds to the volumes
// and nothing to the amounts, and the quoted price of 12 does not stand in.
TEST_F(ComputeStockTest, FlowsWithoutDayRecordsFillVolumesOnly) {
    Stock().flows = WeekdayFlows(20100601, 20100630);
    Stock().price = 12.0f;
    Stock().floatShares = 1e6f;
    const StockFlowItem s = Both(20100607, 20100630, 20100618);
    EXPECT_GT(s.dInVolume, 0);
    EXPECT_GT(s.dOutVolume, 0);
    EXPECT_EQ(s.dInAmount, 0.0);
    EXPECT_EQ(s.dOutAmount, 0.0);
    EXPECT_EQ(s.dNetAmountRatio, 0.0);
    // The ratio is in parts per ten thousand of the float shares: a net inflow of 800 on 1,000,000
    // shares gives 8.
    EXPECT_DOUBLE_EQ(s.dNetVolumeRatio, (s.dInVolume - s.dOutVolume) * 10000 / 1e6);
}

TEST_F(ComputeStockTest, ZeroFloatSharesLeaveRatiosZero) {
    Stock().days = WeekdayRecords(20100601, 20100630);
    Stock().flows = WeekdayFlows(20100601, 20100630);
    // A price is set so that the missing float shares alone keep the ratios at zero; they are a
    // divisor in the turnover and in both ratios.
    Stock().price = 12.0f;
    const StockFlowItem s = Both(20100607, 20100630, 20100618);
    EXPECT_GT(s.dVolume, 0);
    EXPECT_GT(s.dInAmount, 0);
    EXPECT_NE(s.dNetVolume, 0);
    EXPECT_EQ(s.dTurnover, 0.0);
    EXPECT_EQ(s.dNetVolumeRatio, 0.0);
    EXPECT_EQ(s.dNetAmountRatio, 0.0);
}

TEST_F(ComputeStockTest, StartWithoutRecordTakesFirstRecordOfThePeriod) {
    Stock().days = WeekdayRecords(20100601, 20100630);
    // Sunday start: neither Saturday nor Sunday has a record.
    const StockFlowItem s = Both(20100613, 20100630, 20100618);
    const HostDayRecord& monday = RecordOn(Stock().days, 20100614);
    const HostDayRecord& friday = RecordOn(Stock().days, 20100618);
    EXPECT_DOUBLE_EQ(s.dChange, (double(friday.close) - monday.open) * 100 / monday.open);
    EXPECT_DOUBLE_EQ(s.dVolume, Sum(Stock().days, 20100614, 20100618));
}

TEST_F(ComputeStockTest, FirstRecordRuleLooksOnlyAtWrittenRecords) {
    Stock().days = WeekdayRecords(20100601, 20100630);
    // The host claims to have written only the records up to 11 June.
    int written = 0;
    for (const HostDayRecord& r : Stock().days)
        if (HostTimeToDate(r.time) <= 20100611) ++written;
    // The fake still writes all 22 weekdays of June, but the count it returns is 9, for slots 0 to
    // 8. The record of the 14th sits in slot 9, past that count, so it must not become the first
    // record.
    Stock().dayResult = written;
    const StockFlowItem s = Both(20100613, 20100630, 20100618);
    EXPECT_EQ(s.dChange, 0.0);
    EXPECT_EQ(s.dVolume, 0.0);
}

TEST_F(ComputeStockTest, NoRecordInPeriodLeavesChangeZero) {
    Stock().days = WeekdayRecords(20100621, 20100630);
    const StockFlowItem s = Both(20100613, 20100630, 20100618);
    EXPECT_EQ(s.dChange, 0.0);
    EXPECT_EQ(s.dVolume, 0.0);
}

// Dates no date picker and no host calendar of the window holds (year 0, a
// period from year 0 into year 1, the year 3000): the window never hands them
// over and the fuzz target skips them, so the engine's answers for them are
// held here. Days before year 1 are searched slot by slot; the figures must
// still be the reference's bit for bit and the records' own.
TEST_F(ComputeStockTest, DatesOutsideTheWindowsCalendarGiveTheReferenceFigures) {
#if defined(_WIN32)
    // The Windows C runtime's local calendar holds 1970 to 3000 only: these
    // days cannot even be named there, as the fuzz target runs natively.
    GTEST_SKIP() << "no local calendar before 1970 or past 3000";
#endif
    struct Case {
        const char* name;
        int from, to;             // weekday records, with flows
        int start, dataEnd, end;  // YYYYMMDD; year 0 is 00000101 to 00001231
        int firstFlow, lastFlow;  // the flow days the period counts
    } cases[] = {
        {"year 0", 501, 731, 615, 731, 625, 615, 624},
        {"year 0 into year 1", 1101, 10228, 1201, 10228, 10215, 1201, 10214},
        {"year 3000", 30000501, 30000731, 30000615, 30000731, 30000625, 30000615, 30000624},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stock().days = WeekdayRecords(c.from, c.to);
        Stock().flows = WeekdayFlows(c.from, c.to);
        Stock().price = 9.0f;
        Stock().floatShares = 1e6f;
        host.calls.clear();
        const StockFlowItem s = Both(c.start, c.dataEnd, c.end);
        double in = 0;
        for (const HostFlowRecord& f : Stock().flows) {
            const int ymd = f.date;
            if (ymd >= c.firstFlow && ymd <= c.lastFlow) in += f.inVolume;
        }
        EXPECT_GT(in, 0.0);
        EXPECT_DOUBLE_EQ(s.dInVolume, in);
        EXPECT_DOUBLE_EQ(s.dVolume, Sum(Stock().days, c.start, c.end));
        EXPECT_NE(s.dChange, 0.0);
    }
}

// A start after the data end gives back the code, name and market and nothing else. Price and
// float shares stay zero although the host has both, because the quote and capital requests are
// skipped too.
TEST_F(ComputeStockTest, StartAfterDataEndRequestsNothing) {
    Stock().days = WeekdayRecords(20100601, 20100630);
    Stock().price = 9.0f;
    Stock().floatShares = 1e6f;
    const StockFlowItem s = Both(20100701, 20100630, 20100710);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_STREQ(s.szCode, kCode);
    EXPECT_STREQ(s.szName, kName);
    EXPECT_EQ(s.nMarket, 1);
    EXPECT_EQ(s.dPrice, 0.0);
    EXPECT_EQ(s.dFloatShares, 0.0);
    EXPECT_EQ(s.dVolume, 0.0);
}

// The order and the arguments are part of what the host sees. From the 7th to the 30th is 23 days,
// which asks for 365 slots; quote and capital ask for one record each.
TEST_F(ComputeStockTest, RequestsInOrderWithTheirArguments) {
    Stock().days = WeekdayRecords(20100601, 20100630);
    Fast(20100607, 20100630, 20100618);
    ASSERT_EQ(host.calls.size(), 4u);
    const int types[] = {kRequestDayRecords, kRequestFlowRecords, kRequestQuote, kRequestCapital};
    const int counts[] = {365, 365, 1, 1};
    for (int k = 0; k < 4; ++k) {
        const FakeCall& c = host.calls[k];
        EXPECT_EQ(c.type, types[k]);
        EXPECT_EQ(c.count, counts[k]);
        EXPECT_EQ(c.code, kCode);
        EXPECT_EQ(c.market, 1);
        EXPECT_TRUE(c.buffer);
        EXPECT_EQ(HostTimeToDate(c.first), 0);
        // Day and flow requests carry the data end, the 30th, not the period's end, the 18th; the
        // other two carry a blank time.
        EXPECT_EQ(HostTimeToDate(c.second), k < 2 ? 20100630 : 0);
        EXPECT_EQ(c.second.hour + c.second.minute + c.second.second, 0);
    }
}

TEST_F(ComputeStockTest, UnterminatedCodeAndNameAreCopiedWithinBounds) {
    Stock().price = 3.0f;
    // Code and name as the block list holds them: no terminators, more bytes after.
    const char entry[] = "600000NAME0001XYZ";
    // Six bytes of code and eight of name may be read: the name starts right at entry + 6, and XYZ
    // must not show up in either copy.
    std::unique_ptr<StockFlowItem> s(stats.ComputeStock(
        FakeDataFunc, entry, -1, entry + 6, Day(20100601), Day(20100630), Day(20100618)));
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->szCode, "600000");
    EXPECT_STREQ(s->szName, "NAME0001");
    EXPECT_EQ(s->nMarket, -1);
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls[0].code, "600000");
    EXPECT_DOUBLE_EQ(s->dPrice, 3.0);
}

// Every finite host float reads as exactly its own value, the sign of a zero
// and the smallest subnormals included, and every other bit pattern as +0:
// the branch-free test must not let a NaN through (as it would if the build
// assumed finite maths) nor change a figure the sums add.
TEST(HostFigure, FiniteBitsReadExactlyAndTheRestAsPositiveZero) {
    auto bitsOf = [](double d) {
        uint64_t v;
        std::memcpy(&v, &d, sizeof v);
        return v;
    };
    auto floatOf = [](uint32_t bits) {
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    };
    const struct {
        uint32_t bits;
        bool finite;
    } cases[] = {
        {0x3FC00000u, true},   // 1.5
        {0xC0100000u, true},   // -2.25
        {0x00000000u, true},   // +0
        {0x80000000u, true},   // -0
        {0x00000001u, true},   // the smallest subnormal
        {0x807FFFFFu, true},   // the largest negative subnormal
        {0x7F7FFFFFu, true},   // the largest float
        {0xFF7FFFFFu, true},   // its negative
        {0x7F800000u, false},  // +infinity
        {0xFF800000u, false},  // -infinity
        {0x7FC00000u, false},  // a quiet NaN
        {0xFFC00001u, false},  // a negative NaN with a payload
        {0x7F800001u, false},  // a signalling NaN
    };
    for (const auto& c : cases) {
        const float f = floatOf(c.bits);
        const uint64_t expected = c.finite ? bitsOf(static_cast<double>(f)) : bitsOf(0.0);
        EXPECT_EQ(bitsOf(HostFigure(f)), expected) << std::hex << c.bits;
        unsigned char slot[sizeof f];
        std::memcpy(slot, &c.bits, sizeof slot);
        EXPECT_EQ(bitsOf(HostFloatAt(slot)), expected) << std::hex << c.bits;
    }
}

TEST_F(ComputeStockTest, NonFiniteHostFloatsReadAsZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<HostDayRecord> days = WeekdayRecords(20100601, 20100630);
    std::vector<HostFlowRecord> flows = WeekdayFlows(20100601, 20100630);
    Stock().days = days;
    Stock().flows = flows;
    const StockFlowItem clean = Both(20100607, 20100630, 20100618);

    // The same data with zeros where the poisoned copy has NaN or infinity.
    auto poison = [&](float bad) {
        // Works on copies, so each bad value starts from the clean records. Day slots 5, 6 and 7
        // are the 8th, 9th and 10th of June, within the period, so a replaced value can change the
        // result.
        std::vector<HostDayRecord> d = days;
        std::vector<HostFlowRecord> f = flows;
        d[5].open = bad;
        d[6].close = bad;
        d[7].volume = bad;
        f[8].inVolume = bad;
        f[9].outVolume = bad;
        return std::make_pair(d, f);
    };
    auto [zeroDays, zeroFlows] = poison(0.0f);
    Stock().days = zeroDays;
    Stock().flows = zeroFlows;
    Stock().price = 0.0f;
    Stock().floatShares = 0.0f;
    const StockFlowItem zeroed = Both(20100607, 20100630, 20100618);
    EXPECT_NE(DifferingFields(zeroed, clean), "") << "the poisoned slots must matter";

    for (float bad : {nan, inf, -inf}) {
        auto [d, f] = poison(bad);
        Stock().days = d;
        Stock().flows = f;
        Stock().price = bad;
        Stock().floatShares = bad;
        const StockFlowItem s = Both(20100607, 20100630, 20100618);
        EXPECT_EQ(DifferingFields(s, zeroed), "") << bad;
    }
}

// The values below fit three ranges of days between start and data end: under 7, days + 1 but at
// least 2; from 7 to 364, a flat 365; from 365 on, twice the days, as 400 gives 800.
struct CountCase {
    int days;  // d
    int expectedRecords;
};

class RecordCountTest : public ComputeStockTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(RecordCountTest, RecordCountFollowsTheDaysToTheDataEnd) {
    // In UTC every day has 86400 seconds, so taking off whole days lands on a midnight. In a zone
    // with daylight saving the start could be an hour off and the day count with it.
    ScopedTimeZone utc("UTC");
    const CountCase& c = GetParam();
    const CTime dataEnd = Day(20110630);
    const CTime start = dataEnd - static_cast<int64_t>(c.days) * CTime::kSecondsPerDay;
    std::unique_ptr<StockFlowItem> s(
        stats.ComputeStock(FakeDataFunc, kCode, 0, kName, start, dataEnd, dataEnd));
    ASSERT_EQ(host.calls.size(), 4u);
    EXPECT_EQ(host.calls[0].count, c.expectedRecords);
    EXPECT_EQ(host.calls[1].count, c.expectedRecords);
}

INSTANTIATE_TEST_SUITE_P(Days, RecordCountTest,
                         ::testing::Values(CountCase{0, 2}, CountCase{1, 2}, CountCase{6, 7},
                                           CountCase{7, 365}, CountCase{364, 365},
                                           CountCase{365, 730}, CountCase{400, 800}));

// Random stocks with everything a host could get wrong: slots out of order,
// duplicate dates, unwritten slots, garbage bytes, day 0 or beyond 31, month
// 0 or 13, a day count above N or below 0, non-finite floats.
class RandomStock {
public:
    // A fixed seed repeats the same stocks with one standard library. Another may map the same
    // generator output to other numbers, since the standard leaves the algorithm of
    // uniform_int_distribution open.
    explicit RandomStock(uint32_t seed) : m_rng(seed) {}

    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    bool Chance(int percent) { return Pick(1, 100) <= percent; }

    int Ymd(int fromYear, int toYear) {
        // Days up to 31 are drawn whatever the month, so dates such as 31 February also occur
        // beside the plainly invalid months and days below.
        int month = Pick(1, 12), day = Pick(1, 31);
        if (Chance(3)) month = Pick(0, 1) ? 0 : 13;
        if (Chance(4)) day = Pick(0, 1) ? 0 : Pick(32, 99);
        return Pick(fromYear, toYear) * 10000 + month * 100 + day;
    }

    float Value() {
        if (Chance(2)) return std::numeric_limits<float>::quiet_NaN();
        if (Chance(1)) return -std::numeric_limits<float>::infinity();
        if (Chance(5)) return 0.0f;
        if (Chance(3)) return -static_cast<float>(Pick(1, 100));
        return static_cast<float>(Pick(1, 100000)) / 16.0f;
    }

    // Slots mostly ascending from some weeks before `around` (a local midnight).
    // A clean stock is as a sound host sends it: strictly ascending dates with
    // gaps, each day once, flows on the same days (values may still be bad).
    void Fill(FakeStock& s, int slots, const CTime& around) {
        // Disordered and garbage dates must arrive in the slots drawn here; with honourDates the
        // fake would filter them by date.
        s.honourDates = false;
        s.days.clear();
        s.flows.clear();
        const bool clean = Chance(40);
        const int count = Pick(0, slots);
        int ymd = (around - static_cast<int64_t>(Pick(0, 60)) * 86400).ToYmd();
        for (int k = 0; k < count && clean; ++k) {
            // The date moves at least one day per record, which keeps the dates strictly ascending
            // and free of duplicates; about three in ten steps skip 1 to 3 days.
            for (int gap = Chance(70) ? 1 : Pick(2, 4); gap > 0; --gap) ymd = NextDay(ymd);
            s.days.push_back(MakeDay(ymd, Value(), Value(), Value()));
            if (!Chance(5)) s.flows.push_back(MakeFlow(ymd, Value(), Value()));
        }
        for (int k = 0; k < count && !clean; ++k) {
            // One time in ten the date stays, which makes a duplicate; otherwise 85 % step to the
            // next day and the rest jump anywhere in 2009 to 2011.
            if (!Chance(10)) ymd = Chance(85) ? NextDay(ymd) : Ymd(2009, 2011);
            HostDayRecord r = MakeDay(ymd, Value(), Value(), Value());
            if (Chance(2)) {
                unsigned char* p = reinterpret_cast<unsigned char*>(&r);
                for (size_t b = 0; b < sizeof r; ++b)
                    p[b] = static_cast<unsigned char>(Pick(0, 255));
            }
            s.days.push_back(r);
            HostFlowRecord f = MakeFlow(Chance(80) ? ymd : Ymd(2009, 2011), Value(), Value());
            if (Chance(2)) f.date = -f.date;
            if (Chance(2)) f.date = static_cast<int32_t>(m_rng());
            s.flows.push_back(f);
        }
        if (Chance(20)) s.flows.resize(static_cast<size_t>(Pick(0, count)));
        // The second Chance is drawn only if the first fails. The returned count is thus sometimes
        // negative or beyond the slots, sometimes short of them, and otherwise what the fake
        // wrote.
        if (Chance(15))
            s.dayResult = Pick(0, 1) ? Pick(-20, -1) : Pick(count, count + 400);
        else if (Chance(15))
            s.dayResult = Pick(0, count);
        else
            s.dayResult.reset();
        s.price = Value();
        s.floatShares = Chance(10) ? 0.0f : Value() * 1000;
    }

    // The following calendar day; a garbage date just counts on.
    static int NextDay(int ymd) {
        // An invalid month or day has no calendar successor, so the number itself counts on:
        // 20101399 becomes 20101400. For a valid one, day + 1 may pass the month's end, as 31 for
        // 20100630, and CTime has to carry it into 20100701.
        if (ymd % 100 == 0 || ymd % 100 > 31 || ymd / 100 % 100 == 0 || ymd / 100 % 100 > 12)
            return ymd + 1;
        return CTime(ymd / 10000, ymd / 100 % 100, ymd % 100 + 1).ToYmd();
    }

    std::mt19937 m_rng;
};

// How often the random stocks reach each part of the computation, so that a
// comparison of all-zero records cannot pass for a test.
struct Coverage {
    int stocks = 0, volume = 0, change = 0, inflow = 0, amount = 0;
};

void CompareRandomStocks(uint32_t seed, int stocksPerPeriod, Coverage& cover) {
    FakeHost host;
    InstallFakeHost(&host);
    RandomStock gen(seed);
    CFlowStatistics stats{HostTime{}, HostTime{}};
    for (int period = 0; period < 20; ++period) {
        const int startYmd = gen.Ymd(2009, 2010) / 100 * 100 + gen.Pick(1, 28);
        const CTime start = Day(startYmd);
        // The spans sit on both sides of the points where the requested slot count changes, 6 and
        // 7 or 364 and 365.
        const int spans[] = {0, 1, 6, 7, 30, 92, 183, 364, 365, 400};
        const CTime dataEnd = start + static_cast<int64_t>(spans[gen.Pick(0, 9)]) * 86400 +
                              (gen.Chance(5) ? -2 * 86400 : 0);
        const int endDays = gen.Chance(10) ? -gen.Pick(1, 3) : gen.Pick(0, 400);
        // Whole multiples of 86400 can land off midnight across a clock change: in Berlin, 60 days
        // after midnight on 1 March is 01:00 on 30 April. Going through the date brings the time
        // back to midnight.
        const CTime end = Day(CTime(start + static_cast<int64_t>(endDays) * 86400).ToYmd());
        const CTime dataEndDay = Day(dataEnd.ToYmd());
        for (int k = 0; k < stocksPerPeriod; ++k) {
            FakeStock& s = host.stocks[kCode];
            // The one stock is reused; Fill sets every field anew, so nothing of the previous
            // stock remains.
            gen.Fill(s, 500, start);
            std::unique_ptr<StockFlowItem> fast(
                stats.ComputeStock(FakeDataFunc, kCode, 0, kName, start, dataEndDay, end));
            ASSERT_NE(fast, nullptr);
            const StockFlowItem ref =
                ReferenceComputeStock(FakeDataFunc, kCode, 0, kName, start, dataEndDay, end);
            ASSERT_EQ(DifferingFields(*fast, ref), "")
                << "seed " << seed << " period " << period << " stock " << k << " start "
                << start.ToYmd() << " data end " << dataEndDay.ToYmd() << " end " << end.ToYmd();
            ++cover.stocks;
            cover.volume += fast->dVolume != 0;
            cover.change += fast->dChange != 0;
            cover.inflow += fast->dInVolume != 0;
            cover.amount += fast->dInAmount != 0;
        }
    }
    InstallFakeHost(nullptr);
}

class RandomComparisonTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RandomComparisonTest, FastAndLiteralAgreeBitForBit) {
    ScopedTimeZone tz(GetParam());
    Coverage cover;
    // 3 seeds of 20 periods with 12 stocks each make 720 stocks per zone, so each counter below
    // must exceed 144.
    for (uint32_t seed = 1; seed <= 3; ++seed) CompareRandomStocks(seed, 12, cover);
    EXPECT_GT(cover.volume, cover.stocks / 5);
    EXPECT_GT(cover.change, cover.stocks / 5);
    EXPECT_GT(cover.inflow, cover.stocks / 5);
    EXPECT_GT(cover.amount, cover.stocks / 5);
    std::printf("random stocks %d: volume %d change %d inflow %d amount %d\n", cover.stocks,
                cover.volume, cover.change, cover.inflow, cover.amount);
}

// Daylight saving moves local midnights against multiples of 86400 seconds;
// Lord Howe shifts by half an hour.
INSTANTIATE_TEST_SUITE_P(TimeZones, RandomComparisonTest,
                         ::testing::Values("UTC", "Europe/Berlin", "America/New_York",
                                           "Australia/Lord_Howe"));

}  // namespace

namespace {

// No record on the end date or the day before: the nearest earlier record of
// that month ends the period, if the host counted it among those it wrote and
// the period started by its date.
struct GapCase {
    int start;
    int written;  // the day request's result
    bool hasLastRecord;
};

class EndAfterGapTest : public ComputeStockTest, public ::testing::WithParamInterface<GapCase> {};

// The end, the 17th, and the 16th have no record, so the 11th in slot 8 is the candidate. It ends
// the period with a returned count of 8, 9 or 500, and not with 7 or -3. With a start on the 14th
// it lies before the period and is refused too.
TEST_P(EndAfterGapTest, NearestEarlierRecordEndsThePeriod) {
    const GapCase& c = GetParam();
    Stock().days = WeekdayRecords(20100601, 20100611);  // slots 0..8, the 11th in slot 8
    Stock().dayResult = c.written;
    const StockFlowItem s = Both(c.start, 20100630, 20100617);
    if (c.hasLastRecord) {
        EXPECT_DOUBLE_EQ(s.dVolume, Sum(Stock().days, c.start, 20100611));
        EXPECT_NE(s.dChange, 0.0);
    } else {
        EXPECT_EQ(s.dVolume, 0.0);
        EXPECT_EQ(s.dChange, 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EndAfterGapTest,
                         ::testing::Values(GapCase{20100607, 9, true}, GapCase{20100607, 8, true},
                                           GapCase{20100607, 7, false},
                                           GapCase{20100607, -3, false},
                                           GapCase{20100607, 500, true},
                                           GapCase{20100614, 9, false}));

}  // namespace

namespace {

// Periods whose records start in slot 0, the last slot the backward searches
// look at, with every figure worked out by hand from the records. The engine
// and the literal reference must each give them.
struct FirstSlotFigures {
    // Turnover is in per cent of the float shares, both ratios in parts per ten thousand: in the
    // first case 700 * 100 / 1e6 = 0.07, 800 * 10000 / 1e6 = 8, and 8400 * 10000 / (12 * 1e6) = 7.
    // The cases fill the members by position, so their order must stay.
    double change, volume, turnover;
    double inVolume, outVolume, inAmount, outAmount;
    double netVolume, netAmount, netVolumeRatio, netAmountRatio;
};

struct FirstSlotCase {
    const char* name;
    std::vector<HostDayRecord> days;  // slot by slot from slot 0
    std::vector<HostFlowRecord> flows;
    float price, floatShares;
    int start, end;  // the data end is 30 June 2010 in every case
    FirstSlotFigures want;
};

void PrintTo(const FirstSlotCase& c, std::ostream* os) { *os << c.name; }

class FirstSlotComputeTest : public ComputeStockTest,
                             public ::testing::WithParamInterface<FirstSlotCase> {};

void ExpectFigures(const StockFlowItem& s, const FirstSlotFigures& w) {
    EXPECT_DOUBLE_EQ(s.dChange, w.change);
    EXPECT_DOUBLE_EQ(s.dVolume, w.volume);
    EXPECT_DOUBLE_EQ(s.dTurnover, w.turnover);
    EXPECT_DOUBLE_EQ(s.dInVolume, w.inVolume);
    EXPECT_DOUBLE_EQ(s.dOutVolume, w.outVolume);
    EXPECT_DOUBLE_EQ(s.dInAmount, w.inAmount);
    EXPECT_DOUBLE_EQ(s.dOutAmount, w.outAmount);
    EXPECT_DOUBLE_EQ(s.dNetVolume, w.netVolume);
    EXPECT_DOUBLE_EQ(s.dNetAmount, w.netAmount);
    EXPECT_DOUBLE_EQ(s.dNetVolumeRatio, w.netVolumeRatio);
    EXPECT_DOUBLE_EQ(s.dNetAmountRatio, w.netAmountRatio);
}

// Each computation is checked against the hand-worked figures by itself, since two that merely
// agree could share one mistake.
TEST_P(FirstSlotComputeTest, EngineAndReferenceGiveTheHandWorkedFigures) {
    const FirstSlotCase& c = GetParam();
    Stock().days = c.days;
    Stock().flows = c.flows;
    Stock().price = c.price;
    Stock().floatShares = c.floatShares;
    {
        SCOPED_TRACE("engine");
        ExpectFigures(Fast(c.start, 20100630, c.end), c.want);
    }
    {
        SCOPED_TRACE("literal reference");
        ExpectFigures(ReferenceComputeStock(FakeDataFunc, kCode, 1, kName, Day(c.start),
                                            Day(20100630), Day(c.end)),
                      c.want);
    }
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, FirstSlotComputeTest,
    ::testing::Values(
        // Start on the record in slot 0: base = its opening price 10, end =
        // 9 June's close 12, change 20 %, volume 100 + 200 + 400. Flows of 7
        // and 8 June (not the end date): in 1000 + 300, out 400 + 100, at the
        // mean prices 10.25 and 11.25: in 10250 + 3375, out 4100 + 1125.
        FirstSlotCase{"StartOnSlotZero",
                      {MakeDay(20100607, 10.0f, 10.5f, 100), MakeDay(20100608, 11.0f, 11.5f, 200),
                       MakeDay(20100609, 12.0f, 12.0f, 400)},
                      {MakeFlow(20100607, 1000, 400), MakeFlow(20100608, 300, 100),
                       MakeFlow(20100609, 5000, 5000)},
                      12.0f,
                      1e6f,
                      20100607,
                      20100609,
                      {20, 700, 0.07, 1300, 500, 13625, 5225, 800, 8400, 8, 7}},
        // The only record, in slot 0, is the nearest earlier record of the
        // end (Friday 4 June) and of the day before it: it ends the period.
        // Base 8 (its opening), end 9 (its close): 12.5 %. Its flow at the
        // mean price 8.5: in 70 and 595, out 20 and 170.
        FirstSlotCase{"OnlyRecordInSlotZeroEndsThePeriod",
                      {MakeDay(20100601, 8.0f, 9.0f, 50)},
                      {MakeFlow(20100601, 70, 20)},
                      9.0f,
                      1000.0f,
                      20100601,
                      20100604,
                      {12.5, 50, 5, 70, 20, 595, 170, 50, 425, 500, 425.0 * 10000 / 9000}},
        // One day, the record in slot 0: base 10, end price 10.5 (5 %); the
        // day's flow at the end price: in 1000 and 10500, out 400 and 4200.
        FirstSlotCase{"OneDayOnSlotZero",
                      {MakeDay(20100607, 10.0f, 10.5f, 100)},
                      {MakeFlow(20100607, 1000, 400)},
                      10.5f,
                      1e6f,
                      20100607,
                      20100607,
                      {5, 100, 0.01, 1000, 400, 10500, 4200, 600, 6300, 6, 6}},
        // A Sunday start without records on it or the day before: the first
        // record of the period is Monday's, in slot 0. Base 10, end 11.5
        // (Tuesday's close): 15 %, volume 100 + 200. No flows.
        FirstSlotCase{"FirstRecordOfThePeriodInSlotZero",
                      {MakeDay(20100607, 10.0f, 10.5f, 100), MakeDay(20100608, 11.0f, 11.5f, 200)},
                      {},
                      11.5f,
                      1e6f,
                      20100606,
                      20100608,
                      {15, 300, 0.03, 0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<FirstSlotCase>& info) {
        // Becomes part of the test's name, so it must be unique and made of letters, digits and
        // underscores.
        return std::string(info.param.name);
    });

}  // namespace
