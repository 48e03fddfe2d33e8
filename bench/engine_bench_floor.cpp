/*
 * Replays the host traffic of one query: the block list is fetched once, then its member entries
 * are walked to drive the requests for stocks. Answers land in buffers reused from stock to stock,
 * and only the return values are summed.
 */
#include "engine_bench_floor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "engine/flow_plan.h"
#include "engine/member_entry.h"
#include "hostapi/host_records.h"

long long RequestFloor(HostDataFunc data, const CTime& start, const CTime& dataEnd,
                       FloorRequests requests) {
    using namespace block_list;
    const HostTime none{};
    const int reported = data("", -1, kRequestBlockList, nullptr, -1, none, none, 1, 0);
    // The call without a buffer supplies the size; a negative answer counts as 0.
    std::vector<unsigned char> list(static_cast<size_t>(std::max(reported, 0)) + kSlackBytes, 0);
    data("", -1, kRequestBlockList, list.data(), 1, none, none, 1, 0);

    const int n = static_cast<int>(RecordCountFor((dataEnd - start) / CTime::kSecondsPerDay));
    const HostTime endDate = dataEnd.ToHostDate();
    std::vector<unsigned char> days(static_cast<size_t>(n) * sizeof(HostDayRecord));
    std::vector<unsigned char> flows(static_cast<size_t>(n) * sizeof(HostFlowRecord));
    unsigned char quote[sizeof(HostQuoteRecord)] = {};
    unsigned char capital[sizeof(HostCapitalRecord)] = {};
    std::unordered_set<uint64_t> asked;

    long long sum = 0;
    // The count is a signed byte, so 0xFF reads as -1 and gives no blocks.
    const int blocks = std::clamp<int>(static_cast<int8_t>(list[kCountOffset]), 0, kMaxBlocks);
    size_t entry = kEntriesOffset;
    for (int k = 0; k < blocks; ++k) {
        int16_t members;
        std::memcpy(&members, &list[kMemberCountsOffset + 2 * static_cast<size_t>(k)], 2);
        // The entry offset runs on across blocks: after a block of 3, the next starts at the
        // fourth entry.
        for (int m = 0; m < members && entry + kEntryBytes <= list.size();
             ++m, entry += kEntryBytes) {
            // The extra zero byte ends a code that fills its field.
            char code[kEntryCodeBytes + 1] = {};
            std::memcpy(code, &list[entry + kEntryCode], kEntryCodeBytes);
            const short market = static_cast<int8_t>(list[entry + kEntryMarket]);
            // A stock in three blocks costs 4 requests here, 12 with PerMemberEntry.
            if (requests == FloorRequests::PerStock &&
                !asked.insert(StockKeyOf(code, market)).second)
                continue;
            sum += data(code, market, kRequestDayRecords, days.data(), n, none, endDate, 1, 0);
            sum += data(code, market, kRequestFlowRecords, flows.data(), n, none, endDate, 1, 0);
            sum += data(code, market, kRequestQuote, quote, 1, none, none, 1, 0);
            sum += data(code, market, kRequestCapital, capital, 1, none, none, 1, 0);
        }
    }
    return sum;
}
