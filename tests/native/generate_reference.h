// A literal rendering of the generation run, kept as the yardstick of the
// engine's: every member entry of every block is computed anew, with its four
// host requests, and summed into its block in list order, with the same
// progress calls. The list is read through the engine's bounded reader, whose
// rules for bad lists are tested on their own.
#pragma once

#include <memory>
#include <vector>

#include "engine/flow_statistics.h"
#include "engine/generate_progress.h"
#include "hostapi/host_types.h"

// A new statistics object holding one run over the list of request `type`
// for the period [start, end] with data up to dataEnd.
std::unique_ptr<CFlowStatistics> ReferenceGenerate(const HostTime& start, const HostTime& dataEnd,
                                                   const HostTime& end, int type, HostDataFunc data,
                                                   IGenerateProgress* progress);

// The same over the last `days` trading days up to `end`: every member
// entry asked for anew, many more records than the period needs, the
// market's dates gathered from all of them, each day's records found by
// scanning every slot.
std::unique_ptr<CFlowStatistics> ReferenceGenerateTradingDays(const HostTime& end,
                                                              const HostTime& dataEnd, int days,
                                                              int type, HostDataFunc data);

// The per-day sums of stock series (null ones add nothing), by date: a
// block's over its member entries, the market's over distinct stocks. A
// day's change is the mean over the series with a priced day record that day.
DailySeries ReferenceDailySum(const std::vector<const DailySeries*>& series);
