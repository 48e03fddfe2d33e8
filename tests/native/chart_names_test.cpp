/*
 * Checks the text under the bars in two parts: where each name's slot lies in the band, and how a
 * fixed-size byte field becomes a string with one character per line. The slot tests go from a
 * band and an item count to rectangles, and an empty result means that no names are drawn. The
 * text tests copy bytes into a field, pass it to the stock or the block splitter and compare the
 * result byte for byte, so the literals here must stay in GBK.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "chart/bar_names.h"

namespace {

using chart::Rect;

const Rect kBand{40, 600, 640, 700};  // 600 wide

// When drawn is false, slot is not read; the test then expects a width of exactly 0 and no
// rectangles.
struct NameSlotCase {
    int count;
    bool drawn;
    double slot;
};

class NameSlotTest : public ::testing::TestWithParam<NameSlotCase> {};

// The limit lies between 40 and 41 items: 600 / 40 = 15.0 is still drawn, while 600 / 41 = 14.6 is
// not. With 5 items an even share would be 120, but the slot stays at 50.
TEST_P(NameSlotTest, NamesNeedFifteenPixels) {
    const NameSlotCase& c = GetParam();
    const std::vector<Rect> rects = chart::NameRects(kBand, c.count);
    if (!c.drawn) {
        EXPECT_EQ(0.0, chart::NameSlotWidth(kBand, c.count));
        EXPECT_TRUE(rects.empty());
        return;
    }
    EXPECT_DOUBLE_EQ(c.slot, chart::NameSlotWidth(kBand, c.count));
    // Stops the test on a wrong count, because front() below must not be called on an empty
    // vector.
    ASSERT_EQ(static_cast<size_t>(c.count), rects.size());
    for (const Rect& r : rects) {
        EXPECT_EQ(kBand.top + 5, r.top);
        EXPECT_EQ(kBand.bottom, r.bottom);
        EXPECT_EQ(static_cast<int>(c.slot), r.right - r.left);
    }
    EXPECT_EQ(kBand.left, rects.front().left);
}

INSTANTIATE_TEST_SUITE_P(In600Pixels, NameSlotTest,
                         ::testing::Values(NameSlotCase{5, true, 50.0},
                                           NameSlotCase{40, true, 15.0},
                                           NameSlotCase{41, false, 0.0},
                                           NameSlotCase{200, false, 0.0},
                                           NameSlotCase{0, false, 0.0}));

TEST(NameRects, SlotsStartAtTruncatedMultiples) {
    // 600 / 31 = 19.35: slot k starts at trunc(k * 19.35) and is 19 wide.
    const std::vector<Rect> rects = chart::NameRects(kBand, 31);
    ASSERT_EQ(31u, rects.size());
    EXPECT_EQ(kBand.left + 19, rects[1].left);
    EXPECT_EQ(kBand.left + 38, rects[2].left);
    // Adding up truncated widths would give 3 * 19 = 57, so this start shows that each slot is
    // computed from its own index.
    EXPECT_EQ(kBand.left + 58, rects[3].left);  // 58.06
    // 30 * 19.35 = 580.6 is cut to 580, so the last slot ends at 599, inside the 600 pixels.
    EXPECT_EQ(kBand.left + 580 + 19, rects[30].right);
}

struct VerticalCase {
    const char* name;
    const char* field;  // GBK
    size_t fieldSize;
    bool stock;
    const char* expected;
};

class VerticalNameTest : public ::testing::TestWithParam<VerticalCase> {};

TEST_P(VerticalNameTest, OneCharacterPerLine) {
    const VerticalCase& c = GetParam();
    // The field in a buffer of exactly its size, so a read past it is caught
    // by the address sanitizer.
    std::unique_ptr<char[]> field(new char[c.fieldSize]);
    // The zero fill supplies the terminator for names shorter than the field.
    std::memset(field.get(), 0, c.fieldSize);
    // strlen leaves the terminator out, so a name of 8 bytes in a field of 8 has no zero after it,
    // which is what the full-field cases need.
    std::memcpy(field.get(), c.field, std::min(c.fieldSize, std::strlen(c.field)));
    const std::string text = c.stock ? chart::VerticalStockName(field.get(), c.fieldSize)
                                     : chart::VerticalBlockName(field.get(), c.fieldSize);
    EXPECT_EQ(std::string(c.expected), text);
}

INSTANTIATE_TEST_SUITE_P(
    Names, VerticalNameTest,
    ::testing::Values(
        // Two Latin letters, a space, two Chinese characters: four lines.
        VerticalCase{"StockMixed", "AB 中文", 9, true, "A\nB\n中\n文\n"},
        VerticalCase{"StockChinese", "浦发银行", 9, true, "浦\n发\n银\n行\n"},
        VerticalCase{"StockSpacesOnly", "   ", 9, true, ""},
        // Eight name bytes with no terminator in the field: read only the field.
        VerticalCase{"StockFullField", "ST中国中", 8, true, "S\nT\n中\n国\n中\n"},
        // A lead byte whose second byte is past the name is not read on.
        VerticalCase{"StockTrailingLeadByte", "AB\xD6", 9, true, "A\nB\n"},
        VerticalCase{"StockTrailingLeadByteAtFieldEnd", "ABCDEFG\xD6", 8, true,
                     "A\nB\nC\nD\nE\nF\nG\n"},
        VerticalCase{"BlockChinese", "半导体", 20, false, "半\n导\n体\n"},
        // Block names are cut in two-byte pieces whatever the bytes are.
        VerticalCase{"BlockLatinPairs", "A股板块", 20, false, "A\xB9\n\xC9\xB0\n\xE5\xBF\n\xE9\n"},
        VerticalCase{"BlockOddLength", "ABC", 20, false, "AB\nC\n"},
        VerticalCase{"BlockFullField", "一二三四五六七八九十", 20, false,
                     "一\n二\n三\n四\n五\n六\n七\n八\n九\n十\n"},
        VerticalCase{"BlockEmpty", "", 20, false, ""}),
    [](const ::testing::TestParamInfo<VerticalCase>& info) {
        // Google Test requires these names to be unique and to hold only letters, digits and
        // underscores.
        return std::string(info.param.name);
    });

TEST(VerticalName, FourLinesForTheMixedStockName) {
    // The name takes 7 bytes in GBK, three single ones and two pairs, so it and its terminator fit
    // in the 9.
    const char field[9] = "AB 中文";
    const std::string text = chart::VerticalStockName(field);
    EXPECT_EQ(4, std::count(text.begin(), text.end(), '\n'));
}

// Bytes after the terminator are ignored, a full field is read to its last byte, and a null field
// gives an empty name even with a size of 8.
TEST(NameOfField, StopsAtTerminatorOrFieldEnd) {
    const char terminated[6] = {'a', 'b', 0, 'c', 'd', 'e'};
    EXPECT_EQ("ab", chart::NameOfField(terminated, sizeof terminated));
    const char full[3] = {'x', 'y', 'z'};
    EXPECT_EQ("xyz", chart::NameOfField(full, sizeof full));
    EXPECT_EQ("", chart::NameOfField(nullptr, 8));
}

}  // namespace
