// The host's block list (request type 109), fetched into a buffer of our own
// and read within bounds: the block count is clamped to the 100 blocks the
// layout has room for, negative member counts read as 0, and member entries
// past the size the host reported are never read (the counts that reach them
// are cut to the entries available).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "hostapi/host_types.h"

struct BlockListMember {
    short market = 0;       // signed 8-bit in the list, widened with its sign
    const char* code = "";  // 6 bytes, no terminator
    const char* name = "";  // 8 bytes, no terminator
};

class BlockList {
public:
    // Largest size a list can need: 100 blocks of 32767 members each.
    static constexpr long long kMaxBytes = 2201LL + 100LL * 32767LL * 15LL;

    // An empty list.
    BlockList() = default;
    // Reads the list out of `buffer` (at least `bufferBytes` long, which must
    // cover the header) when the host reported `reportedBytes`.
    BlockList(std::unique_ptr<unsigned char[]> buffer, size_t bufferBytes, long long reportedBytes);

    // Asks `data` for the size of the list and then for the list, as the host
    // expects: size request (null buffer, count -1), then the list into a
    // zeroed buffer of that size plus 1024 bytes (count 1). A null function
    // or an impossible size give an empty list; no memory for the buffer
    // throws std::bad_alloc, as a run must not pass for one without blocks.
    static BlockList Fetch(HostDataFunc data, int type);

    int BlockCount() const { return static_cast<int>(m_counts.size()); }
    // Name of block k, NUL-terminated: at most 19 bytes of the host's 20.
    void CopyBlockName(int k, char (&out)[20]) const;
    // Members of block k that are actually available.
    int MemberCount(int k) const { return m_counts[static_cast<size_t>(k)]; }
    // Index of block k's first member entry: the sum of the counts before it.
    int FirstMember(int k) const { return m_firsts[static_cast<size_t>(k)]; }
    BlockListMember Member(int j) const;

private:
    std::unique_ptr<unsigned char[]> m_buffer;
    size_t m_bufferBytes = 0;
    std::vector<int> m_counts;
    std::vector<int> m_firsts;
};
