#include "dialog/query_status.h"

#include <cstdio>

#include "engine/flow_statistics.h"
#include "engine/period.h"

const char* const kReversedRangeText = "开始日期晚于结束日期";
const char* const kNoTradingDataText = "所选区间内没有交易数据";
const char* const kNoBlocksText = "终端未提供板块数据";

namespace {
std::string DateText(const HostTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", int{t.year}, int{t.month}, int{t.day});
    return text;
}
}  // namespace

std::string EmptyRunReason(const CFlowStatistics& statistics) {
    if (statistics.ListedBlockCount() == 0) return kNoBlocksText;
    if (statistics.StocksWithRecordsCount() == 0) return kNoTradingDataText;
    return std::string();
}

const char* PeriodName(int period) {
    static const char* const kPeriodTexts[kPeriodCount] = {
        "最近一天", "最近一周", "最近1个月", "最近3个月", "最近6个月", "最近1年", "自定义区间",
    };
    return period >= 0 && period < kPeriodCount ? kPeriodTexts[period] : "";
}

std::string CancelledStatusText(bool keptEarlier, const std::string& period, const HostTime& start,
                                const HostTime& end) {
    if (!keptEarlier) return "已取消";
    std::string text = "已取消 · 保留上次结果";
    if (!period.empty()) text += "：" + period + " " + DateText(start) + " 至 " + DateText(end);
    return text;
}

std::string OutOfMemoryStatusText(bool keptEarlier) {
    return keptEarlier ? "内存不足，保留上次结果" : "内存不足，无法完成查询";
}

std::string RunStatusText(const HostTime& start, const HostTime& end,
                          const CFlowStatistics& statistics, double seconds) {
    char counts[160];
    std::snprintf(counts, sizeof counts, " · %d 个板块 · %d 只股票(%d 有数据) · %.1f 秒",
                  statistics.ListedBlockCount(), statistics.DistinctStockCount(),
                  statistics.StocksWithRecordsCount(), seconds < 0 ? 0.0 : seconds);
    return DateText(start) + " 至 " + DateText(end) + counts;
}
