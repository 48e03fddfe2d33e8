/*
 * Answers data requests from an in-memory market by writing packed records into the caller's
 * buffer, and records jump calls for later inspection. ServeMarket must set the market before
 * MarketDataFunc can return anything; requests then go either to the block list writer or, once
 * the stock is found, to the writer for the requested type. The block list is fetched in two
 * calls, one for its size and one for its bytes, and both use the same count limits so that the
 * two agree.
 */
#include "host/data_function.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "host/text_codec.h"
#include "hostapi/host_records.h"

namespace {

// Not owned: the market must stay alive and in place until another one, or null, is served.
const Market* g_served = nullptr;
std::vector<JumpCall> g_jumps;

constexpr size_t kCodeBytes = 6;
// Codes arrive NUL-terminated from the module; reading stops at this bound
// whatever the caller passes.
constexpr size_t kMaxCodeRead = 16;

// The blocks the list can describe: the name and count areas hold 100, and
// each member count is a signed 16-bit number.
int ServedBlockCount(const Market& market) {
    return static_cast<int>(
        std::min<size_t>(market.blocks.size(), static_cast<size_t>(block_list::kMaxBlocks)));
}

int ServedMemberCount(const MarketBlock& block) {
    return static_cast<int>(std::min<size_t>(block.members.size(), SHRT_MAX));
}

const MarketStock* FindServedStock(const char* code, short market) {
    if (!g_served || !code) return nullptr;
    const size_t len = strnlen(code, kMaxCodeRead);
    // The scan goes beyond six bytes so that a longer code is refused and not cut to a match:
    // "6000001" has length 7 and finds nothing.
    if (len != kCodeBytes) return nullptr;
    const int index = g_served->FindStock(market, std::string(code, len));
    return index < 0 ? nullptr : &g_served->stocks[static_cast<size_t>(index)];
}

bool IsZeroTime(const HostTime& t) {
    return t.year == 0 && t.month == 0 && t.day == 0 && t.hour == 0 && t.minute == 0 &&
           t.second == 0;
}

// Values are copied as bytes because record offsets in the caller's buffer need not suit the
// alignment of their types.
void WriteBytes(unsigned char* at, const void* src, size_t n) { std::memcpy(at, src, n); }

int WriteBlockList(const Market& market, unsigned char* out) {
    using namespace block_list;
    const int blocks = ServedBlockCount(market);
    const int8_t count = static_cast<int8_t>(blocks);
    WriteBytes(out + kCountOffset, &count, 1);
    size_t entry = kEntriesOffset;
    for (int k = 0; k < blocks; ++k) {
        const MarketBlock& block = market.blocks[static_cast<size_t>(k)];
        // The cut leaves one byte of the cleared field unused, which keeps a zero after the name.
        // Stock names below may fill their whole field, so a reader must go by its length.
        const std::string name = CutGbk(block.name, kNameBytes - 1);
        unsigned char* nameAt = out + kNamesOffset + kNameBytes * static_cast<size_t>(k);
        std::memset(nameAt, 0, kNameBytes);
        WriteBytes(nameAt, name.data(), name.size());
        const int members = ServedMemberCount(block);
        const int16_t members16 = static_cast<int16_t>(members);
        WriteBytes(out + kMemberCountsOffset + 2 * static_cast<size_t>(k), &members16, 2);
        for (int m = 0; m < members; ++m) {
            // Members are indexes into market.stocks and are used without a range check, so the
            // market must be built with valid ones.
            const MarketStock& stock =
                market.stocks[static_cast<size_t>(block.members[static_cast<size_t>(m)])];
            unsigned char* e = out + entry;
            std::memset(e, 0, kEntryBytes);
            const int8_t mk = static_cast<int8_t>(stock.market);
            WriteBytes(e + kEntryMarket, &mk, 1);
            WriteBytes(e + kEntryCode, stock.code.data(),
                       std::min(stock.code.size(), kEntryCodeBytes));
            const std::string stockName = CutGbk(stock.name, kEntryNameBytes);
            WriteBytes(e + kEntryName, stockName.data(), stockName.size());
            entry += kEntryBytes;
        }
    }
    return static_cast<int>(entry);
}

// The records dated on or before `last` (all when `last` is 0), at most
// `count` of them, the latest ones, ascending.
template <typename Rec>
std::pair<size_t, size_t> LastRecordsUpTo(const std::vector<Rec>& records, int last, int count) {
    size_t end = records.size();
    // The binary search needs records in ascending date order. For dates 1, 2, 3 and 5 with last 3
    // and count 2, end is 3 and the result is [1, 3), the records dated 2 and 3.
    if (last != 0) {
        end = static_cast<size_t>(
            std::upper_bound(records.begin(), records.end(), last,
                             [](int day, const Rec& r) { return day < r.date; }) -
            records.begin());
    }
    // The count must not be negative, as the cast would make it huge; MarketDataFunc passes on
    // only positive counts.
    const size_t n = std::min(end, static_cast<size_t>(count));
    return {end - n, end};
}

int WriteDayRecords(const MarketStock& stock, unsigned char* out, int count, int last) {
    const auto range = LastRecordsUpTo(stock.days, last, count);
    for (size_t i = range.first; i < range.second; ++i) {
        const MarketDay& d = stock.days[i];
        HostDayRecord r{};
        r.time = DateToHostTime(d.date);
        r.open = d.open;
        r.high = d.high;
        r.low = d.low;
        r.close = d.close;
        r.volume = d.volume;
        r.amount = d.amount;
        WriteBytes(out + sizeof r * (i - range.first), &r, sizeof r);
    }
    return static_cast<int>(range.second - range.first);
}

int WriteFlowRecords(const MarketStock& stock, unsigned char* out, int count, int last) {
    const auto range = LastRecordsUpTo(stock.flows, last, count);
    for (size_t i = range.first; i < range.second; ++i) {
        const MarketFlow& f = stock.flows[i];
        HostFlowRecord r{};
        r.date = f.date;
        r.inVolume = f.inVolume;
        r.outVolume = f.outVolume;
        WriteBytes(out + sizeof r * (i - range.first), &r, sizeof r);
    }
    return static_cast<int>(range.second - range.first);
}

}  // namespace

void ServeMarket(const Market* market) { g_served = market; }

int BlockListBytes(const Market& market) {
    // This must add up to what WriteBlockList returns, because a caller sizes its buffer by it. A
    // change to the limits or the entry layout has to reach both.
    size_t members = 0;
    const int blocks = ServedBlockCount(market);
    for (int k = 0; k < blocks; ++k) {
        members += static_cast<size_t>(ServedMemberCount(market.blocks[static_cast<size_t>(k)]));
    }
    return static_cast<int>(block_list::kEntriesOffset + block_list::kEntryBytes * members);
}

int QUILL_STDCALL MarketDataFunc(const char* code, short market, int type, void* buffer, int count,
                                 HostTime /*first*/, HostTime second, int /*one*/, int /*zero*/) {
    if (!g_served) return 0;
    unsigned char* out = static_cast<unsigned char*>(buffer);
    // The block list concerns no single stock, so it is handled before the code is looked up. The
    // writer is not told the buffer's size; the caller must provide the bytes the size query
    // reported.
    if (type == kRequestBlockList) {
        if (!out) return count == -1 ? BlockListBytes(*g_served) : 0;
        return WriteBlockList(*g_served, out);
    }
    const MarketStock* stock = FindServedStock(code, market);
    if (!stock || !out) return 0;
    // An all-zero end time means no upper date, which the record writers take as last 0.
    const int last = IsZeroTime(second) ? 0 : HostTimeToDate(second);
    switch (type) {
        case kRequestDayRecords:
            return count > 0 ? WriteDayRecords(*stock, out, count, last) : 0;
        case kRequestFlowRecords:
            return count > 0 ? WriteFlowRecords(*stock, out, count, last) : 0;
        case kRequestQuote:
            // Only the price is written; the rest of the caller's record keeps its contents. The
            // count is not consulted for this request or for capital.
            WriteBytes(out + offsetof(HostQuoteRecord, price), &stock->price, sizeof(float));
            return 1;
        case kRequestCapital:
            WriteBytes(out + offsetof(HostCapitalRecord, floatShares), &stock->floatShares,
                       sizeof(float));
            return 1;
        default:
            return 0;
    }
}

int QUILL_STDCALL RecordingJumpFunc(const char* code, short market, int a0, int a1, int a2, int a3,
                                    int a4) {
    JumpCall call;
    // A null code is recorded as a call whose code was never assigned, so the call still appears
    // in the list.
    if (code) call.code.assign(code, strnlen(code, kMaxCodeRead));
    call.market = market;
    const int args[5] = {a0, a1, a2, a3, a4};
    std::copy(args, args + 5, call.args);
    g_jumps.push_back(call);
    return 1;
}

// The reference is to the live list, so later jumps and ClearRecordedJumps show through it; copy
// it to keep a snapshot.
const std::vector<JumpCall>& RecordedJumps() { return g_jumps; }

void ClearRecordedJumps() { g_jumps.clear(); }
