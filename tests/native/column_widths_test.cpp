/*
 * Checks how a list's column widths are worked out from base widths, flags for the columns that
 * may grow, and the width available. Fixed cases go through one parameterised test as ShareCase
 * rows, and a sweep over many widths then checks the sum and the lower bounds that single cases
 * could miss. The last tests cover zero-width columns and the clamping of widths to the allowed
 * range.
 */
#include "listview/column_widths.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

struct ShareCase {
    const char* name;
    std::vector<int> base;
    // May be shorter than base: a column without a flag counts as fixed, so {false, true} over
    // three columns lets only the second one grow.
    std::vector<bool> grows;
    int available;
    std::vector<int> expected;
};

class ShareColumnWidthsTest : public ::testing::TestWithParam<ShareCase> {};

TEST_P(ShareColumnWidthsTest, Widths) {
    const ShareCase& c = GetParam();
    EXPECT_EQ(ShareColumnWidths(c.base, c.grows, c.available), c.expected);
}

// The block grid's defaults: the row number (40, fixed), the name (90) and
// eight figures (100).
const std::vector<int> kBlockBase{40, 90, 100, 100, 100, 100, 100, 100, 100, 100};
const std::vector<bool> kAllButRowNumber{false, true, true, true, true,
                                         true,  true, true, true, true};

// The lambda at the end makes each case's name part of the test's name, so GoogleTest needs it
// unique and made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShareColumnWidthsTest,
    ::testing::Values(
        ShareCase{"NarrowerKeepsTheBase", kBlockBase, kAllButRowNumber, 500, kBlockBase},
        ShareCase{"ExactlyTheSumKeepsTheBase", kBlockBase, kAllButRowNumber, 930, kBlockBase},
        // 890 extra over 890 growing pixels: each growing column doubles.
        ShareCase{"ExtraInProportion",
                  kBlockBase,
                  kAllButRowNumber,
                  1820,
                  {40, 180, 200, 200, 200, 200, 200, 200, 200, 200}},
        // 10 extra over 90 + 8 x 100: shares of 1.01 and 1.12; the one pixel
        // left over goes to the largest remainder, the first figure column.
        ShareCase{"LeftoverPixelsToLargestRemainders",
                  kBlockBase,
                  kAllButRowNumber,
                  940,
                  {40, 91, 102, 101, 101, 101, 101, 101, 101, 101}},
        // Three equal columns, two extra pixels: the leftmost two get them.
        ShareCase{"TiesGoLeftFirst", {50, 50, 50}, {true, true, true}, 152, {51, 51, 50}},
        ShareCase{"NoGrowingColumnKeepsTheBase", {40, 90}, {false, false}, 400, {40, 90}},
        ShareCase{"MissingGrowFlagsDoNotGrow", {40, 90, 100}, {false, true}, 330, {40, 190, 100}},
        ShareCase{"NoColumns", {}, {}, 800, {}},
        ShareCase{"NegativeAreaKeepsTheBase", {40, 90}, {true, true}, -5, {40, 90}}),
    [](const ::testing::TestParamInfo<ShareCase>& info) { return std::string(info.param.name); });

TEST(ShareColumnWidths, FillsEveryWidthExactly) {
    // Starts at 930, the sum of the base widths, because below it the base is kept and the sum
    // would not equal the available width. Steps of 7 vary the remainders that rounding has to
    // hand out.
    for (int available = 930; available <= 2600; available += 7) {
        const std::vector<int> widths = ShareColumnWidths(kBlockBase, kAllButRowNumber, available);
        EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), available) << available;
        for (size_t k = 0; k < widths.size(); ++k) EXPECT_GE(widths[k], kBlockBase[k]);
        EXPECT_EQ(widths[0], 40);
    }
}

// The 100 extra pixels go over 0 + 100 + 100 growing pixels, so the full columns get 50 each and
// the empty one gets 0 despite its flag.
TEST(ShareColumnWidths, ColumnsOfZeroWidthTakeNoShare) {
    EXPECT_EQ(ShareColumnWidths({0, 100, 100}, {true, true, true}, 300),
              (std::vector<int>{0, 150, 150}));
}

// 10 and 2000 pass unchanged while 9 and 2001 are moved, which pins both ends of the range as
// inclusive.
TEST(ClampColumnWidths, BadWidthsComeIntoRange) {
    EXPECT_EQ(ClampColumnWidths({-5, 0, 9, 10, 90, 2000, 2001, 40000}),
              (std::vector<int>{kMinColumnWidth, kMinColumnWidth, kMinColumnWidth, 10, 90, 2000,
                                kMaxColumnWidth, kMaxColumnWidth}));
}

}  // namespace
