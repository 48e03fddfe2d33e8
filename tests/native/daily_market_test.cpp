// The daily series over a year of the synthetic market, with its suspensions,
// listings and missing records: every stock's and block's series sums to its
// period figures, each block's series is the day-by-day sum of its members',
// the market's that of its distinct stocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/flow_statistics.h"
#include "engine/period.h"
#include "flow_test_support.h"
#include "host/data_function.h"
#include "host/synthetic_market.h"
#include "tests/native/generate_reference.h"

namespace {

constexpr int kToday = 20240614;

// Every figure of a series is a double worked out as the period sums work
// theirs out. A stock's days add up, in date order, to its inflows, outflows
// and amounts exactly, as its period sums add the same products in the same
// order; its nets (the difference of the sums against the sum of the
// differences) and a block's days (the members' sums day by day against
// the days' sums member by member) are added in another order, so they are
// within a few steps of a double of the sum of the sizes of their terms
// (2^-40 of it here), and equal to the last digit the window prints (0.01 万).
struct Total {
    double sum = 0, size = 0;
    void Add(double v) {
        sum += v;
        size += std::fabs(v);
    }
};

std::string Printed(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", v / 10000);
    return text;
}

template <typename Item>
std::string SumsDiffer(const DailySeries* series, const Item& item,
                       const std::vector<const DailySeries*>& members = {}) {
    Total in, out, inAmount, outAmount, netVolume, netAmount;
    std::vector<const DailySeries*> all = members;
    all.push_back(series);
    for (const DailySeries* part : all) {
        if (!part) continue;
        const bool own = part == series;
        for (const DailyFlow& d : *part) {
            if (!own) {
                in.size += std::fabs(d.inVolume);
                out.size += std::fabs(d.outVolume);
                inAmount.size += std::fabs(d.inAmount);
                outAmount.size += std::fabs(d.outAmount);
                netVolume.size += std::fabs(d.netVolume);
                netAmount.size += std::fabs(d.netAmount);
                continue;
            }
            in.Add(d.inVolume);
            out.Add(d.outVolume);
            inAmount.Add(d.inAmount);
            outAmount.Add(d.outAmount);
            netVolume.Add(d.netVolume);
            netAmount.Add(d.netAmount);
        }
    }
    std::string diff;
    const bool stock = members.empty();
    auto check = [&](const char* what, const Total& t, double value, bool exact) {
        const bool near =
            exact ? t.sum == value : std::fabs(t.sum - value) <= t.size * std::ldexp(1.0, -40);
        if (!near || Printed(t.sum) != Printed(value))
            diff += std::string(what) + " " + std::to_string(t.sum) + " vs " +
                    std::to_string(value) + "; ";
    };
    check("in_volume", in, item.dInVolume, stock);
    check("out_volume", out, item.dOutVolume, stock);
    check("in_amount", inAmount, item.dInAmount, stock);
    check("out_amount", outAmount, item.dOutAmount, stock);
    check("net_volume", netVolume, item.dNetVolume, false);
    check("net_amount", netAmount, item.dNetAmount, false);
    return diff;
}

TEST(DailyMarket, AYearOfTheSyntheticMarketSumsToItsPeriodFigures) {
    const Market market = MakeSyntheticMarket(kDefaultSyntheticSeed, kToday);
    const PeriodRange year = PeriodDates(kToday, kPeriodLastYear);
    CFlowStatistics stats(year.start, DateToHostTime(kToday));
    stats.SetDates(year.start, DateToHostTime(kToday), year.end);
    ServeMarket(&market);
    stats.Generate(kRequestBlockList, MarketDataFunc, nullptr);
    ServeMarket(nullptr);
    ASSERT_GT(stats.BlockCount(), 0);

    std::set<const DailySeries*> distinct;
    std::vector<const DailySeries*> marketParts;
    std::set<std::pair<int, std::string>> seen;
    size_t stockDays = 0, withSeries = 0;
    for (const StockFlowItem* s : stats.m_arrStocks) {
        const DailySeries* series = stats.StockDaily(*s);
        EXPECT_EQ(SumsDiffer(series, *s), "") << s->szCode;
        // Entries of one stock share one series; distinct stocks have their own.
        const bool firstEntry = seen.insert({s->nMarket, s->szCode}).second;
        if (firstEntry) {
            marketParts.push_back(series);
            if (series) {
                EXPECT_TRUE(distinct.insert(series).second) << s->szCode << " shares a series";
                stockDays += series->size();
                ++withSeries;
            }
        } else if (series) {
            EXPECT_EQ(distinct.count(series), 1u) << s->szCode << " has a second series";
        }
    }
    // Most stocks trade most of the year's some 240 days.
    EXPECT_GT(withSeries, seen.size() * 9 / 10);
    EXPECT_GT(stockDays, withSeries * 200);

    for (const BlockFlowItem* b : stats.m_arrBlocks) {
        std::vector<const DailySeries*> members;
        for (const StockFlowItem* s : b->arrStocks) members.push_back(stats.StockDaily(*s));
        const DailySeries expected = ReferenceDailySum(members);
        EXPECT_TRUE(SameSeries(stats.BlockDaily(*b), &expected)) << b->szName;
        EXPECT_EQ(SumsDiffer(stats.BlockDaily(*b), *b, members), "") << b->szName;
    }
    const DailySeries expected = ReferenceDailySum(marketParts);
    EXPECT_TRUE(SameSeries(&stats.MarketDaily(), &expected));
}

}  // namespace
