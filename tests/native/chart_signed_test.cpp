// Signed bars: the span of the values in view, the frame with its zero line
// and signed labels, and the bars standing up from and hanging down from
// the zero line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "chart/chart_bars.h"
#include "chart/chart_geometry.h"
#include "chart/signed_axis.h"
#include "tests/native/chart_test_fixtures.h"

namespace {

using chart::Rect;
using chart::ValueSpan;

constexpr int kBand = 100;
constexpr int kLine = 12;
const chart::Size kOutflow{24, 12};
// P = {W + 10, 100, 760, 600}: 500 rows.
const Rect kDisplay = chart::DisplayArea(Rect{0, 0, 800, 700});

chart::ChartFrame SignedFrame(int indicator, ValueSpan span, const Rect& display = kDisplay) {
    return chart::ComputeSignedChartFrame(display, indicator, span, chart_test::FixedPitchWidth,
                                          kLine, kOutflow, kBand, chart_test::DistinctPalette());
}

TEST(SignedSpan, TheValuesInViewAndZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ValueSpan both = chart::SignedSpan({-5e6, 1e6, 3e6});
    EXPECT_EQ(-5e6, both.low);
    EXPECT_EQ(3e6, both.high);
    const ValueSpan up = chart::SignedSpan({1.0, nan, 2.0});
    EXPECT_EQ(0.0, up.low);
    EXPECT_EQ(2.0, up.high);
    const ValueSpan down = chart::SignedSpan({-3.0, -1.0});
    EXPECT_EQ(-3.0, down.low);
    EXPECT_EQ(0.0, down.high);
    EXPECT_EQ(3.0, chart::SpanScale(down));
    EXPECT_EQ(5e6, chart::SpanScale(both));
}

// -500 万 to 300 万 over 500 rows: zero at 100 + trunc(300 / 800 * 500) = 287,
// steps of 50 万 every 31.25 rows, from -500.00 at the bottom to 300.00 at
// the top, each with its sign, zero labelled 0.00.
TEST(SignedFrame, ZeroLineAndStepsAboveAndBelowIt) {
    const chart::ChartFrame f = SignedFrame(0, ValueSpan{-5e6, 3e6});
    // "-500.00" is the widest label: 42 px.
    EXPECT_EQ(42, f.labelWidth);
    EXPECT_EQ((Rect{52, 100, 760, 600}), f.plot);
    EXPECT_EQ((Rect{52, 600, 760, 700}), f.nameBand);
    ASSERT_TRUE(f.hasZeroLine);
    EXPECT_EQ((chart::Point{52, 287}), f.zeroLine.from);
    EXPECT_EQ((chart::Point{760, 287}), f.zeroLine.to);
    ASSERT_EQ(17u, f.valueLabels.size());  // -10 .. 6
    const std::vector<std::string> expected{"-500.00", "-450.00", "-400.00", "-350.00", "-300.00",
                                            "-250.00", "-200.00", "-150.00", "-100.00", "-50.00",
                                            "0.00",    "50.00",   "100.00",  "150.00",  "200.00",
                                            "250.00",  "300.00"};
    for (size_t k = 0; k < expected.size(); ++k) {
        const int index = static_cast<int>(k) - 10;
        EXPECT_EQ(expected[k], f.valueLabels[k].text) << index;
        const int row = 287 - chart::Trunc(index * 5e5 * 500 / 8e6);
        EXPECT_EQ(row - 10, f.valueLabels[k].topLeft.y) << index;
        EXPECT_EQ(kDisplay.left + 9, f.valueLabels[k].topLeft.x);
    }
    // The zero label's line is the zero line's row.
    EXPECT_EQ(287 - 10, f.valueLabels[10].topLeft.y);
    EXPECT_EQ(599, f.valueLabels.front().topLeft.y + 10);
    EXPECT_EQ(100, f.valueLabels.back().topLeft.y + 10);
    // Dotted lines at every step but zero's.
    EXPECT_EQ(16u, f.dotRows.size());
    for (int y : f.dotRows) EXPECT_NE(287, y);
    // The unit over the top label.
    EXPECT_EQ("(万元)", f.unitCaption.text);
    EXPECT_EQ(100 - 10 - kLine - 1, f.unitCaption.topLeft.y);
}

TEST(SignedFrame, AllBelowZeroHangsFromAZeroLineAtThePlotsTop) {
    const chart::ChartFrame f = SignedFrame(0, ValueSpan{-2e6, 0.0});
    ASSERT_TRUE(f.hasZeroLine);
    EXPECT_EQ(f.plot.top, f.zeroLine.from.y);
    ASSERT_EQ(11u, f.valueLabels.size());
    EXPECT_EQ("0.00", f.valueLabels.back().text);
    EXPECT_EQ(f.plot.top - 10, f.valueLabels.back().topLeft.y);
    EXPECT_EQ("-200.00", f.valueLabels.front().text);
}

// Nothing below zero: the plain chart's frame, label for label.
TEST(SignedFrame, NothingBelowZeroIsThePlainFrame) {
    const chart::ChartFrame s = SignedFrame(0, ValueSpan{0.0, 5e6});
    const chart::ChartFrame p =
        chart::ComputeChartFrame(kDisplay, 0, 5e6, chart_test::FixedPitchWidth, kLine, kOutflow,
                                 kBand, chart_test::DistinctPalette());
    EXPECT_FALSE(s.hasZeroLine);
    EXPECT_EQ(p.plot, s.plot);
    EXPECT_EQ(p.dotRows, s.dotRows);
    ASSERT_EQ(p.valueLabels.size(), s.valueLabels.size());
    for (size_t k = 0; k < p.valueLabels.size(); ++k) {
        EXPECT_EQ(p.valueLabels[k].text, s.valueLabels[k].text);
        EXPECT_EQ(p.valueLabels[k].topLeft, s.valueLabels[k].topLeft);
    }
    // All zero: no bars, the plain frame of a scale of 0.
    EXPECT_FALSE(SignedFrame(0, ValueSpan{0.0, 0.0}).hasZeroLine);
}

// Whatever the span, statistic and plot height: zero is labelled, no label
// is a negative zero, a label below the zero line is negative and one above
// positive, and no two written labels overlap.
TEST(SignedFrame, LabelsAreSignedNeverNegativeZeroAndNeverOverlap) {
    const ValueSpan spans[] = {{-5e6, 3e6},     {-1.0, 1e6}, {-0.02, 0.01},
                               {-3e-5, 2.7e-5}, {-7.0, 0.0}, {-1e9, 1e9}};
    for (const ValueSpan& span : spans) {
        for (int indicator : {0, 1, 2, 3}) {
            for (int rows = 0; rows <= 400; rows += 7) {
                const Rect display{0, 60, 800, 60 + 40 + rows + kBand};
                const chart::ChartFrame f = SignedFrame(indicator, span, display);
                ASSERT_TRUE(f.hasZeroLine);
                const int zeroTop = f.zeroLine.from.y - 10;
                bool zeroWritten = false;
                std::vector<int> tops;
                for (const chart::LabelPlacement& label : f.valueLabels) {
                    if (label.text.empty()) continue;
                    SCOPED_TRACE(testing::Message()
                                 << span.low << ".." << span.high << " ind " << indicator
                                 << " rows " << rows << " " << label.text);
                    tops.push_back(label.topLeft.y);
                    const double value = std::strtod(label.text.c_str(), nullptr);
                    if (label.text[0] == '-') EXPECT_LT(value, 0.0);
                    if (label.topLeft.y == zeroTop) {
                        EXPECT_EQ(0.0, value);
                        EXPECT_NE('-', label.text[0]);
                        zeroWritten = true;
                    } else if (label.topLeft.y > zeroTop) {
                        EXPECT_LT(value, 0.0);
                    } else {
                        EXPECT_GT(value, 0.0);
                    }
                }
                EXPECT_TRUE(zeroWritten) << span.low << " " << indicator << " " << rows;
                for (size_t a = 0; a < tops.size(); ++a)
                    for (size_t b = a + 1; b < tops.size(); ++b)
                        EXPECT_GE(std::abs(tops[a] - tops[b]), kLine) << rows;
            }
        }
    }
}

TEST(SignedBars, UpFromTheZeroLineAndDownFromTheRowBelowIt) {
    const Rect plot{52, 100, 760, 600};
    const ValueSpan span{-5e6, 3e6};
    const std::vector<chart::Bar> bars =
        chart::SignedBarLayout(plot, span, {-5e6, -1e6, 0.0, 1e6, 3e6});
    ASSERT_EQ(5u, bars.size());
    // Zero row 287; 500 rows for 800 万: 62.5 rows a 100 万.
    EXPECT_EQ((Rect{53, 288, 102, 600}), bars[0].rect);   // 312 rows, to the plot's bottom
    EXPECT_EQ((Rect{103, 288, 152, 350}), bars[1].rect);  // 62 rows
    EXPECT_EQ((Rect{153, 287, 202, 287}), bars[2].rect);  // none
    EXPECT_EQ((Rect{203, 225, 252, 287}), bars[3].rect);
    EXPECT_EQ((Rect{253, 100, 302, 287}), bars[4].rect);  // to the plot's top
    EXPECT_DOUBLE_EQ(312.5, bars[0].height);
    EXPECT_TRUE(chart::SignedBarLayout(plot, ValueSpan{0.0, 0.0}, {0.0}).empty());

    const chart::ChartPalette palette = chart_test::DistinctPalette();
    const std::vector<chart::BarPaint> stocks =
        chart::SignedStockBarPaints(plot, span, {-5e6, 3e6}, palette);
    ASSERT_EQ(2u, stocks.size());
    EXPECT_EQ(palette.down, stocks[0].fill);
    EXPECT_EQ(palette.up, stocks[1].fill);
}

// A block of 8 stocks, 4 rising and 2 falling, whose bar hangs 100 rows
// down: the rising share (50 rows) at its top from UpColor, the falling
// share (25 rows) at its outer end running to DownColor.
TEST(SignedBars, AHangingBlockBarEndsInItsOwnSignsColour) {
    const Rect plot{0, 0, 100, 200};
    const chart::ChartPalette palette = chart_test::DistinctPalette();
    const std::vector<chart::BarPaint> bars = chart::SignedBlockBarPaints(
        plot, ValueSpan{-1.0, 1.0}, {-1.0}, {chart::BlockBarCounts{8, 4, 2}}, palette);
    ASSERT_EQ(1u, bars.size());
    const chart::BarPaint& bar = bars[0];
    EXPECT_EQ((Rect{1, 101, 50, 200}), bar.rect);
    EXPECT_EQ(palette.level, bar.fill);
    ASSERT_EQ(2u, bar.gradients.size());
    EXPECT_EQ((Rect{1, 101, 50, 151}), bar.gradients[0].rect);
    EXPECT_EQ(palette.up, bar.gradients[0].top);
    EXPECT_EQ(palette.level, bar.gradients[0].bottom);
    EXPECT_EQ((Rect{1, 175, 50, 200}), bar.gradients[1].rect);
    EXPECT_EQ(palette.level, bar.gradients[1].top);
    EXPECT_EQ(palette.down, bar.gradients[1].bottom);
}

}  // namespace
