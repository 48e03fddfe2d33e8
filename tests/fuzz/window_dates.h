// The dates the window hands the per-stock computation: local midnights of
// days of 1980 to 2999 (its pickers' calendar and the host's opening date).
// Dates outside it (year 0, say) make every day a slot-by-slot search over
// centuries; the engine's answers there are held by its unit tests instead.
#pragma once

#include "engine/local_time.h"
#include "hostapi/opening_date.h"

inline bool IsWindowDate(const CTime& t) {
    const int ymd = t.ToYmd();
    return ymd >= kEarliestOpeningDate && ymd <= kLatestOpeningDate;
}

// Start, data end and end of a query the window can ask for.
inline bool IsWindowQuery(const CTime& start, const CTime& dataEnd, const CTime& end) {
    return IsWindowDate(start) && IsWindowDate(dataEnd) && IsWindowDate(end);
}
