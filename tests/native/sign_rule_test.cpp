/*
 * Checks how a number becomes a figure to show and a colour slot. Tables run ApplySignRule with
 * both bands around 0.005 and ApplyRatioSignRule, which keeps small percentages such as 0.004 that
 * the first rule turns into a neutral 0. Figures are compared exactly, so a kept value must come
 * back unrounded.
 */
#include "listview/sign_rule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct SignCase {
    double value;
    NeutralBand band;
    double shown;
    ColorSlot slot;
};

class SignRule : public ::testing::TestWithParam<SignCase> {};

TEST_P(SignRule, KeepsClearValuesAndNeutralisesTheBand) {
    const SignCase& c = GetParam();
    const SignedFigure figure = ApplySignRule(c.value, c.band);
    EXPECT_EQ(figure.dShown, c.shown);
    EXPECT_EQ(figure.slot, c.slot);
}

// Neutral from -0.005 to 0.005 with both ends included; 0.006 keeps its value.
constexpr NeutralBand kClosed = NeutralBand::Closed;
constexpr NeutralBand kOpen = NeutralBand::UpperOpen;
constexpr double kInf = std::numeric_limits<double>::infinity();

// The nextafter case is the largest double below 0.005, so the open end must begin at that
// literal's own value, with no tolerance.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, SignRule,
    ::testing::Values(
        SignCase{0.004, kClosed, 0, LevelColor}, SignCase{0.005, kClosed, 0, LevelColor},
        SignCase{0.006, kClosed, 0.006, UpColor}, SignCase{-0.005, kClosed, 0, LevelColor},
        SignCase{-0.006, kClosed, -0.006, DownTextColor}, SignCase{0.0, kClosed, 0, LevelColor},
        SignCase{-0.0049, kClosed, 0, LevelColor}, SignCase{1234.5, kClosed, 1234.5, UpColor},
        SignCase{-kInf, kClosed, -kInf, DownTextColor},
        // The upper-open band differs only at exactly +0.005.
        SignCase{0.004, kOpen, 0, LevelColor}, SignCase{0.005, kOpen, 0.005, UpColor},
        SignCase{0.006, kOpen, 0.006, UpColor}, SignCase{-0.005, kOpen, 0, LevelColor},
        SignCase{-0.006, kOpen, -0.006, DownTextColor},
        SignCase{std::nextafter(0.005, 0.0), kOpen, 0, LevelColor}));

// A NaN passed through would fail here, since it equals nothing, itself included.
TEST(SignRule, NotANumberIsShownAsANeutralZero) {
    for (NeutralBand band : {kClosed, kOpen}) {
        const SignedFigure figure = ApplySignRule(std::nan(""), band);
        EXPECT_EQ(figure.dShown, 0);
        EXPECT_EQ(figure.slot, LevelColor);
    }
}

TEST(RatioSignRule, NeutralOnlyWhereTheFigureIsWrittenAsZero) {
    struct Case {
        double percent;
        double shown;
        ColorSlot slot;
    };
    // The neutral limit lies far below the other rule's: 4e-11 becomes 0, while -0.0027 and both
    // values of size 0.005 keep their sign and colour.
    const Case cases[] = {
        {0.004, 0.004, UpColor}, {-0.0027, -0.0027, DownTextColor},
        {0.005, 0.005, UpColor}, {-0.005, -0.005, DownTextColor},
        {12.5, 12.5, UpColor},   {0.0, 0, LevelColor},
        {-0.0, 0, LevelColor},   {4e-11, 0, LevelColor},
        {-4e-11, 0, LevelColor}, {std::nan(""), 0, LevelColor},
        {kInf, 0, LevelColor},  // written as 0.00, so shown as a neutral 0
    };
    for (const Case& c : cases) {
        const SignedFigure figure = ApplyRatioSignRule(c.percent);
        EXPECT_EQ(figure.dShown, c.shown) << c.percent;
        EXPECT_EQ(figure.slot, c.slot) << c.percent;
    }
}

}  // namespace
