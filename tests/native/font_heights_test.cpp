// The font heights the module creates fonts with: a scheme's heights are the
// host's bytes, bounded to 6..72 pixels with their sign kept.
#include <gtest/gtest.h>

#include <cstdint>

#include "hostapi/scheme.h"

namespace {

struct HeightCase {
    int16_t stored;
    int used;
};

class FontHeightTest : public ::testing::TestWithParam<HeightCase> {};

// Gives every entry of the scheme the same stored height, so the expected value holds whichever
// entry FontHeight reads for the list, chart or head font.
TEST_P(FontHeightTest, BoundedToSixToSeventyTwoPixels) {
    FontScheme fonts{};
    for (FontSchemeEntry& entry : fonts.entries) entry.nHeight = GetParam().stored;
    for (FontEntry entry : {ListFont, ChartFont, HeadFont})
        EXPECT_EQ(FontHeight(fonts, entry), GetParam().used) << entry;
}

// Zero stays zero instead of rising to 6, while 1 and -5 move out to 6 and -6. INT16_MIN is listed
// apart from -32767 because its magnitude does not fit in 16 bits.
INSTANTIATE_TEST_SUITE_P(Heights, FontHeightTest,
                         ::testing::Values(HeightCase{0, 0}, HeightCase{-12, -12},
                                           HeightCase{16, 16}, HeightCase{-6, -6},
                                           HeightCase{72, 72}, HeightCase{-72, -72},
                                           HeightCase{1, 6}, HeightCase{-5, -6}, HeightCase{73, 72},
                                           HeightCase{-73, -72}, HeightCase{32767, 72},
                                           HeightCase{-32767, -72}, HeightCase{INT16_MIN, -72}),
                         [](const ::testing::TestParamInfo<HeightCase>& info) {
                             // A gtest case name may hold no minus sign and must be unique in its
                             // suite, so -72 becomes Minus72 beside 72.
                             const int h = info.param.stored;
                             return (h < 0 ? std::string("Minus") : std::string()) +
                                    std::to_string(h < 0 ? -h : h);
                         });

}  // namespace
