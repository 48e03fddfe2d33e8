// The report tool's command line: every accepted form with the dates it
// gives, and every refused one with its one-line message.
#include "tools/report_args.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/report_csv.h"
#include "tools/report_daily.h"

namespace {

// Stands in for the clock, so that the expected dates hold on whatever day the tests run; it is
// the data end of each command line without --today.
constexpr int kLocalToday = 20100615;

// Puts the program's name in front, as argv[0] has it, so the tables list the options alone. The
// vector is taken by value, which leaves the caller's table row unchanged. No null pointer follows
// the last argument: the count alone marks the end.
bool Parse(std::vector<const char*> args, ReportOptions& options, std::string& error) {
    args.insert(args.begin(), "quillmark-report");
    return ParseReportArgs(static_cast<int>(args.size()), args.data(), kLocalToday, options, error);
}

TEST(ReportArgs, AcceptedCommandLines) {
    struct Case {
        std::vector<const char*> args;
        bool synthetic;
        uint32_t seed;
        std::string dir;
        // Dates are numbers in the form YYYYMMDD. With --period the start is counted back from
        // today: period 1 on 20100615 starts on 20100609, which makes seven days with both ends.
        // Period 3 on 20110120 counts January and the month numbers 0 and -1 as 31 days each, and
        // 93 days back is 20101019.
        int start, end, today;
    } cases[] = {
        {{"--synthetic", "7", "--start", "2010-05-01", "--end", "2010-05-31"},
         true,
         7,
         "",
         20100501,
         20100531,
         kLocalToday},
        {{"--end", "2010-05-31", "--market", "/m", "--start", "2010-05-31", "--today",
          "2010-06-01"},
         false,
         0,
         "/m",
         20100531,
         20100531,
         20100601},
        {{"--synthetic", "4294967295", "--period", "0"},
         true,
         4294967295u,
         "",
         20100615,
         20100615,
         kLocalToday},
        {{"--synthetic", "0", "--period", "1"}, true, 0, "", 20100609, 20100615, kLocalToday},
        {{"--synthetic", "1", "--period", "2"}, true, 1, "", 20100516, 20100615, kLocalToday},
        {{"--synthetic", "1", "--period", "3"}, true, 1, "", 20100316, 20100615, kLocalToday},
        {{"--synthetic", "1", "--period", "4"}, true, 1, "", 20091216, 20100615, kLocalToday},
        {{"--synthetic", "1", "--period", "5"}, true, 1, "", 20090616, 20100615, kLocalToday},
        // The fixed periods end on --today, as the window's end on its opening date.
        {{"--period", "3", "--today", "2011-01-20", "--synthetic", "1"},
         true,
         1,
         "",
         20101019,
         20110120,
         20110120},
        {{"--period", "4", "--today", "2011-01-20", "--synthetic", "1"},
         true,
         1,
         "",
         20100718,
         20110120,
         20110120},
        {{"--period", "2", "--today", "2012-03-10", "--market", "d"},
         false,
         0,
         "d",
         20120208,
         20120310,
         20120310},
        {{"--period", "5", "--today", "2012-03-10", "--market", "d"},
         false,
         0,
         "d",
         20110311,
         20120310,
         20120310},
        // The first and last day of the window's calendar.
        {{"--synthetic", "1", "--period", "0", "--today", "1980-01-01"},
         true,
         1,
         "",
         19800101,
         19800101,
         19800101},
        {{"--synthetic", "1", "--period", "5", "--today", "2999-12-31"},
         true,
         1,
         "",
         29990101,
         29991231,
         29991231},
        // A custom range may reach past the data end.
        {{"--market", "d", "--start", "2010-06-10", "--end", "2010-07-10"},
         false,
         0,
         "d",
         20100610,
         20100710,
         kLocalToday},
    };
    for (const Case& c : cases) {
        // The command line as one string, which the trace prints with a failure, since the rows
        // have no names of their own.
        std::string joined;
        for (const char* a : c.args) joined += std::string(a) + " ";
        SCOPED_TRACE(joined);
        // Fresh options for each row, so a value set by one command line cannot make the next one
        // pass.
        ReportOptions o;
        std::string error;
        // A refused row ends the test here, as its options would say nothing; the comparisons
        // below let the test go on and show each field that differs.
        ASSERT_TRUE(Parse(c.args, o, error)) << error;
        EXPECT_EQ(o.synthetic, c.synthetic);
        EXPECT_EQ(o.seed, c.seed);
        EXPECT_EQ(o.marketDir, c.dir);
        EXPECT_EQ(o.start, c.start);
        EXPECT_EQ(o.end, c.end);
        EXPECT_EQ(o.today, c.today);
    }
}

// The rows also fix which message wins and how values are read. A lone --period 2 is refused for
// its missing data source, not for the period. An empty string counts as a value and gets the
// "bad" message, while an option at the end of the line "needs a value". The word after such an
// option is its value even with a leading dash, so "-1" is a bad seed and not an unknown option.
TEST(ReportArgs, RefusedCommandLines) {
    struct Case {
        std::vector<const char*> args;
        // Compared in full, so a change of wording, quotes or the range in brackets must be made
        // here as well. The seed's range is that of 32 bits: 4294967295 is accepted in the test
        // above, and 4294967296 is the first number refused.
        std::string error;
    } cases[] = {
        {{}, "give exactly one of --market DIR and --synthetic SEED"},
        {{"--period", "2"}, "give exactly one of --market DIR and --synthetic SEED"},
        {{"--synthetic", "1", "--market", "d", "--period", "2"},
         "give exactly one of --market DIR and --synthetic SEED"},
        {{"--synthetic", "1"}, "give --start and --end, --trading-days, or --period"},
        {{"--synthetic", "1", "--start", "2010-01-01"},
         "give --start and --end, --trading-days, or --period"},
        {{"--synthetic", "1", "--end", "2010-01-01"},
         "give --start and --end, --trading-days, or --period"},
        {{"--synthetic", "1", "--period", "2", "--start", "2010-01-01"},
         "--period cannot be combined with --start or --end"},
        {{"--synthetic", "1", "--start", "2010-05-02", "--end", "2010-05-01"},
         "start 2010-05-02 is after end 2010-05-01"},
        {{"--synthetic", "1", "--start", "2011-01-01", "--end", "2010-12-31"},
         "start 2011-01-01 is after end 2010-12-31"},
        {{"--synthetic", "1", "--period", "6"}, "bad period '6' (0 to 5)"},
        {{"--synthetic", "1", "--period", "-1"}, "bad period '-1' (0 to 5)"},
        {{"--synthetic", "1", "--period", "02"}, "bad period '02' (0 to 5)"},
        {{"--synthetic", "1", "--period", ""}, "bad period '' (0 to 5)"},
        {{"--synthetic", "-1", "--period", "0"}, "bad seed '-1' (a number from 0 to 4294967295)"},
        {{"--synthetic", "4294967296", "--period", "0"},
         "bad seed '4294967296' (a number from 0 to 4294967295)"},
        {{"--synthetic", "12a", "--period", "0"}, "bad seed '12a' (a number from 0 to 4294967295)"},
        {{"--market", "", "--period", "0"}, "--market needs a directory"},
        {{"--synthetic", "1", "--start", "2010-02-30", "--end", "2010-03-01"},
         "bad date '2010-02-30' for --start (YYYY-MM-DD)"},
        {{"--synthetic", "1", "--start", "2010-01-01", "--end", "20100301"},
         "bad date '20100301' for --end (YYYY-MM-DD)"},
        {{"--synthetic", "1", "--period", "0", "--today", "2010-6-15"},
         "bad date '2010-6-15' for --today (YYYY-MM-DD)"},
        // The days quillhost's --today takes, and the window opens on.
        {{"--synthetic", "1", "--period", "0", "--today", "1979-12-31"},
         "bad date '1979-12-31' for --today (1980-01-01 to 2999-12-31)"},
        {{"--synthetic", "1", "--period", "0", "--today", "3000-01-01"},
         "bad date '3000-01-01' for --today (1980-01-01 to 2999-12-31)"},
        {{"--synthetic", "1", "--period"}, "option --period needs a value"},
        {{"--synthetic"}, "option --synthetic needs a value"},
        {{"--synthetic", "1", "--synthetic", "2", "--period", "0"},
         "option --synthetic given twice"},
        {{"--synthetic", "1", "--period", "0", "--verbose"}, "unknown option '--verbose'"},
        {{"report", "--synthetic", "1"}, "unknown option 'report'"},
        {{"--synthetic", "1", "--trading-days", "0"}, "bad trading-day count '0' (1 to 250)"},
        {{"--synthetic", "1", "--trading-days", "251"}, "bad trading-day count '251' (1 to 250)"},
        {{"--synthetic", "1", "--trading-days", "-5"}, "bad trading-day count '-5' (1 to 250)"},
        {{"--synthetic", "1", "--trading-days", "5d"}, "bad trading-day count '5d' (1 to 250)"},
        {{"--synthetic", "1", "--trading-days", ""}, "bad trading-day count '' (1 to 250)"},
        {{"--synthetic", "1", "--trading-days", "1000"}, "bad trading-day count '1000' (1 to 250)"},
        {{"--synthetic", "1", "--trading-days", "5", "--start", "2010-01-01"},
         "--trading-days cannot be combined with --start or --period"},
        {{"--synthetic", "1", "--start", "2010-01-01", "--end", "2010-01-05", "--trading-days",
          "5"},
         "--trading-days cannot be combined with --start or --period"},
        {{"--synthetic", "1", "--trading-days", "5", "--period", "1"},
         "--trading-days cannot be combined with --start or --period"},
        {{"--synthetic", "1", "--trading-days"}, "option --trading-days needs a value"},
        {{"--synthetic", "1", "--trading-days", "5", "--trading-days", "6"},
         "option --trading-days given twice"},
    };
    for (const Case& c : cases) {
        ReportOptions o;
        std::string error;
        // The expected message serves as the row's label, and the loop goes on after a failure, so
        // one run shows all the rows that differ.
        EXPECT_FALSE(Parse(c.args, o, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

// --help ends the reading where an option may stand, whatever follows; as
// another option's value it is that value. --bom takes no value of its own.
TEST(ReportArgs, HelpAndByteOrderMark) {
    struct Case {
        std::vector<const char*> args;
        // bom is false in the row where --bom stands before --help: a call for the help reports
        // none of the options read before it.
        bool help, bom;
        // Shows whether a word was taken as the directory: "--market --help" gives the directory
        // "--help" and no help.
        std::string dir;
        std::string error;  // empty: accepted
    } cases[] = {
        {{"--help"}, true, false, "", ""},
        {{"--synthetic", "1", "--bom", "--help"}, true, false, "", ""},
        {{"--help", "--verbose", "--period", "9"}, true, false, "", ""},
        {{"--market", "--help", "--period", "0"}, false, false, "--help", ""},
        {{"--verbose", "--help"}, false, false, "", "unknown option '--verbose'"},
        {{"--synthetic", "1", "--period", "9", "--help"},
         false,
         false,
         "",
         "bad period '9' (0 to 5)"},
        {{"--market", "d", "--period", "0"}, false, false, "d", ""},
        {{"--market", "d", "--period", "0", "--bom"}, false, true, "d", ""},
        {{"--bom", "--market", "d", "--period", "0"}, false, true, "d", ""},
        {{"--market", "--bom", "--period", "0"}, false, false, "--bom", ""},
        {{"--bom", "--market", "d", "--bom", "--period", "0"},
         false,
         false,
         "",
         "option --bom given twice"},
        {{"--market", "d", "--bom", "yes", "--period", "0"},
         false,
         false,
         "",
         "unknown option 'yes'"},
        {{"--market", "d", "--bom"},
         false,
         false,
         "",
         "give --start and --end, --trading-days, or --period"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const char* a : c.args) joined += std::string(a) + " ";
        SCOPED_TRACE(joined);
        ReportOptions o;
        std::string error;
        // One check for both kinds of row: an empty expected error means the parse must succeed.
        // The next line then also demands that a success leaves the message empty.
        EXPECT_EQ(Parse(c.args, o, error), c.error.empty());
        EXPECT_EQ(error, c.error);
        // After a refusal the options are not looked at, so the values in those rows are only
        // fillers.
        if (!c.error.empty()) continue;
        EXPECT_EQ(o.help, c.help);
        EXPECT_EQ(o.byteOrderMark, c.bom);
        EXPECT_EQ(o.marketDir, c.dir);
        // One row gives --synthetic 1 before --help, so the flag must be cleared or left unset
        // when the help is asked for.
        if (c.help) {
            EXPECT_FALSE(o.synthetic) << "a call for the help runs no query";
        }
    }
}

// The usage line stands alone after an error, so it holds no line break; it
// names every option, and the help's lines after it explain each one.
TEST(ReportArgs, UsageAndHelpNameEveryOption) {
    const std::string usage = kReportUsage;
    const std::string help = ReportHelpText();
    EXPECT_EQ(usage.find('\n'), std::string::npos);
    // An assertion, because the lines below depend on it: it proves that the help is not empty,
    // which back() needs, and at least one character longer than the usage, without which the
    // substr() for the rest could throw.
    ASSERT_EQ(help.substr(0, usage.size() + 1), usage + "\n");
    EXPECT_EQ(help.back(), '\n');
    // The usage line is cut off, so that a name found there cannot pass for an explanation.
    const std::string explained = help.substr(usage.size() + 1);
    for (const char* option : {"--market", "--synthetic", "--start", "--end", "--period", "--today",
                               "--bom", "--percent", "--daily", "--block"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
        EXPECT_NE(explained.find(option), std::string::npos) << option;
    }
    // --help is looked for in the explanations only; the usage line is not required to name it.
    EXPECT_NE(explained.find("--help"), std::string::npos);
}

// The help names every column of the records and of the day rows with its
// unit, the ratios' ‱ among them.
TEST(ReportArgs, HelpGivesEveryColumnsUnit) {
    const std::string help = ReportHelpText();
    // The search starts at this heading, so a column name in the text above it does not count. If
    // the heading is reworded, find() gives npos and substr() throws, which fails the test.
    const std::string units = help.substr(help.find("The columns and their units"));
    // Both headers are comma-separated lists of names, taken from the constants themselves, so a
    // column added to either one must get its place in the help too.
    for (const std::string header : {std::string(kReportHeader), std::string(kDailyHeader)}) {
        size_t from = 0;
        while (from <= header.size()) {
            // The last column has no comma after it: find() gives npos, which min() turns into the
            // header's length. From then on from is one past that length, and the loop ends. For
            // "a,b" the pieces start at 0 and 2, and the next start, 4, is beyond the length 3.
            const size_t comma = std::min(header.find(',', from), header.size());
            const std::string column = header.substr(from, comma - from);
            // A whole name: "volume" is not found inside "in_volume".
            bool named = false;
            // The first hit may lie inside a longer name, so the search moves on by one character
            // until a hit stands alone or none is left.
            for (size_t at = units.find(column); at != std::string::npos && !named;
                 at = units.find(column, at + 1)) {
                // At either end of the text there is no neighbour to read, so a space is assumed
                // and the name counts as bounded there.
                const char before = at ? units[at - 1] : ' ';
                const char after =
                    at + column.size() < units.size() ? units[at + column.size()] : ' ';
                // Both sides must fit. "net_volume" at the start of "net_volume_ratio" has a space
                // before it but an underscore after it, and is passed over. A line break is
                // accepted only after a name, so a name at the start of a line needs an indent.
                named = (before == ' ' || before == '(') &&
                        (after == ',' || after == ' ' || after == ')' || after == '\n');
            }
            EXPECT_TRUE(named) << column;
            from = comma + 1;
        }
    }
    EXPECT_NE(units.find("money in yuan, volumes in shares"), std::string::npos);
    // (Outside the check: its text would be stringified in the narrow set.)
    const std::string ratioLine = u8"net_volume_ratio         net_volume in ‱";
    // The run of spaces between the name and its text is part of the match, so realigning the
    // help's columns means changing this string.
    EXPECT_NE(units.find(ratioLine), std::string::npos);
    // One ‱ is a hundredth of a percent, hence 28.19 / 100 = 0.2819.
    EXPECT_NE(units.find("28.19 means 0.2819 %"), std::string::npos);
}

// --percent takes no value and is given once.
TEST(ReportArgs, PercentIsAFlag) {
    ReportOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"--market", "d", "--period", "0", "--percent"}, o, error)) << error;
    EXPECT_TRUE(o.percent);
    // The same options object is parsed into again while percent is still true from the call
    // before, so the parser must reset it and not only set it.
    ASSERT_TRUE(Parse({"--market", "d", "--period", "0"}, o, error)) << error;
    EXPECT_FALSE(o.percent);
    EXPECT_FALSE(Parse({"--percent", "--market", "d", "--percent", "--period", "0"}, o, error));
    EXPECT_EQ(error, "option --percent given twice");
    // A flag does not consume the next word, so "yes" is read as an option in its own right and
    // refused.
    EXPECT_FALSE(Parse({"--market", "d", "--percent", "yes", "--period", "0"}, o, error));
    EXPECT_EQ(error, "unknown option 'yes'");
}

// --daily takes no value; --block NAME names one block of the day rows and
// needs --daily, a name, and is given once. The name is not checked here:
// only the run knows the blocks.
TEST(ReportArgs, DailyRowsAndTheirBlock) {
    struct Case {
        std::vector<const char*> args;
        // oneBlock tells whether --block was given at all, apart from the name it carries; without
        // the option it is false and the name stays empty.
        bool daily, oneBlock;
        // The row with "--block --daily --daily" shows the order of reading: the first --daily is
        // the block's name and the second is the flag, so neither counts as given twice.
        std::string block;
        std::string error;  // empty: accepted
    } cases[] = {
        {{"--synthetic", "1", "--period", "0", "--daily"}, true, false, "", ""},
        {{"--daily", "--synthetic", "1", "--period", "0", "--block", u8"银行"},
         true,
         true,
         u8"银行",
         ""},
        {{"--block", "--daily", "--daily", "--synthetic", "1", "--period", "0"},
         true,
         true,
         "--daily",
         ""},
        {{"--synthetic", "1", "--period", "0", "--block", "A"},
         false,
         false,
         "",
         "--block needs --daily"},
        {{"--synthetic", "1", "--period", "0", "--daily", "--block", ""},
         false,
         false,
         "",
         "--block needs a block name"},
        {{"--synthetic", "1", "--period", "0", "--daily", "--block", "A", "--block", "B"},
         false,
         false,
         "",
         "option --block given twice"},
        {{"--synthetic", "1", "--period", "0", "--daily", "--daily"},
         false,
         false,
         "",
         "option --daily given twice"},
        {{"--synthetic", "1", "--period", "0", "--daily", "--block"},
         false,
         false,
         "",
         "option --block needs a value"},
        {{"--synthetic", "1", "--period", "0", "--daily", "yes"},
         false,
         false,
         "",
         "unknown option 'yes'"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const char* a : c.args) joined += std::string(a) + " ";
        SCOPED_TRACE(joined);
        ReportOptions o;
        std::string error;
        EXPECT_EQ(Parse(c.args, o, error), c.error.empty());
        EXPECT_EQ(error, c.error);
        // As in the help test, a refused row is finished once its message has been compared.
        if (!c.error.empty()) continue;
        EXPECT_EQ(o.daily, c.daily);
        EXPECT_EQ(o.oneBlock, c.oneBlock);
        EXPECT_EQ(o.block, c.block);
    }
}

TEST(ReportArgs, TheLocalDateIsTheDefaultDataEnd) {
    // Calls the parser directly, since Parse() always passes the one fixed date. The count 5 in
    // the call is the length of this array and must change with it.
    const char* args[] = {"quillmark-report", "--synthetic", "3", "--period", "0"};
    // Period 0 is the single day of the data end, so start, end and today must all equal the date
    // passed in. The dates include a leap day and the last day of a year.
    for (int today : {20100615, 20240229, 19991231}) {
        ReportOptions o;
        std::string error;
        ASSERT_TRUE(ParseReportArgs(5, args, today, o, error)) << error;
        EXPECT_EQ(o.today, today);
        EXPECT_EQ(o.start, today);
        EXPECT_EQ(o.end, today);
    }
}

}  // namespace

// --trading-days N ends on --end, or on --today without it; the start is not
// read by such a run.
TEST(ReportArgs, TradingDays) {
    // This test stands outside the unnamed namespace but can still use Parse() and kLocalToday,
    // which are visible to the end of the same source file.
    struct Case {
        std::vector<const char*> args;
        // There is no start to compare. "020" must give 20: leading zeros are allowed here and the
        // number is read as decimal, not as octal 16, whereas --period refuses "02".
        int days, end, today;
    } cases[] = {
        {{"--synthetic", "1", "--trading-days", "5"}, 5, kLocalToday, kLocalToday},
        {{"--synthetic", "1", "--trading-days", "1", "--today", "2011-01-20"},
         1,
         20110120,
         20110120},
        {{"--synthetic", "1", "--trading-days", "250", "--end", "2010-06-01"},
         250,
         20100601,
         kLocalToday},
        {{"--trading-days", "020", "--end", "2010-06-01", "--today", "2010-06-03", "--synthetic",
          "1", "--daily"},
         20,
         20100601,
         20100603},
    };
    for (const Case& c : cases) {
        ReportOptions o;
        std::string error;
        ASSERT_TRUE(Parse(c.args, o, error)) << error;
        EXPECT_EQ(o.tradingDays, c.days);
        // An --end before today moves only the end: with --end 2010-06-01 and no --today the end
        // is 20100601, while today stays at the local date.
        EXPECT_EQ(o.end, c.end);
        EXPECT_EQ(o.today, c.today);
    }
    ReportOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"--synthetic", "1", "--period", "1"}, o, error)) << error;
    // A count of 0 marks a run over calendar dates; --trading-days itself accepts 1 to 250, so the
    // two cannot be confused.
    EXPECT_EQ(o.tradingDays, 0) << "a calendar period";
}
