// A literal rendering of the per-stock computation, kept as the yardstick of
// the engine's fast one: every search scans all slots backwards from the last
// and takes its target's date from the C runtime, every loop walks the days
// one by one. It applies the same rules for bad host data (counts clamped,
// non-finite floats read as 0, zeroed buffers).
#pragma once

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
