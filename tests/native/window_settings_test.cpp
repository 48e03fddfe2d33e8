// The settings file's text form: what round-trips, what each kind of damage
// gives, and the defaults.
#include "engine/window_settings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/screen_fit.h"
#include "engine/settings_text.h"

namespace {

// Many values here sit on a limit the reader still accepts: sort column 31 (32 is refused), widths
// 10 and 2000 (9 and 2001 are refused), placement sides of 100000 either way (100001 is refused),
// and as many stock widths as kSettingsMaxColumns. The start date is a leap day. Keep new values
// different from the defaults, or a field lost on the way through the text would go unnoticed.
WindowSettings Chosen() {
    WindowSettings s;
    s.period = 6;
    s.customStart = 20240229;
    s.customEnd = 20241231;
    s.indicator = 1;
    s.displayMode = kDisplayModeDaily;
    s.signedBars = true;
    s.blockGrid.sortColumn = 7;
    s.blockGrid.sortAscending = true;
    s.blockGrid.columnWidths = {10, 80, 2000};
    s.stockGrid.sortColumn = 31;
    s.stockGrid.columnWidths = std::vector<int>(kSettingsMaxColumns, 55);
    s.placement = PlacementSettings{true, -1920, -100000, 100000, 900, true};
    return s;
}

// These values are also the baseline of the damage cases below, which start from a default
// WindowSettings. A changed default changes what every refused value there comes out as.
TEST(WindowSettings, DefaultsAreTheFreshWindow) {
    const WindowSettings s;
    EXPECT_EQ(s.period, 0);
    EXPECT_EQ(s.indicator, 3);
    EXPECT_EQ(s.displayMode, kDisplayModeChart);
    EXPECT_EQ(s.customStart, 0);
    EXPECT_EQ(s.customEnd, 0);
    EXPECT_EQ(s.blockGrid.sortColumn, -1);
    EXPECT_FALSE(s.blockGrid.sortAscending);
    EXPECT_TRUE(s.stockGrid.columnWidths.empty());
    EXPECT_FALSE(s.placement.set);
    EXPECT_FALSE(s.signedBars);
    // A file without any text reads the same as no choice made at all.
    EXPECT_EQ(ParseWindowSettings(""), s);
}

// The chart's 正负柱: written only while it is on, so a file of the plain
// chart keeps its bytes, and a file of an earlier version (without the key)
// reads as off.
TEST(WindowSettings, SignedBarsAreAKeyOfTheWindowWrittenOnlyWhenOn) {
    WindowSettings on;
    on.signedBars = true;
    // The whole text is compared, so the keys that are left out count too: no start or end while
    // the dates are 0, no widths for an empty list, and no sides while the placement is not set.
    EXPECT_EQ(SerializeWindowSettings(on),
              "[Window]\ndisplay=1\nsigned_bars=1\n\n[Query]\nperiod=0\nindicator=3\n\n"
              "[BlockGrid]\nsort_column=-1\nsort_ascending=0\n\n"
              "[StockGrid]\nsort_column=-1\nsort_ascending=0\n");
    EXPECT_TRUE(ParseWindowSettings(SerializeWindowSettings(on)).signedBars);
    EXPECT_EQ(SerializeWindowSettings(WindowSettings{}).find("signed_bars"), std::string::npos);
    EXPECT_FALSE(ParseWindowSettings("[Window]\ndisplay=0\n").signedBars);
    EXPECT_TRUE(ParseWindowSettings("[Window]\nsigned_bars = 1\n").signedBars);
    // Only in its own section.
    EXPECT_FALSE(ParseWindowSettings("[Query]\nsigned_bars=1\n").signedBars);
}

// Turned off, the key leaves the file and every other line stays.
TEST(WindowSettings, SignedBarsOffRemovesTheKeyInPlace) {
    WindowSettings on;
    on.signedBars = true;
    // display has the same value in both settings compared below, so its line must come through
    // untouched, like the comment at the top.
    SettingsText text = DecodeSettingsText("; mine\n[Window]\ndisplay=1\nsigned_bars=1\n");
    // The settings before come first, the settings after second, and only keys that differ between
    // them are edited. The second call works on the text the first one left, so the key has to be
    // added back inside [Window].
    WriteChangedKeys(text, on, WindowSettings{});
    EXPECT_EQ(EncodeSettingsText(text), "; mine\n[Window]\ndisplay=1\n");
    WriteChangedKeys(text, WindowSettings{}, on);
    EXPECT_EQ(EncodeSettingsText(text), "; mine\n[Window]\ndisplay=1\nsigned_bars=1\n");
}

TEST(WindowSettings, RoundTripKeepsEveryField) {
    // Equality covers the whole struct, so a field that is written but not read, or read but not
    // written, fails here.
    const WindowSettings chosen = Chosen();
    const std::string text = SerializeWindowSettings(chosen);
    EXPECT_EQ(ParseWindowSettings(text), chosen);
    // The fixed order: writing what was read gives the same bytes.
    EXPECT_EQ(SerializeWindowSettings(ParseWindowSettings(text)), text);
    // The defaults have to survive although several of their keys are never written: a missing key
    // must read back as its default.
    EXPECT_EQ(ParseWindowSettings(SerializeWindowSettings(WindowSettings{})), WindowSettings{});
}

// Every period and statistic item the combos hold is kept and read back.
TEST(WindowSettings, EveryPeriodAndStatisticRoundTrips) {
    // The bounds are the last items accepted, 11 and 4; the damage cases show 12 and 5 refused.
    // That gives 12 * 5 = 60 combinations, and an item added to a combo needs its bound raised
    // here and its refusal moved there.
    for (int period = 0; period <= 11; ++period) {
        for (int indicator = 0; indicator <= 4; ++indicator) {
            WindowSettings s;
            s.period = period;
            s.indicator = indicator;
            EXPECT_EQ(ParseWindowSettings(SerializeWindowSettings(s)), s)
                << period << " " << indicator;
        }
    }
}

// Pins the bytes: one blank line between sections, none after the last, and widths joined by
// commas behind the sort keys of their own grid.
TEST(WindowSettings, WrittenFormIsPlainIni) {
    WindowSettings s;
    s.period = 2;
    s.blockGrid.columnWidths = {40, 50};
    EXPECT_EQ(SerializeWindowSettings(s),
              "[Window]\ndisplay=1\n\n[Query]\nperiod=2\nindicator=3\n\n"
              "[BlockGrid]\nsort_column=-1\nsort_ascending=0\nwidths=40,50\n\n"
              "[StockGrid]\nsort_column=-1\nsort_ascending=0\n");
}

TEST(WindowSettings, BomCrlfSpacesAndCommentsAreRead) {
    // Sections stand in another order than the writer's, lines end in CR LF, and both ';' and '#'
    // start a comment. The spaces around "period = 4" belong to neither the key nor the value.
    const std::string text =
        "\xEF\xBB\xBF; remembered\r\n[Query]\r\n  period = 4 \r\n# note\r\nindicator=0\r\n"
        "[Window]\r\ndisplay=0\r\nleft=10\r\ntop=20\r\nright=30\r\nbottom=40\r\n";
    const WindowSettings s = ParseWindowSettings(text);
    EXPECT_EQ(s.period, 4);
    EXPECT_EQ(s.indicator, 0);
    EXPECT_EQ(s.displayMode, kDisplayModeList);
    // No key says that a placement is set; the four sides together do, and a missing maximised key
    // reads as false. The extra parentheses keep the commas inside the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(s.placement, (PlacementSettings{true, 10, 20, 30, 40, false}));
}

// An editor's UTF-8 save puts the mark right before the first section.
TEST(WindowSettings, ByteOrderMarkRightBeforeTheFirstSection) {
    // If the mark stayed attached to the header, [Window] would not be recognised and display
    // would keep its default, the chart. The value 0 is used because it differs from that default.
    const WindowSettings s = ParseWindowSettings("\xEF\xBB\xBF[Window]\ndisplay=0\n");
    EXPECT_EQ(s.displayMode, kDisplayModeList);
}

// Each damaged input, and what the reader makes of it: `expect` starts from
// the defaults and takes the fields the input still gives.
struct DamageCase {
    const char* name;
    // A std::string, since some inputs hold NUL bytes, which a plain C string would end at.
    std::string text;
    // A plain function pointer; the lambdas in the table convert to it because they capture
    // nothing.
    void (*expect)(WindowSettings&);
};

// GoogleTest finds this by argument lookup and shows the case's name instead of the bytes of the
// struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Changes nothing, so the case expects the defaults in full.
void Nothing(WindowSettings&) {}

class WindowSettingsDamage : public ::testing::TestWithParam<DamageCase> {};

// The whole struct is compared, so a damaged line must not disturb any field besides its own
// either.
TEST_P(WindowSettingsDamage, GivesDefaultsWhereTheValueFails) {
    WindowSettings want;
    GetParam().expect(want);
    EXPECT_EQ(ParseWindowSettings(GetParam().text), want) << GetParam().name;
}

// The same bytes on every run. 73 is odd, so the first 256 steps give each byte value once (11,
// 84, 157, ...), NUL and line ends among them, and then the sequence repeats.
std::string Junk() {
    std::string s;
    for (int i = 0; i < 600; ++i) s += static_cast<char>((i * 73 + 11) & 0xFF);
    return s;
}

// Starts with a good period and grows by comment lines until it is just past the limit. The case
// expects the defaults, period included, so an oversized text is refused whole and not read up to
// the limit.
std::string Huge() {
    std::string s = "[Query]\nperiod=3\n";
    while (s.size() <= kSettingsFileMaxBytes) s += "; padding padding padding padding\n";
    return s;
}

// The inputs with NUL give their length, as the string would otherwise end at the first one. A
// list with one bad width is dropped whole, so "9,50" does not leave 50, and a bad placement takes
// maximised with it. Sort keys stand alone: column -2 is refused while sort_ascending=1 beside it
// is kept. Of repeated keys the last one counts even if it is bad, so 1, 5, bad gives the default
// 0 and not 5.
const DamageCase kDamage[] = {
    {"binary junk", Junk(), Nothing},
    // Read key by key: a line that cannot be read costs only itself.
    {"NUL inside", std::string("[Query]\nperiod=3\n\0", 19),
     [](WindowSettings& s) { s.period = 3; }},
    {"NUL in a key's line", std::string("[Query]\nperiod=3\0\nindicator=1\n", 30),
     [](WindowSettings& s) { s.indicator = 1; }},
    {"not UTF-8 (GBK bytes)", "[Query]\nperiod=3\n; \xB4\xF3\xD7\xCA\n",
     [](WindowSettings& s) { s.period = 3; }},
    {"overlong UTF-8", "[Query]\nperiod=3\n; \xC0\xAF\n", [](WindowSettings& s) { s.period = 3; }},
    {"GBK in a value", "[Query]\nperiod=3\xB4\xF3\nindicator=1\n",
     [](WindowSettings& s) { s.indicator = 1; }},
    {"over 64 KiB", Huge(), Nothing},
    {"huge numbers",
     "[Query]\nperiod=99999999999999999999\nindicator=4294967299\n[Window]\n"
     "display=-2147483649\n",
     Nothing},
    {"out of range", "[Query]\nperiod=12\nindicator=-1\n[Window]\ndisplay=3\n", Nothing},
    {"past the last statistic", "[Query]\nperiod=-1\nindicator=5\n", Nothing},
    // The trading-day periods and 净占比, after the earlier items.
    {"trading days and 净占比", "[Query]\nperiod=11\nindicator=4\n",
     [](WindowSettings& s) { s.period = 11, s.indicator = 4; }},
    {"not numbers", "[Query]\nperiod=two\nindicator=1.5\n[Window]\ndisplay=+1\n", Nothing},
    {"missing '='", "[Query]\nperiod 5\nindicator=2\n", [](WindowSettings& s) { s.indicator = 2; }},
    {"duplicate keys keep the last", "[Query]\nperiod=1\nperiod=5\nperiod=bad\n",
     [](WindowSettings& s) { s.period = 0; }},
    {"duplicate good keys", "[Query]\nperiod=1\nperiod=5\n",
     [](WindowSettings& s) { s.period = 5; }},
    {"unknown section and key", "[Other]\nperiod=5\n[Query]\ncolour=red\nperiod=2\n",
     [](WindowSettings& s) { s.period = 2; }},
    {"key before any section", "period=5\n", Nothing},
    {"unclosed section header", "[Query\nperiod=5\n", Nothing},
    {"impossible dates", "[Query]\nstart=20230229\nend=20241301\n", Nothing},
    {"dates outside the years", "[Query]\nstart=19791231\nend=30000101\n", Nothing},
    {"short date", "[Query]\nstart=2024011\nend=20240229\n",
     [](WindowSettings& s) { s.customEnd = 20240229; }},
    {"widths too narrow, too wide", "[BlockGrid]\nwidths=9,50\n[StockGrid]\nwidths=40,2001\n",
     Nothing},
    {"widths blank", "[BlockGrid]\nwidths=   \n", Nothing},
    {"33 widths",
     "[BlockGrid]\nwidths=" +
         [] {
             std::string w;
             // Each 40 is an accepted width, so only the count of 33 can be the reason for the
             // refusal.
             for (int i = 0; i < 33; ++i) w += (i ? ",40" : "40");
             return w;
         }() +
         "\n",
     Nothing},
    {"empty width item", "[BlockGrid]\nwidths=40,,50\n", Nothing},
    {"sort out of range",
     "[BlockGrid]\nsort_column=32\nsort_ascending=2\n[StockGrid]\n"
     "sort_column=-2\nsort_ascending=1\n",
     [](WindowSettings& s) { s.stockGrid.sortAscending = true; }},
    {"placement inverted", "[Window]\nleft=500\ntop=0\nright=100\nbottom=300\nmaximised=1\n",
     Nothing},
    {"placement empty", "[Window]\nleft=100\ntop=0\nright=100\nbottom=300\n", Nothing},
    {"placement side missing", "[Window]\nleft=0\ntop=0\nright=100\n", Nothing},
    {"placement far away", "[Window]\nleft=0\ntop=0\nright=100001\nbottom=300\n", Nothing},
    {"text after a number", "[Query]\nperiod=3x\n", Nothing},
    {"signed bars not 0 or 1", "[Window]\nsigned_bars=2\n", Nothing},
    {"signed bars as a word", "[Window]\nsigned_bars=yes\n", Nothing},
};

// Each row runs as a test of its own, numbered by its place in the table; a row put in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, WindowSettingsDamage, ::testing::ValuesIn(kDamage));

// Dates are numbers of the form yyyymmdd. The first two are the ends of the accepted range; 31
// April and day 0 show that the day is checked against its month. 0, which the settings hold when
// no date was chosen, is not a date.
TEST(WindowSettings, CalendarDates) {
    EXPECT_TRUE(IsSettingsDate(19800101));
    EXPECT_TRUE(IsSettingsDate(29991231));
    EXPECT_TRUE(IsSettingsDate(20000229));   // divisible by 400
    EXPECT_FALSE(IsSettingsDate(21000229));  // divisible by 100 only
    EXPECT_FALSE(IsSettingsDate(20240431));
    EXPECT_FALSE(IsSettingsDate(20240100));
    EXPECT_FALSE(IsSettingsDate(0));
}

struct FitCase {
    const char* name;
    ScreenRect window;
    ScreenRect area;
    ScreenRect want;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class ScreenFitCases : public ::testing::TestWithParam<FitCase> {};

// The message spells out the four sides, so a failure shows where the window went.
TEST_P(ScreenFitCases, LiesInsideTheArea) {
    const FitCase& c = GetParam();
    const ScreenRect got = FitIntoArea(c.window, c.area);
    EXPECT_EQ(got, c.want) << c.name << ": " << got.left << "," << got.top << "," << got.right
                           << "," << got.bottom;
}

// Rectangles are left, top, right, bottom. A window that fits keeps its size and is only moved:
// 5000 to 5400 is 400 wide and ends up at 1200 to 1600. Only one larger than the area shrinks, and
// an inverted one counts as having no size. In the last row right minus left is 4294967294, more
// than a 32-bit int holds, so the sizes need wider arithmetic.
const FitCase kFits[] = {
    {"inside stays", {100, 100, 500, 400}, {0, 0, 1600, 1200}, {100, 100, 500, 400}},
    {"off to the right", {5000, 100, 5400, 400}, {0, 0, 1600, 1200}, {1200, 100, 1600, 400}},
    {"off above and left", {-900, -700, -500, -400}, {0, 0, 1600, 1200}, {0, 0, 400, 300}},
    {"larger shrinks", {-50, -50, 3000, 2000}, {0, 0, 1600, 1200}, {0, 0, 1600, 1200}},
    {"area not at the origin", {0, 0, 200, 100}, {1600, 0, 2880, 1024}, {1600, 0, 1800, 100}},
    {"inverted window is empty", {300, 300, 100, 100}, {0, 0, 1600, 1200}, {300, 300, 300, 300}},
    {"extreme coordinates",
     {-2147483647, -2147483647, 2147483647, 2147483647},
     {0, 0, 1600, 1200},
     {0, 0, 1600, 1200}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScreenFitCases, ::testing::ValuesIn(kFits));

struct TitleBarCase {
    const char* name;
    ScreenRect window;
    bool shows;
};

void PrintTo(const TitleBarCase& c, std::ostream* os) { *os << c.name; }

class TitleBarCases : public ::testing::TestWithParam<TitleBarCase> {};

// The strip is measured from the window's top edge: at least 100 columns and its first 30 rows
// must lie in the area. What is visible further down does not help.
TEST_P(TitleBarCases, ShowsWithAStripOf100By30) {
    const ScreenRect area{0, 0, 1600, 1200};
    EXPECT_EQ(TitleBarShows(GetParam().window, area), GetParam().shows) << GetParam().name;
}

// Pairs of rows stand on either side of each limit: left 1500 leaves 1600 - 1500 = 100 columns and
// shows, 1501 leaves 99 and does not; top 1170 leaves 30 rows, 1171 leaves 29. A top of -1 already
// fails, as the first row is cut off.
const TitleBarCase kTitleBars[] = {
    {"inside", {100, 100, 900, 700}, true},
    {"100 pixels at the right", {1500, 100, 2300, 700}, true},
    {"99 pixels at the right", {1501, 100, 2301, 700}, false},
    {"100 pixels at the left", {-700, 100, 100, 700}, true},
    {"30 rows at the bottom", {100, 1170, 900, 1770}, true},
    {"29 rows at the bottom", {100, 1171, 900, 1771}, false},
    {"a row above the top", {100, -1, 900, 600}, false},
    {"below, the rest on screen", {100, -600, 900, 600}, false},
    {"inverted", {900, 100, 100, 700}, false},
    {"extreme", {-2147483647, -2147483647, 2147483647, 2147483647}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, TitleBarCases, ::testing::ValuesIn(kTitleBars));

// The window's own position is ignored and only its size counts. 800 by 600 in an area of 1280 by
// 1024 leaves 480 and 424, so it starts at 1600 + 240 and 212. With 801 by 601 the halves of 479
// and 423 round down to 239 and 211. An inverted window has size 0 and lands on the centre point.
TEST(ScreenFit, CentredInTheAreaAndNoLargerThanIt) {
    const ScreenRect area{1600, 0, 2880, 1024};
    EXPECT_EQ(CentreInArea({-5000, 7000, -4200, 7600}, area), (ScreenRect{1840, 212, 2640, 812}));
    EXPECT_EQ(CentreInArea({-100000, 0, 100000, 100000}, area), area);
    EXPECT_EQ(CentreInArea({0, 0, 801, 601}, area), (ScreenRect{1839, 211, 2640, 812}));
    EXPECT_EQ(CentreInArea({300, 300, 100, 100}, area), (ScreenRect{2240, 512, 2240, 512}));
}

}  // namespace
