// Shared pieces of the engine tests: trading-day fixtures, field-by-field bit
// comparison of stock records, and a scoped time zone.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/flow_items.h"
#include "engine/flow_statistics.h"
#include "fake_host.h"

// Weekday records from `fromYmd` to `toYmd`; prices and volumes change from
// day to day so that a wrong record gives a different sum.
std::vector<HostDayRecord> WeekdayRecords(int fromYmd, int toYmd);
std::vector<HostFlowRecord> WeekdayFlows(int fromYmd, int toYmd);

// Whether two series hold the same days bit for bit (null and empty alike).
bool SameSeries(const DailySeries* a, const DailySeries* b);

// Empty when the two records agree bit for bit in every field, else the
// names of the fields that differ.
std::string DifferingFields(const StockFlowItem& a, const StockFlowItem& b);
std::string DifferingFields(const BlockFlowItem& a, const BlockFlowItem& b);

// Empty when two runs hold the same records: the same sizes, every block and
// stock record equal bit for bit, each block's members the same entries of
// the stock array, and every entry of each run its own object. Otherwise
// what differs, first differences first.
std::string DifferingRuns(const CFlowStatistics& a, const CFlowStatistics& b);

// Sets TZ for the scope (native builds only; a no-op on Windows).
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::string m_old;
    bool m_hadOld = false;
};
