// The arena of a run's stock series: the blocks it hands out, a stock's days
// kept in it, and a series that outlives the statistics of the run that
// computed it.
#include "engine/daily_arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/daily_builder.h"
#include "engine/flow_statistics.h"
#include "fake_host.h"
#include "flow_test_support.h"

namespace {

struct Block {
    unsigned char* at;
    size_t bytes;
};

bool Overlap(const Block& a, const Block& b) {
    const auto a0 = reinterpret_cast<uintptr_t>(a.at), b0 = reinterpret_cast<uintptr_t>(b.at);
    return a0 < b0 + b.bytes && b0 < a0 + a.bytes;
}

TEST(DailyArena, BlocksAreAlignedApartAndWritableAcrossChunks) {
    DailyArena arena;
    // Odd sizes and alignments, enough to fill several chunks, with blocks
    // too large for a chunk among them.
    struct Request {
        size_t bytes, alignment;
    };
    const Request requests[] = {{1, 1},  {40, 4},     {24, 8},       {7, 2}, {10000, 4},
                                {3, 16}, {600000, 4}, {40 * 250, 4}, {1, 8}, {2000000, 8}};
    std::vector<Block> blocks;
    for (int round = 0; round < 40; ++round) {
        for (const Request& r : requests) {
            auto* p = static_cast<unsigned char*>(arena.allocate(r.bytes, r.alignment));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % r.alignment, 0u);
            std::fill(p, p + r.bytes, static_cast<unsigned char>(blocks.size()));
            blocks.push_back(Block{p, r.bytes});
        }
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        // Every byte still holds what was written to its own block.
        for (size_t k = 0; k < blocks[i].bytes; k += 97)
            ASSERT_EQ(blocks[i].at[k], static_cast<unsigned char>(i)) << "block " << i;
        for (size_t j = i + 1; j < blocks.size() && j < i + 12; ++j)
            ASSERT_FALSE(Overlap(blocks[i], blocks[j])) << i << " and " << j;
    }
    EXPECT_GE(arena.ReservedBytes(), size_t{40} * (600000 + 2000000));
}

TEST(DailyArena, OnlyTheLatestBlockIsTakenBack) {
    DailyArena arena;
    void* first = arena.allocate(400, 4);
    void* second = arena.allocate(400, 4);
    // An earlier block given back stays taken: the next comes after the latest.
    arena.deallocate(first, 400, 4);
    void* third = arena.allocate(400, 4);
    EXPECT_EQ(static_cast<unsigned char*>(third), static_cast<unsigned char*>(second) + 400);
    // The latest given back is handed out again.
    arena.deallocate(third, 400, 4);
    EXPECT_EQ(arena.allocate(400, 4), third);
}

TEST(DailyArena, AResetArenaGoesOnInItsFirstChunkOnly) {
    struct Case {
        const char* what;
        size_t firstBytes;  // the first block, which decides the first chunk
    };
    const Case cases[] = {{"a chunk first", 1000}, {"a block's own chunk first", 900000}};
    for (const Case& c : cases) {
        DailyArena arena;
        void* first = arena.allocate(c.firstBytes, 8);
        for (int k = 0; k < 400; ++k) arena.allocate(40 * 250, 4);
        ASSERT_GT(arena.ReservedBytes(), 2 * DailyArena::kChunkBytes) << c.what;
        arena.Reset();
        EXPECT_LE(arena.ReservedBytes(), DailyArena::kChunkBytes) << c.what;
        void* again = arena.allocate(1000, 8);
        if (c.firstBytes <= DailyArena::kChunkBytes / 2) EXPECT_EQ(again, first) << c.what;
        EXPECT_EQ(arena.ReservedBytes(), DailyArena::kChunkBytes) << c.what;
    }
}

// An arena's chunks go to the arenas after it rather than back to the heap:
// all of them, however many, so that the next run of the same query lands on
// pages already touched; the store is then cut to the larger of the last
// arena's chunks and a bound, so what stays held follows the last run.
TEST(DailyArena, ChunksOfTheLastArenaGoneServeTheNext) {
    DailyArena::ReleaseKeptChunks();
    const size_t chunks = DailyArena::kKeptFreeBytes / DailyArena::kChunkBytes + 4;
    std::vector<unsigned char*> firstRun;
    {
        DailyArena arena;
        // Two blocks a chunk.
        for (size_t k = 0; k < 2 * chunks; ++k)
            firstRun.push_back(
                static_cast<unsigned char*>(arena.allocate(DailyArena::kChunkBytes * 2 / 5, 8)));
        // A block larger than a chunk gets one of its own, never kept.
        EXPECT_NE(arena.allocate(2 * DailyArena::kChunkBytes, 8), nullptr);
        EXPECT_EQ(DailyArena::KeptFreeBytes(), 0u);
    }
    EXPECT_EQ(DailyArena::KeptFreeBytes(), chunks * DailyArena::kChunkBytes);
    {
        DailyArena arena;
        unsigned char* again = static_cast<unsigned char*>(arena.allocate(1000, 8));
        EXPECT_NE(std::find(firstRun.begin(), firstRun.end(), again), firstRun.end());
        EXPECT_EQ(DailyArena::KeptFreeBytes(), (chunks - 1) * DailyArena::kChunkBytes);
    }
    // The last arena took one chunk: the store is cut back to the bound.
    EXPECT_EQ(DailyArena::KeptFreeBytes(), DailyArena::kKeptFreeBytes);
    {
        // A larger run takes every chunk kept and fresh ones besides.
        DailyArena arena;
        for (size_t k = 0; k < 2 * (chunks + 2); ++k)
            EXPECT_NE(arena.allocate(DailyArena::kChunkBytes * 2 / 5, 8), nullptr);
        EXPECT_EQ(DailyArena::KeptFreeBytes(), 0u);
    }
    EXPECT_EQ(DailyArena::KeptFreeBytes(), (chunks + 2) * DailyArena::kChunkBytes);
    DailyArena::ReleaseKeptChunks();
    EXPECT_EQ(DailyArena::KeptFreeBytes(), 0u);
}

// A reset comes in the middle of a run: it gives its chunks back without
// cutting a store larger than the bound, which the run's next stocks use.
TEST(DailyArena, AResetKeepsALargeStoreWhole) {
    DailyArena::ReleaseKeptChunks();
    const size_t chunks = DailyArena::kKeptFreeBytes / DailyArena::kChunkBytes + 4;
    {
        DailyArena arena;
        for (size_t k = 0; k < 2 * chunks; ++k)  // two blocks a chunk
            EXPECT_NE(arena.allocate(DailyArena::kChunkBytes * 2 / 5, 8), nullptr);
    }
    ASSERT_EQ(DailyArena::KeptFreeBytes(), chunks * DailyArena::kChunkBytes);
    {
        DailyArena arena;
        for (size_t k = 0; k < 6; ++k)
            EXPECT_NE(arena.allocate(DailyArena::kChunkBytes * 2 / 5, 8), nullptr);
        EXPECT_EQ(DailyArena::KeptFreeBytes(), (chunks - 3) * DailyArena::kChunkBytes);
        arena.Reset();  // keeps its first chunk, gives back two
        EXPECT_EQ(DailyArena::KeptFreeBytes(), (chunks - 1) * DailyArena::kChunkBytes);
    }
    DailyArena::ReleaseKeptChunks();
}

// More days than a stock's room was made for (which a run's counts rule out)
// are kept all the same, as they are when the room was enough.
TEST(DailyArena, DaysBeyondTheRoomMadeForAreKeptToo) {
    const std::vector<HostDayRecord> days = WeekdayRecords(20100601, 20100630);
    const std::vector<HostFlowRecord> flows = WeekdayFlows(20100601, 20100630);
    ASSERT_EQ(days.size(), flows.size());
    const auto* dayBytes = reinterpret_cast<const unsigned char*>(days.data());
    const auto keep = [&](size_t room, bool rising) {
        StockDailyBuilder builder;
        builder.Start(room, rising);
        for (size_t k = 0; k < flows.size(); ++k)
            builder.Add(flows[k].date, reinterpret_cast<const unsigned char*>(&flows[k]), dayBytes,
                        static_cast<int>(k));
        return builder.Finish(dayBytes, static_cast<int>(days.size()));
    };
    for (bool rising : {true, false}) {
        SCOPED_TRACE(rising ? "rising" : "in any order");
        const auto enough = keep(flows.size(), rising);
        const auto tooLittle = keep(1, rising);
        ASSERT_TRUE(enough && tooLittle);
        ASSERT_EQ(tooLittle->size(), flows.size());
        EXPECT_TRUE(SameSeries(tooLittle->Series(), enough->Series()));
        EXPECT_EQ(tooLittle->Series()->back().date, 20100630);
        // The last day's change from the close before it, found either way.
        const double close = days.back().close, previous = days[days.size() - 2].close;
        EXPECT_EQ(tooLittle->Series()->back().changePercent, (close - previous) * 100 / previous);
    }
}

TEST(DailyArena, AStocksSeriesOutlivesTheStatisticsThatComputedIt) {
    FakeHost host;
    InstallFakeHost(&host);
    FakeStock& stock = host.stocks["600000"];
    stock.days = WeekdayRecords(20100601, 20100630);
    stock.flows = WeekdayFlows(20100601, 20100630);
    host.blockList = BuildBlockList({{"A", {FakeMember{1, "600000", "S600000"}}}});

    std::unique_ptr<StockFlowItem> kept;
    std::vector<DailyFlow> expected;
    {
        CFlowStatistics stats{HostTime{}, HostTime{}};
        stats.SetDates(DateToHostTime(20100607), DateToHostTime(20100630),
                       DateToHostTime(20100618));
        stats.Generate(kRequestBlockList, FakeDataFunc, nullptr);
        ASSERT_EQ(stats.m_arrStocks.size(), 1u);
        const DailySeries* series = stats.StockDaily(*stats.m_arrStocks[0]);
        ASSERT_NE(series, nullptr);
        expected.assign(series->begin(), series->end());
        // A copy of the record, as a window keeping one past its run would.
        kept.reset(new StockFlowItem(*stats.m_arrStocks[0]));
        // A later run replaces the record and the release frees it.
        stats.Generate(kRequestBlockList, FakeDataFunc, nullptr);
        stats.ReleaseSuperseded();
    }
    InstallFakeHost(nullptr);
    // Read after the statistics and both runs' arenas' other owners are gone
    // (the sanitizers catch a freed one).
    ASSERT_TRUE(kept->daily);
    const DailySeries* series = kept->daily->Series();
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(series->size(), expected.size());
    EXPECT_EQ(std::memcmp(series->data(), expected.data(), expected.size() * sizeof(DailyFlow)), 0);
    EXPECT_EQ(series->front().date, 20100607);
}

}  // namespace
