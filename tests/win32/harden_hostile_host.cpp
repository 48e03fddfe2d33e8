/*
 * Answers a host's data requests with seeded garbage, so that a module reading them can be tested
 * against lies about size, count and content. A request enters through a static function, finds
 * the current host in a global and is sent on by type to the code that fills the caller's buffer
 * and returns a count. NextQuery must run before each query, since it picks how the block list
 * lies and clears the per-query tallies. The list takes two calls: the size reported in the first
 * decides how much the second may write. One generator feeds every draw, so adding or removing a
 * draw shifts all later answers for the same seed.
 */
#include "tests/win32/harden_hostile_host.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "host/civil_date.h"
#include "hostapi/host_records.h"

namespace {
// The host that DataFunc answers for, not owned; null while none is registered.
HostileHost* g_host = nullptr;

using namespace block_list;

// Bytes of a list whose entries end at entry `entries`.
long long ListBytes(int entries) {
    // Widened before multiplying, so a large entry count cannot overflow int. ListBytes(0) is the
    // size of the fixed areas before the first entry.
    return static_cast<long long>(kEntriesOffset) + static_cast<long long>(kEntryBytes) * entries;
}

// These three copy bytes instead of storing through a typed pointer, because a field in the byte
// buffer may not be aligned for its type.
void Put16(unsigned char* p, int16_t v) { std::memcpy(p, &v, sizeof v); }
void PutFloat(unsigned char* p, float v) { std::memcpy(p, &v, sizeof v); }
void Put32(unsigned char* p, int32_t v) { std::memcpy(p, &v, sizeof v); }

// NaN, both infinities, the extremes, the smallest denormal, -1 and 0 in
// two thirds of the draws; an ordinary value otherwise.
float HostileFloatOf(int pick, SplitMix64& rng) {
    switch (pick) {
        case 0:
            return std::numeric_limits<float>::quiet_NaN();
        case 1:
            return std::numeric_limits<float>::infinity();
        case 2:
            return -std::numeric_limits<float>::infinity();
        case 3:
            return std::numeric_limits<float>::max();
        case 4:
            return -std::numeric_limits<float>::max();
        case 5:
            return std::numeric_limits<float>::denorm_min();
        case 6:
            return -1.0f;
        case 7:
            return 0.0f;
        default:
            return static_cast<float>(rng.Uniform() * 100.0);
    }
}
}  // namespace

const char* ListGarbageName(ListGarbage kind) {
    // In the order of the ListGarbage values, which index it directly. A new kind needs its name
    // at the same place, and kCount itself must not be passed.
    static const char* const names[] = {"plausible",   "size 0",       "negative size", "megabytes",
                                        "absurd size", "lying counts", "random bytes"};
    return names[static_cast<int>(kind)];
}

HostileHost::HostileHost(uint64_t seed) : m_rng(seed) { g_host = this; }

HostileHost::~HostileHost() {
    // Only the registered host clears the pointer: destroying an older host leaves a newer one in
    // service.
    if (g_host == this) g_host = nullptr;
}

int QUILL_STDCALL HostileHost::DataFunc(const char* code, short, int type, void* buffer, int count,
                                        HostTime, HostTime second, int, int) {
    if (!g_host) return 0;
    // The end date is the base of the day arithmetic in AnswerDays and AnswerFlows, so an invalid
    // one is replaced by a fixed valid date.
    const int end = IsValidYmd(HostTimeToDate(second)) ? HostTimeToDate(second) : 20100615;
    return g_host->Answer(code, type, static_cast<unsigned char*>(buffer), count, end);
}

ListGarbage HostileHost::NextQuery() {
    // The total request count and the last reported size carry over; only the tallies of a single
    // query restart.
    m_list = static_cast<ListGarbage>(m_rng.Below(static_cast<int>(ListGarbage::kCount)));
    m_members = 0;
    m_dayRequests = 0;
    return m_list;
}

void HostileHost::RandomFill(unsigned char* p, size_t n) {
    for (size_t k = 0; k < n; ++k) p[k] = static_cast<unsigned char>(m_rng.Next());
}

// Twelve picks, of which 0 to 7 are the special values and 8 to 11 fall through to an ordinary
// one.
float HostileHost::HostileFloat() { return HostileFloatOf(m_rng.Below(12), m_rng); }

int HostileHost::LyingCount(int count) {
    // Seven equal chances, two of which can be harmless. For a count of 10 the answers are -1,
    // INT_MIN, INT_MAX, 11, 25, 0 and 10. The result says nothing about how much was really
    // written.
    switch (m_rng.Below(7)) {
        case 0:
            return -1;
        case 1:
            return INT_MIN;
        case 2:
            return INT_MAX;
        case 3:
            return count + 1;
        case 4:
            return count * 2 + 5;
        case 5:
            return 0;
        default:
            return count;
    }
}

int HostileHost::Answer(const char* code, int type, unsigned char* buffer, int count, int end) {
    ++m_requests;
    // Leaves before the code check, which concerns stock requests only.
    if (type == kRequestBlockList) return AnswerList(buffer, count);
    // The scan stops at 16 bytes, so a code without a terminator is counted without reading on
    // through memory. A null code counts too.
    if (!code || strnlen(code, 16) > 6) ++m_unterminatedCodes;
    switch (type) {
        case kRequestDayRecords:
            // Counted before the buffer is looked at, so it tallies the stocks asked for, whatever
            // the answer. The test holds it against Members().
            ++m_dayRequests;
            return AnswerDays(buffer, count, end);
        case kRequestFlowRecords:
            return AnswerFlows(buffer, count, end);
        case kRequestQuote:
        case kRequestCapital: {
            const size_t bytes =
                type == kRequestQuote ? sizeof(HostQuoteRecord) : sizeof(HostCapitalRecord);
            const size_t at = type == kRequestQuote ? offsetof(HostQuoteRecord, price)
                                                    : offsetof(HostCapitalRecord, floatShares);
            if (!buffer || count < 1) return LyingCount(1);
            // Three answers in ten are wholly random. Of the other seven, 80% (56% of the total)
            // set one float and leave the rest of the record as the caller had it, and 14% write
            // nothing.
            if (m_rng.Chance(0.3)) {
                RandomFill(buffer, bytes);
            } else if (m_rng.Chance(0.8)) {
                PutFloat(buffer + at, HostileFloat());
            }  // else: nothing written
            return LyingCount(1);
        }
        default:
            return LyingCount(0);
    }
}

int HostileHost::AnswerList(unsigned char* buffer, int count) {
    if (count == -1 || !buffer) {
        // The size request.
        switch (m_list) {
            case ListGarbage::SizeZero:
                m_reported = 0;
                break;
            case ListGarbage::SizeNegative:
                m_reported = m_rng.Chance(0.5) ? -1 : INT_MIN;
                break;
            case ListGarbage::SizeMegabytes:
                // From 3 to 8 MB.
                m_reported = (3 + m_rng.Below(6)) * 1024 * 1024;
                break;
            case ListGarbage::SizeAbsurd:
                m_reported = INT_MAX;
                break;
            default:
                // Room for 0 to 39 entries; plausible lists, lying counts and random bytes all
                // report a size this way.
                m_reported = ListBytes(m_rng.Below(40));
                break;
        }
        return static_cast<int>(m_reported);
    }
    // Nothing is written, so Members() stays at the 0 set by NextQuery.
    if (m_list == ListGarbage::SizeAbsurd) return LyingCount(1);  // no room is known
    // The module's buffer: the reported size (at least the list's fixed
    // areas) and its 1024 bytes of slack.
    const size_t room =
        static_cast<size_t>(std::max<long long>(m_reported, ListBytes(0))) + kSlackBytes;
    // Whole entries inside the reported size, without the slack. A reported size of 0 or less
    // gives 0 here, so any member read from such a list is one too many.
    const int covered = static_cast<int>(
        std::max<long long>(0, (std::max<long long>(m_reported, 0) - ListBytes(0)) / kEntryBytes));
    WriteList(buffer, room, covered);
    return LyingCount(1);
}

void HostileHost::WriteList(unsigned char* buffer, size_t room, int covered) {
    if (m_list == ListGarbage::RandomBytes) {
        RandomFill(buffer, room);
    } else {
        int blocks = 0;
        switch (m_list) {
            case ListGarbage::CountsLie:
                blocks = m_rng.Chance(0.3) ? 127 : 1 + m_rng.Below(100);
                break;
            case ListGarbage::SizeZero:
            case ListGarbage::SizeNegative:
                // Either -127 to -1, or 1 to 5 blocks that the reported size has no room for.
                blocks = m_rng.Chance(0.5) ? -1 - m_rng.Below(127) : 1 + m_rng.Below(5);
                break;
            default:
                blocks = 1 + m_rng.Below(5);
                break;
        }
        buffer[kCountOffset] = static_cast<unsigned char>(static_cast<int8_t>(blocks));
        // The count byte may claim up to 127 blocks, but names and member counts are written for
        // at most kMaxBlocks, which keeps them inside the fixed areas.
        const int areas = std::min(std::max(blocks, 0), kMaxBlocks);
        // Entries still to be shared among the blocks. With 10 covered, a first block that draws 6
        // leaves 0 to 4 for the next. The cap of 40 keeps a list of several megabytes from
        // claiming thousands of stocks.
        int budget = std::min(covered, 40);
        for (int k = 0; k < areas; ++k) {
            unsigned char* name = buffer + kNamesOffset + kNameBytes * static_cast<size_t>(k);
            // Names that fill the field, with no terminator, ending in half a
            // double-byte character, or random bytes.
            if (m_rng.Chance(0.5)) {
                std::memset(name, 0xB0, kNameBytes);
            } else {
                RandomFill(name, kNameBytes);
            }
            int16_t members = 0;
            if (m_list == ListGarbage::CountsLie) {
                const int pick = m_rng.Below(4);
                members = pick == 0   ? int16_t(32767)
                          : pick == 1 ? int16_t(-32768)
                                      : static_cast<int16_t>(m_rng.Next());
            } else {
                members = static_cast<int16_t>(budget > 0 ? m_rng.Below(budget + 1) : 0);
                budget -= members;
                // The budget stays spent when a negative count replaces the drawn one, so the list
                // then claims fewer members than it could.
                if (m_rng.Chance(0.1)) members = static_cast<int16_t>(-1 - m_rng.Below(100));
            }
            Put16(buffer + kMemberCountsOffset + 2 * static_cast<size_t>(k), members);
        }
        // Entries: random markets, codes and names that fill their fields.
        const size_t entries = (room - kEntriesOffset) / kEntryBytes;
        // Fills the slack as well, so a read past the reported size meets entries that look like
        // stocks and shows up as extra day requests.
        for (size_t j = 0; j < entries; ++j) {
            unsigned char* e = buffer + kEntriesOffset + kEntryBytes * j;
            if (m_rng.Chance(0.5)) {
                RandomFill(e, kEntryBytes);
            } else {
                e[kEntryMarket] = static_cast<unsigned char>(m_rng.Below(256));
                std::memset(e + kEntryCode, '6', kEntryCodeBytes);
                std::memset(e + kEntryName, 0xC4, kEntryNameBytes);
            }
        }
    }
    // What the module can take: members both claimed and covered.
    const int8_t rawBlocks = static_cast<int8_t>(buffer[kCountOffset]);
    // Read back from the buffer, so a list of random bytes is measured in the same way as a built
    // one. A negative block count means no blocks.
    const int blocks = std::min<int>(std::max<int>(rawBlocks, 0), kMaxBlocks);
    long long claimed = 0;
    for (int k = 0; k < blocks; ++k) {
        int16_t c;
        std::memcpy(&c, buffer + kMemberCountsOffset + 2 * static_cast<size_t>(k), sizeof c);
        // Negative counts add nothing. Counts of 32767, -32768 and 12 claim 32779; with 20 entries
        // covered, Members() becomes 20.
        claimed += std::max<int>(c, 0);
    }
    m_members = static_cast<int>(std::min<long long>(claimed, covered));
}

int HostileHost::AnswerDays(unsigned char* buffer, int count, int end) {
    if (!buffer || count <= 0) return LyingCount(0);
    const size_t n = static_cast<size_t>(count);
    switch (m_rng.Below(5)) {
        case 0:  // random bytes, a lying count
            RandomFill(buffer, n * sizeof(HostDayRecord));
            return LyingCount(count);
        case 1: {  // a short write that claims the whole buffer
            // At least one record is left unwritten, and for a count of 1 the only one is.
            const size_t written = n > 1 ? static_cast<size_t>(m_rng.Below(count)) : 0;
            RandomFill(buffer, written * sizeof(HostDayRecord));
            return count;
        }
        case 2:  // nothing written, everything claimed
            return m_rng.Chance(0.5) ? count : INT_MAX;
        default: {  // plausible or impossible dates with hostile figures
            const bool ordered = m_rng.Chance(0.5);
            for (size_t k = 0; k < n; ++k) {
                unsigned char* r = buffer + k * sizeof(HostDayRecord);
                HostTime t{};
                if (ordered) {
                    // Consecutive calendar days with the last record on the end date: a count of 3
                    // ending on 20100615 gives 20100613, 20100614 and 20100615.
                    const int ymd =
                        YmdFromDays(DaysFromYmd(end) - (count - 1 - static_cast<int>(k)));
                    t = DateToHostTime(ymd);
                } else {
                    t.year =
                        static_cast<uint16_t>(m_rng.Chance(0.3) ? 0xFFFF : 2009 + m_rng.Below(3));
                    // Months run from 0 to 14 and days from 0 to 39, so possible and impossible
                    // dates mix, in no order.
                    t.month = static_cast<uint8_t>(m_rng.Below(15));
                    t.day = static_cast<uint8_t>(m_rng.Below(40));
                }
                std::memcpy(r, &t, sizeof t);
                // Treats everything from `open` to the end of the record as 4-byte floats; a field
                // of another kind added there would receive float bits.
                for (size_t f = offsetof(HostDayRecord, open); f < sizeof(HostDayRecord); f += 4)
                    PutFloat(r + f, HostileFloat());
            }
            return LyingCount(count);
        }
    }
}

int HostileHost::AnswerFlows(unsigned char* buffer, int count, int end) {
    if (!buffer || count <= 0) return LyingCount(0);
    const size_t n = static_cast<size_t>(count);
    if (m_rng.Chance(0.3)) {
        RandomFill(buffer, n * sizeof(HostFlowRecord));
        return LyingCount(count);
    }
    // A short write may cover anything from no record to all of them, while the returned count is
    // still drawn from the full request.
    const size_t written = m_rng.Chance(0.3) ? static_cast<size_t>(m_rng.Below(count + 1)) : n;
    for (size_t k = 0; k < written; ++k) {
        unsigned char* r = buffer + k * sizeof(HostFlowRecord);
        const int pick = m_rng.Below(4);
        // Dates are placed by the requested count, not the written one. With 3 of 5 records
        // written and an end of 20100615, the ordinary dates stop at 20100613.
        const int32_t date =
            pick == 0   ? INT_MIN
            : pick == 1 ? -20100615
            : pick == 2 ? static_cast<int32_t>(m_rng.Next())
                        : YmdFromDays(DaysFromYmd(end) - (count - 1 - static_cast<int>(k)));
        Put32(r + offsetof(HostFlowRecord, date), date);
        PutFloat(r + offsetof(HostFlowRecord, inVolume), HostileFloat());
        PutFloat(r + offsetof(HostFlowRecord, outVolume), HostileFloat());
    }
    return LyingCount(count);
}

void HostileHost::MakeScheme(ColorScheme& colors, FontScheme& fonts) {
    for (uint32_t& c : colors.colors) c = static_cast<uint32_t>(m_rng.Next());
    static const int16_t heights[] = {0, 1, -1, 12, -12, 40, -72, 300, -300};
    for (FontSchemeEntry& e : fonts.entries) {
        if (m_rng.Chance(0.5)) {
            std::memset(e.szFace, 0xCB, sizeof e.szFace);  // half characters, no terminator
        } else {
            RandomFill(reinterpret_cast<unsigned char*>(e.szFace), sizeof e.szFace);
        }
        // The index range comes from the table's own size, so heights can be added freely, though
        // that changes what a seed produces.
        e.nHeight = heights[m_rng.Below(static_cast<int>(sizeof heights / sizeof heights[0]))];
    }
}
