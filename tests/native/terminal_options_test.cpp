/*
 * Runs the terminal's argument parser over a table of argument lists it must accept and another it
 * must refuse, then checks the usage text. An accepted row compares the filled options field by
 * field with the values in the row, while a refused row looks at the return value and the error
 * line. Each row builds its own options and error string, so rows share no state and can run alone
 * or in any order.
 */
#include "host/terminal/terminal_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct GoodCase {
    // Used as the test name by the generator below, so it must be unique in the table and hold
    // only letters, digits or underscores.
    const char* name;
    std::vector<std::string> args;
    std::string market;
    SchemeKind scheme;
    std::string tour;
    bool help;
    int today = 0;  // 0: the local date
};

class GoodOptions : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodOptions, AreParsed) {
    const GoodCase& c = GetParam();
    TerminalOptions options;
    // Old values go in first: without --market the result must be an empty marketDir, and without
    // --today it must be 0, so the parser has to reset these fields.
    options.marketDir = "stale";
    options.today = 20000101;
    std::string error;
    ASSERT_TRUE(ParseTerminalOptions(c.args, options, error)) << error;
    EXPECT_EQ(options.marketDir, c.market);
    EXPECT_EQ(options.scheme, c.scheme);
    EXPECT_EQ(options.tourDir, c.tour);
    EXPECT_EQ(options.help, c.help);
    EXPECT_EQ(options.today, c.today);
}

// The word after an option is its value even if it looks like an option: {"--market", "--tour"}
// gives marketDir "--tour" and an empty tourDir. Dates are packed as year * 10000 + month * 100 +
// day, so 2024-01-12 becomes 20240112.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoodOptions,
    ::testing::Values(
        GoodCase{"None", {}, "", SchemeKind::Dark, "", false},
        GoodCase{"Market", {"--market", "data/m1"}, "data/m1", SchemeKind::Dark, "", false},
        GoodCase{"Light", {"--scheme", "light"}, "", SchemeKind::Light, "", false},
        GoodCase{"Dark", {"--scheme", "dark"}, "", SchemeKind::Dark, "", false},
        GoodCase{"All",
                 {"--tour", "out/demo", "--scheme", "light", "--market", "m"},
                 "m",
                 SchemeKind::Light,
                 "out/demo",
                 false},
        GoodCase{
            "LastWins", {"--scheme", "light", "--scheme", "dark"}, "", SchemeKind::Dark, "", false},
        GoodCase{"ValueLikeOption", {"--market", "--tour"}, "--tour", SchemeKind::Dark, "", false},
        GoodCase{"Help", {"--help"}, "", SchemeKind::Dark, "", true},
        GoodCase{"Today",
                 {"--market", "old", "--today", "2024-01-12"},
                 "old",
                 SchemeKind::Dark,
                 "",
                 false,
                 20240112},
        GoodCase{
            "TodayLeapDay", {"--today", "2024-02-29"}, "", SchemeKind::Dark, "", false, 20240229},
        GoodCase{
            "TodayEarliest", {"--today", "1980-01-01"}, "", SchemeKind::Dark, "", false, 19800101},
        GoodCase{
            "TodayLatest", {"--today", "2999-12-31"}, "", SchemeKind::Dark, "", false, 29991231},
        GoodCase{"TodayLastWins",
                 {"--today", "2024-01-12", "--today", "2023-06-30"},
                 "",
                 SchemeKind::Dark,
                 "",
                 false,
                 20230630}),
    [](const ::testing::TestParamInfo<GoodCase>& info) { return info.param.name; });

struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* mustName;  // the part of the argument the error line must name
};

class BadOptions : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadOptions, GiveOneLineNamingTheFault) {
    const BadCase& c = GetParam();
    TerminalOptions options;
    std::string error;
    EXPECT_FALSE(ParseTerminalOptions(c.args, options, error));
    // Only this fragment is looked for, so the rest of the wording may change freely.
    EXPECT_NE(error.find(c.mustName), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// A missing or empty value is reported by its option, a bad value by the value itself. One bad
// argument refuses the whole list, even after a good one.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadOptions,
    ::testing::Values(BadCase{"Unknown", {"--colour", "red"}, "--colour"},
                      BadCase{"MissingMarket", {"--market"}, "--market"},
                      BadCase{"MissingTour", {"--scheme", "dark", "--tour"}, "--tour"},
                      BadCase{"EmptyValue", {"--market", ""}, "--market"},
                      BadCase{"BadScheme", {"--scheme", "blue"}, "blue"},
                      BadCase{"SchemeCase", {"--scheme", "Dark"}, "Dark"},
                      BadCase{"Positional", {"extra"}, "extra"},
                      BadCase{"UnknownAfterGood", {"--scheme", "light", "-x"}, "-x"},
                      BadCase{"MissingToday", {"--today"}, "--today"},
                      BadCase{"TodayUnpadded", {"--today", "2024-1-12"}, "2024-1-12"},
                      BadCase{"TodayDigitsOnly", {"--today", "20240112"}, "20240112"},
                      BadCase{"TodayNoSuchDay", {"--today", "2023-02-29"}, "2023-02-29"},
                      BadCase{"TodayTooEarly", {"--today", "1979-12-31"}, "1979-12-31"},
                      BadCase{"TodayTooLate", {"--today", "3000-01-01"}, "3000-01-01"},
                      BadCase{"TodayTrailing", {"--today", "2024-01-12x"}, "2024-01-12x"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST(TerminalUsage, NamesEveryOption) {
    const std::string usage = TerminalUsage();
    // A substring search; dark and light are the values --scheme takes.
    for (const char* option : {"--market", "--today", "--scheme", "--tour", "dark", "light"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
