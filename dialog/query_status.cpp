/*
 * Turns a run's counts, dates and figures into the texts of the status line and the display area.
 * Nothing is kept between calls: each function works from its arguments alone. Dates go through
 * one formatter, and the line of a finished run joins a part naming the days, chosen by whether
 * the period was counted in trading days, to a part with the counts and the time taken.
 */
#include "dialog/query_status.h"

#include <cstdio>
#include <string>

#include "chart/bar_names.h"
#include "chart/chart_format.h"
#include "chart/chart_tips.h"
#include "chart/chart_units.h"
#include "engine/daily_view.h"
#include "engine/flow_statistics.h"
#include "engine/local_time.h"
#include "engine/period.h"

const char* const kReversedRangeText = "开始日期晚于结束日期";
const char* const kNoTradingDataText = "所选区间内没有交易数据";
const char* const kNoBlocksText = "终端未提供板块数据";
const char* const kNoFlowDaysText = "所选区间的资金流向不含结束日，区间内没有其他交易日";
const char* const kChoosePeriodText = "选择期间后按 查询";
const char* const kCompareFullText = "最多对比 5 个板块，先取消一个再添加";
static_assert(CompareSet::kMaxCompared == 5, "the note names the limit");

namespace {
// Month and day are padded to two digits, so 4 January 2027 gives 2027-01-04: ten characters and
// the terminator, within the 16 bytes.
std::string DateText(const HostTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", int{t.year}, int{t.month}, int{t.day});
    return text;
}
}  // namespace

// The first test that holds gives the reason, so their order matters: with 0 listed blocks the
// answer is kNoBlocksText, whatever the other two counts are.
std::string EmptyRunReason(const CFlowStatistics& statistics) {
    if (statistics.ListedBlockCount() == 0) return kNoBlocksText;
    if (statistics.StocksWithRecordsCount() == 0) return kNoTradingDataText;
    // Only the end day traded: every flow would show 0.
    if (statistics.StocksWithFlowDaysCount() == 0) return kNoFlowDaysText;
    return std::string();
}

// A reason wins even when hasResults is true.
std::string DisplayNotice(bool hasResults, const std::string& reason) {
    if (!reason.empty()) return reason;
    return hasResults ? std::string() : std::string(kChoosePeriodText);
}

std::string FlowDaysText(const HostTime& start, const HostTime& end) {
    const CTime first = CTime::FromHostDate(start);
    const CTime last = CTime::FromHostDate(end);
    // Equal dates, or an end before the start, name the start alone. Without this, equal dates
    // would give a range that ends the day before it starts.
    if ((last - first) / CTime::kSecondsPerDay <= 0) return "资金 " + DateText(start);
    // The day before the end as the computation takes it.
    const HostTime dayBefore = (last - CTime::kSecondsPerDay).ToHostDate();
    // From 2026-12-29 to 2026-12-30 the day before the end is the start itself, so one date is
    // written and not a range from a day to itself.
    const bool oneDay = dayBefore.year == start.year && dayBefore.month == start.month &&
                        dayBefore.day == start.day;
    const std::string days =
        oneDay ? DateText(start) : DateText(start) + " 至 " + DateText(dayBefore);
    return "资金 " + days + "，不含结束日";
}

const char* PeriodName(int period) {
    // The place in the table is the period's number, 0 being 最近一天. A new period needs its text at
    // the matching place: the array has kPeriodCount entries, and one without a text would be
    // returned as a null pointer.
    static const char* const kPeriodTexts[kPeriodCount] = {
        "最近一天",   "最近一周", "最近1个月", "最近3个月", "最近6个月", "最近1年",
        "自定义区间", "今日",     "近3日",     "近5日",     "近10日",    "近20日",
    };
    return period >= 0 && period < kPeriodCount ? kPeriodTexts[period] : "";
}

std::string CancelledStatusText(bool keptEarlier, const std::string& period, const HostTime& start,
                                const HostTime& end) {
    if (!keptEarlier) return "已取消";
    std::string text = "已取消 · 保留上次结果";
    // An empty period leaves the dates out too, so the default HostTime arguments are not printed.
    if (!period.empty()) text += "：" + period + " " + DateText(start) + " 至 " + DateText(end);
    return text;
}

std::string OutOfMemoryStatusText(bool keptEarlier) {
    return keptEarlier ? "内存不足，保留上次结果" : "内存不足，无法完成查询";
}

std::string TradingDaysText(int count, int firstYmd, int lastYmd) {
    const HostTime first = DateToHostTime(firstYmd);
    const HostTime last = DateToHostTime(lastYmd);
    const std::string days =
        firstYmd == lastYmd ? DateText(first) : DateText(first) + " 至 " + DateText(last);
    return "近" + std::to_string(count) + "个交易日 " + days;
}

std::string RunStatusText(const HostTime& start, const HostTime& end,
                          const CFlowStatistics& statistics, double seconds) {
    char counts[160];
    // A negative time is shown as 0.0.
    std::snprintf(counts, sizeof counts, " · %d 个板块 · %d 只股票(%d 有数据) · %.1f 秒",
                  statistics.ListedBlockCount(), statistics.DistinctStockCount(),
                  statistics.StocksWithRecordsCount(), seconds < 0 ? 0.0 : seconds);
    // A trading-day period's flows include its end day: its days as found.
    if (statistics.TradingDays() > 0 && statistics.PeriodTradingDayCount() > 0)
        return TradingDaysText(statistics.PeriodTradingDayCount(),
                               statistics.PeriodFirstTradingDay(),
                               statistics.PeriodLastTradingDay()) +
               counts;
    // Also reached by a trading-day period in which no trading day was found, since it has no
    // first or last day to name.
    return FlowDaysText(start, end) + counts;
}

std::string BlockStatusText(const BlockFlowItem& block, int indicator) {
    char counts[96];
    // The name is joined as a string and stays out of this buffer, so its length cannot cut the
    // counts short.
    std::snprintf(counts, sizeof counts, " · %d 只股票(%d 增仓) · 涨幅 ", int{block.nStockCount},
                  int{block.nUpCount});
    std::string text = "板块 " + chart::NameOfField(block.szName, sizeof block.szName) + counts +
                       chart::FormatFixed2(block.dChange) + "%";
    if (IsIndicator(indicator)) {
        const double value = IndicatorValue(block, indicator);
        // The unit is chosen by size without sign, so -5 and 5 get the same one; the signed value
        // is what is formatted.
        const ShownUnit unit = chart::ChartUnitFor(indicator, value < 0 ? -value : value);
        text += " · " + StatisticName(indicator) + " " + chart::TipFigure(indicator, unit, value);
    }
    return text;
}
