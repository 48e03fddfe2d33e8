// The CSV text of one query's statistics: a header line, then one row per
// block of m_arrBlocks and one per entry of m_arrStocks, in host order.
// A stock's price and floating shares are one host float each and are
// written in float form; every other figure is computed in double.
#pragma once

#include <string>

#include "engine/flow_statistics.h"

extern const char kReportHeader[];
// What --bom writes before the header: spreadsheet programs on Chinese
// systems read a CSV without it in the local code page.
extern const char kUtf8ByteOrderMark[];

// The shortest text that reads back as `v` (0.6, 1e+06).
std::string ShortestDouble(double v);
// For a value that is one host float widened to double: the shortest text
// that reads back as that float (10.9 for 10.899999618530273). A value that
// no float holds gets ShortestDouble.
std::string ShortestHostFloat(double v);

// The two ratio columns as the records store them (‱), or in per cent.
enum class RatioUnit { kPerTenThousand, kPercent };

std::string FormatReport(const CFlowStatistics& statistics,
                         RatioUnit ratios = RatioUnit::kPerTenThousand);
