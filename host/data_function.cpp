/*
 * Answers market data requests by copying parts of one process-wide Market into the caller's
 * buffer at fixed byte offsets. ServeMarket must set that market first, and Market::Reindex must
 * have run on it, because stocks are found through its lookup table. MarketDataFunc sends a block
 * list request straight to its writer; the other types first find a stock, and day and flow
 * records also go through LastRecordsUpTo, which picks the range to copy. Jump calls are kept in a
 * separate list until it is cleared.
 */
#include "host/data_function.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "host/text_codec.h"
#include "hostapi/host_records.h"

namespace {

const Market* g_served = nullptr;
std::vector<JumpCall> g_jumps;

constexpr size_t kCodeBytes = 6;
// Codes arrive NUL-terminated from the module; reading stops at this bound
// whatever the caller passes.
constexpr size_t kMaxCodeRead = 16;

// The blocks the list can describe: the name and count areas hold 100, and
// each member count is a signed 16-bit number.
int ServedBlockCount(const Market& market) {
    // A market of 130 blocks is served as its first 100. WriteBlockList and BlockListBytes must
    // both count through here, or the size reported would not match the bytes written.
    return static_cast<int>(
        std::min<size_t>(market.blocks.size(), static_cast<size_t>(block_list::kMaxBlocks)));
}

int ServedMemberCount(const MarketBlock& block) {
    return static_cast<int>(std::min<size_t>(block.members.size(), SHRT_MAX));
}

// The result points into the served market's stocks, so it holds only until they change. A code of
// seven characters is refused, not cut to six.
const MarketStock* FindServedStock(const char* code, short market) {
    if (!g_served || !code) return nullptr;
    const size_t len = strnlen(code, kMaxCodeRead);
    if (len != kCodeBytes) return nullptr;
    const int index = g_served->FindStock(market, std::string(code, len));
    return index < 0 ? nullptr : &g_served->stocks[static_cast<size_t>(index)];
}

bool IsZeroTime(const HostTime& t) {
    return t.year == 0 && t.month == 0 && t.day == 0 && t.hour == 0 && t.minute == 0 &&
           t.second == 0;
}

void WriteBytes(unsigned char* at, const void* src, size_t n) { std::memcpy(at, src, n); }

// Fills one area of names and one of member counts, both indexed by block, and a single run of
// entries where the members of successive blocks follow each other. A block's entries are found by
// adding up the counts before it, so counts and entries must agree.
int WriteBlockList(const Market& market, unsigned char* out) {
    using namespace block_list;
    const int blocks = ServedBlockCount(market);
    const int8_t count = static_cast<int8_t>(blocks);
    WriteBytes(out + kCountOffset, &count, 1);
    size_t entry = kEntriesOffset;
    for (int k = 0; k < blocks; ++k) {
        const MarketBlock& block = market.blocks[static_cast<size_t>(k)];
        // Asking for one byte less than the area keeps a zero from the memset after the longest
        // name.
        const std::string name = CutGbk(block.name, kNameBytes - 1);
        unsigned char* nameAt = out + kNamesOffset + kNameBytes * static_cast<size_t>(k);
        std::memset(nameAt, 0, kNameBytes);
        WriteBytes(nameAt, name.data(), name.size());
        const int members = ServedMemberCount(block);
        const int16_t members16 = static_cast<int16_t>(members);
        WriteBytes(out + kMemberCountsOffset + 2 * static_cast<size_t>(k), &members16, 2);
        for (int m = 0; m < members; ++m) {
            // Each member must be a valid index into market.stocks. A stock that belongs to two
            // blocks gets an entry in both.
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
    // With records dated 20240102, 20240103 and 20240105, last 20240104 and count 1, the search
    // gives end 2 and the result is {1, 2}, the record of 20240103. Both the shortcut and the
    // search need ascending dates. No records, or none early enough, gives an empty range.
    size_t end = records.size();
    // Most requests reach the latest record: then no search.
    if (last != 0 && !records.empty() && records.back().date > last) {
        end = static_cast<size_t>(
            std::upper_bound(records.begin(), records.end(), last,
                             [](int day, const Rec& r) { return day < r.date; }) -
            records.begin());
    }
    // A negative count would turn huge in the cast and select every record up to end;
    // MarketDataFunc lets only positive counts through.
    const size_t n = std::min(end, static_cast<size_t>(count));
    return {end - n, end};
}

// Records are written field by field straight into the caller's buffer:
// built in a local record and copied whole, each copy read back fields just
// stored at other widths and offsets, which stalled the processor on every
// record (the records of a query of a large market were most of its time).
template <typename T>
void WriteField(unsigned char* record, size_t offset, const T& value) {
    // memcpy works at offsets that are not aligned for T. The size copied comes from T, so a value
    // must already have the width of its field.
    std::memcpy(record + offset, &value, sizeof value);
}

int WriteDayRecords(const MarketStock& stock, unsigned char* out, int count, int last) {
    const auto range = LastRecordsUpTo(stock.days, last, count);
    unsigned char* r = out;
    for (size_t i = range.first; i < range.second; ++i, r += sizeof(HostDayRecord)) {
        const MarketDay& d = stock.days[i];
        // The date's fields one by one too: a HostTime built first is read
        // back as a whole.
        const HostTime t = DateToHostTime(d.date);
        WriteField(r, offsetof(HostDayRecord, time) + offsetof(HostTime, year), t.year);
        r[offsetof(HostDayRecord, time) + offsetof(HostTime, month)] = t.month;
        r[offsetof(HostDayRecord, time) + offsetof(HostTime, day)] = t.day;
        // Day records carry no time of day; the zeros are stored because the buffer is not cleared
        // beforehand.
        r[offsetof(HostDayRecord, time) + offsetof(HostTime, hour)] = 0;
        r[offsetof(HostDayRecord, time) + offsetof(HostTime, minute)] = 0;
        r[offsetof(HostDayRecord, time) + offsetof(HostTime, second)] = 0;
        WriteField(r, offsetof(HostDayRecord, open), d.open);
        WriteField(r, offsetof(HostDayRecord, high), d.high);
        WriteField(r, offsetof(HostDayRecord, low), d.low);
        WriteField(r, offsetof(HostDayRecord, close), d.close);
        WriteField(r, offsetof(HostDayRecord, reserved), uint32_t{0});
        WriteField(r, offsetof(HostDayRecord, volume), d.volume);
        WriteField(r, offsetof(HostDayRecord, amount), d.amount);
    }
    static_assert(offsetof(HostDayRecord, amount) + sizeof(float) == sizeof(HostDayRecord),
                  "every byte of a day record is written");
    return static_cast<int>(range.second - range.first);
}

int WriteFlowRecords(const MarketStock& stock, unsigned char* out, int count, int last) {
    static const HostFlowRecord kBlank{};  // the reserved bytes, all zero
    const auto range = LastRecordsUpTo(stock.flows, last, count);
    unsigned char* r = out;
    for (size_t i = range.first; i < range.second; ++i, r += sizeof(HostFlowRecord)) {
        const MarketFlow& f = stock.flows[i];
        // The blank goes first, as it covers the whole record and would wipe fields written before
        // it.
        std::memcpy(r, &kBlank, sizeof kBlank);
        WriteField(r, offsetof(HostFlowRecord, date), int32_t{f.date});
        WriteField(r, offsetof(HostFlowRecord, inVolume), f.inVolume);
        WriteField(r, offsetof(HostFlowRecord, outVolume), f.outVolume);
    }
    return static_cast<int>(range.second - range.first);
}

}  // namespace

void ServeMarket(const Market* market) { g_served = market; }

int BlockListBytes(const Market& market) {
    size_t members = 0;
    const int blocks = ServedBlockCount(market);
    for (int k = 0; k < blocks; ++k) {
        members += static_cast<size_t>(ServedMemberCount(market.blocks[static_cast<size_t>(k)]));
    }
    return static_cast<int>(block_list::kEntriesOffset + block_list::kEntryBytes * members);
}

// What the result means depends on the type: bytes for the block list, records written for days
// and flows, 1 for a quote or capital, and 0 when nothing was served.
int QUILL_STDCALL MarketDataFunc(const char* code, short market, int type, void* buffer, int count,
                                 HostTime /*first*/, HostTime second, int /*one*/, int /*zero*/) {
    if (!g_served) return 0;
    unsigned char* out = static_cast<unsigned char*>(buffer);
    if (type == kRequestBlockList) {
        if (!out) return count == -1 ? BlockListBytes(*g_served) : 0;
        return WriteBlockList(*g_served, out);
    }
    const MarketStock* stock = FindServedStock(code, market);
    if (!stock || !out) return 0;
    // An all-zero second sets no upper date, which LastRecordsUpTo takes as 0.
    const int last = IsZeroTime(second) ? 0 : HostTimeToDate(second);
    switch (type) {
        case kRequestDayRecords:
            return count > 0 ? WriteDayRecords(*stock, out, count, last) : 0;
        case kRequestFlowRecords:
            return count > 0 ? WriteFlowRecords(*stock, out, count, last) : 0;
        case kRequestQuote:
            // Only the price is written; the other bytes of the record stay as the caller left
            // them.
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
    // Unlike a data request, a jump keeps a code of any length up to the read bound; a null code
    // leaves it empty.
    if (code) call.code.assign(code, strnlen(code, kMaxCodeRead));
    call.market = market;
    const int args[5] = {a0, a1, a2, a3, a4};
    std::copy(args, args + 5, call.args);
    g_jumps.push_back(call);
    return 1;
}

const std::vector<JumpCall>& RecordedJumps() { return g_jumps; }

void ClearRecordedJumps() { g_jumps.clear(); }
