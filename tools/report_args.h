// Command line of quillmark-report.
#pragma once

#include <cstdint>
#include <string>

struct ReportOptions {
    bool help = false;       // --help: print the help and run nothing
    std::string marketDir;   // --market DIR
    bool synthetic = false;  // --synthetic SEED
    uint32_t seed = 0;
    int start = 0;  // YYYYMMDD, from --start/--end or --period
    int end = 0;
    int tradingDays = 0;  // --trading-days N: the last N trading days up to the end; 0 without
    int today = 0;        // --today, else the local date given to ParseReportArgs
    bool byteOrderMark = false;  // --bom: the CSV starts with a UTF-8 byte-order mark
    bool daily = false;          // --daily: day rows after the period rows
    bool percent = false;        // --percent: the two ratio columns in per cent, not in ‱
    bool oneBlock = false;       // --block NAME (with --daily): the day rows of one block
    std::string block;           // its name, UTF-8
};

// The one usage line, printed after every usage error and at the top of the help.
extern const char kReportUsage[];
// What --help prints: the usage line, then the options one by one.
std::string ReportHelpText();

// Parses and checks the arguments (argv[0] is the program), read in order:
// "--help" where an option may stand ends the reading with only `help` set.
// On failure returns false with a one-line message in `error`.
bool ParseReportArgs(int argc, const char* const* argv, int localToday, ReportOptions& options,
                     std::string& error);
