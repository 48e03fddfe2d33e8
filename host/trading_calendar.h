// Trading days of the synthetic market: weekdays less the exchange's main
// holidays (New Year, Spring Festival week, Labour Day, National Day week).
#pragma once

#include <vector>

bool IsMarketHoliday(int ymd);
bool IsTradingDay(int ymd);
// Ascending YYYYMMDD dates of the trading days in [firstYmd, lastYmd].
std::vector<int> TradingDaysBetween(int firstYmd, int lastYmd);
