// The report tool's command line from arbitrary bytes: [0..1] the local date
// (days after 2024-10-04, signed), then the arguments separated by NUL bytes.
// Every command line is either refused with one line, or is a call for the
// help, or is accepted with options that hold together and that the same
// options, written back as a command line, give again.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/period.h"
#include "host/civil_date.h"
#include "hostapi/opening_date.h"
#include "tests/fuzz/fuzz_check.h"
#include "tools/report_args.h"

namespace {

constexpr size_t kMaxArgs = 32;

bool Parse(const std::vector<std::string>& args, int today, ReportOptions& options,
           std::string& error) {
    std::vector<const char*> argv{"quillmark-report"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    return ParseReportArgs(static_cast<int>(argv.size()), argv.data(), today, options, error);
}

constexpr const char* kFlags[] = {"--help", "--bom", "--daily",
                                  "--percent"};  // the options without a value

bool IsFlag(const std::string& arg) {
    return std::find(std::begin(kFlags), std::end(kFlags), arg) != std::end(kFlags);
}

// The value given for `option`, or null, reading the arguments in order.
const std::string* ValueOf(const std::vector<std::string>& args, const char* option) {
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (IsFlag(args[i])) continue;
        if (args[i] == option) return &args[i + 1];
        ++i;
    }
    return nullptr;
}

// Whether `flag` stands where an option may, not as another option's value.
bool HasFlag(const std::vector<std::string>& args, const char* flag) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == flag) return true;
        if (!IsFlag(args[i])) ++i;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    int16_t offset;
    std::memcpy(&offset, data, sizeof offset);
    const int today = YmdFromDays(DaysFromYmd(20241004) + offset);

    std::vector<std::string> args;
    size_t at = 2;
    while (at <= size && args.size() < kMaxArgs) {
        const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(data + at, 0, size - at));
        const size_t end = nul ? static_cast<size_t>(nul - data) : size;
        args.emplace_back(reinterpret_cast<const char*>(data + at), end - at);
        at = end + 1;
    }

    ReportOptions options;
    std::string error;
    if (!Parse(args, today, options, error)) {
        FUZZ_CHECK(!error.empty());
        bool newlineGiven = false;
        for (const std::string& a : args) newlineGiven |= a.find('\n') != std::string::npos;
        FUZZ_CHECK(newlineGiven || error.find('\n') == std::string::npos);
        return 0;
    }
    FUZZ_CHECK(error.empty());
    FUZZ_CHECK(options.help == HasFlag(args, "--help"));
    if (options.help) {
        FUZZ_CHECK(!options.synthetic && options.marketDir.empty() && !options.byteOrderMark);
        return 0;
    }
    FUZZ_CHECK(options.byteOrderMark == HasFlag(args, "--bom"));
    FUZZ_CHECK(options.daily == HasFlag(args, "--daily"));
    FUZZ_CHECK(options.percent == HasFlag(args, "--percent"));
    const std::string* blockArg = ValueOf(args, "--block");
    FUZZ_CHECK(options.oneBlock == (blockArg != nullptr));
    FUZZ_CHECK(!options.oneBlock ||
               (options.daily && !options.block.empty() && options.block == *blockArg));
    FUZZ_CHECK(options.synthetic != !options.marketDir.empty());
    FUZZ_CHECK(IsValidYmd(options.start) && IsValidYmd(options.end) && IsValidYmd(options.today));
    FUZZ_CHECK(options.start <= options.end);

    // Each value comes from its own option, or from the period's rules.
    const std::string* todayArg = ValueOf(args, "--today");
    int ymd = 0;
    FUZZ_CHECK(todayArg ? ParseIsoDate(*todayArg, ymd) && ymd == options.today &&
                              ymd >= kEarliestOpeningDate && ymd <= kLatestOpeningDate
                        : options.today == today);
    if (const std::string* days = ValueOf(args, "--trading-days")) {
        // The last N trading days up to --end, or up to the opening date.
        FUZZ_CHECK(!ValueOf(args, "--start") && !ValueOf(args, "--period"));
        FUZZ_CHECK(options.tradingDays >= 1 && options.tradingDays <= 250 &&
                   options.tradingDays == std::stoi(*days));
        const std::string* endArg = ValueOf(args, "--end");
        FUZZ_CHECK(endArg ? ParseIsoDate(*endArg, ymd) && ymd == options.end
                          : options.end == options.today);
        FUZZ_CHECK(options.start == options.end);
    } else if (const std::string* period = ValueOf(args, "--period")) {
        FUZZ_CHECK(!ValueOf(args, "--start") && !ValueOf(args, "--end"));
        const PeriodRange r = PeriodDates(options.today, std::stoi(*period));
        FUZZ_CHECK(options.start == HostTimeToDate(r.start) && options.end == options.today);
    } else {
        FUZZ_CHECK(ParseIsoDate(*ValueOf(args, "--start"), ymd) && ymd == options.start);
        FUZZ_CHECK(ParseIsoDate(*ValueOf(args, "--end"), ymd) && ymd == options.end);
    }

    // The accepted options, written back, are accepted as the same options.
    std::vector<std::string> again;
    if (options.synthetic) {
        again = {"--synthetic", std::to_string(options.seed)};
    } else {
        again = {"--market", options.marketDir};
    }
    if (options.tradingDays > 0) {
        again.push_back("--trading-days");
        again.push_back(std::to_string(options.tradingDays));
    } else {
        again.push_back("--start");
        again.push_back(FormatIsoDate(options.start));
    }
    for (const std::string& a : {std::string("--end"), FormatIsoDate(options.end),
                                 std::string("--today"), FormatIsoDate(options.today)})
        again.push_back(a);
    if (options.byteOrderMark) again.push_back("--bom");
    if (options.daily) again.push_back("--daily");
    if (options.percent) again.push_back("--percent");
    if (options.oneBlock) {
        again.push_back("--block");
        again.push_back(options.block);
    }
    ReportOptions second;
    std::string secondError;
    // Dates before 1900 are not accepted, nor a --today outside the window's
    // calendar (the local date given to the parser may be one).
    const bool inRange = options.start / 10000 >= 1900 && options.today >= kEarliestOpeningDate &&
                         options.today <= kLatestOpeningDate;
    FUZZ_CHECK(Parse(again, today, second, secondError) == inRange);
    if (inRange) {
        FUZZ_CHECK(second.synthetic == options.synthetic && second.seed == options.seed &&
                   second.marketDir == options.marketDir && second.start == options.start &&
                   second.end == options.end && second.today == options.today &&
                   second.tradingDays == options.tradingDays &&
                   second.byteOrderMark == options.byteOrderMark && !second.help &&
                   second.daily == options.daily && second.percent == options.percent &&
                   second.oneBlock == options.oneBlock && second.block == options.block);
    }
    return 0;
}
