/*
 * Turns the command line of the report program into one ReportOptions, or into a single error
 * message. ParseReportArgs first walks the arguments one by one, handing seeds, periods and day
 * counts to small digit parsers, and only afterwards checks which options go together, so their
 * order on the command line rarely matters. Its last step settles the dates: today is fixed first,
 * because a period and the default end of a trading-day run are both derived from it. The usage
 * line and the help text are kept here too, and they repeat the accepted ranges by hand.
 */
#include "tools/report_args.h"

#include <set>

#include "engine/period.h"
#include "engine/trading_days.h"
#include "host/civil_date.h"
#include "hostapi/opening_date.h"

namespace {

// Accepts plain decimal digits only: no sign, no blanks, no prefix. Leading zeros are fine as long
// as the text stays within 10 characters. The seed is written only on success.
bool ParseSeed(const std::string& text, uint32_t& seed) {
    if (text.empty() || text.size() > 10) return false;
    // The length limit keeps this sum from overflowing: ten digits reach at most 9999999999, which
    // 64 bits hold easily. That leaves the 32-bit limit to one check after the loop, where
    // 4294967295 passes and 4294967296 is refused.
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    if (v > UINT32_MAX) return false;
    seed = static_cast<uint32_t>(v);
    return true;
}

// Takes exactly one digit, so "05" is refused. The period is written before its range is checked,
// so after a false return it may hold a digit outside the range and must not be used.
bool ParsePeriod(const std::string& text, int& period) {
    if (text.size() != 1 || text[0] < '0' || text[0] > '9') return false;
    period = text[0] - '0';
    return period >= kPeriodLastDay && period <= kPeriodLastYear;
}

// 1 to 250, digits only.
bool ParseTradingDays(const std::string& text, int& days) {
    if (text.empty() || text.size() > 3) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // Written before the range check: "300" stores 300 and then returns false, so the caller has
    // to stop on failure. Three digits at most also means the int cannot overflow.
    days = v;
    return v >= kMinTradingDays && v <= kMaxTradingDays;
}

}  // namespace

const char kReportUsage[] =
    "usage: quillmark-report (--market DIR | --synthetic SEED) "
    "(--start YYYY-MM-DD --end YYYY-MM-DD | --trading-days N [--end YYYY-MM-DD] | --period P) "
    "[--today YYYY-MM-DD] [--bom] [--percent] [--daily [--block NAME]]";

// The text is one literal made of adjacent pieces, and a u8 prefix on some of them makes the whole
// of it UTF-8, which the ‱ sign needs. Under C++20 such a literal has the type char8_t and could
// no longer be appended to a std::string. The ranges quoted here are plain text, so a changed
// limit in the parsers has to be changed here as well.
std::string ReportHelpText() {
    return std::string(kReportUsage) +
           "\n"
           "Runs one query as the fund-flow window does; prints its records as CSV.\n"
           "  --market DIR          the market of a directory of CSV files\n"
           "  --synthetic SEED      the synthetic market, seed 0 to 4294967295\n"
           "  --start, --end DATE   the period, its first and last day\n"
           "  --period P            the period before --today: 0 the last day, 1 the last week,\n"
           "                        2 one month, 3 three months, 4 six months, 5 one year\n"
           "  --trading-days N      the period of the last N trading days (1 to 250) up to\n"
           "                        --end (default: --today), the end day included\n"
           "  --today DATE          the data end, 1980-01-01 to 2999-12-31 (default: the local\n"
           "                        date)\n"
           "  --bom                 write a UTF-8 byte-order mark first, for spreadsheet programs\n"
           u8"  --percent             the two ratio columns in per cent (without it, in ‱)\n"
           "  --daily               after the records, one row per block and day and per stock\n"
           "                        and day\n"
           "  --block NAME          with --daily: the day rows of that block and its stocks only\n"
           "  --help                print this help\n"
           "Dates are YYYY-MM-DD. A bad argument or market directory gives exit code 2.\n"
           "The columns and their units (money in yuan, volumes in shares):\n"
           "  kind, block, name, code   text: block or stock; names UTF-8\n"
           "  index, market            whole numbers; index counts from 0\n"
           "  stock_count, up_count, down_count\n"
           "                           stocks of a block: all, with net inflow, with net outflow\n"
           "  price                    yuan, the latest price\n"
           "  change, turnover         per cent (%) over the period\n"
           "  volume, in_volume, out_volume, net_volume\n"
           "                           shares\n"
           "  in_amount, out_amount, net_amount\n"
           "                           yuan\n"
           u8"  net_volume_ratio         net_volume in ‱ (per ten thousand) of float_shares:\n"
           "                           28.19 means 0.2819 %; with --percent, in per cent\n"
           u8"  net_amount_ratio         net_amount in ‱ of the floating value; with --percent,\n"
           "                           in per cent\n"
           "  float_shares             shares\n"
           "  float_value              yuan, price times floating shares (block rows)\n"
           "  traded_amount            yuan, each counted day's price times its volume\n"
           "  net_amount_share         net_amount in per cent (%) of traded_amount\n"
           "  streak                   days up to the last with one flow direction: 3 for three\n"
           "                           days of net inflow, -2 for two of outflow, 0 for none\n"
           "  top_change_code, top_change_market, top_net_code, top_net_market\n"
           "                           text and whole number (block rows): the member that rose\n"
           "                           most, the one with the largest net_amount\n"
           "  date (--daily)           YYYY-MM-DD; close in yuan, change in per cent, the\n"
           "                           volumes in shares and the amounts in yuan as above\n";
}

// Returns true with the options filled in, or false with the reason in error. After false the
// options may be half filled. When help is asked for, only the help flag is meaningful, and no
// other check has been made.
bool ParseReportArgs(int argc, const char* const* argv, int localToday, ReportOptions& options,
                     std::string& error) {
    options = ReportOptions();
    std::set<std::string> seen;
    bool hasStart = false, hasEnd = false, hasPeriod = false, hasToday = false;
    int period = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        // Takes effect as soon as it is reached, dropping what was read before it and skipping
        // everything after it. A mistake further left still wins: "--bogus --help" reports the
        // unknown option.
        if (opt == "--help") {
            options = ReportOptions();
            options.help = true;
            return true;
        }
        // A new option must be listed here and also handled below. A flag belongs in the pointer
        // chain, and an option with a value needs its own branch, since whatever has none ends up
        // in the date branch and is taken for --today.
        static const std::set<std::string> kOptions = {
            "--market", "--synthetic", "--start", "--end",     "--period",      "--today",
            "--bom",    "--daily",     "--block", "--percent", "--trading-days"};
        if (!kOptions.count(opt)) {
            error = "unknown option '" + opt + "'";
            return false;
        }
        // A repeat is refused even with the same value, and for flags too, so no later value
        // silently replaces an earlier one.
        if (!seen.insert(opt).second) {
            error = "option " + opt + " given twice";
            return false;
        }
        // The options without a value.
        bool* flag = opt == "--bom"       ? &options.byteOrderMark
                     : opt == "--daily"   ? &options.daily
                     : opt == "--percent" ? &options.percent
                                          : nullptr;
        if (flag) {
            *flag = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = "option " + opt + " needs a value";
            return false;
        }
        // The next argument is taken as it stands, even if it looks like an option: "--market
        // --daily" names a directory called "--daily" and does not switch on the day rows.
        const std::string value = argv[++i];
        if (opt == "--market") {
            if (value.empty()) {
                error = "--market needs a directory";
                return false;
            }
            options.marketDir = value;
        } else if (opt == "--block") {
            if (value.empty()) {
                error = "--block needs a block name";
                return false;
            }
            options.block = value;
            options.oneBlock = true;
        } else if (opt == "--synthetic") {
            if (!ParseSeed(value, options.seed)) {
                error = "bad seed '" + value + "' (a number from 0 to 4294967295)";
                return false;
            }
            options.synthetic = true;
        } else if (opt == "--trading-days") {
            if (!ParseTradingDays(value, options.tradingDays)) {
                error = "bad trading-day count '" + value + "' (1 to 250)";
                return false;
            }
        } else if (opt == "--period") {
            if (!ParsePeriod(value, period)) {
                error = "bad period '" + value + "' (0 to 5)";
                return false;
            }
            hasPeriod = true;
        } else {
            int ymd = 0;
            if (!ParseIsoDate(value, ymd)) {
                error = "bad date '" + value + "' for " + opt + " (YYYY-MM-DD)";
                return false;
            }
            if (opt == "--start") {
                options.start = ymd;
                hasStart = true;
            } else if (opt == "--end") {
                options.end = ymd;
                hasEnd = true;
            } else {
                // The days the window can open on, as quillhost takes them.
                if (ymd < kEarliestOpeningDate || ymd > kLatestOpeningDate) {
                    error = "bad date '" + value + "' for --today (" +
                            FormatIsoDate(kEarliestOpeningDate) + " to " +
                            FormatIsoDate(kLatestOpeningDate) + ")";
                    return false;
                }
                options.today = ymd;
                hasToday = true;
            }
        }
    }
    // Equal sides mean that both sources were given or neither was. This relies on the loop
    // refusing an empty directory, so an empty marketDir can only mean that --market was absent.
    if (options.synthetic == !options.marketDir.empty()) {
        error = "give exactly one of --market DIR and --synthetic SEED";
        return false;
    }
    if (options.oneBlock && !options.daily) {
        error = "--block needs --daily";
        return false;
    }
    // Zero can stand for "not given" because the parser refuses a count of 0.
    const bool hasTradingDays = options.tradingDays > 0;
    if (hasTradingDays && (hasStart || hasPeriod)) {
        error = "--trading-days cannot be combined with --start or --period";
        return false;
    }
    if (!hasToday) options.today = localToday;
    if (hasTradingDays) {
        // Needs today to be settled already: with "--trading-days 5" alone, the end becomes
        // --today or, without that, the local date.
        if (!hasEnd) options.end = options.today;
        options.start = options.end;  // not read: the run finds the first trading day
        return true;
    }
    if (hasPeriod && (hasStart || hasEnd)) {
        error = "--period cannot be combined with --start or --end";
        return false;
    }
    // Either a period or both dates must be there by now; --start without --end, or the reverse,
    // is refused here.
    if (!hasPeriod && !(hasStart && hasEnd)) {
        error = "give --start and --end, --trading-days, or --period";
        return false;
    }
    if (!hasToday) options.today = localToday;
    if (hasPeriod) {
        const PeriodRange r = PeriodDates(options.today, period);
        options.start = HostTimeToDate(r.start);
        options.end = HostTimeToDate(r.end);
    }
    // Compared as calendar dates: a reversed range is refused whatever the
    // length of the local days between them.
    if (options.start > options.end) {
        error =
            "start " + FormatIsoDate(options.start) + " is after end " + FormatIsoDate(options.end);
        return false;
    }
    return true;
}
