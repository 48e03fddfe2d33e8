#include "chart/chart_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "tests/native/chart_test_fixtures.h"

namespace {

using chart::Point;
using chart::Rect;

// The band takes the top 60 rows; the other three edges stay where they are.
TEST(DisplayArea, ClientLessTheControlBand) {
    EXPECT_EQ((Rect{0, 60, 800, 700}), chart::DisplayArea(Rect{0, 0, 800, 700}));
}

// The rows of a name band: five above the names, six lines of them, the
// range bar's twenty.
TEST(Areas, NameBandHoldsSixLinesOfItsFontAndTheRangeBar) {
    EXPECT_EQ(6, chart::kVerticalNameChars);
    EXPECT_EQ(5 + 6 * 12 + 20, chart::NameBandHeight(12, chart::kVerticalNameChars));
    EXPECT_EQ(5 + 6 * 28 + 20, chart::NameBandHeight(28, chart::kVerticalNameChars));
    EXPECT_EQ(5 + 6 * 7 + 20, chart::NameBandHeight(7, chart::kVerticalNameChars));
    // A font that cannot be measured counts a row a line.
    EXPECT_EQ(5 + 6 + 20, chart::NameBandHeight(0, chart::kVerticalNameChars));
    EXPECT_EQ(5 + 12 + 20, chart::NameBandHeight(12, 1));
    EXPECT_EQ(40 + chart::kMinPlotHeight + 97, chart::MinDisplayHeight(97));
}

TEST(Areas, PlotAndNameBandFollowDisplayLabelWidthAndBand) {
    const Rect d{0, 60, 800, 700};
    const Rect p = chart::PlotArea(d, 36, 97);
    EXPECT_EQ((Rect{46, 100, 760, 603}), p);
    EXPECT_EQ((Rect{46, 603, 760, 700}), chart::NameBand(d, p, 97));
    // A larger font's band takes its rows from the plot.
    const Rect large = chart::PlotArea(d, 36, 189);
    EXPECT_EQ((Rect{46, 100, 760, 511}), large);
    EXPECT_EQ((Rect{46, 511, 760, 700}), chart::NameBand(d, large, 189));
}

// Only the two end values are passed in, so the scale is right only if the largest magnitude in
// view sits at one of them.
struct ScaleCase {
    double first;
    double last;
    double expected;
};

class ChartScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ChartScaleTest, LargerAbsoluteEnd) {
    EXPECT_EQ(GetParam().expected, chart::ChartScale(GetParam().first, GetParam().last));
}

// The sign is dropped before comparing: -0.02 beats -0.01 although it is the smaller number. A NaN
// or infinity at either end gives 0 for the whole scale, even when the other end is usable.
INSTANTIATE_TEST_SUITE_P(
    Ends, ChartScaleTest,
    ::testing::Values(ScaleCase{-5e6, 3e6, 5e6}, ScaleCase{-1.0, 7.5, 7.5},
                      ScaleCase{0.0, 0.0, 0.0}, ScaleCase{-0.02, -0.01, 0.02},
                      ScaleCase{std::numeric_limits<double>::quiet_NaN(), 1.0, 0.0},
                      ScaleCase{1.0, std::numeric_limits<double>::infinity(), 0.0}));

// A slot is the plot width divided by the count, but no wider than 50.
struct SlotCase {
    int plotWidth;
    int count;
    double expected;
};

class SlotWidthTest : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotWidthTest, CappedAtFifty) {
    EXPECT_DOUBLE_EQ(GetParam().expected, chart::SlotWidth(GetParam().plotWidth, GetParam().count));
}

// 600 / 12 is exactly 50, so 12 is the last count at which the cap and the quotient agree; from 13
// on the quotient (about 46.15) decides. The fraction is kept, not truncated. A count of 0 gives 0
// instead of a division by zero.
INSTANTIATE_TEST_SUITE_P(Counts, SlotWidthTest,
                         ::testing::Values(SlotCase{600, 5, 50.0}, SlotCase{600, 12, 50.0},
                                           SlotCase{600, 13, 600.0 / 13}, SlotCase{600, 40, 15.0},
                                           SlotCase{600, 200, 3.0}, SlotCase{600, 0, 0.0}));

// (620 - 20) / 100 = 6 pixels per item; a total of 0 gives 0 instead of dividing.
TEST(RangePitch, TrackLessTwentyOverTotal) {
    EXPECT_DOUBLE_EQ(6.0, chart::RangePitch(620, 100));
    EXPECT_DOUBLE_EQ(0.0, chart::RangePitch(620, 0));
}

// A name band of 100 rows (names in lines of 12.5), so that the plot's
// rows are round numbers.
constexpr int kBand = 100;

// The three-block chart in a 800 x 700 client: labels up to "500.00" (36 px
// in the fixed-pitch stand-in), so P = {46, 100, 760, 600}, 500 rows high.
class ChartFrameTest : public ::testing::Test {
protected:
    static constexpr int kLabelLineHeight = 12;
    const Rect display_ = chart::DisplayArea(Rect{0, 0, 800, 700});
    const chart::ChartPalette palette_ = chart_test::DistinctPalette();
    const chart::Size outflow_{24, 12};
    chart::ChartFrame Frame(int indicator, double scale) const {
        return chart::ComputeChartFrame(display_, indicator, scale, chart_test::FixedPitchWidth,
                                        kLabelLineHeight, outflow_, kBand, palette_);
    }
};

// 5e6 shown in units of ten thousand is "500.00", six bytes of 6 px, which puts the plot's left
// edge at 0 + 36 + 10.
TEST_F(ChartFrameTest, PlotAreaFromWidestLabel) {
    const chart::ChartFrame f = Frame(0, 5e6);
    EXPECT_EQ("500.00", f.labels[10]);
    EXPECT_EQ(36, f.labelWidth);
    EXPECT_EQ((Rect{46, 100, 760, 600}), f.plot);
}

// Without an indicator there is no text to measure, so the label column shrinks to the bare 10 px
// margin.
TEST_F(ChartFrameTest, NoIndicatorLeavesNoLabelWidth) {
    const chart::ChartFrame f = Frame(-1, 0.0);
    EXPECT_EQ(0, f.labelWidth);
    EXPECT_EQ(display_.left + 10, f.plot.left);
    for (const auto& label : f.valueLabels) EXPECT_TRUE(label.text.empty());
}

// The vertical axis stands one pixel left of the plot, so it does not cover the first plot column,
// and rises 5 rows above the plot's top.
TEST_F(ChartFrameTest, AxesTrackAndBackground) {
    const chart::ChartFrame f = Frame(0, 5e6);
    const Rect& p = f.plot;
    EXPECT_EQ((Point{p.left - 1, p.bottom}), f.verticalAxis.from);
    EXPECT_EQ((Point{p.left - 1, p.top - 5}), f.verticalAxis.to);
    EXPECT_EQ((Point{p.left, p.bottom}), f.baseline.from);
    EXPECT_EQ((Point{p.right, p.bottom}), f.baseline.to);

    // The track takes the display's last 20 rows, inset one pixel from the plot at both sides. Its
    // halves meet at row 690 with mirrored gradients, black to grey and back to black.
    EXPECT_EQ((Rect{47, 680, 759, 690}), f.trackUpper.rect);
    EXPECT_EQ(chart::kBlack, f.trackUpper.top);
    EXPECT_EQ(chart::Rgb(110, 110, 110), f.trackUpper.bottom);
    EXPECT_EQ((Rect{47, 690, 759, 700}), f.trackLower.rect);
    EXPECT_EQ(chart::Rgb(110, 110, 110), f.trackLower.top);
    EXPECT_EQ(chart::kBlack, f.trackLower.bottom);
    EXPECT_EQ((Point{47, 690}), f.trackDivider.from);
    EXPECT_EQ((Point{759, 690}), f.trackDivider.to);

    EXPECT_EQ(p, f.plotBackground.rect);
    EXPECT_EQ(chart::Rgb(27, 65, 77), f.plotBackground.top);
    EXPECT_EQ(chart::kBlack, f.plotBackground.bottom);
}

TEST_F(ChartFrameTest, DottedLinesEveryTenthOfTheHeight) {
    const chart::ChartFrame f = Frame(0, 5e6);
    ASSERT_EQ(10u, f.dotRows.size());
    for (size_t i = 0; i < f.dotRows.size(); ++i)
        EXPECT_EQ(600 - 50 * static_cast<int>(i + 1), f.dotRows[i]);
    EXPECT_EQ(f.plot.top, f.dotRows.back());  // line 10 lies on P.top

    // front() and back() need a non-empty vector, hence the assertion. Together the checks fix the
    // columns: start at the plot's left edge, step 5, stop at the last one inside. Here that is 46
    // + 142 * 5 = 756, as 761 would pass 760.
    ASSERT_FALSE(f.dotColumns.empty());
    EXPECT_EQ(f.plot.left, f.dotColumns.front());
    EXPECT_LT(f.dotColumns.back(), f.plot.right);
    EXPECT_GE(f.dotColumns.back() + 5, f.plot.right);
    for (size_t i = 1; i < f.dotColumns.size(); ++i)
        EXPECT_EQ(5, f.dotColumns[i] - f.dotColumns[i - 1]);
}

TEST_F(ChartFrameTest, DottedRowsTruncateFractionalTenths) {
    // 333 rows: h = 33.3, so row i is at P.bottom - trunc(i * 33.3).
    const Rect display{0, 60, 500, 60 + 40 + 333 + kBand};
    const chart::ChartFrame f = chart::ComputeChartFrame(
        display, 0, 5e6, chart_test::FixedPitchWidth, kLabelLineHeight, outflow_, kBand, palette_);
    ASSERT_EQ(333, f.plot.bottom - f.plot.top);
    const int expectedOffsets[10] = {33, 66, 99, 133, 166, 199, 233, 266, 299, 333};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(f.plot.bottom - expectedOffsets[i], f.dotRows[i]);
    EXPECT_EQ(f.plot.bottom - 133 - 10, f.valueLabels[4].topLeft.y);
}

// There are eleven labels for ten dotted lines because label 0 belongs to the baseline. Each text
// starts 10 rows above its line, so label 0 is at 590 and label 10 at 90.
TEST_F(ChartFrameTest, LabelsBesideTheirLines) {
    const chart::ChartFrame f = Frame(0, 5e6);
    ASSERT_EQ(11u, f.valueLabels.size());
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(display_.left + 9, f.valueLabels[i].topLeft.x);
        EXPECT_EQ(600 - 50 * i - 10, f.valueLabels[i].topLeft.y);
        EXPECT_EQ(f.labels[i], f.valueLabels[i].text);
    }
    EXPECT_EQ("250.00", f.valueLabels[5].text);
}

TEST_F(ChartFrameTest, UnitCaptionStandsOverTheTopLabelWithinTheLabelColumn) {
    const chart::ChartFrame f = Frame(0, 3e9);
    EXPECT_EQ("30.00", f.labels[10]);
    EXPECT_EQ("(亿元)", f.unitCaption.text);
    EXPECT_EQ(display_.left + 9, f.unitCaption.topLeft.x);
    // Its line ends a row above the top label's.
    EXPECT_EQ(f.valueLabels[10].topLeft.y - 1, f.unitCaption.topLeft.y + kLabelLineHeight);
    // The caption (36 px) is wider than "30.00" (30 px): W makes room for it.
    EXPECT_EQ(36, f.labelWidth);
    // The caption spans columns 9 to 44, which just keeps it off the vertical axis in column 45.
    EXPECT_LE(f.unitCaption.topLeft.x + 36, f.plot.left - 1);
    EXPECT_TRUE(Frame(-1, 0.0).unitCaption.text.empty());
}

TEST(ChartFrame, LightSchemeDrawsLightToneBackgroundsDerivedFromIt) {
    const ColorScheme light = chart_test::DistinctLightScheme();
    const chart::ChartPalette p = chart::PaletteFromScheme(light);
    const chart::ChartFrame f =
        chart::ComputeChartFrame(chart::DisplayArea(Rect{0, 0, 800, 700}), 0, 5e6,
                                 chart_test::FixedPitchWidth, 12, chart::Size{24, 12}, kBand, p);
    for (chart::Color c : {f.plotBackground.top, f.plotBackground.bottom, f.trackUpper.top,
                           f.trackUpper.bottom, f.trackLower.top, f.trackLower.bottom})
        EXPECT_FALSE(IsDarkColor(c)) << std::hex << c;
    // The plot fades into the scheme's own background; the track's middle is
    // darker than its edges, so the track reads as a groove as it does when
    // dark.
    EXPECT_EQ(light[BackColor], f.plotBackground.bottom);
    EXPECT_NE(f.plotBackground.top, f.plotBackground.bottom);
    EXPECT_LT(chart::RedOf(f.trackUpper.bottom), chart::RedOf(f.trackUpper.top));
    EXPECT_EQ(f.trackUpper.bottom, f.trackLower.top);
    EXPECT_EQ(f.trackUpper.top, f.trackLower.bottom);
    EXPECT_EQ(p.trackEdge, f.trackUpper.top);
    // The tip's text would vanish in a white background colour on the white
    // box: it takes the scheme's text colour.
    EXPECT_EQ(light[TextColor], p.tipText);
}

// A dark scheme's own colours do not enter the gradients. The tip text takes the background colour
// here, while a light scheme supplies its text colour.
TEST(ChartFrame, DarkSchemeKeepsTheFixedDarkGradients) {
    const ColorScheme dark = chart_test::DistinctDarkScheme();
    const chart::ChartPalette p = chart::PaletteFromScheme(dark);
    EXPECT_EQ(chart::Rgb(27, 65, 77), p.plotTop);
    EXPECT_EQ(chart::kBlack, p.plotBottom);
    EXPECT_EQ(chart::kBlack, p.trackEdge);
    EXPECT_EQ(chart::Rgb(110, 110, 110), p.trackMid);
    EXPECT_EQ(dark[BackColor], p.tipText);
}

TEST_F(ChartFrameTest, LegendOverThePlotCorners) {
    // "流出" 24 x 12: half 12; the arrows' boxes are shrunk by one pixel.
    const chart::Legend& l = Frame(0, 5e6).legend;
    // Each arrow starts as a 12 px box at a plot corner, 5 rows clear of the plot: 46 to 58 and
    // rows 83 to 95 at the left. The texts sit inwards of the boxes, at 46 + 12 = 58 and 760 - 12
    // - 24 = 724, so the one measured width places both.
    EXPECT_EQ((Rect{47, 84, 57, 94}), l.outflowArrow.rect);
    EXPECT_EQ('L', l.outflowArrow.direction);
    EXPECT_EQ(palette_.down, l.outflowArrow.color);
    EXPECT_EQ((Point{58, 83}), l.outflowText);
    EXPECT_EQ((Rect{749, 84, 759, 94}), l.inflowArrow.rect);
    EXPECT_EQ('R', l.inflowArrow.direction);
    EXPECT_EQ(palette_.up, l.inflowArrow.color);
    EXPECT_EQ((Point{724, 83}), l.inflowText);
}

TEST(ChartFrame, NarrowDisplayStaysFinite) {
    // Too small for the margins: P is inverted, and nothing is produced that
    // would make the painter loop or index outside the frame.
    const chart::ChartFrame f =
        chart::ComputeChartFrame(Rect{0, 60, 30, 100}, 0, 5e6, chart_test::FixedPitchWidth, 12,
                                 chart::Size{24, 12}, kBand, chart_test::DistinctPalette());
    EXPECT_GT(f.plot.left, f.plot.right);
    EXPECT_TRUE(f.dotColumns.empty());
    EXPECT_TRUE(chart::GradientBands(f.plotBackground).empty());
}

// The labels a plot of each height writes (ChartFont lines of 12 rows):
// every k-th from label 0 for the smallest k of 1, 2, 5, 10 that keeps the
// written labels clear of each other.
struct ShortPlotCase {
    int plotRows;
    int indicator;
    double scale;
    // Indices of the labels with non-empty text, ascending.
    std::vector<int> written;
};

class ChartFrameShortPlot : public ::testing::TestWithParam<ShortPlotCase> {};

TEST_P(ChartFrameShortPlot, WritesOnlyLabelsThatDoNotOverlap) {
    const ShortPlotCase& c = GetParam();
    const Rect display{0, 60, 800, 60 + 40 + c.plotRows + kBand};
    const chart::ChartFrame f =
        chart::ComputeChartFrame(display, c.indicator, c.scale, chart_test::FixedPitchWidth, 12,
                                 chart::Size{24, 12}, kBand, chart_test::DistinctPalette());
    ASSERT_EQ(c.plotRows, f.plot.bottom - f.plot.top);
    ASSERT_EQ(11u, f.valueLabels.size());
    std::vector<int> written;
    for (int i = 0; i < 11; ++i) {
        if (f.valueLabels[i].text.empty()) continue;
        written.push_back(i);
        // A written label shows its own text at its own line.
        EXPECT_EQ(f.labels[i], f.valueLabels[i].text);
        EXPECT_EQ(f.plot.bottom - chart::Trunc(i * c.plotRows * 0.1) - 10,
                  f.valueLabels[i].topLeft.y);
    }
    EXPECT_EQ(c.written, written);
    for (size_t k = 1; k < written.size(); ++k)
        EXPECT_GE(f.valueLabels[written[k - 1]].topLeft.y - f.valueLabels[written[k]].topLeft.y,
                  12);
    // The plot's width does not depend on which labels are written.
    const chart::ChartFrame tall = chart::ComputeChartFrame(
        Rect{0, 60, 800, 60 + 40 + 200 + kBand}, c.indicator, c.scale, chart_test::FixedPitchWidth,
        12, chart::Size{24, 12}, kBand, chart_test::DistinctPalette());
    EXPECT_EQ(tall.labelWidth, f.labelWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, ChartFrameShortPlot,
    ::testing::Values(ShortPlotCase{200, 0, 5e6, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                      ShortPlotCase{120, 0, 5e6, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                      ShortPlotCase{119, 0, 5e6, {0, 2, 4, 6, 8, 10}},
                      ShortPlotCase{60, 0, 5e6, {0, 2, 4, 6, 8, 10}},
                      ShortPlotCase{59, 0, 5e6, {0, 5, 10}}, ShortPlotCase{40, 0, 5e6, {0, 5, 10}},
                      ShortPlotCase{12, 0, 5e6, {0, 10}},
                      // Under twelve rows the top label alone.
                      ShortPlotCase{11, 0, 5e6, {10}}, ShortPlotCase{0, 0, 5e6, {10}},
                      // Shares of 2 ‱ write all eleven labels (0.00 to 0.02000 in
                      // steps of 0.00200), thinned as amounts are.
                      ShortPlotCase{40, 3, 2.0, {0, 5, 10}}, ShortPlotCase{30, 3, 2.0, {0, 5, 10}},
                      // Five rows: step 10 would overlap, so the top label alone.
                      ShortPlotCase{5, 3, 2.0, {10}}, ShortPlotCase{40, -1, 0.0, {}}));

TEST(ChartFrame, NoTwoWrittenLabelsOverlapAtAnyHeight) {
    for (int rows = -20; rows <= 300; ++rows) {
        const Rect display{0, 60, 800, 60 + 40 + rows + kBand};
        for (int indicator : {0, 3}) {
            const chart::ChartFrame f = chart::ComputeChartFrame(
                display, indicator, indicator == 0 ? 5e6 : 2.0, chart_test::FixedPitchWidth, 12,
                chart::Size{24, 12}, kBand, chart_test::DistinctPalette());
            std::vector<int> tops;
            for (const auto& label : f.valueLabels)
                if (!label.text.empty()) tops.push_back(label.topLeft.y);
            ASSERT_FALSE(tops.empty()) << rows;
            for (size_t a = 0; a < tops.size(); ++a)
                for (size_t b = a + 1; b < tops.size(); ++b)
                    EXPECT_GE(std::abs(tops[a] - tops[b]), 12) << rows << " rows";
        }
    }
}

}  // namespace
