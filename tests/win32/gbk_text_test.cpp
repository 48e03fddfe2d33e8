// The one codec of our Windows code: GBK and UTF-8 to and from UTF-16 through
// the code page named, whatever the ANSI code page, and a record's field read
// within its bytes.
#include "win/gbk_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct FieldCase {
    const char* what;
    const char* bytes;
    size_t fieldLength;
    std::wstring expected;
};

class GbkFieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(GbkFieldTest, ReadsTheFieldUpToItsZeroOrItsEnd) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(GbkFieldToWide(c.bytes, c.fieldLength), c.expected) << c.what;
}

// "白酒" is B0D7 BEC6 in GBK.
INSTANTIATE_TEST_SUITE_P(
    Fields, GbkFieldTest,
    testing::Values(FieldCase{"ends at its zero", "\xB0\xD7\xBE\xC6\0\xB0\xD7", 7, L"白酒"},
                    FieldCase{"a full field without a zero", "\xB0\xD7\xBE\xC6XYZ", 4, L"白酒"},
                    FieldCase{"an empty field", "\0\xB0\xD7", 3, L""},
                    FieldCase{"no bytes at all", "\xB0\xD7", 0, L""},
                    FieldCase{"no field", nullptr, 8, L""}),
    [](const testing::TestParamInfo<FieldCase>& info) { return std::to_string(info.index); });

TEST(GbkText, GbkRoundTripsThroughUtf16) {
    const std::string gbk = "\xB4\xF3\xD7\xCA\xBD\xF0\xC1\xF7\xCF\xF2";  // 大资金流向
    EXPECT_EQ(GbkToWide(gbk), L"大资金流向");
    EXPECT_EQ(WideToGbk(L"大资金流向"), gbk);
    EXPECT_EQ(GbkToWide(""), L"");
    EXPECT_EQ(WideToGbk(L""), "");
}

TEST(GbkText, Utf8RoundTripsThroughUtf16) {
    const std::string utf8 = u8"行情: 合成市场";
    EXPECT_EQ(Utf8ToWide(utf8), L"行情: 合成市场");
    EXPECT_EQ(WideToUtf8(L"行情: 合成市场"), utf8);
    EXPECT_EQ(WideToUtf8(L""), "");
}

}  // namespace
