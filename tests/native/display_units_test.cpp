// Which unit a column or an axis shows: 万 below 1亿 of its largest magnitude,
// 亿 from there on, named for money or shares.
#include "engine/display_units.h"

#include <gtest/gtest.h>

#include <limits>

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

}  // namespace
