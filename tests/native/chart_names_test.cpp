/*
 * Checks how item names are laid out under the bars: the slots they get in the band, their
 * conversion to one character per line, and their shortening to the lines available. Slot tests
 * share one band 600 pixels wide, which keeps the expected pitches easy to work out. Name tests
 * feed raw fixed-size GBK fields, where a name may fill the field without a terminator or end in
 * half a character. As the literals are compared as bytes, this source has to be compiled to GBK
 * too.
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

// slot is the expected width before truncation to whole pixels; it is 0 when drawn is false.
struct NameSlotCase {
    int count;
    bool drawn;
    double slot;
};

class NameSlotTest : public ::testing::TestWithParam<NameSlotCase> {};

TEST_P(NameSlotTest, NamesNeedFifteenPixels) {
    const NameSlotCase& c = GetParam();
    const std::vector<Rect> rects = chart::NameRects(kBand, c.count);
    // Too many items, or none, must show in both functions alike: a width of 0 and no rectangles.
    // Returning here also keeps front() below from being called on an empty vector.
    if (!c.drawn) {
        EXPECT_EQ(0.0, chart::NameSlotWidth(kBand, c.count));
        EXPECT_TRUE(rects.empty());
        return;
    }
    EXPECT_DOUBLE_EQ(c.slot, chart::NameSlotWidth(kBand, c.count));
    ASSERT_EQ(static_cast<size_t>(c.count), rects.size());
    for (const Rect& r : rects) {
        EXPECT_EQ(kBand.top + 5, r.top);
        EXPECT_EQ(kBand.bottom, r.bottom);
        // Rectangles have whole-pixel widths, so the fraction of the slot is dropped.
        EXPECT_EQ(static_cast<int>(c.slot), r.right - r.left);
    }
    EXPECT_EQ(kBand.left, rects.front().left);
}

// 600 / 5 would be 120, but a slot is at most 50 wide. 600 / 40 is exactly 15 and still drawn; 600
// / 41 is about 14.6 and drops all names.
INSTANTIATE_TEST_SUITE_P(In600Pixels, NameSlotTest,
                         ::testing::Values(NameSlotCase{5, true, 50.0},
                                           NameSlotCase{40, true, 15.0},
                                           NameSlotCase{41, false, 0.0},
                                           NameSlotCase{200, false, 0.0},
                                           NameSlotCase{0, false, 0.0}));

// Each start is computed from k and the unrounded pitch. Adding up truncated widths would put slot
// 3 at 57 instead of 58 and slot 30 at 570 instead of 580.
TEST(NameRects, SlotsStartAtTruncatedMultiples) {
    // 600 / 31 = 19.35: slot k starts at trunc(k * 19.35) and is 19 wide.
    const std::vector<Rect> rects = chart::NameRects(kBand, 31);
    ASSERT_EQ(31u, rects.size());
    EXPECT_EQ(kBand.left + 19, rects[1].left);
    EXPECT_EQ(kBand.left + 38, rects[2].left);
    EXPECT_EQ(kBand.left + 58, rects[3].left);  // 58.06
    EXPECT_EQ(kBand.left + 580 + 19, rects[30].right);
}

struct VerticalCase {
    const char* name;
    const char* field;  // GBK
    // Size of the field in bytes, not of the name. A name of exactly this length leaves no room
    // for a terminator.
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
    // Zero fill ends a shorter name, as a terminator would; a name that fills the field gets none.
    std::memset(field.get(), 0, c.fieldSize);
    std::memcpy(field.get(), c.field, std::min(c.fieldSize, std::strlen(c.field)));
    const std::string text = c.stock ? chart::VerticalStockName(field.get(), c.fieldSize)
                                     : chart::VerticalBlockName(field.get(), c.fieldSize);
    EXPECT_EQ(std::string(c.expected), text);
}

// Every character is followed by a newline, the last one too, so newlines count the lines. Spaces
// give no line, and a lone lead byte at the end is dropped instead of being paired with what
// follows.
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
        // Block names are cut by character as stock names are: a Latin
        // letter or a digit is a character of its own.
        VerticalCase{"BlockLatinLetter", "A股板块", 20, false, "A\n股\n板\n块\n"},
        VerticalCase{"BlockLatinOnly", "ABC", 20, false, "A\nB\nC\n"},
        VerticalCase{"BlockDigitAndLetter", "3D打印", 20, false, "3\nD\n打\n印\n"},
        VerticalCase{"BlockDigitFirst", "5G概念", 20, false, "5\nG\n概\n念\n"},
        VerticalCase{"BlockTwoLetters", "ST板块", 20, false, "S\nT\n板\n块\n"},
        VerticalCase{"BlockFormulaSign", "=公式板块", 20, false, "=\n公\n式\n板\n块\n"},
        VerticalCase{"BlockLetterLast", "B股", 20, false, "B\n股\n"},
        // Twenty name bytes filling the field, the last a lone lead byte.
        VerticalCase{"BlockTrailingLeadByte", "A一二三四五六七八九\xD6", 20, false,
                     "A\n一\n二\n三\n四\n五\n六\n七\n八\n九\n"},
        VerticalCase{"BlockFullField", "一二三四五六七八九十", 20, false,
                     "一\n二\n三\n四\n五\n六\n七\n八\n九\n十\n"},
        VerticalCase{"BlockEmpty", "", 20, false, ""}),
    [](const ::testing::TestParamInfo<VerticalCase>& info) {
        return std::string(info.param.name);
    });

struct FitCase {
    const char* name;
    const char* vertical;
    int lines;
    const char* expected;
};

class FitVerticalNameTest : public ::testing::TestWithParam<FitCase> {};

// When the name is too long, the ellipsis takes one of the lines: four characters in three lines
// become two and "…". With a single line the first character is shown without an ellipsis, and
// with none the text is empty.
TEST_P(FitVerticalNameTest, WholeCharactersAndAnEllipsisWhenCut) {
    EXPECT_EQ(chart::FitVerticalName(GetParam().vertical, GetParam().lines),
              std::string(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FitVerticalNameTest,
    ::testing::Values(FitCase{"Fits", "半\n导\n体\n", 3, "半\n导\n体\n"},
                      FitCase{"Roomy", "半\n导\n体\n", 9, "半\n导\n体\n"},
                      FitCase{"OneTooMany", "一\n二\n三\n四\n", 3, "一\n二\n…\n"},
                      FitCase{"LatinCut", "3\nD\n打\n印\n", 2, "3\n…\n"},
                      FitCase{"OneLine", "一\n二\n", 1, "一\n"},
                      FitCase{"NoLine", "一\n二\n", 0, ""}, FitCase{"Empty", "", 4, ""}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(VerticalName, FourLinesForTheMixedStockName) {
    // Seven GBK bytes and the terminator fit in nine. In UTF-8 the literal would need ten and the
    // array would not compile.
    const char field[9] = "AB 中文";
    const std::string text = chart::VerticalStockName(field);
    EXPECT_EQ(4, std::count(text.begin(), text.end(), '\n'));
}

// Bytes after the first zero are ignored, a field without a zero is read to its full size, and a
// null field gives an empty name even with a nonzero size.
TEST(NameOfField, StopsAtTerminatorOrFieldEnd) {
    const char terminated[6] = {'a', 'b', 0, 'c', 'd', 'e'};
    EXPECT_EQ("ab", chart::NameOfField(terminated, sizeof terminated));
    const char full[3] = {'x', 'y', 'z'};
    EXPECT_EQ("xyz", chart::NameOfField(full, sizeof full));
    EXPECT_EQ("", chart::NameOfField(nullptr, 8));
}

}  // namespace
