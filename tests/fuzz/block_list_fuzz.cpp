// A generation run against a host whose block list is the fuzzer's bytes:
// lying block and member counts, sizes that are too small, too large or
// negative, writes shorter than the size, names without terminators. The
// per-stock replies are small and simple (the per-stock computation has its
// own target), and may lie about how many day records they wrote.
//
// Input: [0] flags, [1] size mode, [2..5] raw size, [6] day-count mode,
// [7] period, [8..23] four floats (price, floating shares, volume, inflow),
// then the list bytes the host writes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/block_list_reader.h"
#include "engine/flow_statistics.h"
#include "engine/stock_blocks_index.h"
#include "hostapi/host_records.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr size_t kHeaderBytes = 24;
// Sizes between this and the largest list a host may report would make the
// run compute hundreds of thousands of zeroed member entries: valid, only slow.
constexpr int32_t kLargestServedSize = 12000;

struct Period {
    HostTime start, dataEnd, end;
    int records;  // N for this period
};

const Period kPeriods[] = {
    {DateToHostTime(20240628), DateToHostTime(20240628), DateToHostTime(20240628), 2},
    {DateToHostTime(20240622), DateToHostTime(20240628), DateToHostTime(20240628), 7},
    {DateToHostTime(20240528), DateToHostTime(20240628), DateToHostTime(20240628), 365},
};

struct Host {
    std::vector<unsigned char> list;
    int32_t reported = 0;
    int dayMode = 0;
    float price = 0, floatShares = 0, volume = 0, inflow = 0;
    const Period* period = nullptr;

    int sizeRequests = 0;
    int fillRequests = 0;
    size_t written = 0;  // list bytes the fill request wrote
};

Host* g_host = nullptr;

float FloatAt(const uint8_t* p) {
    float f;
    std::memcpy(&f, p, sizeof f);
    return f;
}

int ServeBlockList(Host& h, void* buffer, int count, const char* code, short market) {
    FUZZ_CHECK(code != nullptr && code[0] == '\0' && market == -1);
    if (buffer == nullptr) {
        // The size request comes first and once.
        FUZZ_CHECK(count == -1 && h.sizeRequests == 0 && h.fillRequests == 0);
        ++h.sizeRequests;
        return h.reported;
    }
    FUZZ_CHECK(count == 1 && h.sizeRequests == 1 && h.fillRequests == 0);
    ++h.fillRequests;
    // The module hands over its size plus 1024 bytes, zeroed; a host writes
    // no more than that.
    const size_t room = static_cast<size_t>(h.reported > 0 ? h.reported : 0) + 1024;
    const size_t n = std::min(room, h.list.size());
    const unsigned char* b = static_cast<const unsigned char*>(buffer);
    for (size_t k = 0; k < room; ++k) FUZZ_CHECK(b[k] == 0);
    if (n > 0) std::memcpy(buffer, h.list.data(), n);
    h.written = n;
    return 0;
}

// Day records ending on the data end, a few per stock, and as many flow
// records; the day request's answer may lie about the count.
int ServeStock(Host& h, const char* code, int type, void* buffer, int count, HostTime second) {
    FUZZ_CHECK(buffer != nullptr);
    FUZZ_CHECK(strnlen(code, 7) <= 6);
    if (type == kRequestQuote || type == kRequestCapital) {
        FUZZ_CHECK(count == 1);
        if (type == kRequestQuote) {
            std::memcpy(static_cast<char*>(buffer) + offsetof(HostQuoteRecord, price), &h.price, 4);
        } else {
            std::memcpy(static_cast<char*>(buffer) + offsetof(HostCapitalRecord, floatShares),
                        &h.floatShares, 4);
        }
        return 0;
    }
    FUZZ_CHECK(count == h.period->records);
    FUZZ_CHECK(HostTimeToDate(second) == HostTimeToDate(h.period->dataEnd));
    const int want = 1 + (static_cast<unsigned char>(code[0]) & 3);
    const int n = std::min(want, count);
    const CTime end = CTime::FromHostDate(h.period->dataEnd);
    for (int k = 0; k < n; ++k) {
        const CTime day = end - static_cast<int64_t>(n - 1 - k) * CTime::kSecondsPerDay;
        if (type == kRequestDayRecords) {
            HostDayRecord r{};
            r.time = day.ToHostDate();
            r.open = h.price;
            r.close = h.price * (1.0f + 0.01f * static_cast<float>(k));
            r.volume = h.volume;
            std::memcpy(static_cast<char*>(buffer) + k * sizeof r, &r, sizeof r);
        } else {
            HostFlowRecord r{};
            r.date = day.ToYmd();
            r.inVolume = h.inflow;
            r.outVolume = h.volume;
            std::memcpy(static_cast<char*>(buffer) + k * sizeof r, &r, sizeof r);
        }
    }
    if (type != kRequestDayRecords) return 0;
    switch (h.dayMode % 3) {
        case 0:
            return n;
        case 1:
            return count + 1 + h.dayMode / 3;  // more than there is room for
        default:
            return -1 - h.dayMode;
    }
}

int QUILL_STDCALL FuzzDataFunc(const char* code, short market, int type, void* buffer, int count,
                               HostTime, HostTime second, int one, int zero) {
    FUZZ_CHECK(g_host != nullptr && one == 1 && zero == 0);
    switch (type) {
        case kRequestBlockList:
            return ServeBlockList(*g_host, buffer, count, code, market);
        case kRequestDayRecords:
        case kRequestFlowRecords:
        case kRequestQuote:
        case kRequestCapital:
            return ServeStock(*g_host, code, type, buffer, count, second);
    }
    FUZZ_CHECK(!"unknown request type");
    return 0;
}

// A window that repaints while the run pumps: it reads every record the
// arrays hold, tries to free superseded records and to start a second run.
class Progress : public IGenerateProgress {
public:
    Progress(CFlowStatistics& stats, bool reenter) : m_stats(stats), m_reenter(reenter) {}
    void SetText(const char* text) override { m_lastText = text; }
    void ShowBar(bool show) override { m_shown = show; }
    void SetRange(int low, int high) override {
        FUZZ_CHECK(low == 0 && high >= 0 && high <= block_list::kMaxBlocks);
        m_high = high;
    }
    void SetPos(int pos) override {
        FUZZ_CHECK(pos == m_nextPos && pos < m_high);
        ++m_nextPos;
    }
    void Pump() override {
        double sum = 0;
        for (const BlockFlowItem* b : m_stats.m_arrBlocks)
            if (b) sum += b->dNetAmount + static_cast<double>(std::strlen(b->szName));
        for (const StockFlowItem* s : m_stats.m_arrStocks)
            if (s) sum += s->dNetAmount + static_cast<double>(std::strlen(s->szCode));
        FUZZ_CHECK(!std::isnan(sum));
        if (!m_reenter) return;
        m_stats.ReleaseSuperseded();
        const int before = g_host->sizeRequests;
        FUZZ_CHECK(m_stats.Generate(kRequestBlockList, FuzzDataFunc, this) == 1);
        FUZZ_CHECK(g_host->sizeRequests == before);
    }

    int Blocks() const { return m_high; }
    int Finished() const { return m_nextPos; }
    bool Shown() const { return m_shown; }
    const std::string& LastText() const { return m_lastText; }

private:
    CFlowStatistics& m_stats;
    bool m_reenter;
    int m_high = -1;
    int m_nextPos = 0;
    bool m_shown = false;
    std::string m_lastText;
};

bool AllFinite(const StockFlowItem& s) {
    for (double v : {s.dPrice, s.dChange, s.dVolume, s.dTurnover, s.dInVolume, s.dInAmount,
                     s.dOutVolume, s.dOutAmount, s.dNetVolume, s.dNetVolumeRatio, s.dNetAmount,
                     s.dNetAmountRatio, s.dFloatShares})
        if (!std::isfinite(v)) return false;
    return true;
}

bool AllFinite(const BlockFlowItem& b) {
    for (double v : {b.dChange, b.dVolume, b.dTurnover, b.dInVolume, b.dOutVolume, b.dNetVolume,
                     b.dNetVolumeRatio, b.dFloatValue, b.dFloatShares, b.dNetAmount, b.dInAmount,
                     b.dOutAmount, b.dNetAmountRatio})
        if (!std::isfinite(v)) return false;
    return true;
}

// The list bytes as the module's buffer holds them: what the host wrote, zero after.
unsigned char ListByte(const Host& h, size_t offset) {
    return offset < h.written ? h.list[offset] : 0;
}

// What one run must leave, checked against the raw bytes the host wrote.
void CheckRun(const CFlowStatistics& stats, const Host& h, const Progress& progress,
              size_t blocksBefore, size_t stocksBefore) {
    FUZZ_CHECK(h.sizeRequests == 1);
    FUZZ_CHECK(progress.LastText().empty() && !progress.Shown());
    const bool fetched = h.fillRequests == 1;
    FUZZ_CHECK(fetched == (h.reported <= BlockList::kMaxBytes));
    const int rawBlocks = fetched ? static_cast<int8_t>(ListByte(h, 0)) : 0;
    const int blocks = std::min(std::max(rawBlocks, 0), block_list::kMaxBlocks);
    FUZZ_CHECK(progress.Blocks() == blocks && progress.Finished() == blocks);
    if (blocks == 0) {
        FUZZ_CHECK(stats.m_arrBlocks.size() == blocksBefore);
        FUZZ_CHECK(stats.m_arrStocks.size() == stocksBefore);
        return;
    }
    FUZZ_CHECK(stats.m_arrBlocks.size() == static_cast<size_t>(blocks));

    // Member entries lie wholly inside both the reported size and the buffer.
    const long long limit = std::max<long long>(h.reported, 0);
    size_t member = 0;
    for (int k = 0; k < blocks; ++k) {
        const BlockFlowItem* b = stats.m_arrBlocks[static_cast<size_t>(k)];
        FUZZ_CHECK(b != nullptr && AllFinite(*b));
        FUZZ_CHECK(std::memchr(b->szName, 0, sizeof b->szName) != nullptr);
        const size_t nameAt = block_list::kNamesOffset + block_list::kNameBytes * k;
        for (size_t c = 0; c < std::strlen(b->szName); ++c)
            FUZZ_CHECK(static_cast<unsigned char>(b->szName[c]) == ListByte(h, nameAt + c));
        int16_t rawCount;
        const unsigned char lo = ListByte(h, block_list::kMemberCountsOffset + 2 * k);
        const unsigned char hi = ListByte(h, block_list::kMemberCountsOffset + 2 * k + 1);
        rawCount = static_cast<int16_t>(lo | (hi << 8));
        FUZZ_CHECK(b->nStockCount >= 0 && b->nStockCount <= std::max<int>(rawCount, 0));
        FUZZ_CHECK(b->arrStocks.size() == static_cast<size_t>(b->nStockCount));
        FUZZ_CHECK(b->nUpCount >= 0 && b->nDownCount >= 0 &&
                   b->nUpCount + b->nDownCount <= b->nStockCount);
        for (size_t m = 0; m < b->arrStocks.size(); ++m, ++member) {
            const size_t entry = block_list::kEntriesOffset + block_list::kEntryBytes * member;
            FUZZ_CHECK(static_cast<long long>(entry + block_list::kEntryBytes) <= limit);
            FUZZ_CHECK(member < stats.m_arrStocks.size());
            const StockFlowItem* s = b->arrStocks[m];
            FUZZ_CHECK(s != nullptr && s == stats.m_arrStocks[member] && AllFinite(*s));
            FUZZ_CHECK(s->nMarket == static_cast<int8_t>(ListByte(h, entry)));
            FUZZ_CHECK(s->szCode[6] == '\0' && s->szName[8] == '\0');
            for (size_t c = 0; c < std::strlen(s->szCode); ++c)
                FUZZ_CHECK(static_cast<unsigned char>(s->szCode[c]) ==
                           ListByte(h, entry + block_list::kEntryCode + c));
        }
    }
    if (member > 0) FUZZ_CHECK(stats.m_arrStocks.size() == member);

    // The whole market's record: each distinct stock once, as one of the
    // entries, summed to finite figures; the index finds each entry's block.
    const BlockFlowItem* market = stats.MarketBlock();
    FUZZ_CHECK(market != nullptr && AllFinite(*market));
    const std::vector<StockFlowItem*>& distinct = stats.DistinctStocks();
    FUZZ_CHECK(distinct.size() == static_cast<size_t>(stats.DistinctStockCount()));
    FUZZ_CHECK(market->nStockCount ==
               static_cast<int16_t>(std::min<size_t>(distinct.size(), INT16_MAX)));
    const std::unordered_set<const StockFlowItem*> entries(stats.m_arrStocks.begin(),
                                                           stats.m_arrStocks.end());
    std::vector<std::pair<int, std::string>> keys;
    for (const StockFlowItem* s : distinct) {
        FUZZ_CHECK(s != nullptr && entries.count(s) == 1);
        keys.emplace_back(s->nMarket, std::string(s->szCode));
    }
    std::sort(keys.begin(), keys.end());
    FUZZ_CHECK(std::adjacent_find(keys.begin(), keys.end()) == keys.end());
    const StockBlocksIndex* index = stats.StockBlocks();
    FUZZ_CHECK(index != nullptr && index->BlockCount() == blocks);
    for (const BlockFlowItem* b : stats.m_arrBlocks) {
        for (const StockFlowItem* s : b->arrStocks) {
            const std::vector<const BlockFlowItem*> of = index->BlocksOf(*s);
            FUZZ_CHECK(std::find(of.begin(), of.end(), b) != of.end());
            FUZZ_CHECK(index->Rank(*b, kIndicatorNetAmount) >= 1 &&
                       index->Rank(*b, kIndicatorNetAmount) <= blocks);
        }
    }
}

void Run(CFlowStatistics& stats, Host& h, bool reenter) {
    const size_t blocksBefore = stats.m_arrBlocks.size();
    const size_t stocksBefore = stats.m_arrStocks.size();
    h.sizeRequests = h.fillRequests = 0;
    h.written = 0;
    Progress progress(stats, reenter);
    FUZZ_CHECK(stats.Generate(kRequestBlockList, FuzzDataFunc, &progress) == 1);
    CheckRun(stats, h, progress, blocksBefore, stocksBefore);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes) return 0;
    Host h;
    const uint8_t flags = data[0];
    h.list.assign(data + kHeaderBytes, data + size);
    int32_t raw;
    std::memcpy(&raw, data + 2, sizeof raw);
    switch (data[1] % 4) {
        case 0:
            h.reported = static_cast<int32_t>(h.list.size());
            break;
        case 1:
            h.reported = static_cast<int32_t>(h.list.size()) + static_cast<int16_t>(raw);
            break;
        case 2:
            h.reported = raw;
            break;
        default:
            h.reported = 0;
            break;
    }
    if (h.reported > kLargestServedSize && h.reported <= BlockList::kMaxBytes)
        h.reported %= kLargestServedSize;
    h.dayMode = data[6];
    h.period = &kPeriods[data[7] % 3];
    h.price = FloatAt(data + 8);
    h.floatShares = FloatAt(data + 12);
    h.volume = FloatAt(data + 16);
    h.inflow = FloatAt(data + 20);
    g_host = &h;

    CFlowStatistics stats(h.period->start, h.period->dataEnd);
    stats.SetDates(h.period->start, h.period->dataEnd, h.period->end);
    const bool reenter = flags & 1;
    Run(stats, h, reenter);

    if (flags & 2) {
        // A second query over a shorter list replaces the first one's records.
        if (!h.list.empty()) h.list[0] = static_cast<uint8_t>(static_cast<int8_t>(h.list[0]) / 2);
        Run(stats, h, reenter);
        if (flags & 4) stats.ReleaseSuperseded();
        FUZZ_CHECK(!(flags & 4) || stats.SupersededCount() == 0);
    }
    stats.SortBlocks(flags >> 4 & 3);
    stats.SortDistinctStocks(flags >> 4 & 3);
    const std::vector<StockFlowItem*>& ranked = stats.DistinctStocks();
    for (size_t k = 1; k < ranked.size(); ++k)
        FUZZ_CHECK(IndicatorValue(*ranked[k - 1], flags >> 4 & 3) <=
                   IndicatorValue(*ranked[k], flags >> 4 & 3));
    if (!stats.m_arrBlocks.empty() && stats.m_arrBlocks[0] != nullptr) {
        const std::string name = stats.m_arrBlocks[0]->szName;
        FUZZ_CHECK(stats.FindBlock(name) != nullptr);
        stats.SortBlockStocks(name, flags >> 6);
    }
    g_host = nullptr;
    return 0;
}
