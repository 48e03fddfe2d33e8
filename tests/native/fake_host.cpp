/*
 * Answers the engine's data requests in-process from whatever FakeHost a test has installed, and
 * builds the raw records and block-list bytes such a host holds. A request is logged, passed to
 * the test's hook, and only then served, so the hook can change the data behind the very answer
 * that follows. The installed host is reached through one global pointer that is not owned here: a
 * test must install its host before the first request and clear or replace it before the host is
 * destroyed.
 */
#include "fake_host.h"

#include <algorithm>
#include <cstring>

using namespace block_list;

namespace {

FakeHost* g_host = nullptr;

// With honourDates, the records dated up to upTo are kept in their given order, nothing is sorted,
// and the surplus goes from the front: of 10 matching records and a count of 7 the first 3 are
// dropped.
template <typename Record>
int WriteRecords(const std::vector<Record>& all, bool honourDates, int upTo, void* buffer,
                 int count, int (*dateOf)(const Record&)) {
    std::vector<Record> chosen;
    if (honourDates) {
        for (const Record& r : all)
            if (dateOf(r) <= upTo) chosen.push_back(r);
        if (static_cast<int>(chosen.size()) > count)
            chosen.erase(chosen.begin(), chosen.end() - count);
    } else {
        // Here upTo plays no part and the surplus is cut from the back instead, so out-of-order or
        // garbage dates reach the engine in the slots the test gave them.
        chosen.assign(all.begin(), all.begin() + std::min<size_t>(all.size(), count));
    }
    // Slots past the last record keep the bytes the caller had there.
    if (!chosen.empty()) std::memcpy(buffer, chosen.data(), chosen.size() * sizeof(Record));
    return static_cast<int>(chosen.size());
}

int DayDate(const HostDayRecord& r) { return HostTimeToDate(r.time); }
int FlowDate(const HostFlowRecord& r) { return r.date; }

}  // namespace

HostDayRecord MakeDay(int ymd, float open, float close, float volume) {
    HostDayRecord r{};
    r.time = DateToHostTime(ymd);
    r.open = open;
    r.high = std::max(open, close);
    r.low = std::min(open, close);
    r.close = close;
    r.volume = volume;
    r.amount = volume * close;
    return r;
}

HostFlowRecord MakeFlow(int ymd, float in, float out) {
    HostFlowRecord r{};
    r.date = ymd;
    r.inVolume = in;
    r.outVolume = out;
    return r;
}

// Members of all blocks lie in one run, block after block, so a reader finds a block's first entry
// by adding up the counts of the blocks before it.
std::vector<unsigned char> BuildBlockList(const std::vector<FakeBlock>& blocks) {
    size_t members = 0;
    for (const FakeBlock& b : blocks) members += b.members.size();
    std::vector<unsigned char> list(kEntriesOffset + members * kEntryBytes, 0);
    list[kCountOffset] = static_cast<unsigned char>(blocks.size());
    size_t j = 0;
    for (size_t k = 0; k < blocks.size() && k < static_cast<size_t>(kMaxBlocks); ++k) {
        const FakeBlock& b = blocks[k];
        // The list starts zero-filled, so a shorter name is padded with zeros and one of
        // kNameBytes has no terminator.
        std::memcpy(&list[kNamesOffset + kNameBytes * k], b.name.data(),
                    std::min(b.name.size(), kNameBytes));
        SetRawMemberCount(list, static_cast<int>(k), static_cast<int>(b.members.size()));
        for (const FakeMember& m : b.members) {
            unsigned char* e = &list[kEntriesOffset + kEntryBytes * j++];
            // A market of -1 becomes the byte 255.
            e[kEntryMarket] = static_cast<unsigned char>(static_cast<signed char>(m.market));
            std::memcpy(e + kEntryCode, m.code.data(), std::min(m.code.size(), kEntryCodeBytes));
            std::memcpy(e + kEntryName, m.name.data(), std::min(m.name.size(), kEntryNameBytes));
        }
    }
    return list;
}

void SetRawBlockCount(std::vector<unsigned char>& list, int count) {
    list[kCountOffset] = static_cast<unsigned char>(static_cast<signed char>(count));
}

void SetRawMemberCount(std::vector<unsigned char>& list, int block, int count) {
    const int16_t c = static_cast<int16_t>(count);
    std::memcpy(&list[kMemberCountsOffset + 2 * static_cast<size_t>(block)], &c, sizeof c);
}

int FakeHost::CountCalls(int type) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const FakeCall& c) { return c.type == type; }));
}

const FakeStock* FakeHost::Find(short market, const std::string& code) const {
    if (auto it = stocksInMarket.find({market, code}); it != stocksInMarket.end())
        return &it->second;
    if (auto it = stocks.find(code); it != stocks.end()) return &it->second;
    return nullptr;
}

void InstallFakeHost(FakeHost* host) { g_host = host; }

int QUILL_STDCALL FakeDataFunc(const char* code, short market, int type, void* buffer, int count,
                               HostTime first, HostTime second, int, int) {
    if (g_host == nullptr) return 0;
    FakeCall call;
    call.code = code ? code : "";
    call.market = market;
    call.type = type;
    call.buffer = buffer != nullptr;
    call.count = count;
    call.first = first;
    call.second = second;
    g_host->calls.push_back(call);
    if (g_host->onRequest) g_host->onRequest(call);

    if (type == kRequestBlockList) {
        const long long reported =
            g_host->reportedSize.value_or(static_cast<long long>(g_host->blockList.size()));
        if (buffer == nullptr) return static_cast<int>(reported);
        // Never more than the module's buffer: the reported size (at least
        // the header) plus its 1024 spare bytes.
        const long long room = std::max<long long>(reported, kEntriesOffset) + kSlackBytes;
        const size_t n = std::min<size_t>(g_host->blockList.size(), static_cast<size_t>(room));
        if (n) std::memcpy(buffer, g_host->blockList.data(), n);
        return 0;
    }
    const FakeStock* found = g_host->Find(market, call.code);
    if (found == nullptr || buffer == nullptr) return 0;
    const FakeStock& s = *found;
    // Only the second time limits the records; the first is logged and not used.
    const int upTo = HostTimeToDate(second);
    switch (type) {
        case kRequestDayRecords: {
            // dayResult replaces the returned count alone; the records written stay the same,
            // which lets a test make the host over- or understate its answer.
            const int n = WriteRecords(s.days, s.honourDates, upTo, buffer, count, DayDate);
            return s.dayResult.value_or(n);
        }
        case kRequestFlowRecords:
            return WriteRecords(s.flows, s.honourDates, upTo, buffer, count, FlowDate);
        case kRequestQuote:
            // Only the price field is written; the rest of the caller's record keeps its bytes.
            std::memcpy(static_cast<unsigned char*>(buffer) + offsetof(HostQuoteRecord, price),
                        &s.price, sizeof s.price);
            return 1;
        case kRequestCapital:
            std::memcpy(
                static_cast<unsigned char*>(buffer) + offsetof(HostCapitalRecord, floatShares),
                &s.floatShares, sizeof s.floatShares);
            return 1;
        default:
            return 0;
    }
}
