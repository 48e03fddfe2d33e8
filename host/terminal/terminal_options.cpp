/*
 * Turns the command line into a TerminalOptions and supplies the usage text. Arguments are read
 * left to right, the first fault ends the parse, and a repeated option keeps its last value.
 */
#include "host/terminal/terminal_options.h"

#include "host/civil_date.h"

bool ParseTerminalOptions(const std::vector<std::string>& args, TerminalOptions& options,
                          std::string& error) {
    // Clears what the caller passed in; after a fault the options read before it remain set.
    options = TerminalOptions{};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a fault later in the line still returns false.
            options.help = true;
            continue;
        }
        // Names are checked before values, so an unknown option at the end is reported as unknown
        // and not as lacking a value.
        if (arg != "--market" && arg != "--scheme" && arg != "--tour" && arg != "--today") {
            error = arg.rfind("-", 0) == 0 ? "unknown option '" + arg + "'"
                                           : "unexpected argument '" + arg + "'";
            return false;
        }
        // An empty value is refused because an empty folder stands for an option not given.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = "option '" + arg + "' needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like: `--tour --help` names a folder called
        // --help.
        const std::string& value = args[++i];
        if (arg == "--market") {
            options.marketDir = value;
        } else if (arg == "--tour") {
            options.tourDir = value;
        } else if (arg == "--today") {
            int ymd = 0;
            // YYYYMMDD numbers sort in date order, so plain comparisons check the range.
            if (!ParseIsoDate(value, ymd) || ymd < kEarliestToday || ymd > kLatestToday) {
                error = "bad date '" + value + "' for --today (YYYY-MM-DD, " +
                        FormatIsoDate(kEarliestToday) + " to " + FormatIsoDate(kLatestToday) + ")";
                return false;
            }
            options.today = ymd;
        } else if (!ParseSchemeName(value, options.scheme)) {
            error = "unknown scheme '" + value + "' (dark, light)";
            return false;
        }
    }
    return true;
}

const char* TerminalUsage() {
    return "usage: quillhost [--market DIR] [--today YYYY-MM-DD] [--scheme dark|light]\n"
           "                [--tour OUTDIR]\n"
           "  --market DIR     serve the market directory DIR (default: the synthetic\n"
           "                   market ending today)\n"
           "  --today DATE     the date the module's window opens on, and the last day of\n"
           "                   the synthetic market (default: the local date)\n"
           "  --scheme NAME    colour scheme handed to the module: dark (default) or light\n"
           "  --tour OUTDIR    open the fund-flow window, play the scripted tour, write a\n"
           "                   PNG screenshot of each step to OUTDIR and exit\n";
}
