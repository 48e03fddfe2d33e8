// Command line of quillmark-report.
#pragma once

#include <cstdint>
#include <string>

struct ReportOptions {
    std::string marketDir;   // --market DIR
    bool synthetic = false;  // --synthetic SEED
    uint32_t seed = 0;
    int start = 0;  // YYYYMMDD, from --start/--end or --period
    int end = 0;
    int today = 0;  // --today, else the local date given to ParseReportArgs
};

// Parses and checks the arguments (argv[0] is the program). On failure
// returns false with a one-line message in `error`.
bool ParseReportArgs(int argc, const char* const* argv, int localToday, ReportOptions& options,
                     std::string& error);
