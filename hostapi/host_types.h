// Types shared with the host terminal: its packed date-time, its two service
// functions and the numbers the module passes to them. Portable: no <windows.h>.
#pragma once

#include <cstdint>

#if defined(_WIN32) && defined(__i386__)
#define QUILL_STDCALL __stdcall
#else
#define QUILL_STDCALL
#endif

#pragma pack(push, 1)
// The host's 7-byte date-time; all zero means "no time given". The module uses
// it with zero time of day. By value it fills an 8-byte argument slot.
struct HostTime {
    uint16_t year;
    uint8_t month;
    uint8_t day;
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
};
#pragma pack(pop)
static_assert(sizeof(HostTime) == 7, "HostTime is 7 packed bytes");

// Both service functions remove their own arguments (stdcall on i386).
using HostDataFunc = int(QUILL_STDCALL*)(const char* code, short market, int type, void* buffer,
                                         int count, HostTime first, HostTime second, int one,
                                         int zero);
using HostJumpFunc = int(QUILL_STDCALL*)(const char* code, short market, int a0, int a1, int a2,
                                         int a3, int a4);

// Request types of HostDataFunc.
constexpr int kRequestDayRecords = 4;
constexpr int kRequestFlowRecords = 31;
constexpr int kRequestQuote = 104;
constexpr int kRequestCapital = 105;
constexpr int kRequestBlockList = 109;

// Indicator numbers: the item indexes of the statistic combo.
constexpr int kIndicatorNetAmount = 0;       // "净额"           dNetAmount
constexpr int kIndicatorNetVolume = 1;       // "净量"           dNetVolume
constexpr int kIndicatorNetAmountRatio = 2;  // "占流通市值比例" dNetAmountRatio
constexpr int kIndicatorNetVolumeRatio = 3;  // "占流通盘比例"   dNetVolumeRatio
constexpr int kIndicatorNetAmountShare = 4;  // "净占比"         dNetAmountShare (per cent)
constexpr int kLastIndicator = kIndicatorNetAmountShare;

inline HostTime DateToHostTime(int yyyymmdd) {
    HostTime t{};
    t.year = static_cast<uint16_t>(yyyymmdd / 10000);
    t.month = static_cast<uint8_t>((yyyymmdd / 100) % 100);
    t.day = static_cast<uint8_t>(yyyymmdd % 100);
    return t;
}

inline int HostTimeToDate(const HostTime& t) { return t.year * 10000 + t.month * 100 + t.day; }
