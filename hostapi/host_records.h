// The host's record layouts, byte for byte. Every record is packed and
// little-endian; readers copy fields out with memcpy, never by casting a
// host buffer, so an odd offset or a short buffer is never dereferenced.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hostapi/host_types.h"

#pragma pack(push, 1)
struct HostDayRecord {  // request type 4, one per trading day
    HostTime time;      // 0: year, month and day are compared
    float open;         // 7
    float high;         // 11
    float low;          // 15
    float close;        // 19
    float reserved;     // 23
    float volume;       // 27
    float amount;       // 31
};

struct HostFlowRecord {     // request type 31, one per trading day
    int32_t date;           // 0: year * 10000 + month * 100 + day
    uint8_t reserved1[64];  // 4
    float inVolume;         // 68: big-order inflow volume of the day
    float outVolume;        // 72: big-order outflow volume of the day
    uint8_t reserved2[44];  // 76
};

struct HostQuoteRecord {  // request type 104
    uint8_t reserved1[18];
    float price;  // 18: latest price
    uint8_t reserved2[81];
};

struct HostCapitalRecord {  // request type 105
    uint8_t reserved1[49];
    float floatShares;  // 49: floating shares
    uint8_t reserved2[148];
};
#pragma pack(pop)

static_assert(sizeof(HostDayRecord) == 35, "day record size");
static_assert(offsetof(HostDayRecord, open) == 7, "day open");
static_assert(offsetof(HostDayRecord, close) == 19, "day close");
static_assert(offsetof(HostDayRecord, volume) == 27, "day volume");
static_assert(sizeof(HostFlowRecord) == 120, "flow record size");
static_assert(offsetof(HostFlowRecord, inVolume) == 68, "flow in");
static_assert(offsetof(HostFlowRecord, outVolume) == 72, "flow out");
static_assert(sizeof(HostQuoteRecord) == 103, "quote record size");
static_assert(offsetof(HostQuoteRecord, price) == 18, "quote price");
static_assert(sizeof(HostCapitalRecord) == 201, "capital record size");
static_assert(offsetof(HostCapitalRecord, floatShares) == 49, "capital float shares");

// HostBlockList, the buffer of request type 109.
namespace block_list {
constexpr int kMaxBlocks = 100;
constexpr size_t kCountOffset = 0;  // signed 8-bit block count B
constexpr size_t kNamesOffset = 1;  // 20 bytes per block
constexpr size_t kNameBytes = 20;
constexpr size_t kMemberCountsOffset = 2001;  // signed 16-bit per block
constexpr size_t kEntriesOffset = 2201;       // 15 bytes per member entry
constexpr size_t kEntryBytes = 15;
constexpr size_t kEntryMarket = 0;  // signed 8-bit
constexpr size_t kEntryCode = 1;    // 6 characters, no terminator
constexpr size_t kEntryCodeBytes = 6;
constexpr size_t kEntryName = 7;  // 8 bytes, no terminator
constexpr size_t kEntryNameBytes = 8;
constexpr size_t kSlackBytes = 1024;  // extra zeroed bytes after the reported size
static_assert(kNamesOffset + kMaxBlocks * kNameBytes == kMemberCountsOffset, "names area");
static_assert(kMemberCountsOffset + kMaxBlocks * 2 == kEntriesOffset, "counts area");
}  // namespace block_list
