// quillmark-report: runs one query over a market directory or the synthetic
// market, as the fund-flow window's query command does, and prints every
// block and stock record as CSV on stdout, and with --daily their days. Errors: one line on stderr
// (a usage error followed by the usage line), exit 2.
#include <cstdio>
#include <string>

#include "engine/flow_statistics.h"
#include "engine/local_time.h"
#include "host/data_function.h"
#include "host/market_dir.h"
#include "host/synthetic_market.h"
#include "tools/report_args.h"
#include "tools/report_csv.h"
#include "tools/report_daily.h"

namespace {

// One line whatever the message quotes (an argument or a field may hold a
// line break or another control character).
int Fail(std::string message) {
    for (char& c : message) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    std::fprintf(stderr, "quillmark-report: %s\n", message.c_str());
    return 2;
}

int FailUsage(const std::string& message) {
    const int code = Fail(message);
    std::fprintf(stderr, "%s\n", kReportUsage);
    return code;
}

bool WriteAll(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    ReportOptions options;
    std::string error;
    if (!ParseReportArgs(argc, argv, CTime::GetCurrentTime().ToYmd(), options, error)) {
        return FailUsage(error);
    }
    if (options.help) return WriteAll(ReportHelpText()) ? 0 : Fail("cannot write the help");
    Market market;
    if (options.synthetic) {
        market = MakeSyntheticMarket(options.seed, options.today);
    } else if (!LoadMarketDirectory(options.marketDir, market, error)) {
        return Fail(error);
    }

    ServeMarket(&market);
    const HostTime start = DateToHostTime(options.start);
    const HostTime today = DateToHostTime(options.today);
    CFlowStatistics statistics(start, today);
    statistics.SetDates(start, today, DateToHostTime(options.end));
    statistics.SetTradingDays(options.tradingDays);
    statistics.Generate(kRequestBlockList, MarketDataFunc, nullptr);
    ServeMarket(nullptr);
    // A run cut short is never written as if it were whole.
    if (statistics.RanOutOfMemory()) return Fail("out of memory: the query could not run whole");

    std::string report = FormatReport(
        statistics, options.percent ? RatioUnit::kPercent : RatioUnit::kPerTenThousand);
    if (options.daily) {
        const BlockFlowItem* only = nullptr;
        if (options.oneBlock) {
            only = FindBlockByUtf8Name(statistics, options.block);
            if (!only) return Fail("no block named '" + options.block + "'");
        }
        report += FormatDailyRows(statistics, only);
    }
    if (options.byteOrderMark) report.insert(0, kUtf8ByteOrderMark);
    return WriteAll(report) ? 0 : Fail("cannot write the report");
}
