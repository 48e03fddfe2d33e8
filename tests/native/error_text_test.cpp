// A field as a market file's error quotes it: one line, at most 80
// characters of it, every byte that could end, break or garble the line
// escaped.
#include "host/error_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

TEST(QuoteField, OneLineOfAtMostEightyCharacters) {
    struct Case {
        std::string field, quoted;
    } cases[] = {
        {"", "''"},
        {"ten", "'ten'"},
        {u8"浦发银行", u8"'浦发银行'"},
        {"1\0"
         "0"s,
         "'1\\x000'"},        // a NUL ends no message
        {"1\r0", "'1\\r0'"},  // nor does a raw CR
        {"a\nb\tc\x7F"
         "d",
         "'a\\nb\\tc\\x7Fd'"},
        {"C:\\m", "'C:\\\\m'"},
        // GBK bytes (安银) and a cut UTF-8 character, byte by byte; GBK
        // bytes that happen to make a UTF-8 character (平 is C6 BD, U+01BD) stay it.
        {"\xB0\xB2\xD2\xF8", "'\\xB0\\xB2\\xD2\\xF8'"},
        {"\xC6\xBD\xB0\xB2", "'\xC6\xBD\\xB0\\xB2'"},
        {"\xE9\x93", "'\\xE9\\x93'"},
        // NEL and the line separator, which some boxes break lines at.
        {u8"a\u0085b\u2028c", "'a\\xC2\\x85b\\xE2\\x80\\xA8c'"},
        {std::string(80, 'x'), "'" + std::string(80, 'x') + "'"},
        {std::string(81, 'x'), "'" + std::string(80, 'x') + "'... (81 bytes)"},
        {std::string(1100000, '9'), "'" + std::string(80, '9') + "'... (1100000 bytes)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuoteField(c.field), c.quoted);
    }
    // Eighty characters, not bytes: 90 hanzi give 80 of them, three bytes each.
    std::string hanzi, eighty;
    for (int i = 0; i < 90; ++i) hanzi += u8"银";
    for (int i = 0; i < 80; ++i) eighty += u8"银";
    EXPECT_EQ(QuoteField(hanzi), "'" + eighty + "'... (270 bytes)");
}

}  // namespace
