// A host whose data function answers every request with garbage: random
// bytes, counts that lie, short writes, NaN, infinite and extreme floats,
// negative and zero sizes, sizes of several megabytes, names and codes
// without terminators. Seeded, so a run is the same every time. It writes
// only within the buffers the module makes: count records of the request's
// size, and for the block list the reported size plus 1024 bytes of slack,
// where the module makes room for the list's fixed 2201-byte areas even when
// the host reports less (a host that says 0 and writes its list anyway must
// not corrupt the module). Everything else is fair game.
#pragma once

#include <cstdint>
#include <string>

#include "host/splitmix64.h"
#include "hostapi/host_types.h"
#include "hostapi/scheme.h"

// How the block list of the next query is answered.
enum class ListGarbage {
    Plausible,      // the size it needs, a few blocks, garbage entries
    SizeZero,       // size 0, a list written anyway
    SizeNegative,   // size -1 or INT_MIN, a list written anyway
    SizeMegabytes,  // several MB reported, a small list written
    SizeAbsurd,     // INT_MAX reported
    CountsLie,      // counts far beyond the entries the size covers
    RandomBytes,    // the whole buffer random
    kCount
};

const char* ListGarbageName(ListGarbage kind);

class HostileHost {
public:
    explicit HostileHost(uint64_t seed);
    ~HostileHost();

    // The data function of the host made last (the functions take no context).
    static int QUILL_STDCALL DataFunc(const char* code, short market, int type, void* buffer,
                                      int count, HostTime first, HostTime second, int one,
                                      int zero);

    // Picks the garbage of the next query's block list.
    ListGarbage NextQuery();

    // A scheme with random colours and font entries whose faces fill all 40
    // bytes without a terminator and whose heights are extreme.
    void MakeScheme(ColorScheme& colors, FontScheme& fonts);

    long Requests() const { return m_requests; }
    // Stock requests whose code argument was not a terminated string of at
    // most six characters: the module must never pass the list's raw bytes.
    long UnterminatedCodes() const { return m_unterminatedCodes; }
    // Member entries the last list can give: those both its counts claim and
    // its reported size covers. A module that reads past the reported size
    // asks for more stocks than this.
    int Members() const { return m_members; }
    int DayRequests() const { return m_dayRequests; }  // of the last query

private:
    int Answer(const char* code, int type, unsigned char* buffer, int count, int end);
    int AnswerList(unsigned char* buffer, int count);
    // Plausible records end on `end` (YYYYMMDD), the data end the module asks for.
    int AnswerDays(unsigned char* buffer, int count, int end);
    int AnswerFlows(unsigned char* buffer, int count, int end);
    void WriteList(unsigned char* buffer, size_t room, int entries);
    void RandomFill(unsigned char* p, size_t n);
    float HostileFloat();
    int LyingCount(int count);

    SplitMix64 m_rng;
    ListGarbage m_list = ListGarbage::Plausible;
    long long m_reported = 0;
    long m_requests = 0;
    long m_unterminatedCodes = 0;
    int m_members = 0;
    int m_dayRequests = 0;
};
