/*
 * Pins down the texts of a chart's value axis and title: the scale labels, the width their column
 * needs, the unit caption, the title line and its rectangle, and two formatting helpers. Most
 * checks are table rows that pair an indicator and a scale with the exact text expected. The
 * Chinese texts are narrow literals compared byte for byte, so they match only when this source is
 * compiled to the same GBK encoding as the chart code. Both sides of the switch from 万 to 亿 at 1e8
 * appear for labels, caption and title, so that numbers and their named unit stay in step.
 */
#include "chart/chart_labels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_format.h"
#include "chart/chart_units.h"
#include "tests/native/chart_test_fixtures.h"

namespace {

using chart::MakeValueLabels;
using chart::ValueLabels;

// One scale and the texts it must give. Label i stands for i tenths of the scale in the shown
// unit: 5000000 for indicator 0 is 500.00 万, so label 3 reads "150.00".
struct LabelCase {
    const char* name;
    // 0 to 4 select a statistic. The cases use -1 and 5 as values outside that range, where every
    // label is empty but the number of labels stays eleven.
    int indicator;
    double scale;
    std::vector<std::string> expected;  // "" where the label is empty
};

class ValueLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ValueLabelTest, ElevenLabels) {
    const LabelCase& c = GetParam();
    const ValueLabels labels = MakeValueLabels(c.indicator, c.scale);
    // Must stop the test on a mismatch: the loop runs to labels.size() and would index past the
    // end of a shorter expected list.
    ASSERT_EQ(c.expected.size(), labels.size());
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(c.expected[i], labels[i]) << "label " << i;
}

// Label 0 reads "0.00" even where the others carry more decimals. For indicators 2 and 3 the scale
// is divided by 100, so 7653 tops out at 76.53. Decimals are added when two would make labels
// repeat: a top of 0.0027 has steps of 0.00027 and gets six, while steps of 0.01 keep two. Just
// below 1e8, 99999900 is 9999.99 万 and its first step, 999.999, rounds to "1000.00".
INSTANTIATE_TEST_SUITE_P(
    Scales, ValueLabelTest,
    ::testing::Values(
        LabelCase{"ThreeBlocks",
                  0,
                  5000000.0,
                  {"0.00", "50.00", "100.00", "150.00", "200.00", "250.00", "300.00", "350.00",
                   "400.00", "450.00", "500.00"}},
        LabelCase{"NetAmountInTenThousands",
                  0,
                  1234567.0,
                  {"0.00", "12.35", "24.69", "37.04", "49.38", "61.73", "74.07", "86.42", "98.77",
                   "111.11", "123.46"}},
        LabelCase{"NetVolumeScaledLikeAmount",
                  1,
                  1234567.0,
                  {"0.00", "12.35", "24.69", "37.04", "49.38", "61.73", "74.07", "86.42", "98.77",
                   "111.11", "123.46"}},
        // Ratios are stored per ten thousand and shown in per cent: 2 ‱ is
        // 0.02 %, in steps of 0.002 %, which the labels tell apart.
        LabelCase{"SmallShareInDecimalsOfItsStep",
                  3,
                  2.0,
                  {"0.00", "0.00200", "0.00400", "0.00600", "0.00800", "0.01000", "0.01200",
                   "0.01400", "0.01600", "0.01800", "0.02000"}},
        // -0.27 ‱, the -0.0027 % of a trial: the scale is its magnitude.
        LabelCase{"TinyShareNotAllZero",
                  2,
                  0.27,
                  {"0.00", "0.000270", "0.000540", "0.000810", "0.001080", "0.001350", "0.001620",
                   "0.001890", "0.002160", "0.002430", "0.002700"}},
        LabelCase{"ShareNoneRepeated",
                  3,
                  10.0,
                  {"0.00", "0.01", "0.02", "0.03", "0.04", "0.05", "0.06", "0.07", "0.08", "0.09",
                   "0.10"}},
        LabelCase{"AmountRatioInPerCent",
                  2,
                  20.0,
                  {"0.00", "0.02", "0.04", "0.06", "0.08", "0.10", "0.12", "0.14", "0.16", "0.18",
                   "0.20"}},
        LabelCase{"VolumeShareOfAMonth",
                  3,
                  7653.0,
                  {"0.00", "7.65", "15.31", "22.96", "30.61", "38.27", "45.92", "53.57", "61.22",
                   "68.88", "76.53"}},
        // From 1亿 on, amounts and volumes are shown in 亿.
        LabelCase{"WholeMarketAmountInYi",
                  0,
                  88758624300.0,
                  {"0.00", "88.76", "177.52", "266.28", "355.03", "443.79", "532.55", "621.31",
                   "710.07", "798.83", "887.59"}},
        LabelCase{"VolumeReachingOneYi",
                  1,
                  1e8,
                  {"0.00", "0.10", "0.20", "0.30", "0.40", "0.50", "0.60", "0.70", "0.80", "0.90",
                   "1.00"}},
        LabelCase{"JustBelowOneYiStaysWan",
                  0,
                  99999900.0,
                  {"0.00", "1000.00", "2000.00", "3000.00", "4000.00", "4999.99", "5999.99",
                   "6999.99", "7999.99", "8999.99", "9999.99"}},
        // Indicators 0 and 1 keep repeated texts.
        LabelCase{"AmountRepeatsKept",
                  0,
                  120.0,
                  {"0.00", "0.00", "0.00", "0.00", "0.00", "0.01", "0.01", "0.01", "0.01", "0.01",
                   "0.01"}},
        LabelCase{"NoIndicator", -1, 5000000.0, {"", "", "", "", "", "", "", "", "", "", ""}},
        // 净占比 is stored in per cent: a scale of 25 is 25 %.
        LabelCase{"NetAmountShareInPerCent",
                  4,
                  25.0,
                  {"0.00", "2.50", "5.00", "7.50", "10.00", "12.50", "15.00", "17.50", "20.00",
                   "22.50", "25.00"}},
        LabelCase{"NotAnIndicator", 5, 5000000.0, {"", "", "", "", "", "", "", "", "", "", ""}}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

// The column width rests on a single label, not on the widest of all eleven, so the choice of that
// label matters as much as the number returned.
TEST(ValueLabelWidth, MeasuresLabelTenOrLabelZeroWhenTenIsEmpty) {
    // Keeps each string handed to the callback, so the test sees which label was measured and not
    // just the width that came out.
    std::vector<std::string> measured;
    const auto measure = [&](const std::string& text) {
        measured.push_back(text);
        return chart_test::FixedPitchWidth(text);
    };
    // Label 10 is "500.00", six bytes at the fixed pitch.
    EXPECT_EQ(6 * chart_test::kPixelsPerByte,
              chart::ValueLabelWidth(MakeValueLabels(0, 5000000.0), "", measure));
    // Exactly one call: neither the other labels nor the empty caption may reach the callback.
    ASSERT_EQ(1u, measured.size());
    EXPECT_EQ("500.00", measured.back());

    // Label 10 empty (a text that repeats an earlier one), so label 0 sets
    // the width.
    ValueLabels repeated = MakeValueLabels(3, 2.0);
    // Cleared by hand, because at this scale the labels differ and label 10 would otherwise be
    // "0.02000", seven bytes instead of four.
    repeated[10].clear();
    EXPECT_EQ(4 * chart_test::kPixelsPerByte, chart::ValueLabelWidth(repeated, "", measure));
    EXPECT_EQ("0.00", measured.back());

    // Without an indicator labels 10 and 0 are both empty, and so is the caption, so the column
    // takes no room.
    EXPECT_EQ(0, chart::ValueLabelWidth(MakeValueLabels(-1, 5000000.0), "", measure));
}

TEST(ValueLabelWidth, ACaptionWiderThanTheLabelsSetsTheWidth) {
    // "(亿股)" is six GBK bytes, wider than "0.02".
    EXPECT_EQ(
        6 * chart_test::kPixelsPerByte,
        chart::ValueLabelWidth(MakeValueLabels(3, 20.0), "(亿股)", chart_test::FixedPitchWidth));
    // The other way round: "(%)" is three bytes and "500.00" six, so the label wins. The result is
    // the larger of the two widths, not their sum.
    EXPECT_EQ(6 * chart_test::kPixelsPerByte,
              chart::ValueLabelWidth(MakeValueLabels(0, 5e6), "(%)", chart_test::FixedPitchWidth));
}

struct CaptionCase {
    int indicator;
    double scale;
    const char* expected;
};

class AxisCaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(AxisCaptionTest, NamesTheUnitOfTheValuesInView) {
    // The std::string makes this a comparison of contents, not of pointers, whichever string type
    // the caption comes back as.
    EXPECT_EQ(std::string(GetParam().expected),
              chart::ValueAxisCaption(GetParam().indicator, GetParam().scale));
}

// The switch to 亿 takes place at exactly 1e8; 99999999 still gives 万. The test is on the signed
// value, so -5e9 does not count as large. Indicators 2 to 4 give "(%)" at any scale used here, and
// those outside 0 to 4 give an empty caption.
INSTANTIATE_TEST_SUITE_P(Units, AxisCaptionTest,
                         ::testing::Values(CaptionCase{0, 99999999.0, "(万元)"},
                                           CaptionCase{0, 1e8, "(亿元)"},
                                           CaptionCase{0, -5e9, "(万元)"},  // a scale is >= 0
                                           CaptionCase{1, 5e6, "(万股)"},
                                           CaptionCase{1, 2.5e8, "(亿股)"},
                                           CaptionCase{2, 1e9, "(%)"}, CaptionCase{3, 0.5, "(%)"},
                                           CaptionCase{4, 30.0, "(%)"}, CaptionCase{-1, 1e9, ""},
                                           CaptionCase{5, 1e9, ""}));

struct TitleCase {
    int indicator;
    double scale;
    const char* level;
    const char* expected;
};

class TitleTest : public ::testing::TestWithParam<TitleCase> {};

// The unit is derived from the same indicator and scale and then passed to the title, so a scale
// of 3e9 turns 净额(万元) into 净额(亿元).
TEST_P(TitleTest, NamesTheLevelAndTheStatisticWithItsUnit) {
    const TitleCase& c = GetParam();
    EXPECT_EQ(
        std::string(c.expected),
        chart::ChartTitleText(c.indicator, chart::ChartUnitFor(c.indicator, c.scale), c.level));
}

// For an indicator outside the known ones the title ends after the level, with no trailing
// separator or unit.
INSTANTIATE_TEST_SUITE_P(
    Indicators, TitleTest,
    ::testing::Values(TitleCase{0, 5e6, "全部板块", "大资金流向 · 全部板块 · 净额(万元)"},
                      TitleCase{0, 3e9, "全部板块", "大资金流向 · 全部板块 · 净额(亿元)"},
                      TitleCase{1, 5e6, "银行", "大资金流向 · 银行 · 净量(万股)"},
                      TitleCase{1, 2e8, "银行", "大资金流向 · 银行 · 净量(亿股)"},
                      TitleCase{2, 30.0, "全部板块", "大资金流向 · 全部板块 · 占流通市值比例(%)"},
                      TitleCase{3, 30.0, "半导体", "大资金流向 · 半导体 · 占流通盘比例(%)"},
                      TitleCase{-1, 0.0, "全部板块", "大资金流向 · 全部板块"},
                      TitleCase{7, 0.0, "半导体", "大资金流向 · 半导体"}));

TEST(TitleText, IsGbkBytes) {
    // "大" is B4 F3 and the separating middle dot A1 A4 in GBK; the sources
    // are compiled to GBK narrow literals.
    const std::string title = chart::ChartTitleText(-1, ShownUnit{}, "");
    // Five characters of two bytes make 10, and the separator adds a space, two bytes and a space:
    // 14. The separator stays even though the level is empty, and it starts at offset 10.
    ASSERT_EQ(14u, title.size());
    EXPECT_EQ('\xB4', title[0]);
    EXPECT_EQ('\xF3', title[1]);
    EXPECT_EQ(" \xA1\xA4 ", title.substr(10));
}

TEST(TitleRect, CentredOverDisplayFiveRowsBelowItsTop) {
    const chart::Rect display{10, 60, 811, 700};  // 801 wide: odd, so halves truncate
    // 121 and 16 are the width and height of the title text. 801 / 2 gives 400 and 121 / 2 gives
    // 60, so the left edge is 350 and the right 471. The top is 60 + 5.
    const chart::Rect r = chart::ChartTitleRect(display, 121, 16);
    EXPECT_EQ(10 + 400 - 60, r.left);
    EXPECT_EQ(r.left + 121, r.right);
    EXPECT_EQ(65, r.top);
    EXPECT_EQ(81, r.bottom);
}

// Both builds must write "%.2lf" alike, also for values halfway in decimal.
struct FormatCase {
    double value;
    const char* expected;
};

class FixedTwoTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FixedTwoTest, TwoDecimals) {
    EXPECT_EQ(std::string(GetParam().expected), chart::FormatFixed2(GetParam().value));
}

// The sign is judged after rounding: -0.004 loses it, -0.006 keeps it as "-0.01". Large values are
// written out in full, without an exponent.
INSTANTIATE_TEST_SUITE_P(Values, FixedTwoTest,
                         // A value that rounds to zero has no sign.
                         ::testing::Values(FormatCase{0.0, "0.00"}, FormatCase{-0.004, "0.00"},
                                           FormatCase{-0.0, "0.00"}, FormatCase{-0.006, "-0.01"},
                                           FormatCase{123.456, "123.46"},
                                           FormatCase{-1234.5, "-1234.50"},
                                           // 1.005 is stored a little below it.
                                           FormatCase{1.005, "1.00"},
                                           // Exactly halfway: rounded to even.
                                           FormatCase{0.125, "0.12"}, FormatCase{0.375, "0.38"},
                                           FormatCase{1e12, "1000000000000.00"}));

// The result has 305 characters, and the comparison includes the "|42]" at its end, so output cut
// to a shorter fixed buffer would fail.
TEST(Format, GrowsToAnyLength) {
    const std::string name(300, 'x');
    const std::string out = chart::Format("[%s|%d]", name.c_str(), 42);
    EXPECT_EQ("[" + name + "|42]", out);
}

}  // namespace
