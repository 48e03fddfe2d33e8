#include "host/terminal/jump_status.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JumpStatus, NamesTheCodeAndTheMarket) {
    const std::string sh = JumpStatusText("600036", 1);
    EXPECT_NE(sh.find("600036"), std::string::npos) << sh;
    EXPECT_NE(sh.find(u8"市场 1"), std::string::npos) << sh;
    const std::string sz = JumpStatusText("000001", 0);
    EXPECT_NE(sz.find("000001"), std::string::npos) << sz;
    EXPECT_NE(sz.find(u8"市场 0"), std::string::npos) << sz;
}

// The module passes a terminated copy, but host input is read defensively:
// never past 16 bytes, and no control or high bytes into the status bar.
TEST(JumpStatus, ReadsAtMostSixteenBytesOfAnUnterminatedCode) {
    char code[20];
    for (char& c : code) c = '7';
    code[19] = '\0';
    const std::string text = JumpStatusText(code, 1);
    EXPECT_NE(text.find(std::string(16, '7')), std::string::npos) << text;
    EXPECT_EQ(text.find(std::string(17, '7')), std::string::npos) << text;
}

TEST(JumpStatus, MasksUnprintableBytesAndHandlesNull) {
    const std::string masked = JumpStatusText(
        "60\x01\xB0"
        "36",
        1);
    EXPECT_NE(masked.find("60??36"), std::string::npos) << masked;
    const std::string none = JumpStatusText(nullptr, 0);
    EXPECT_NE(none.find(u8"打开股票 -"), std::string::npos) << none;
}

}  // namespace
