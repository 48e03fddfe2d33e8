// The CSV text of one query's statistics: a header line, then one row per
// block of m_arrBlocks and one per entry of m_arrStocks, in host order.
#pragma once

#include <string>

#include "engine/flow_statistics.h"

extern const char kReportHeader[];

std::string FormatReport(const CFlowStatistics& statistics);
