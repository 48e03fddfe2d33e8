// Which unit a column or an axis shows: 万 below 1亿 of its largest magnitude,
// 亿 from there on, named for money or shares.
#include "engine/display_units.h"

#include <gtest/gtest.h>

#include <limits>

#include "hostapi/host_types.h"

namespace {

TEST(DisplayUnits, WanBelowOneYiAndYiFromIt) {
    struct Case {
        Quantity quantity;
        double largest;
        double divisor;
        const char* label;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {Quantity::Money, 0.0, 1e4, "万元"},         {Quantity::Money, 99999999.0, 1e4, "万元"},
        {Quantity::Money, 100000000.0, 1e8, "亿元"}, {Quantity::Money, 8.875862e12, 1e8, "亿元"},
        {Quantity::Shares, 5.0e7, 1e4, "万股"},      {Quantity::Shares, 1.5e8, 1e8, "亿股"},
        {Quantity::Shares, -3.0e9, 1e4, "万股"},  // magnitudes are never negative
        {Quantity::Money, nan, 1e4, "万元"},         {Quantity::Money, inf, 1e4, "万元"},
    };
    for (const Case& c : cases) {
        const ShownUnit unit = UnitFor(c.quantity, c.largest);
        EXPECT_EQ(unit.divisor, c.divisor) << c.largest;
        EXPECT_EQ(unit.label, c.label) << c.largest;
    }
}

TEST(DisplayUnits, PerTenThousandIsAHundredthInPerCent) {
    EXPECT_DOUBLE_EQ(PercentOfPerTenThousand(7653.0), 76.53);
    EXPECT_DOUBLE_EQ(PercentOfPerTenThousand(-2.25), -0.0225);
}

// The statistics by name, and the figure each shows of a stored value: the
// per-ten-thousand ratios divided by 100, 净占比 (per cent already) as it is.
TEST(DisplayUnits, StatisticNamesAndTheirShownValues) {
    const char* names[] = {"净额", "净量", "占流通市值比例", "占流通盘比例", "净占比"};
    for (int k = 0; k <= kLastIndicator; ++k) EXPECT_EQ(StatisticName(k), names[k]) << k;
    EXPECT_EQ(StatisticName(5), "");
    ShownUnit ratio;
    ratio.percent = true;
    EXPECT_DOUBLE_EQ(ShownValue(ratio, 1234.0), 12.34);
    ShownUnit share = ratio;
    share.storedInPercent = true;
    // Bit for bit the stored figure: no scaling on the way.
    for (double v : {12.34, -0.1, 1.0 / 3.0}) EXPECT_EQ(ShownValue(share, v), v);
}

TEST(DisplayUnits, PercentFiguresTellSmallRatiosFromZeroAndNeverShowANegativeZero) {
    struct Case {
        double percent;
        const char* text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {0.0, "0.00"},
        {-0.0, "0.00"},
        {12.345, "12.35"},  // two decimals from 0.01 on
        {-3.0, "-3.00"},
        {0.01, "0.01"},
        {-0.0027, "-0.00270"},  // three significant digits below 0.01
        {0.0027, "0.00270"},
        {0.00999, "0.00999"},
        {0.004, "0.00400"},  // inside the old neutral band, yet not zero
        {-0.005, "-0.00500"},
        {0.000123456, "0.000123"},
        {-1.5e-7, "-0.000000150"},
        {1.23e-9, "0.00000000123"},
        {4e-11, "0.00"},   // past a dozen decimals: noise
        {-4e-11, "0.00"},  // and no negative zero of it
        {nan, "0.00"},
        {inf, "0.00"},
        {-inf, "0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatPercentFigure(c.percent), c.text) << c.percent;
}

TEST(DisplayUnits, AnAxisWritesEveryLabelWithTheDecimalsOfItsStep) {
    EXPECT_EQ(PercentDecimals(0.0027), 5);
    EXPECT_EQ(PercentDecimals(0.5), 2);
    EXPECT_EQ(PercentDecimals(0.0), 2);
    EXPECT_EQ(FormatPercentFigure(0.02, PercentDecimals(0.002)), "0.02000");
    EXPECT_EQ(FormatPercentFigure(-0.0, 5), "0.00");
    EXPECT_EQ(FormatPercentFigure(1.5, 40), "1.500000000000");  // at most a dozen
}

}  // namespace
