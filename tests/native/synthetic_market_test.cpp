// The synthetic market: its size, its names, its calendar, plausible values,
// the special cases real markets have, and determinism for a seed.
#include "host/synthetic_market.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "host/civil_date.h"
#include "host/text_codec.h"
#include "host/trading_calendar.h"

namespace {

constexpr int kEnd = 20240614;  // a Friday

// The market is built on the first call and then reused, so tests can run in any order without
// each paying for a build. It is const because a change made by one test would reach the others.
const Market& Shared() {
    static const Market market = MakeSyntheticMarket(kDefaultSyntheticSeed, kEnd);
    return market;
}

// The name must decode as GBK and hold at least one byte from 0x81 up, where GBK lead bytes start,
// so a pure ASCII name fails. The cast matters because plain char may be signed, which would make
// such bytes negative.
bool IsGbkChinese(const std::string& gbk) {
    std::string utf8;
    if (!GbkToUtf8(gbk, utf8)) return false;
    return std::any_of(gbk.begin(), gbk.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x81; });
}

// Every byte of a market's content, for comparing two markets.
std::string Fingerprint(const Market& m) {
    std::string out;
    auto add = [&out](const void* p, size_t n) { out.append(static_cast<const char*>(p), n); };
    for (const MarketStock& s : m.stocks) {
        out += std::to_string(s.market) + s.code + s.name + '|';
        add(&s.price, sizeof s.price);
        add(&s.floatShares, sizeof s.floatShares);
        // Whole records are added as raw bytes, so the smallest difference in a float shows. Any
        // padding in the record types would be compared too.
        for (const MarketDay& d : s.days) add(&d, sizeof d);
        for (const MarketFlow& f : s.flows) add(&f, sizeof f);
    }
    for (const MarketBlock& b : m.blocks) {
        out += b.name + '|';
        add(b.members.data(), b.members.size() * sizeof(int));
    }
    return out;
}

TEST(SyntheticMarket, BlocksHaveChineseSectorNamesThatFitTheHostField) {
    const Market& m = Shared();
    ASSERT_GE(m.blocks.size(), 30u);
    ASSERT_LE(m.blocks.size(), 100u);
    std::set<std::string> names;
    int empty = 0;
    for (const MarketBlock& b : m.blocks) {
        EXPECT_TRUE(IsGbkChinese(b.name)) << GbkToUtf8Lossy(b.name);
        // At two bytes per Chinese character, 19 bytes hold at most nine of them.
        EXPECT_LE(b.name.size(), 19u);
        EXPECT_TRUE(names.insert(b.name).second) << "two blocks named " << GbkToUtf8Lossy(b.name);
        if (b.members.empty()) ++empty;
    }
    EXPECT_GE(empty, 1) << "a block with no members";
    // The block names are GBK and are compared byte by byte, so these literals must be GBK in the
    // built test as well.
    EXPECT_TRUE(names.count("银行"));
    EXPECT_TRUE(names.count("有色金属"));
}

TEST(SyntheticMarket, StocksAreDistinctSixDigitCodesOnBothMarketsWithGbkNames) {
    const Market& m = Shared();
    ASSERT_GE(m.stocks.size(), 1500u);
    std::set<std::pair<int, std::string>> keys;
    int onMarket[2] = {0, 0};
    for (const MarketStock& s : m.stocks) {
        // This has to stop the test on failure, since the market number indexes the two-element
        // array next.
        ASSERT_TRUE(s.market == 0 || s.market == 1) << s.code;
        ++onMarket[s.market];
        ASSERT_EQ(s.code.size(), 6u);
        EXPECT_TRUE(std::all_of(s.code.begin(), s.code.end(), [](char c) {
            return c >= '0' && c <= '9';
        })) << s.code;
        EXPECT_TRUE(keys.insert({s.market, s.code}).second) << "duplicate " << s.code;
        EXPECT_TRUE(IsGbkChinese(s.name)) << s.code;
        EXPECT_LE(s.name.size(), 8u) << s.code;
        // The loop takes each stock by reference, so the pointer difference is its index in the
        // vector, which is what FindStock must return.
        EXPECT_EQ(m.FindStock(s.market, s.code), static_cast<int>(&s - m.stocks.data()));
    }
    EXPECT_GE(onMarket[0], 300);
    EXPECT_GE(onMarket[1], 300);
}

TEST(SyntheticMarket, MembershipsAreManyAndValid) {
    const Market& m = Shared();
    size_t memberships = 0;
    std::vector<int> blocksOf(m.stocks.size(), 0);
    for (const MarketBlock& b : m.blocks) {
        // The set is new for each block: a stock may belong to several blocks but may appear once
        // in each.
        std::set<int> seen;
        for (int s : b.members) {
            // Both bounds are asserted before the index is used on blocksOf below.
            ASSERT_GE(s, 0);
            ASSERT_LT(static_cast<size_t>(s), m.stocks.size());
            EXPECT_TRUE(seen.insert(s).second) << "stock listed twice in a block";
            ++blocksOf[static_cast<size_t>(s)];
        }
        memberships += b.members.size();
    }
    EXPECT_GE(memberships, 4000u);
    // More than half the stocks must sit in two or three blocks. The rest may have another number,
    // but not zero.
    const auto inSeveral =
        std::count_if(blocksOf.begin(), blocksOf.end(), [](int n) { return n >= 2 && n <= 3; });
    EXPECT_GT(inSeveral, static_cast<long>(m.stocks.size() / 2));
    EXPECT_EQ(std::count(blocksOf.begin(), blocksOf.end(), 0), 0) << "a stock in no block";
}

TEST(SyntheticMarket, ThreeYearsOfTradingDaysUpToTheEndDate) {
    const Market& m = Shared();
    // The span starts the day after the same date three years earlier, so the end date's
    // anniversary is not counted twice.
    const std::vector<int> calendar = TradingDaysBetween(20210615, kEnd);
    std::set<int> dates;
    for (const MarketStock& s : m.stocks) {
        // Days and flows are parallel: entry i of each belongs to the same date, and the value
        // checks below depend on that.
        ASSERT_EQ(s.days.size(), s.flows.size()) << s.code;
        for (size_t i = 0; i < s.days.size(); ++i) {
            const int d = s.days[i].date;
            ASSERT_TRUE(IsTradingDay(d)) << s.code << " " << d;
            ASSERT_EQ(s.flows[i].date, d) << s.code;
            if (i > 0) {
                ASSERT_LT(s.days[i - 1].date, d) << s.code;
            }
            dates.insert(d);
        }
    }
    // A single stock may have gaps or a late start, so the calendar is compared with the union of
    // all stocks' dates. The set keeps them sorted, as the comparison needs.
    EXPECT_EQ(std::vector<int>(dates.begin(), dates.end()), calendar);
    EXPECT_GE(calendar.size(), 3u * 230);
    EXPECT_EQ(calendar.back(), kEnd);
    // Weekends and the main holidays are closed.
    for (int closed : {20240615, 20240616, 20240101, 20231002, 20240501, 20240212}) {
        EXPECT_EQ(dates.count(closed), 0u) << closed;
    }
}

TEST(SyntheticMarket, ValuesArePlausible) {
    const Market& m = Shared();
    for (const MarketStock& s : m.stocks) {
        SCOPED_TRACE(s.code);
        // The test must stop here if there are no days, because back() on an empty vector is
        // undefined.
        ASSERT_FALSE(s.days.empty());
        EXPECT_EQ(s.price, s.days.back().close) << "latest price is the last close";
        // Zero means there is no earlier close yet, so the first day skips the limit check.
        float prevClose = 0;
        for (size_t i = 0; i < s.days.size(); ++i) {
            const MarketDay& d = s.days[i];
            ASSERT_GT(d.low, 0.0f);
            ASSERT_LE(d.low, std::min(d.open, d.close));
            ASSERT_GE(d.high, std::max(d.open, d.close));
            ASSERT_LT(d.high, 1000.0f);
            // The wider limit is applied to every stock. After a close of 10, the next may lie
            // between 7.989 and 12.011.
            if (prevClose > 0) {
                // Daily limits: 10 %, 20 % on the growth board, plus a cent of rounding.
                ASSERT_LE(d.close, prevClose * 1.2f + 0.011f);
                ASSERT_GE(d.close, prevClose * 0.8f - 0.011f);
            }
            prevClose = d.close;
            ASSERT_GT(d.volume, 0.0f);
            // The average price, amount over volume, must lie between the day's low and high, with
            // 0.1 % of slack for float rounding. A volume of 1000 between 9 and 10 allows amounts
            // from 8991 to 10010.
            ASSERT_GE(d.amount, d.volume * d.low * 0.999f);
            ASSERT_LE(d.amount, d.volume * d.high * 1.001f);
            const MarketFlow& f = s.flows[i];
            ASSERT_GE(f.inVolume, 0.0f);
            ASSERT_GE(f.outVolume, 0.0f);
            // The two flows may add up to less than the day's volume, but they may not both be
            // zero.
            ASSERT_LE(f.inVolume + f.outVolume, d.volume);
            ASSERT_GT(f.inVolume + f.outVolume, 0.0f);
        }
        // Zero is a permitted special case, which a later test requires at least once, so the
        // range applies to the other stocks.
        if (s.floatShares > 0) {
            EXPECT_GE(s.floatShares, 1e7f);
            EXPECT_LE(s.floatShares, 1e11f);
        }
    }
}

TEST(SyntheticMarket, HasTheCasesRealMarketsHave) {
    const Market& m = Shared();
    // Day numbers are used because subtracting yyyymmdd values would go wrong across month ends:
    // 20240601 - 20240531 is 70, not 1.
    const int endDays = DaysFromYmd(kEnd);
    int zeroFloat = 0, suspended = 0, recent = 0;
    for (const MarketStock& s : m.stocks) {
        if (s.floatShares == 0) ++zeroFloat;
        // The comparison is strict, so a first record at most 60 days before the end counts.
        if (DaysFromYmd(s.days.front().date) > endDays - 61) ++recent;  // listed in two months
        for (size_t i = 1; i < s.days.size(); ++i) {
            // Three weeks without a record: longer than any holiday closure.
            if (DaysFromYmd(s.days[i].date) - DaysFromYmd(s.days[i - 1].date) >= 21) {
                ++suspended;
                // A stock counts once, however many long gaps it has.
                break;
            }
        }
    }
    EXPECT_GE(zeroFloat, 1);
    EXPECT_GE(suspended, 1);
    EXPECT_GE(recent, 1);
    // A stock that is special in two ways counts twice in this sum.
    EXPECT_LT(zeroFloat + suspended + recent, 20) << "special cases stay few";
}

TEST(SyntheticMarket, SameSeedAndEndGiveTheSameMarket) {
    const std::string shared = Fingerprint(Shared());
    // This builds a second market rather than reusing the shared one, so equality shows that
    // nothing outside the arguments affects the content.
    EXPECT_EQ(Fingerprint(MakeSyntheticMarket(kDefaultSyntheticSeed, kEnd)), shared);
    EXPECT_NE(Fingerprint(MakeSyntheticMarket(kDefaultSyntheticSeed + 1, kEnd)), shared);
}

TEST(SyntheticMarket, EndsOnTheLastTradingDayNotAfterTheEndDate) {
    struct Case {
        int end;
        int lastTradingDay;
    } cases[] = {
        {20240616, 20240614},  // Sunday: the Friday before
        {20241003, 20240930},  // in the National Day week
        {20240301, 20240301},
    };
    for (const Case& c : cases) {
        const Market m = MakeSyntheticMarket(7, c.end);
        ASSERT_FALSE(m.stocks.empty()) << c.end;
        int last = 0;
        // Taking the latest date over all stocks asks that at least one trades on the expected day
        // and that none goes past it.
        for (const MarketStock& s : m.stocks) last = std::max(last, s.days.back().date);
        EXPECT_EQ(last, c.lastTradingDay) << c.end;
    }
}

// Larger markets for measuring growth: the default's stocks and memberships
// times the scale, blocks up to the host's 100, and the years of history asked
// for, each still a market the host can serve.
struct SizeCase {
    int scale, years;
};

class SyntheticSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SyntheticSizeTest, ScalesStocksMembershipsBlocksAndHistory) {
    const SizeCase c = GetParam();
    const Market& base = Shared();
    const Market m =
        MakeSyntheticMarket(kDefaultSyntheticSeed, kEnd, SyntheticSize{c.scale, c.years});
    // The stock count follows the scale alone: one year of history must give as many stocks per
    // unit of scale as the default market has.
    EXPECT_EQ(m.stocks.size(), base.stocks.size() * static_cast<size_t>(c.scale));
    // The default has at least 30 blocks, so a scale of 10 would pass 300 and is held at 100.
    EXPECT_EQ(m.blocks.size(),
              std::min<size_t>(100, base.blocks.size() * static_cast<size_t>(c.scale)));

    std::set<std::pair<int, std::string>> keys;
    for (const MarketStock& s : m.stocks) {
        ASSERT_EQ(s.code.size(), 6u);
        ASSERT_TRUE(std::all_of(s.code.begin(), s.code.end(), [](char ch) {
            return ch >= '0' && ch <= '9';
        })) << s.code;
        ASSERT_TRUE(keys.insert({s.market, s.code}).second) << "duplicate " << s.code;
    }
    std::set<std::string> names;
    std::vector<int> blocksOf(m.stocks.size(), 0);
    size_t memberships = 0;
    for (const MarketBlock& b : m.blocks) {
        EXPECT_TRUE(IsGbkChinese(b.name)) << GbkToUtf8Lossy(b.name);
        EXPECT_LE(b.name.size(), 19u);
        EXPECT_TRUE(names.insert(b.name).second) << "two blocks named " << GbkToUtf8Lossy(b.name);
        // 32767 is the largest value of a signed 16-bit integer. Capping the blocks while
        // memberships keep growing makes each block larger, so this limit matters at high scales.
        EXPECT_LE(b.members.size(), 32767u) << "more members than the host's count holds";
        std::set<int> seen;
        for (int s : b.members) {
            ASSERT_TRUE(seen.insert(s).second) << "stock listed twice in a block";
            ++blocksOf[static_cast<size_t>(s)];
        }
        memberships += b.members.size();
    }
    // The default's floor grows with the scale: 40000 memberships at a scale of 10.
    EXPECT_GE(memberships, 4000u * static_cast<size_t>(c.scale));
    EXPECT_EQ(std::count(blocksOf.begin(), blocksOf.end(), 0), 0) << "a stock in no block";

    // The calendar reaches back the years asked for.
    const int firstDay =
        YmdFromDays(DaysFromCivil(kEnd / 10000 - c.years, kEnd / 100 % 100, kEnd % 100) + 1);
    // With one year the first day is 20230615, and with six it is 20180615. Adding the 1 to a day
    // number rather than to the date itself stays right at a month's end.
    const std::vector<int> calendar = TradingDaysBetween(firstDay, kEnd);
    std::set<int> dates;
    for (const MarketStock& s : m.stocks)
        for (const MarketDay& d : s.days) dates.insert(d.date);
    EXPECT_EQ(std::vector<int>(dates.begin(), dates.end()), calendar);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SyntheticSizeTest,
                         ::testing::Values(SizeCase{3, 1}, SizeCase{10, 1}, SizeCase{1, 6}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) {
                             // This gives names such as 3x1years, because test names may not
                             // contain spaces or punctuation.
                             return std::to_string(info.param.scale) + "x" +
                                    std::to_string(info.param.years) + "years";
                         });

// Four of the sizes step just outside one bound while the other value stays at 3 or 1, and the
// last is negative in both. The result must be empty, not a market of the nearest permitted size.
TEST(SyntheticMarket, SizesOutsideTheirRangeGiveAnEmptyMarket) {
    for (const SyntheticSize size :
         {SyntheticSize{0, 3}, SyntheticSize{kMaxSyntheticScale + 1, 3}, SyntheticSize{1, 0},
          SyntheticSize{1, kMaxSyntheticYears + 1}, SyntheticSize{-4, -1}}) {
        const Market m = MakeSyntheticMarket(kDefaultSyntheticSeed, kEnd, size);
        EXPECT_TRUE(m.stocks.empty()) << size.scale << " " << size.years;
        EXPECT_TRUE(m.blocks.empty()) << size.scale << " " << size.years;
    }
}

TEST(SyntheticMarket, AnInvalidEndDateGivesAnEmptyMarket) {
    // The dates cover zero, a day February lacks, a thirteenth month and a negative number. None
    // may be moved to a nearby valid day, unlike a real date that is merely not a trading day.
    for (int end : {0, 20240230, 20241301, -20240101}) {
        const Market m = MakeSyntheticMarket(1, end);
        EXPECT_TRUE(m.stocks.empty()) << end;
        EXPECT_TRUE(m.blocks.empty()) << end;
    }
}

}  // namespace
