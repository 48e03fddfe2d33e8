// A host whose every member request waits a millisecond before the synthetic
// market served answers it, so that a query runs long enough to be acted on
// from inside: a test may act at each member entry (its day-record request),
// counted from 0 in each run.
#pragma once

#include <functional>

#include "hostapi/host_types.h"

struct SlowHost {
    bool inRun = false;
    int member = -1;
    double runStart = 0;  // NowMs() when the run asked for the block list
    std::function<void(int member)> atMember;
};

// The host SlowData serves; null serves none.
void ServeSlowHost(SlowHost* host);

int QUILL_STDCALL SlowData(const char* code, short market, int type, void* buffer, int count,
                           HostTime first, HostTime second, int one, int zero);
// A jump the host ignores.
int QUILL_STDCALL NoJump(const char*, short, int, int, int, int, int);
