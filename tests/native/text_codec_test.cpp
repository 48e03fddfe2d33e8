// GBK conversion and cutting at character boundaries. UTF-8 input is written
// with u8 literals; narrow literals of this file are GBK.
#include "host/text_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string U8(const char* s) { return s; }

TEST(TextCodec, Utf8ToGbkConvertsChineseAndKeepsAscii) {
    struct Case {
        std::string utf8;
        std::string gbk;
    } cases[] = {
        {"", ""},
        {"600000", "600000"},
        {U8(u8"银行"), "\xD2\xF8\xD0\xD0"},
        {U8(u8"有色金属"), "有色金属"},
        {U8(u8"ST华夏"), "ST华夏"},
    };
    for (const Case& c : cases) {
        std::string gbk = "unchanged";
        ASSERT_TRUE(Utf8ToGbk(c.utf8, gbk)) << c.utf8;
        EXPECT_EQ(gbk, c.gbk) << c.utf8;
        std::string back;
        ASSERT_TRUE(GbkToUtf8(gbk, back));
        EXPECT_EQ(back, c.utf8);
    }
}

TEST(TextCodec, RefusesWhatCannotBeConvertedAndLeavesTheOutput) {
    const std::string badUtf8[] = {
        "\xC3",  // cut two-byte sequence
        "A\xFF"
        "B",                   // never a UTF-8 byte
        U8(u8"\U0001F600"),    // emoji: GBK has none
        U8(u8"\uD55C\uAD6D"),  // Hangul syllables: not in GBK
    };
    for (const std::string& in : badUtf8) {
        std::string out = "kept";
        EXPECT_FALSE(Utf8ToGbk(in, out)) << in;
        EXPECT_EQ(out, "kept");
    }
    std::string out = "kept";
    EXPECT_FALSE(GbkToUtf8("A\x81", out));  // lead byte without its trail byte
    EXPECT_EQ(out, "kept");
}

TEST(TextCodec, LossyConversionMarksOnlyTheBadCharacter) {
    EXPECT_EQ(GbkToUtf8Lossy("银行"), U8(u8"银行"));
    EXPECT_EQ(GbkToUtf8Lossy("银A\x81"), U8(u8"银A?"));
    EXPECT_EQ(GbkToUtf8Lossy(""), "");
}

TEST(TextCodec, CutNeverSplitsATwoByteCharacter) {
    struct Case {
        std::string gbk;
        size_t max;
        std::string expected;
    } cases[] = {
        {"银行ABC", 5, "银行A"},
        {"A银行", 2, "A"},
        {"A银行", 3, "A银"},
        {"银行", 3, "银"},
        {"银行", 4, "银行"},
        {"银行", 0, ""},
        {"AB\x81", 8, "AB"},  // a dangling lead byte is dropped
        // Block names: 19 bytes, the 20th byte of the host's field is the NUL.
        {"有色金属有色金属有色", 19, "有色金属有色金属有"},
        {"A有色金属有色金属有", 19, "A有色金属有色金属有"},
        {"ABC有色金属有色金属有", 19, "ABC有色金属有色金属"},
        // Stock names: 8 bytes, no terminator.
        {"中国石油化工", 8, "中国石油"},
        {"A中国石油", 8, "A中国石"},
        {"ST中国石", 8, "ST中国石"},
        {"*ST中国石", 8, "*ST中国"},
    };
    for (const Case& c : cases) {
        const std::string cut = CutGbk(c.gbk, c.max);
        EXPECT_EQ(cut, c.expected) << GbkToUtf8Lossy(c.gbk) << " to " << c.max;
        EXPECT_LE(cut.size(), c.max);
        std::string utf8;
        EXPECT_TRUE(GbkToUtf8(cut, utf8)) << "cut left a broken character";
    }
}

}  // namespace
