/*
 * Fetches the host's list with two calls and indexes it once in the constructor, which turns the
 * per-block counts into running first indexes, cut to the entries present. The accessors then read
 * the owned buffer without checks of their own, so callers keep `k` below BlockCount() and take
 * `j` from FirstMember() and MemberCount().
 */
#include "engine/block_list_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "hostapi/host_records.h"

using namespace block_list;

BlockList::BlockList(std::unique_ptr<unsigned char[]> buffer, size_t bufferBytes,
                     long long reportedBytes)
    : m_buffer(std::move(buffer)), m_bufferBytes(bufferBytes) {
    if (!m_buffer || m_bufferBytes < kEntriesOffset) return;

    // Entries wholly inside both the reported size and our buffer.
    const long long limit = std::min<long long>(reportedBytes, static_cast<long long>(bufferBytes));
    const long long available =
        limit > static_cast<long long>(kEntriesOffset)
            ? (limit - static_cast<long long>(kEntriesOffset)) / static_cast<long long>(kEntryBytes)
            : 0;

    // Signed: a byte of 200 reads as -56 and clamps to no blocks.
    const int8_t rawCount = static_cast<int8_t>(m_buffer[kCountOffset]);
    const int blocks = std::clamp<int>(rawCount, 0, kMaxBlocks);
    m_counts.resize(static_cast<size_t>(blocks));
    m_firsts.resize(static_cast<size_t>(blocks));
    long long used = 0;
    for (int k = 0; k < blocks; ++k) {
        int16_t raw;
        std::memcpy(&raw, m_buffer.get() + kMemberCountsOffset + 2 * static_cast<size_t>(k),
                    sizeof raw);
        // With 10 entries available, raw counts 6, -2, 7 give firsts 0, 6, 6 and counts 6, 0, 4.
        // `used` never passes `available`, so the difference cannot go negative.
        const long long wanted = std::max<int>(raw, 0);
        const long long count = std::min(wanted, available - used);
        m_firsts[static_cast<size_t>(k)] = static_cast<int>(used);
        m_counts[static_cast<size_t>(k)] = static_cast<int>(count);
        used += count;
    }
}

BlockList BlockList::Fetch(HostDataFunc data, int type) {
    if (data == nullptr) return BlockList();
    const HostTime none{};
    const long long reported = data("", -1, type, nullptr, -1, none, none, 1, 0);
    // A size no list can need is garbage; a buffer smaller than what the host
    // says it will write would invite it to write past our end.
    if (reported > kMaxBytes) return BlockList();
    // A zero or negative size still gets a buffer that covers the header, which the constructor
    // needs.
    const long long wanted = std::max<long long>(reported, static_cast<long long>(kEntriesOffset));
    const size_t bytes = static_cast<size_t>(wanted) + kSlackBytes;
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[bytes]());
    data("", -1, type, buffer.get(), 1, none, none, 1, 0);
    // A negative size becomes 0: blocks may still be listed, but without members.
    return BlockList(std::move(buffer), bytes, std::max<long long>(reported, 0));
}

void BlockList::CopyBlockName(int k, char (&out)[20]) const {
    std::memset(out, 0, sizeof out);
    const unsigned char* src = m_buffer.get() + kNamesOffset + kNameBytes * static_cast<size_t>(k);
    // With no zero among the first 19 bytes all 19 are copied, and the memset leaves the
    // terminator in the last.
    const unsigned char* end = std::find(src, src + (sizeof out - 1), 0);
    std::memcpy(out, src, static_cast<size_t>(end - src));
}

BlockListMember BlockList::Member(int j) const {
    const unsigned char* e = m_buffer.get() + kEntriesOffset + kEntryBytes * static_cast<size_t>(j);
    // `code` and `name` point into m_buffer, so they are valid only while the list holds it.
    BlockListMember m;
    m.market = static_cast<int8_t>(e[kEntryMarket]);
    m.code = reinterpret_cast<const char*>(e + kEntryCode);
    m.name = reinterpret_cast<const char*>(e + kEntryName);
    return m;
}
