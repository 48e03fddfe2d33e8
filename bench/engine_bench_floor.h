// The least a generation run must do: the block-list requests and the four
// host requests of a stock into buffers of the sizes the engine uses. No
// computation, no records.
#pragma once

#include "engine/local_time.h"
#include "hostapi/host_types.h"

enum class FloorRequests {
    PerMemberEntry,  // every member entry asked for, as a run once did
    PerStock,        // each distinct stock asked for once
};

// Runs the requests of one query over [start, end] with data up to dataEnd;
// returns a checksum of what the host returned so the work cannot be dropped.
long long RequestFloor(HostDataFunc data, const CTime& start, const CTime& dataEnd,
                       FloorRequests requests);
