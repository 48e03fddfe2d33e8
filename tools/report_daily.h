// The day rows of quillmark-report --daily: a header of their own, then per
// block its day rows followed by those of each of its member entries.
#pragma once

#include <string>

#include "engine/flow_statistics.h"

extern const char kDailyHeader[];

// The first block whose name, read as UTF-8, is `name`; null for none.
const BlockFlowItem* FindBlockByUtf8Name(const CFlowStatistics& statistics,
                                         const std::string& name);

// The header line and the day rows of every block, or of `only` when it is
// not null; the figures are the series' floats in their shortest float form.
std::string FormatDailyRows(const CFlowStatistics& statistics, const BlockFlowItem* only);
