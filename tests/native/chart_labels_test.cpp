#include "chart/chart_labels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_format.h"
#include "tests/native/chart_test_fixtures.h"

namespace {

using chart::MakeValueLabels;
using chart::ValueLabels;

struct LabelCase {
    const char* name;
    int indicator;
    double scale;
    std::vector<std::string> expected;  // "" where the label is empty
};

class ValueLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ValueLabelTest, ElevenLabels) {
    const LabelCase& c = GetParam();
    const ValueLabels labels = MakeValueLabels(c.indicator, c.scale);
    ASSERT_EQ(c.expected.size(), labels.size());
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(c.expected[i], labels[i]) << "label " << i;
}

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
        LabelCase{"SmallShareRepeatsLeftEmpty",
                  3,
                  0.02,
                  {"0.00", "", "", "0.01", "", "", "", "", "0.02", "", ""}},
        LabelCase{"ShareNoneRepeated",
                  3,
                  0.1,
                  {"0.00", "0.01", "0.02", "0.03", "0.04", "0.05", "0.06", "0.07", "0.08", "0.09",
                   "0.10"}},
        LabelCase{"AmountRatioUnscaled",
                  2,
                  20.0,
                  {"0.00", "2.00", "4.00", "6.00", "8.00", "10.00", "12.00", "14.00", "16.00",
                   "18.00", "20.00"}},
        // Indicators 0 and 1 keep repeated texts.
        LabelCase{"AmountRepeatsKept",
                  0,
                  120.0,
                  {"0.00", "0.00", "0.00", "0.00", "0.00", "0.01", "0.01", "0.01", "0.01", "0.01",
                   "0.01"}},
        LabelCase{"NoIndicator", -1, 5000000.0, {"", "", "", "", "", "", "", "", "", "", ""}},
        LabelCase{"NotAnIndicator", 4, 5000000.0, {"", "", "", "", "", "", "", "", "", "", ""}}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

TEST(ValueLabelWidth, MeasuresLabelTenOrLabelZeroWhenTenIsEmpty) {
    std::vector<std::string> measured;
    const auto measure = [&](const std::string& text) {
        measured.push_back(text);
        return chart_test::FixedPitchWidth(text);
    };
    EXPECT_EQ(6 * chart_test::kPixelsPerByte,
              chart::ValueLabelWidth(MakeValueLabels(0, 5000000.0), measure));
    ASSERT_EQ(1u, measured.size());
    EXPECT_EQ("500.00", measured.back());

    // Label 10 repeats label 8 and is empty, so label 0 sets the width.
    EXPECT_EQ(4 * chart_test::kPixelsPerByte,
              chart::ValueLabelWidth(MakeValueLabels(3, 0.02), measure));
    EXPECT_EQ("0.00", measured.back());

    EXPECT_EQ(0, chart::ValueLabelWidth(MakeValueLabels(-1, 5000000.0), measure));
}

struct TitleCase {
    int indicator;
    const char* expected;
};

class TitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleTest, SuffixFollowsIndicator) {
    EXPECT_EQ(std::string(GetParam().expected), chart::ChartTitleText(GetParam().indicator));
}

INSTANTIATE_TEST_SUITE_P(
    Indicators, TitleTest,
    ::testing::Values(TitleCase{0, "大资金流向(万)"}, TitleCase{1, "大资金流向(万)"},
                      TitleCase{2, "大资金流向(%)"}, TitleCase{3, "大资金流向(%)"},
                      TitleCase{-1, "大资金流向"}, TitleCase{7, "大资金流向"}));

TEST(TitleText, IsGbkBytes) {
    // "大" is B4 F3 in GBK; the sources are compiled to GBK narrow literals.
    const std::string title = chart::ChartTitleText(-1);
    ASSERT_EQ(10u, title.size());
    EXPECT_EQ('\xB4', title[0]);
    EXPECT_EQ('\xF3', title[1]);
}

TEST(TitleRect, CentredOverDisplayFiveRowsBelowItsTop) {
    const chart::Rect display{10, 60, 811, 700};  // 801 wide: odd, so halves truncate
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

INSTANTIATE_TEST_SUITE_P(Values, FixedTwoTest,
                         ::testing::Values(FormatCase{0.0, "0.00"}, FormatCase{-0.004, "-0.00"},
                                           FormatCase{123.456, "123.46"},
                                           FormatCase{-1234.5, "-1234.50"},
                                           // 1.005 is stored a little below it.
                                           FormatCase{1.005, "1.00"},
                                           // Exactly halfway: rounded to even.
                                           FormatCase{0.125, "0.12"}, FormatCase{0.375, "0.38"},
                                           FormatCase{1e12, "1000000000000.00"}));

TEST(Format, GrowsToAnyLength) {
    const std::string name(300, 'x');
    const std::string out = chart::Format("[%s|%d]", name.c_str(), 42);
    EXPECT_EQ("[" + name + "|42]", out);
}

}  // namespace
