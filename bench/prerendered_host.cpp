/*
 * Asks a host data function once for the block list and for the records of the stocks in it, keeps
 * the raw bytes, and then answers the same requests by lookup and memcpy. The constructor does the
 * asking; Serve picks the market that the static DataFunc forwards to through Answer. With no
 * market served, a request yields 0. The dates of a request are ignored, so the records are those
 * of the period given to the constructor. OnePassFloor sends its own requests through DataFunc, so
 * its market has to be served first.
 */
#include "prerendered_host.h"

#include <algorithm>
#include <cstring>

#include "engine/flow_plan.h"
#include "engine/host_record_fields.h"
#include "engine/member_entry.h"
#include "engine/rising_dates.h"
#include "hostapi/host_records.h"

namespace {

// Not owned: the market must outlive its serving, or be replaced by Serve(nullptr) before it goes.
const PrerenderedMarket* g_served = nullptr;

// The slots up to the last one holding any nonzero byte: what the host wrote.
int WrittenSlots(const std::vector<unsigned char>& buffer, size_t slotBytes) {
    size_t end = buffer.size();
    while (end > 0 && buffer[end - 1] == 0) --end;
    // Rounds up, so a last record that ends in zero bytes still counts whole: with 32-byte slots
    // and the last nonzero byte at index 70, end is 71 and the result 3. All-zero slots before
    // that point count too.
    return static_cast<int>((end + slotBytes - 1) / slotBytes);
}

}  // namespace

PrerenderedMarket::PrerenderedMarket(HostDataFunc data, const CTime& start, const CTime& dataEnd) {
    using namespace block_list;
    const HostTime none{};
    m_listAnswer = data("", -1, kRequestBlockList, nullptr, -1, none, none, 1, 0);
    // A negative answer gives an empty list, while m_listAnswer keeps it for replay.
    m_list.assign(static_cast<size_t>(std::max(m_listAnswer, 0)), 0);
    std::vector<unsigned char> list(m_list.size() + kSlackBytes, 0);
    data("", -1, kRequestBlockList, list.data(), 1, none, none, 1, 0);
    std::copy(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(m_list.size()),
              m_list.begin());

    m_recordCount = static_cast<int>(RecordCountFor((dataEnd - start) / CTime::kSecondsPerDay));
    m_dataEnd = dataEnd.ToHostDate();
    const int n = m_recordCount;
    // The count is one signed byte, so a value such as 200 reads as -56 and clamps to no blocks.
    const int blocks = std::clamp<int>(static_cast<int8_t>(list[kCountOffset]), 0, kMaxBlocks);
    size_t entry = kEntriesOffset;
    for (int k = 0; k < blocks; ++k) {
        int16_t members;
        std::memcpy(&members, &list[kMemberCountsOffset + 2 * static_cast<size_t>(k)], 2);
        // The entries of all blocks lie back to back, so entry runs on from one block to the next,
        // and a skipped duplicate still advances it.
        for (int m = 0; m < members && entry + kEntryBytes <= list.size();
             ++m, entry += kEntryBytes) {
            Stock s{};
            std::memcpy(s.code, &list[entry + kEntryCode], kEntryCodeBytes);
            s.code[kEntryCodeBytes] = 0;
            s.market = static_cast<int8_t>(list[entry + kEntryMarket]);
            const uint64_t key = StockKeyOf(s.code, s.market);
            // A stock in several blocks is rendered once, at its first entry.
            if (m_byKey.count(key)) continue;
            s.days.assign(static_cast<size_t>(n) * sizeof(HostDayRecord), 0);
            s.flows.assign(static_cast<size_t>(n) * sizeof(HostFlowRecord), 0);
            s.quote.assign(sizeof(HostQuoteRecord), 0);
            s.capital.assign(sizeof(HostCapitalRecord), 0);
            // The day answer is kept as the host gave it and may differ from dayCount; for flows
            // the written slots serve as the answer.
            s.dayAnswer =
                data(s.code, s.market, kRequestDayRecords, s.days.data(), n, none, m_dataEnd, 1, 0);
            data(s.code, s.market, kRequestFlowRecords, s.flows.data(), n, none, m_dataEnd, 1, 0);
            data(s.code, s.market, kRequestQuote, s.quote.data(), 1, none, none, 1, 0);
            data(s.code, s.market, kRequestCapital, s.capital.data(), 1, none, none, 1, 0);
            s.dayCount = WrittenSlots(s.days, sizeof(HostDayRecord));
            s.flowCount = WrittenSlots(s.flows, sizeof(HostFlowRecord));
            s.days.resize(static_cast<size_t>(s.dayCount) * sizeof(HostDayRecord));
            s.flows.resize(static_cast<size_t>(s.flowCount) * sizeof(HostFlowRecord));
            // resize alone would keep the room for all n slots allocated.
            s.days.shrink_to_fit();
            s.flows.shrink_to_fit();
            // An index, not a pointer, because m_stocks may reallocate as it grows.
            m_byKey.emplace(key, m_stocks.size());
            m_stocks.push_back(std::move(s));
        }
    }
}

// Counts the list and record bytes only, not the Stock objects or the key map.
size_t PrerenderedMarket::Bytes() const {
    size_t bytes = m_list.size();
    for (const Stock& s : m_stocks)
        bytes += s.days.size() + s.flows.size() + s.quote.size() + s.capital.size();
    return bytes;
}

void PrerenderedMarket::Serve(const PrerenderedMarket* market) { g_served = market; }

int QUILL_STDCALL PrerenderedMarket::DataFunc(const char* code, short market, int type,
                                              void* buffer, int count, HostTime, HostTime, int,
                                              int) {
    return g_served ? g_served->Answer(code, market, type, buffer, count) : 0;
}

int PrerenderedMarket::Answer(const char* code, short market, int type, void* buffer,
                              int count) const {
    if (type == kRequestBlockList) {
        // A null buffer asks for the size only; otherwise the buffer must hold m_list.size()
        // bytes, as count is not looked at here.
        if (buffer == nullptr) return m_listAnswer;
        std::memcpy(buffer, m_list.data(), m_list.size());
        return m_listAnswer;
    }
    if (buffer == nullptr || count <= 0) return 0;
    const auto found = m_byKey.find(StockKeyOf(code, market));
    if (found == m_byKey.end()) return 0;
    const Stock& s = m_stocks[found->second];
    switch (type) {
        // Slots past the stored records are left untouched, so a caller that reuses its buffer
        // still finds older bytes there.
        case kRequestDayRecords:
            std::memcpy(
                buffer, s.days.data(),
                std::min(s.days.size(), static_cast<size_t>(count) * sizeof(HostDayRecord)));
            return std::min(s.dayAnswer, count);
        case kRequestFlowRecords:
            std::memcpy(
                buffer, s.flows.data(),
                std::min(s.flows.size(), static_cast<size_t>(count) * sizeof(HostFlowRecord)));
            return std::min(s.flowCount, count);
        case kRequestQuote:
            std::memcpy(buffer, s.quote.data(), s.quote.size());
            return 1;
        case kRequestCapital:
            std::memcpy(buffer, s.capital.data(), s.capital.size());
            return 1;
        default:
            return 0;
    }
}

double PrerenderedMarket::OnePassFloor() const {
    const int n = m_recordCount;
    const HostTime none{};
    std::vector<unsigned char> list(m_list.size() + block_list::kSlackBytes, 0);
    std::vector<unsigned char> days(static_cast<size_t>(n) * sizeof(HostDayRecord));
    std::vector<unsigned char> flows(static_cast<size_t>(n) * sizeof(HostFlowRecord));
    unsigned char quote[sizeof(HostQuoteRecord)] = {};
    unsigned char capital[sizeof(HostCapitalRecord)] = {};
    double sum = DataFunc("", -1, kRequestBlockList, nullptr, -1, none, none, 1, 0);
    DataFunc("", -1, kRequestBlockList, list.data(), 1, none, none, 1, 0);
    for (const Stock& s : m_stocks) {
        const int written =
            DataFunc(s.code, s.market, kRequestDayRecords, days.data(), n, none, m_dataEnd, 1, 0);
        DataFunc(s.code, s.market, kRequestFlowRecords, flows.data(), n, none, m_dataEnd, 1, 0);
        DataFunc(s.code, s.market, kRequestQuote, quote, 1, none, none, 1, 0);
        DataFunc(s.code, s.market, kRequestCapital, capital, 1, none, none, 1, 0);
        // One pass: every field of a record that the flows and volumes use.
        const unsigned char* d = days.data();
        // days is shared by all stocks, so the smaller count keeps the pass off records left by an
        // earlier stock.
        for (int k = 0; k < std::min(written, s.dayCount); ++k) {
            sum +=
                DayRecordDate32(DaySlot(d, k)) + DayOpen(d, k) + DayClose(d, k) + DayVolume(d, k);
        }
        const unsigned char* f = flows.data();
        for (int k = 0; k < s.flowCount; ++k)
            sum += FlowRecordKey(f, k) + FlowIn(f, k) + FlowOut(f, k);
        sum += HostFloatAt(quote + offsetof(HostQuoteRecord, price)) +
               HostFloatAt(capital + offsetof(HostCapitalRecord, floatShares));
    }
    // The total has no meaning of its own; it gives the field reads a result that depends on them.
    return sum;
}
