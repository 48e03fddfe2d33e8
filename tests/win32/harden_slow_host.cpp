/*
 * Passes each data request on to the synthetic market unchanged, after slowing it and reporting
 * member entries to the host set by ServeSlowHost.
 */
#include "tests/win32/harden_slow_host.h"

#include <windows.h>

#include "host/data_function.h"
#include "tests/win32/harden_support.h"

namespace {

SlowHost* g_host = nullptr;

}  // namespace

void ServeSlowHost(SlowHost* host) { g_host = host; }

int QUILL_STDCALL SlowData(const char* code, short market, int type, void* buffer, int count,
                           HostTime first, HostTime second, int one, int zero) {
    if (SlowHost* h = g_host) {
        if (type == kRequestBlockList && count == -1) {
            h->inRun = true;
            // The increment precedes the callback, so the first day-record request reports member
            // 0.
            h->member = -1;
            h->runStart = NowMs();
        } else if (h->inRun && type != kRequestBlockList) {
            if (type == kRequestDayRecords) {
                ++h->member;
                if (h->atMember) h->atMember(h->member);
            }
            Sleep(1);
        }
    }
    return MarketDataFunc(code, market, type, buffer, count, first, second, one, zero);
}

int QUILL_STDCALL NoJump(const char*, short, int, int, int, int, int) { return 0; }
