// Which kind of period an item of the period combo is: a calendar period
// (the fixed spans and the custom range), whose flows leave out the end day,
// or the last N trading days up to the end date, the end day included.
#pragma once

// N for a period counted in trading days, 0 for a calendar period and for a
// number that is no period.
int PeriodTradingDays(int period);

inline bool IsTradingDayPeriod(int period) { return PeriodTradingDays(period) > 0; }
