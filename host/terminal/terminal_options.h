// Command-line options of quillhost.exe. Portable, so they are tested natively.
#pragma once

#include <string>
#include <vector>

#include "host/terminal/host_schemes.h"
#include "hostapi/opening_date.h"

// The dates --today takes: those the module's window can open on.
constexpr int kEarliestToday = kEarliestOpeningDate;
constexpr int kLatestToday = kLatestOpeningDate;

struct TerminalOptions {
    std::string marketDir;  // empty: the synthetic market ending today
    int today = 0;          // --today as YYYYMMDD; 0: the local date
    SchemeKind scheme = SchemeKind::Dark;
    std::string tourDir;  // empty: no tour, the terminal waits for its user
    bool help = false;
};

// Parses the arguments after the program name (UTF-8). On a fault returns
// false with a one-line `error` naming the offending argument.
bool ParseTerminalOptions(const std::vector<std::string>& args, TerminalOptions& options,
                          std::string& error);

// The usage text printed by --help.
const char* TerminalUsage();
