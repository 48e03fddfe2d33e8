#include "engine/daily_arena.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <mutex>
#include <new>
#include <utility>

namespace {
// Whole chunks of arenas gone, for the next ones; one process-wide store,
// as every run starts an arena of its own.
struct KeptChunks {
    std::mutex lock;
    std::vector<std::unique_ptr<unsigned char[]>> chunks;
};
KeptChunks& Kept() {
    static KeptChunks kept;
    return kept;
}
}  // namespace

DailyArena::~DailyArena() { GiveBack(m_chunks, 0, std::max(kKeptFreeBytes, WholeChunkBytes())); }

size_t DailyArena::WholeChunkBytes() const {
    size_t bytes = 0;
    for (const Chunk& chunk : m_chunks)
        if (chunk.size == kChunkBytes) bytes += kChunkBytes;
    return bytes;
}

DailyArena::Chunk DailyArena::TakeChunk(size_t size) {
    if (size == kChunkBytes) {
        KeptChunks& kept = Kept();
        std::lock_guard<std::mutex> hold(kept.lock);
        if (!kept.chunks.empty()) {
            Chunk chunk{std::move(kept.chunks.back()), size};
            kept.chunks.pop_back();
            return chunk;
        }
    }
    try {
        return Chunk{std::unique_ptr<unsigned char[]>(new unsigned char[size]), size};
    } catch (const std::bad_alloc&) {
        // Chunks kept for later are never why a run runs out of memory: a
        // block of its own finds no room beside them, so they go first.
        if (KeptFreeBytes() == 0) throw;
    }
    ReleaseKeptChunks();
    return Chunk{std::unique_ptr<unsigned char[]>(new unsigned char[size]), size};
}

void DailyArena::GiveBack(std::vector<Chunk>& chunks, size_t from, size_t bound) {
    std::vector<std::unique_ptr<unsigned char[]>> dropped;  // freed outside the lock
    {
        KeptChunks& kept = Kept();
        std::lock_guard<std::mutex> hold(kept.lock);
        const size_t most = bound / kChunkBytes;
        size_t given = 0;
        for (size_t k = from; k < chunks.size() && given < most; ++k) {
            if (chunks[k].size != kChunkBytes) continue;
            try {
                kept.chunks.push_back(std::move(chunks[k].bytes));
                ++given;
            } catch (const std::bad_alloc&) {
                break;  // no room to keep it: it is freed with the list
            }
        }
        // Over the bound, the chunks kept longest go: those just given back
        // were touched last.
        if (kept.chunks.size() > most) {
            const auto excess = static_cast<std::ptrdiff_t>(kept.chunks.size() - most);
            try {
                dropped.reserve(static_cast<size_t>(excess));
                std::move(kept.chunks.begin(), kept.chunks.begin() + excess,
                          std::back_inserter(dropped));
            } catch (const std::bad_alloc&) {
                // Freed under the lock then, as the erase below does.
            }
            kept.chunks.erase(kept.chunks.begin(), kept.chunks.begin() + excess);
        }
    }
    chunks.resize(from);
}

size_t DailyArena::KeptFreeBytes() {
    KeptChunks& kept = Kept();
    std::lock_guard<std::mutex> hold(kept.lock);
    return kept.chunks.size() * kChunkBytes;
}

void DailyArena::ReleaseKeptChunks() {
    std::vector<std::unique_ptr<unsigned char[]>> chunks;
    KeptChunks& kept = Kept();
    std::lock_guard<std::mutex> hold(kept.lock);
    chunks.swap(kept.chunks);
}

void* DailyArena::do_allocate(size_t bytes, size_t alignment) {
    const auto at = reinterpret_cast<uintptr_t>(m_next);
    const size_t pad = static_cast<size_t>((alignment - at % alignment) % alignment);
    if (m_next && pad <= m_left && bytes <= m_left - pad) {
        unsigned char* p = m_next + pad;
        m_next = p + bytes;
        m_left -= pad + bytes;
        return p;
    }
    // A new chunk (new[] aligns for any fundamental type); a block larger
    // than half a chunk gets one of its own and the current chunk stays in
    // use. Room in the list first, so that a chunk is never lost.
    if (alignment > alignof(std::max_align_t)) throw std::bad_alloc();
    const bool own = bytes > kChunkBytes / 2;
    const size_t size = own ? bytes : kChunkBytes;
    if (m_chunks.size() == m_chunks.capacity()) m_chunks.reserve(2 * m_chunks.size() + 8);
    m_chunks.push_back(TakeChunk(size));
    m_reserved += size;
    unsigned char* p = m_chunks.back().bytes.get();
    if (!own) {
        m_chunk = p;
        m_next = p + bytes;
        m_left = size - bytes;
    }
    return p;
}

void DailyArena::do_deallocate(void* p, size_t bytes, size_t /*alignment*/) {
    const auto block = static_cast<unsigned char*>(p);
    if (m_chunk && std::less_equal<unsigned char*>()(m_chunk, block) && block + bytes == m_next) {
        m_next = block;
        m_left += bytes;
    }
}

void DailyArena::Reset() {
    // A block's own chunk is no chunk to go on in.
    // Mid-run, for the run's next stocks: the store is not cut.
    const size_t bound = std::max(kKeptFreeBytes, KeptFreeBytes() + WholeChunkBytes());
    if (!m_chunks.empty() && m_chunks.front().size != kChunkBytes) GiveBack(m_chunks, 0, bound);
    if (m_chunks.size() > 1) GiveBack(m_chunks, 1, bound);
    m_chunk = m_chunks.empty() ? nullptr : m_chunks.front().bytes.get();
    m_next = m_chunk;
    m_left = m_chunk ? kChunkBytes : 0;
    m_reserved = m_left;
}
