// Market directories: blocks.csv, stocks.csv, days.csv, flows.csv (UTF-8).
// blocks.csv has one row per membership; a row with empty market and code
// lists a block without members.
#pragma once

#include <string>

#include "host/market.h"

// Loads a market directory. On failure returns false and sets `error` to one
// line naming the file and line ("days.csv:12: unparsable number 'x'").
bool LoadMarketDirectory(const std::string& dir, Market& market, std::string& error);

// Writes a market as a directory (used by tests and to export the synthetic market).
bool SaveMarketDirectory(const std::string& dir, const Market& market, std::string& error);
