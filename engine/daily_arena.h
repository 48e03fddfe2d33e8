// The memory of one run's stock days and of the series worked out from them:
// large chunks handed out front to back, so that a stock's days cost no
// allocation of their own and nothing to free. The days refer to it, and it
// goes with the last of them.
#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <vector>

class DailyArena : public std::pmr::memory_resource {
public:
    // A chunk holds the days of a few dozen stocks over a year; a run of a
    // whole market takes a dozen chunks or so, none of them a large block of
    // the address space.
    static constexpr size_t kChunkBytes = size_t{1} << 20;

    // Chunks of arenas gone are kept for the next ones: fresh memory costs a
    // page fault per page on first touch, which under Wine made a year's days
    // cost a run half its time again. An arena that goes keeps all of its
    // chunks, and the store is cut to the larger of those and this many
    // bytes: the next run of the same query lands on pages already touched
    // however large the market, and what stays held between runs is at most
    // what the last run held (a cap of 16 MiB alone left a year at ten times
    // the market to fault in 80 MB afresh on every run).
    static constexpr size_t kKeptFreeBytes = size_t{16} << 20;

    DailyArena() = default;
    ~DailyArena() override;
    DailyArena(const DailyArena&) = delete;
    DailyArena& operator=(const DailyArena&) = delete;

    // Forgets every block handed out, keeping the first chunk for the next
    // ones. Only for an arena none of whose blocks is in use.
    void Reset();

    // The bytes taken from the heap and still held.
    size_t ReservedBytes() const { return m_reserved; }

    // The bytes of chunks kept for arenas to come, and a way to let them go.
    static size_t KeptFreeBytes();
    static void ReleaseKeptChunks();

private:
    void* do_allocate(size_t bytes, size_t alignment) override;
    // Only the latest block handed out can be given back (a series that got
    // no day); any other stays until the arena goes.
    void do_deallocate(void* p, size_t bytes, size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    struct Chunk {
        std::unique_ptr<unsigned char[]> bytes;
        size_t size;
    };
    static Chunk TakeChunk(size_t size);
    // `bound`: the store holds at most this many bytes afterwards, the
    // chunks given back first.
    static void GiveBack(std::vector<Chunk>& chunks, size_t from, size_t bound);
    size_t WholeChunkBytes() const;
    std::vector<Chunk> m_chunks;
    unsigned char* m_chunk = nullptr;  // the current chunk
    unsigned char* m_next = nullptr;   // its free room
    size_t m_left = 0;
    size_t m_reserved = 0;
};
