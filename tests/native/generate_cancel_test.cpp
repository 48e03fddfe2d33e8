// A stop requested through the progress interface: the run asks after every
// member entry, ends at once when asked to, says it was cancelled and makes
// no further host request; the next run on the same statistics is whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/flow_statistics.h"
#include "fake_host.h"
#include "flow_test_support.h"
#include "recording_progress.h"

namespace {

std::string Code(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06d", 600100 + n);
    return buf;
}

// Records the asks among the other calls, and answers true from the
// `stopAt`-th ask on (counted from 1; 0 never), noting how many host
// requests had been made when it first said so.
class StoppingProgress : public RecordingProgress {
public:
    bool StopRequested() override {
        ++asks;
        events.push_back("ask");
        const bool stop = stopAt > 0 && asks >= stopAt;
        if (stop && requestsAtStop < 0) requestsAtStop = static_cast<int>(host->calls.size());
        return stop;
    }
    int stopAt = 0;
    int asks = 0;
    int requestsAtStop = -1;
    const FakeHost* host = nullptr;
};

class GenerateCancelTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFakeHost(&host);
        stats.SetDates(DateToHostTime(20100607), DateToHostTime(20100630),
                       DateToHostTime(20100618));
        // Two blocks of three stocks of their own and one block that lists a
        // stock of the first again (a copied record, no requests).
        std::vector<FakeBlock> blocks(3);
        for (int n = 0; n < 6; ++n) {
            FakeStock& s = host.stocks[Code(n)];
            s.days = WeekdayRecords(20100601, 20100630);
            s.flows = WeekdayFlows(20100601, 20100630);
            s.price = 10.0f + n;
            s.floatShares = 1e6f;
            blocks[static_cast<size_t>(n / 3)].name = "B" + std::to_string(n / 3);
            blocks[static_cast<size_t>(n / 3)].members.push_back({1, Code(n), "S" + Code(n)});
        }
        blocks[2] = {"B2", {{1, Code(0), "again"}}};
        host.blockList = BuildBlockList(blocks);
        progress.host = &host;
    }
    void TearDown() override { InstallFakeHost(nullptr); }

    void Run() { stats.Generate(kRequestBlockList, FakeDataFunc, &progress); }

    FakeHost host;
    StoppingProgress progress;
    CFlowStatistics stats{HostTime{}, HostTime{}};
};

constexpr int kMembers = 7;

TEST_F(GenerateCancelTest, WithoutAStopEveryMemberIsAskedAboutOnceAfterItsPump) {
    Run();
    EXPECT_FALSE(stats.Cancelled());
    EXPECT_EQ(progress.asks, kMembers);
    // Each ask follows its member's pump at once.
    int pumps = 0;
    for (size_t k = 0; k < progress.events.size(); ++k) {
        if (progress.events[k] != "ask") continue;
        ASSERT_GT(k, 0u);
        EXPECT_EQ(progress.events[k - 1], "pump") << k;
        ++pumps;
    }
    EXPECT_EQ(pumps, kMembers);
    EXPECT_EQ(stats.BlockCount(), 3);
}

// Stops after the first member, mid-block, at a block's last member, at the
// copied entry of the last block (the run's last member).
class GenerateStopAtTest : public GenerateCancelTest, public ::testing::WithParamInterface<int> {};

TEST_P(GenerateStopAtTest, AStopEndsTheRunAtOnceWithNoFurtherRequest) {
    progress.stopAt = GetParam();
    Run();
    EXPECT_TRUE(stats.Cancelled());
    EXPECT_EQ(progress.asks, GetParam()) << "the run asked again after a stop";
    ASSERT_GE(progress.requestsAtStop, 0);
    EXPECT_EQ(static_cast<int>(host.calls.size()), progress.requestsAtStop)
        << "a host request after the stop";
    // The run's end still clears the text and hides the bar.
    ASSERT_GE(progress.events.size(), 3u);
    const size_t n = progress.events.size();
    EXPECT_EQ(progress.events[n - 3], "ask");
    EXPECT_EQ(progress.events[n - 2], "text:");
    EXPECT_EQ(progress.events[n - 1], "hide");
    // The block in hand, even at its last member, was not completed: only
    // the blocks finished before it are set.
    const int finishedBlocks = GetParam() >= kMembers ? 2 : (GetParam() - 1) / 3;
    for (size_t b = 0; b < stats.m_arrBlocks.size(); ++b)
        EXPECT_EQ(stats.m_arrBlocks[b] != nullptr, static_cast<int>(b) < finishedBlocks) << b;
}

INSTANTIATE_TEST_SUITE_P(Members, GenerateStopAtTest, ::testing::Values(1, 2, 3, 6, kMembers));

TEST_F(GenerateCancelTest, ARunAfterACancelledOneIsWholeAndNotCancelled) {
    progress.stopAt = 2;
    Run();
    ASSERT_TRUE(stats.Cancelled());
    progress.stopAt = 0;
    Run();
    EXPECT_FALSE(stats.Cancelled());

    CFlowStatistics fresh{HostTime{}, HostTime{}};
    fresh.SetDates(stats.m_tmPeriodStart, stats.m_tmDataEnd, stats.m_tmPeriodEnd);
    fresh.Generate(kRequestBlockList, FakeDataFunc, nullptr);
    ASSERT_EQ(stats.BlockCount(), fresh.BlockCount());
    ASSERT_EQ(stats.m_arrStocks.size(), fresh.m_arrStocks.size());
    for (size_t b = 0; b < fresh.m_arrBlocks.size(); ++b) {
        ASSERT_TRUE(stats.m_arrBlocks[b]);
        EXPECT_STREQ(stats.m_arrBlocks[b]->szName, fresh.m_arrBlocks[b]->szName);
        EXPECT_EQ(stats.m_arrBlocks[b]->dNetAmount, fresh.m_arrBlocks[b]->dNetAmount) << b;
        EXPECT_EQ(stats.m_arrBlocks[b]->dVolume, fresh.m_arrBlocks[b]->dVolume) << b;
        EXPECT_EQ(stats.m_arrBlocks[b]->nUpCount, fresh.m_arrBlocks[b]->nUpCount) << b;
    }
    for (size_t k = 0; k < fresh.m_arrStocks.size(); ++k) {
        EXPECT_STREQ(stats.m_arrStocks[k]->szName, fresh.m_arrStocks[k]->szName) << k;
        EXPECT_EQ(stats.m_arrStocks[k]->dNetAmount, fresh.m_arrStocks[k]->dNetAmount) << k;
    }
    EXPECT_EQ(stats.DistinctStockCount(), 6);
}

}  // namespace
