// What the window says after a query, in the status static 7017 and, when
// nothing can be shown, in the display area: the period and what the run
// met, or why there is nothing to show. GBK texts.
#pragma once

#include <string>

#include "hostapi/host_types.h"

class CFlowStatistics;
struct BlockFlowItem;

// Why nothing can be shown.
extern const char* const kReversedRangeText;  // the start is after the end; no run
extern const char* const kNoTradingDataText;  // no stock had a day record in the period
extern const char* const kNoBlocksText;       // the host gave no blocks, or no data function
// The days whose flows the period sums (all but its end day) hold no
// trading day, though the end day has one.
extern const char* const kNoFlowDaysText;
// Before the first query.
extern const char* const kChoosePeriodText;  // "选择期间后按 查询"

// The reason the run that `statistics` holds shows nothing, or empty when it
// has something to show.
std::string EmptyRunReason(const CFlowStatistics& statistics);

// What the display says in place of the results: the reason the last query
// shows nothing, else, before any query has shown results, how to start
// one; empty when the results show.
std::string DisplayNotice(bool hasResults, const std::string& reason);

// The days whose flows a period from `start` to `end` sums, as the status
// line names them: the start to the day before the end, the end left out
// ("资金 2026-12-29 至 2026-12-31，不含结束日"), or the one day of a one-day
// period ("资金 2026-12-29").
std::string FlowDaysText(const HostTime& start, const HostTime& end);

// The days of a period counted in trading days, as the status line names
// them: `count` days found (fewer than asked when the host holds fewer), the
// first and the last (YYYYMMDD), e.g. "近5个交易日 2026-12-29 至 2027-01-04",
// or "近1个交易日 2027-01-04" for one day.
std::string TradingDaysText(int count, int firstYmd, int lastYmd);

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

// The status line of a run over `start` to `end` that took `seconds`: the
// days its flows cover (the pickers show the period), then what it met, e.g.
// "资金 2026-11-23 至 2026-12-23，不含结束日 · 39 个板块 · 1650 只股票(1648 有数据) · 0.4 秒";
// for a run of trading days their TradingDaysText in place of the first part.
std::string RunStatusText(const HostTime& start, const HostTime& end,
                          const CFlowStatistics& statistics, double seconds);

// The status line while the stocks of `block` are shown: its name and its
// figures, the statistic in the unit its size calls for, e.g.
// "板块 银行 · 12 只股票(8 增仓) · 涨幅 0.52% · 净额 1.23亿元".
std::string BlockStatusText(const BlockFlowItem& block, int indicator);

// The note when a sixth block is picked for the comparison.
extern const char* const kCompareFullText;  // "最多对比 5 个板块，先取消一个再添加"
