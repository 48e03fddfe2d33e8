// A literal rendering of the per-stock computation, kept as the yardstick of
// the engine's fast one: every search scans all slots backwards from the last
// and takes its target's date from the C runtime, every loop walks the days
// one by one. It applies the same rules for bad host data (counts clamped,
// non-finite floats read as 0, zeroed buffers).
#pragma once

#include <vector>

#include "engine/flow_items.h"
#include "engine/local_time.h"
#include "hostapi/host_types.h"

bool ReferenceFindDayRecord(const CTime& day, const unsigned char* records, int count, int& index);
bool ReferenceFindFlowRecord(const CTime& day, const unsigned char* records, int count, int& index);

// The record with its daily series: each day the flow loop finds a flow
// record for, with that day's record (close, volume, mean price) and the
// change from the close of the latest earlier day record.
StockFlowItem ReferenceComputeStock(HostDataFunc data, const char* code, short market,
                                    const char* name, const CTime& start, const CTime& dataEnd,
                                    const CTime& end);

// The streak of a series counted back from its last day; the share and
// streak of a record whose period sums and series are in.
int ReferenceStreak(const DailySeries* series);
void ReferenceExtras(StockFlowItem& s);

// One stock's answers to a trading-day query: `count` day and flow records
// up to `upTo` in zeroed buffers, its latest price and floating shares.
struct ReferenceRecords {
    int count = 0;
    std::vector<unsigned char> days, flows;
    double price = 0, floatShares = 0;
};
ReferenceRecords ReferenceFetch(HostDataFunc data, const char* code, short market,
                                const HostTime& upTo, int count);
// YYYYMMDD of every slot holding a day record.
std::vector<int> ReferenceDayDates(const ReferenceRecords& r);
// The record over the trading days `period` (rising): each day's records
// found by scanning every slot.
StockFlowItem ReferenceTradingStock(const ReferenceRecords& r, const char* code, short market,
                                    const char* name, const std::vector<int>& period);
