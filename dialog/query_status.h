// What the window says after a query, in the status static 7017 and, when
// nothing can be shown, in the display area: the period and what the run
// met, or why there is nothing to show. GBK texts.
#pragma once

#include <string>

#include "hostapi/host_types.h"

class CFlowStatistics;

// Why nothing can be shown.
extern const char* const kReversedRangeText;  // the start is after the end; no run
extern const char* const kNoTradingDataText;  // no stock had a day record in the period
extern const char* const kNoBlocksText;       // the host gave no blocks, or no data function

// The reason the run that `statistics` holds shows nothing, or empty when it
// has something to show.
std::string EmptyRunReason(const CFlowStatistics& statistics);

// The period combo's text of period `period` (GBK), empty for none.
const char* PeriodName(int period);

// The status line of a run that was stopped; `keptEarlier` when results of
// an earlier query are still shown: "已取消 · 保留上次结果", followed, when
// the query controls were set back to what those results cover, by their
// period and dates: "已取消 · 保留上次结果：最近一周 2026-12-29 至 2027-01-04".
std::string CancelledStatusText(bool keptEarlier, const std::string& period = std::string(),
                                const HostTime& start = HostTime{},
                                const HostTime& end = HostTime{});

// The status line of a run that ran out of memory and was dropped:
// "内存不足，保留上次结果", or, with no earlier results, that the query
// could not run.
std::string OutOfMemoryStatusText(bool keptEarlier);

// The status line of a run over `start` to `end` that took `seconds`: e.g.
// "2026-11-23 至 2026-12-24 · 39 个板块 · 1650 只股票(1648 有数据) · 0.4 秒".
std::string RunStatusText(const HostTime& start, const HostTime& end,
                          const CFlowStatistics& statistics, double seconds);
