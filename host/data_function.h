// The host's two service functions over a served market, in the host's byte
// layouts. The functions have no context argument, so the market they serve
// is set process-wide.
#pragma once

#include <string>
#include <vector>

#include "host/market.h"
#include "hostapi/host_types.h"

// The market the data function serves; null serves nothing (every request
// writes nothing and returns 0). The market must outlive its serving.
void ServeMarket(const Market* market);

// HostDataFunc over the served market: request types 109, 4, 31, 104, 105.
int QUILL_STDCALL MarketDataFunc(const char* code, short market, int type, void* buffer, int count,
                                 HostTime first, HostTime second, int one, int zero);

// Bytes of the block list (request 109 with a null buffer and count -1).
int BlockListBytes(const Market& market);

struct JumpCall {
    std::string code;
    int market = 0;
    int args[5] = {};
};

// HostJumpFunc that records its calls.
int QUILL_STDCALL RecordingJumpFunc(const char* code, short market, int a0, int a1, int a2, int a3,
                                    int a4);
const std::vector<JumpCall>& RecordedJumps();
void ClearRecordedJumps();
