// The least a generation run must do: the block-list requests and, for every
// member entry, the four host requests into buffers of the sizes the engine
// uses. No computation, no records.
#pragma once

#include "engine/local_time.h"
#include "hostapi/host_types.h"

// Runs the requests of one query over [start, end] with data up to dataEnd;
// returns a checksum of what the host returned so the work cannot be dropped.
long long RequestFloor(HostDataFunc data, const CTime& start, const CTime& dataEnd);
