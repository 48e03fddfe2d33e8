// A query run from the window over a handmade market, with every figure of
// its stocks and blocks worked out by hand from the records: a custom range
// of 10 to 14 May in a window opened on 15 June of the same year, so the
// range ends a month before the data end; in 2010 and in 2040, past the end
// of 32-bit time values (19 January 2038).
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "engine/period.h"
#include "host/data_function.h"
#include "tests/win32/dialog_test_support.h"

namespace {

// The date `monthDay` (MMDD) of `year` as YYYYMMDD.
constexpr int Ymd(int year, int monthDay) { return year * 10000 + monthDay; }

MarketDay Day(int ymd, float open, float close, float volume) {
    MarketDay d;
    d.date = ymd;
    d.open = open;
    d.high = open > close ? open : close;
    d.low = open < close ? open : close;
    d.close = close;
    d.volume = volume;
    d.amount = volume * close;
    return d;
}

MarketFlow Flow(int ymd, float in, float out) {
    MarketFlow f;
    f.date = ymd;
    f.inVolume = in;
    f.outVolume = out;
    return f;
}

// 甲股: base 10 (10 May's opening; 7 May is not the day before the start),
// end 12 (14 May's close). Flows of 10 to 13 May: 1000/200 at the mean price
// 10, 500/500 at 10.5, and 300/0 on the 13th, which has no day record.
// 乙股: base 20, end 18; flows 100/400 at 20 and 200/600 at 19.5.
// 丙股: no change and no flows. Records after the range (15 June) count for
// nothing but are there up to the data end.
Market HandmadeMarket(int year) {
    Market m;
    MarketStock a;
    a.market = 1;
    a.code = "600001";
    a.name = "甲股";
    a.price = 10.0f;
    a.floatShares = 1e6f;
    a.days = {Day(Ymd(year, 507), 9.0f, 9.5f, 100), Day(Ymd(year, 510), 10.0f, 10.0f, 200),
              Day(Ymd(year, 511), 10.0f, 11.0f, 300), Day(Ymd(year, 514), 11.0f, 12.0f, 400),
              Day(Ymd(year, 615), 12.0f, 12.0f, 1000)};
    a.flows = {Flow(Ymd(year, 510), 1000, 200), Flow(Ymd(year, 511), 500, 500),
               Flow(Ymd(year, 513), 300, 0), Flow(Ymd(year, 514), 9999, 9999),
               Flow(Ymd(year, 615), 7, 7)};
    MarketStock b;
    b.market = 0;
    b.code = "000002";
    b.name = "乙股";
    b.price = 20.0f;
    b.floatShares = 2e6f;
    b.days = {Day(Ymd(year, 510), 20.0f, 20.0f, 1000), Day(Ymd(year, 512), 20.0f, 19.0f, 500),
              Day(Ymd(year, 514), 19.0f, 18.0f, 500)};
    b.flows = {Flow(Ymd(year, 510), 100, 400), Flow(Ymd(year, 512), 200, 600)};
    MarketStock c;
    c.market = 1;
    c.code = "600003";
    c.name = "丙股";
    c.price = 5.0f;
    c.floatShares = 1e6f;
    c.days = {Day(Ymd(year, 510), 5.0f, 5.0f, 100), Day(Ymd(year, 514), 5.0f, 5.0f, 100)};
    m.stocks = {a, b, c};
    m.blocks.push_back(MarketBlock{"甲乙", {0, 1}});
    m.blocks.push_back(MarketBlock{"丙甲", {2, 0}});
    m.Reindex();
    return m;
}

struct Figures {
    double change, volume, turnover, inVolume, outVolume, inAmount, outAmount, netVolume, netAmount,
        netVolumeRatio, netAmountRatio, floatShares;
};

void ExpectStock(const StockFlowItem& s, const char* name, const char* code, int market,
                 double price, const Figures& f) {
    SCOPED_TRACE(code);
    EXPECT_STREQ(s.szName, name);
    EXPECT_STREQ(s.szCode, code);
    EXPECT_EQ(s.nMarket, market);
    EXPECT_DOUBLE_EQ(s.dPrice, price);
    EXPECT_DOUBLE_EQ(s.dChange, f.change);
    EXPECT_DOUBLE_EQ(s.dVolume, f.volume);
    EXPECT_DOUBLE_EQ(s.dTurnover, f.turnover);
    EXPECT_DOUBLE_EQ(s.dInVolume, f.inVolume);
    EXPECT_DOUBLE_EQ(s.dOutVolume, f.outVolume);
    EXPECT_DOUBLE_EQ(s.dInAmount, f.inAmount);
    EXPECT_DOUBLE_EQ(s.dOutAmount, f.outAmount);
    EXPECT_DOUBLE_EQ(s.dNetVolume, f.netVolume);
    EXPECT_DOUBLE_EQ(s.dNetAmount, f.netAmount);
    EXPECT_DOUBLE_EQ(s.dNetVolumeRatio, f.netVolumeRatio);
    EXPECT_DOUBLE_EQ(s.dNetAmountRatio, f.netAmountRatio);
    EXPECT_DOUBLE_EQ(s.dFloatShares, f.floatShares);
}

void ExpectBlock(const BlockFlowItem& b, const char* name, int up, int down, double floatValue,
                 const Figures& f) {
    SCOPED_TRACE(name);
    EXPECT_STREQ(b.szName, name);
    EXPECT_EQ(b.nStockCount, 2);
    EXPECT_EQ(b.nUpCount, up);
    EXPECT_EQ(b.nDownCount, down);
    EXPECT_DOUBLE_EQ(b.dChange, f.change);
    EXPECT_DOUBLE_EQ(b.dVolume, f.volume);
    EXPECT_DOUBLE_EQ(b.dTurnover, f.turnover);
    EXPECT_DOUBLE_EQ(b.dInVolume, f.inVolume);
    EXPECT_DOUBLE_EQ(b.dOutVolume, f.outVolume);
    EXPECT_DOUBLE_EQ(b.dInAmount, f.inAmount);
    EXPECT_DOUBLE_EQ(b.dOutAmount, f.outAmount);
    EXPECT_DOUBLE_EQ(b.dNetVolume, f.netVolume);
    EXPECT_DOUBLE_EQ(b.dNetAmount, f.netAmount);
    EXPECT_DOUBLE_EQ(b.dNetVolumeRatio, f.netVolumeRatio);
    EXPECT_DOUBLE_EQ(b.dNetAmountRatio, f.netAmountRatio);
    EXPECT_DOUBLE_EQ(b.dFloatShares, f.floatShares);
    EXPECT_DOUBLE_EQ(b.dFloatValue, floatValue);
}

class QueryFigures : public ::testing::TestWithParam<int> {};

TEST_P(QueryFigures, ACustomRangeEndingBeforeTheDataEndGivesTheHandWorkedFigures) {
    const int year = GetParam();
    const int today = Ymd(year, 615);
    const Market market = HandmadeMarket(year);
    auto dialog = OpenDialog(today);
    ASSERT_TRUE(dialog);
    HWND hwnd = dialog->GetSafeHwnd();
    ServeThroughWrapper(&market);
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodCustom);
    SetPickerDate(GetDlgItem(hwnd, IDC_START_PICKER), Ymd(year, 510));
    SetPickerDate(GetDlgItem(hwnd, IDC_END_PICKER), Ymd(year, 514));
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));
    const CFlowStatistics& stats = *DialogTestAccess::Statistics(*dialog);
    EXPECT_EQ(HostTimeToDate(stats.m_tmPeriodStart), Ymd(year, 510));
    EXPECT_EQ(HostTimeToDate(stats.m_tmPeriodEnd), Ymd(year, 514));
    EXPECT_EQ(HostTimeToDate(stats.m_tmDataEnd), today);
    EXPECT_EQ(DialogTestAccess::View(*dialog).BlockRange().total, 2);
    ASSERT_EQ(stats.m_arrBlocks.size(), 2u);
    ASSERT_EQ(stats.m_arrStocks.size(), 4u);

    // 甲股: change (12 - 10) / 10 = 20 %; volume 200 + 300 + 400; inflow
    // 1000 + 500 + 300, outflow 200 + 500; amounts 1000 x 10 + 500 x 10.5 and
    // 200 x 10 + 500 x 10.5.
    const Figures a{20, 900, 0.09, 1800, 700, 15250, 7250, 1100, 8000, 11, 8, 1e6};
    // 乙股: (18 - 20) / 20 = -10 %; 1000 + 500 + 500; 100 + 200 and 400 + 600;
    // 100 x 20 + 200 x 19.5 and 400 x 20 + 600 x 19.5; net amount -13800 over
    // the floating value 20 x 2e6.
    const Figures b{-10, 2000, 0.1, 300, 1000, 5900, 19700, -700, -13800, -3.5, -3.45, 2e6};
    const Figures c{0, 200, 0.02, 0, 0, 0, 0, 0, 0, 0, 0, 1e6};
    ExpectStock(*stats.m_arrStocks[0], "甲股", "600001", 1, 10, a);
    ExpectStock(*stats.m_arrStocks[1], "乙股", "000002", 0, 20, b);
    ExpectStock(*stats.m_arrStocks[2], "丙股", "600003", 1, 5, c);
    ExpectStock(*stats.m_arrStocks[3], "甲股", "600001", 1, 10, a);

    // 甲乙: the mean change (20 - 10) / 2; the sums of both; floating shares
    // 3e6 and value 10 x 1e6 + 20 x 2e6.
    ExpectBlock(*stats.m_arrBlocks[0], "甲乙", 1, 1, 5e7,
                Figures{5, 2900, 2900.0 * 100 / 3e6, 2100, 1700, 21150, 26950, 400, -5800,
                        400.0 * 10000 / 3e6, -5800.0 * 10000 / 5e7, 3e6});
    // 丙甲: 丙股 did not move, so the change is 甲股's alone; floating value
    // 5 x 1e6 + 10 x 1e6.
    ExpectBlock(*stats.m_arrBlocks[1], "丙甲", 1, 0, 1.5e7,
                Figures{20, 1100, 0.055, 1800, 700, 15250, 7250, 1100, 8000, 1100.0 * 10000 / 2e6,
                        8000.0 * 10000 / 1.5e7, 2e6});
    dialog.reset();
    ServeThroughWrapper(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Years, QueryFigures, ::testing::Values(2010, 2040));

}  // namespace
