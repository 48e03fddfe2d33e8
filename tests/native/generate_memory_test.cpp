// A run that runs out of memory: every allocation a run makes, one at a time,
// made to fail (this program's operator new refuses the n-th request when
// told). Each such run ends, says it ran out, and leaks nothing (the
// sanitizer's leak check); a run with memory on the same statistics gives
// the whole results, figure for figure as the reference computes them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/daily_arena.h"
#include "engine/flow_statistics.h"
#include "fake_host.h"
#include "flow_test_support.h"
#include "generate_reference.h"

namespace {

// Allocations left before the refused one; -1 refuses none.
long g_allowed = -1;
long g_made = 0;  // allocations counted while counting
bool g_counting = false;

void* Allocate(size_t bytes) {
    if (g_counting) ++g_made;
    if (g_allowed == 0) {
        g_allowed = -1;
        throw std::bad_alloc();
    }
    if (g_allowed > 0) --g_allowed;
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t bytes) { return Allocate(bytes); }
void* operator new[](size_t bytes) { return Allocate(bytes); }
void* operator new(size_t bytes, const std::nothrow_t&) noexcept {
    try {
        return Allocate(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](size_t bytes, const std::nothrow_t& tag) noexcept {
    return operator new(bytes, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

const HostTime kStart = DateToHostTime(20100607);
const HostTime kDataEnd = DateToHostTime(20100630);
const HostTime kEnd = DateToHostTime(20100625);

class GenerateMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* codes[] = {"600000", "600001", "600002", "000001"};
        for (int k = 0; k < 4; ++k) {
            FakeStock& s = m_host.stocks[codes[k]];
            s.days = WeekdayRecords(20100501, 20100630);
            s.flows = WeekdayFlows(20100501, 20100630);
            s.price = 10.0f + static_cast<float>(k);
            s.floatShares = 1e8f;
        }
        // One stock in two blocks, so that a later entry's copy is made too.
        m_host.blockList =
            BuildBlockList({{"A", {{1, "600000", "S0"}, {1, "600001", "S1"}}},
                            {"B", {{1, "600002", "S2"}, {0, "000001", "S3"}, {1, "600000", "S0"}}},
                            {"C", {}}});
        // The host's log has room for every request of the runs here, so the
        // only allocations made during a run are the engine's.
        m_host.calls.reserve(1 << 16);
        InstallFakeHost(&m_host);
    }
    void TearDown() override {
        g_allowed = -1;
        InstallFakeHost(nullptr);
    }

    static void Run(CFlowStatistics& stats) {
        stats.SetDates(kStart, kDataEnd, kEnd);
        stats.Generate(kRequestBlockList, FakeDataFunc, nullptr);
    }

    FakeHost m_host;
};

TEST_F(GenerateMemoryTest, EveryAllocationOfARunFailingEndsItAsOutOfMemory) {
    long allocations = 0;
    {
        // Once first, for what a process sets up on its first run only (and
        // the chunk its days take, which is kept for the next run's).
        {
            CFlowStatistics warm{HostTime{}, HostTime{}};
            Run(warm);
        }
        CFlowStatistics stats{HostTime{}, HostTime{}};
        g_made = 0;
        g_counting = true;
        Run(stats);
        g_counting = false;
        allocations = g_made;
        EXPECT_FALSE(stats.RanOutOfMemory());
    }
    ASSERT_GT(allocations, 10);

    const std::unique_ptr<CFlowStatistics> reference =
        ReferenceGenerate(kStart, kDataEnd, kEnd, kRequestBlockList, FakeDataFunc, nullptr);
    for (long n = 0; n < allocations; ++n) {
        SCOPED_TRACE(n);
        CFlowStatistics stats{HostTime{}, HostTime{}};
        g_allowed = n;
        Run(stats);
        const bool refused = g_allowed == -1;
        g_allowed = -1;
        ASSERT_TRUE(refused) << "the run made fewer allocations than the counted one";
        EXPECT_TRUE(stats.RanOutOfMemory());
        EXPECT_FALSE(stats.Cancelled());

        // The same statistics with memory again: the whole run, as the
        // reference has it, and no longer marked.
        Run(stats);
        EXPECT_FALSE(stats.RanOutOfMemory());
        ASSERT_EQ(stats.m_arrBlocks.size(), reference->m_arrBlocks.size());
        ASSERT_EQ(stats.m_arrStocks.size(), reference->m_arrStocks.size());
        for (size_t k = 0; k < stats.m_arrStocks.size(); ++k) {
            EXPECT_EQ(stats.m_arrStocks[k]->dNetAmount, reference->m_arrStocks[k]->dNetAmount);
            EXPECT_EQ(stats.m_arrStocks[k]->dInAmount, reference->m_arrStocks[k]->dInAmount);
            EXPECT_EQ(stats.m_arrStocks[k]->dVolume, reference->m_arrStocks[k]->dVolume);
        }
        for (size_t k = 0; k < stats.m_arrBlocks.size(); ++k)
            EXPECT_EQ(stats.m_arrBlocks[k]->dNetAmount, reference->m_arrBlocks[k]->dNetAmount);
        EXPECT_EQ(stats.DistinctStockCount(), 4);
        stats.ReleaseSuperseded();
    }
}

// Chunks kept from runs before are no reason to run out: a block too large
// for a chunk that finds no memory beside them gets it once they are freed.
TEST(GenerateOutOfMemory, KeptChunksGoBeforeABlockOfItsOwnFails) {
    DailyArena::ReleaseKeptChunks();
    {
        DailyArena arena;
        for (int k = 0; k < 4; ++k)
            ASSERT_NE(arena.allocate(DailyArena::kChunkBytes * 2 / 5, 8), nullptr);
    }
    ASSERT_GT(DailyArena::KeptFreeBytes(), 0u);
    DailyArena arena;
    ASSERT_NE(arena.allocate(1000, 8), nullptr);  // a kept chunk, and room in its list
    g_allowed = 0;                                // the next allocation is refused
    void* block = nullptr;
    EXPECT_NO_THROW(block = arena.allocate(2 * DailyArena::kChunkBytes, 8));
    EXPECT_EQ(g_allowed, -1) << "the block's first allocation was refused";
    g_allowed = -1;
    EXPECT_NE(block, nullptr);
    EXPECT_EQ(DailyArena::KeptFreeBytes(), 0u);
}

}  // namespace
