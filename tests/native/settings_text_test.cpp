// The settings file as lines: its encodings read and written back byte for
// byte, single keys set in place with every other line kept, and a write of
// the changed keys that reads back as the choices written.
#include "engine/settings_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/window_settings.h"

namespace {

// A literal's bytes, NULs included.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
    // N counts the NUL that ends the literal, so N - 1 leaves it out. Giving the length keeps the
    // NULs inside, where std::string(literal) would stop at the first.
    return std::string(literal, N - 1);
}

// Holds for ASCII only: each character becomes its own byte and a zero high byte, after the
// little-endian mark, so "A" gives FF FE 41 00.
std::string Utf16Le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    // The braces make a string of two characters; with parentheses it would be c copies of NUL.
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
}

struct EncodedFile {
    const char* name;
    std::string bytes;
    SettingsEncoding encoding;
    // False skips the check of writing back. It does not mean that nothing is parsed: the NUL case
    // is unreadable and still gives period 4.
    bool readable;
    int period;  // what the file gives
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the type; a
// failing case then prints its name instead of its bytes.
void PrintTo(const EncodedFile& f, std::ostream* os) { *os << f.name; }

class SettingsTextFiles : public ::testing::TestWithParam<EncodedFile> {};

TEST_P(SettingsTextFiles, AreReadAndWrittenBackAsTheyWere) {
    const EncodedFile& f = GetParam();
    const SettingsText text = DecodeSettingsText(f.bytes);
    EXPECT_EQ(text.encoding, f.encoding);
    EXPECT_EQ(text.readable, f.readable);
    EXPECT_EQ(ParseWindowSettings(text).period, f.period);
    EXPECT_EQ(ParseWindowSettings(f.bytes).period, f.period);
    if (f.readable) EXPECT_EQ(EncodeSettingsText(text), f.bytes);
}

// The big-endian case spells p=1, not period=1, so its period is 0; its "1" is a literal of its
// own because \01 would be read as one octal escape. In the case past U+FFFF, 3D D8 00 DE is the
// surrogate pair D83D DE00, and substr(2) drops the second mark that Utf16Le adds. The last case
// is 17 bytes of settings plus kSettingsFileMaxBytes semicolons, 17 over that size, and gives 0
// although period=4 stands near its start.
const EncodedFile kFiles[] = {
    {"UTF-8", "[Query]\nperiod=4\n", SettingsEncoding::Bytes, true, 4},
    {"no last line end", "[Query]\r\nperiod=4", SettingsEncoding::Bytes, true, 4},
    {"UTF-8 with its mark", "\xEF\xBB\xBF[Query]\r\nperiod=4\r\n", SettingsEncoding::Utf8WithBom,
     true, 4},
    {"GBK comment", "; \xB4\xF3\xD7\xCA\n[Query]\nperiod=4\n", SettingsEncoding::Bytes, true, 4},
    {"Latin-1 byte", "; caf\xE9\n[Query]\nperiod=4\n", SettingsEncoding::Bytes, true, 4},
    {"form feed and Ctrl+Z", "[Query]\nperiod=4\n\f\n\x1A", SettingsEncoding::Bytes, true, 4},
    {"UTF-16 little-endian", Utf16Le("[Query]\r\nperiod=4\r\n"), SettingsEncoding::Utf16Le, true,
     4},
    {"UTF-16 big-endian",
     Bytes("\xFE\xFF\0[\0Q\0u\0e\0r\0y\0]\0\n\0p\0=\0"
           "1"),
     SettingsEncoding::Utf16Be, true, 0},
    {"UTF-16 with a character past U+FFFF",
     Utf16Le("; ") + Bytes("\x3D\xD8\x00\xDE") + Utf16Le("\n[Query]\nperiod=4\n").substr(2),
     SettingsEncoding::Utf16Le, true, 4},
    {"NUL", Bytes("[Query]\nperiod=4\n\0\0\0"), SettingsEncoding::Bytes, false, 4},
    {"a control byte", "[Query]\nperiod=4\n\x01\n", SettingsEncoding::Bytes, false, 4},
    {"UTF-16 without its mark", Bytes("[\0Q\0u\0e\0r\0y\0]\0\n\0"), SettingsEncoding::Bytes, false,
     0},
    {"UTF-16 cut short", Utf16Le("[Query]\nperiod=4\n") + "\x20", SettingsEncoding::Utf16Le, false,
     4},
    {"UTF-16 unpaired surrogate", Utf16Le("[Query]\nperiod=4\n") + Bytes("\x00\xD8"),
     SettingsEncoding::Utf16Le, false, 4},
    {"over 64 KiB", "[Query]\nperiod=4\n" + std::string(kSettingsFileMaxBytes, ';'),
     SettingsEncoding::Bytes, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, SettingsTextFiles, ::testing::ValuesIn(kFiles));

struct KeyEdit {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

void PrintTo(const KeyEdit& e, std::ostream* os) { *os << e.name; }

class SettingsTextKeys : public ::testing::TestWithParam<KeyEdit> {};

// Compares the whole file, so a line lost, moved or given another line end fails as well as a
// wrong value.
TEST_P(SettingsTextKeys, ChangeOnlyTheirOwnLines) {
    const KeyEdit& e = GetParam();
    SettingsText text = DecodeSettingsText(e.before);
    SetSettingsKey(text, e.section, e.key, e.value);
    EXPECT_EQ(EncodeSettingsText(text), e.after);
}

// Of duplicate keys the last line is rewritten and the earlier one goes: period=1, x=1, period=2
// set to 5 leaves x=1, period=5. An empty value removes both start lines. A new key goes above the
// blank line that closes its section. The line with a NUL is not taken as period, so it stays and
// period=2 is added below.
const KeyEdit kEdits[] = {
    {"rewritten in place", "; mine\n[Query]\n period = 1 \nindicator=2\n", "Query", "period", "5",
     "; mine\n[Query]\nperiod=5\nindicator=2\n"},
    {"the last of two is the one read", "[Query]\nperiod=1\nx=1\nperiod=2\n", "Query", "period",
     "5", "[Query]\nx=1\nperiod=5\n"},
    {"added after the section's last line", "[Query]\nperiod=1\n\n[Window]\ndisplay=0\n", "Query",
     "indicator", "2", "[Query]\nperiod=1\nindicator=2\n\n[Window]\ndisplay=0\n"},
    {"a new section at the end, CRLF kept", "; mine\r\n[Window]\r\ndisplay=0\r\n", "Query",
     "period", "3", "; mine\r\n[Window]\r\ndisplay=0\r\n\r\n[Query]\r\nperiod=3\r\n"},
    {"into an empty file", "", "Query", "period", "3", "[Query]\nperiod=3\n"},
    {"after a last line without its end", "[Query]\nindicator=1", "Query", "period", "3",
     "[Query]\nindicator=1\nperiod=3\n"},
    {"removed", "[Query]\nstart=20240101\nperiod=6\nstart=20240102\n", "Query", "start", "",
     "[Query]\nperiod=6\n"},
    {"other sections' keys stay", "[Other]\nperiod=1\n[Query]\n", "Query", "period", "2",
     "[Other]\nperiod=1\n[Query]\nperiod=2\n"},
    {"the section given twice: its last", "[Query]\nperiod=1\n[Window]\n[Query]\n", "Query",
     "indicator", "0", "[Query]\nperiod=1\n[Window]\n[Query]\nindicator=0\n"},
    {"a damaged line is no key", Bytes("[Query]\nperiod=1\0\n"), "Query", "period", "2",
     Bytes("[Query]\nperiod=1\0\nperiod=2\n")},
};

INSTANTIATE_TEST_SUITE_P(Cases, SettingsTextKeys, ::testing::ValuesIn(kEdits));

// The same settings as old and new differ in no key, so nothing is written, not even keys this
// file lacks.
TEST(SettingsText, UnchangedChoicesWriteNothing) {
    const std::string file = "; mine\n[Query]\nperiod=17\n";
    SettingsText text = DecodeSettingsText(file);
    const WindowSettings read = ParseWindowSettings(text);
    WriteChangedKeys(text, read, read);
    EXPECT_EQ(EncodeSettingsText(text), file);
}

TEST(SettingsText, ChangedKeysReadBackAsTheChoicesAndKeepTheRest) {
    const std::string file =
        "\xEF\xBB\xBF; mine\r\n[Window]\r\ndisplay=0\r\nleft=10\r\ntop=20\r\nright=900\r\n"
        "bottom=700\r\nzoom=2\r\n[Query]\r\nperiod=17\r\nindicator=1\r\n";
    SettingsText text = DecodeSettingsText(file);
    const WindowSettings read = ParseWindowSettings(text);
    // Starts as a copy so that only the fields set below differ from what was read.
    WindowSettings chosen = read;
    chosen.period = 6;
    chosen.customStart = 20240105;
    chosen.placement.right = 1000;  // the placement's keys go together
    chosen.stockGrid.columnWidths = {40, 90};
    WriteChangedKeys(text, read, chosen);
    const std::string written = EncodeSettingsText(text);
    EXPECT_EQ(ParseWindowSettings(written), chosen);
    EXPECT_EQ(written.compare(0, 3, "\xEF\xBB\xBF"), 0);
    for (const char* kept : {"; mine\r\n", "zoom=2\r\n", "indicator=1\r\n", "display=0\r\n"})
        EXPECT_NE(written.find(kept), std::string::npos) << kept;
    // The file had no maximised line; it appears because changing right writes the placement's
    // keys as a group.
    EXPECT_NE(written.find("maximised=0\r\n"), std::string::npos);
    EXPECT_EQ(written.find("period=17"), std::string::npos);
}

TEST(SettingsText, APlacementGivenUpRemovesItsKeys) {
    const std::string file = "[Window]\ndisplay=1\nleft=1\ntop=2\nright=30\nbottom=40\n";
    SettingsText text = DecodeSettingsText(file);
    const WindowSettings read = ParseWindowSettings(text);
    // Without a placement read there would be no difference to write, and the removal would go
    // untested.
    ASSERT_TRUE(read.placement.set);
    WindowSettings none = read;
    none.placement = PlacementSettings{};
    WriteChangedKeys(text, read, none);
    EXPECT_EQ(EncodeSettingsText(text), "[Window]\ndisplay=1\n");
}

}  // namespace
