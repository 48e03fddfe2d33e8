// Command-line options of quillhost.exe. Portable, so they are tested natively.
#pragma once

#include <string>
#include <vector>

#include "host/terminal/host_schemes.h"

// The dates --today takes: those the module's window can open on, whose
// calendar is the C runtime's 64-bit time (from 1970; the system's local
// time conversions end with the year 3000), with a year to look back.
constexpr int kEarliestToday = 19800101;
constexpr int kLatestToday = 29991231;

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
