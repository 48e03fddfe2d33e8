/*
 * Drives CFlowStatistics::Generate against a fake host and checks the block records, stock
 * records, counts and progress events that a run leaves behind. A test fills the host's stocks by
 * code, packs its blocks into the raw list the host hands out, and calls Run, which gets its data
 * through FakeDataFunc and reports to a recording progress sink. The host must be installed before
 * a run. Hooks on host requests and on the progress pump let some tests look at the object, or
 * call into it, in the middle of a run. Later tests feed damaged counts and sizes or vary the
 * dates of the day records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/flow_statistics.h"
#include "fake_host.h"
#include "flow_test_support.h"
#include "recording_progress.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Set only in address sanitizer builds, so that other builds need neither the leak checker's
// header nor its functions at link time.
#define QUILL_LEAK_CHECK 1
#endif

namespace {

// Makes a six-digit code, so 3 gives "600003". Six digits and the terminator fit the eight bytes;
// the tests rely on the length of six when they call strlen on a record's code.
std::string Code(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06d", 600000 + n);
    return buf;
}

// The name is the code with an S before it, so stocks with different numbers never share a name.
FakeMember Member(int n, int market = 1) { return FakeMember{market, Code(n), "S" + Code(n)}; }

class GenerateTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFakeHost(&host);
        // The arguments are the period's start, the end of the data and the period's end, in that
        // order. Records from 19 to 30 June therefore exist but lie outside the period.
        stats.SetDates(DateToHostTime(20100607), DateToHostTime(20100630),
                       DateToHostTime(20100618));
    }
    // The host is a member of the fixture, so it has to be uninstalled here, before the fixture's
    // destructor ends its life.
    void TearDown() override { InstallFakeHost(nullptr); }

    // A stock with a month of weekday records; `scale` makes stocks differ.
    FakeStock& AddStock(int n, float scale = 1.0f) {
        FakeStock& s = host.stocks[Code(n)];
        s.days = WeekdayRecords(20100601, 20100630);
        s.flows = WeekdayFlows(20100601, 20100630);
        for (HostDayRecord& r : s.days) {
            r.open *= scale;
            r.close *= scale;
        }
        // Only the inflow is scaled. The outflow stays as it was, so stocks with different scales
        // differ in net volume and not merely in size.
        for (HostFlowRecord& f : s.flows) f.inVolume *= scale;
        s.price = 10.0f * scale;
        s.floatShares = 1e6f * scale;
        return s;
    }

    // The host keeps the packed bytes, not the FakeBlock objects, so a test can still overwrite
    // single counts in host.blockList after this call.
    void SetList(const std::vector<FakeBlock>& blocks) { host.blockList = BuildBlockList(blocks); }

    int Run() { return stats.Generate(kRequestBlockList, FakeDataFunc, &progress); }

    // Members are destroyed in reverse order, so the statistics object goes first, while the host
    // and the progress sink still exist.
    FakeHost host;
    RecordingProgress progress;
    // The dates given here are placeholders; SetUp sets the real period before a test body runs.
    CFlowStatistics stats{HostTime{}, HostTime{}};
};

std::vector<std::string> Without(const std::vector<std::string>& events, const std::string& drop) {
    std::vector<std::string> out;
    for (const std::string& e : events)
        if (e != drop) out.push_back(e);
    return out;
}

// Block B without members sits between two filled ones, to show that it takes a slot of its own
// and does not shift the members of C: the stock array runs on as A's two entries, then C's one.
// The blocks point at those same entries and hold no copies.
TEST_F(GenerateTest, ThreeBlocksWithTwoNoneAndOneMember) {
    for (int n = 0; n < 3; ++n) AddStock(n, 1.0f + n);
    SetList({{"A", {Member(0), Member(1)}}, {"B", {}}, {"C", {Member(2)}}});
    EXPECT_EQ(Run(), 1);

    ASSERT_EQ(stats.m_arrBlocks.size(), 3u);
    ASSERT_EQ(stats.m_arrStocks.size(), 3u);
    EXPECT_STREQ(stats.m_arrBlocks[0]->szName, "A");
    EXPECT_STREQ(stats.m_arrBlocks[2]->szName, "C");
    ASSERT_EQ(stats.m_arrBlocks[0]->arrStocks.size(), 2u);
    EXPECT_TRUE(stats.m_arrBlocks[1]->arrStocks.empty());
    EXPECT_EQ(stats.m_arrBlocks[1]->nStockCount, 0);
    EXPECT_EQ(stats.m_arrBlocks[1]->dVolume, 0.0);
    EXPECT_EQ(stats.m_arrBlocks[0]->arrStocks[0], stats.m_arrStocks[0]);
    EXPECT_EQ(stats.m_arrBlocks[0]->arrStocks[1], stats.m_arrStocks[1]);
    ASSERT_EQ(stats.m_arrBlocks[2]->arrStocks.size(), 1u);
    EXPECT_EQ(stats.m_arrBlocks[2]->arrStocks[0], stats.m_arrStocks[2]);
    EXPECT_EQ(std::string(stats.m_arrStocks[2]->szCode), Code(2));

    // One pump follows each member, so A has two, B none and C one. After a block is finished come
    // its text and its position. The position is the zero-based index, while the percentage counts
    // finished blocks and drops the fraction: 1 * 100 / 3 = 33, 2 * 100 / 3 = 66, 3 * 100 / 3 =
    // 100.
    const std::vector<std::string> expected = {"text:生成数据(0%)",
                                               "show",
                                               "range:0,3",
                                               "pump",
                                               "pump",
                                               "text:生成数据(33%).请稍候...",
                                               "pos:0",
                                               "text:生成数据(66%).请稍候...",
                                               "pos:1",
                                               "pump",
                                               "text:生成数据(100%).请稍候...",
                                               "pos:2",
                                               "text:",
                                               "hide"};
    EXPECT_EQ(progress.events, expected);
}

// Pins the rounding of the percentage: after three of seven blocks 300 / 7 is 42.86, which is cut
// to 42 and not rounded to 43.
TEST_F(GenerateTest, SevenBlocksShowFortyTwoPercentAfterTheThird) {
    std::vector<FakeBlock> blocks;
    for (int k = 0; k < 7; ++k) blocks.push_back({"B" + std::to_string(k), {}});
    SetList(blocks);
    Run();
    const std::vector<std::string> events = progress.events;
    auto at = std::find(events.begin(), events.end(), "pos:2");
    ASSERT_NE(at, events.end());
    // The text is set just before the position moves, so the event in front of "pos:2" belongs to
    // the third block.
    EXPECT_EQ(*(at - 1), "text:生成数据(42%).请稍候...");
    EXPECT_EQ(stats.BlockCount(), 7);
}

// Recomputes the block's figures from the member records that the same run produced. It therefore
// checks how members are added up, not whether the member figures themselves are right.
TEST_F(GenerateTest, BlockSumsAndRatiosFromTheMembers) {
    for (int n = 0; n < 3; ++n) AddStock(n, 1.0f + 0.5f * n);
    host.stocks[Code(1)].flows = {};  // no flows: net volume below zero for none
    SetList({{"A", {Member(0), Member(1), Member(2)}}});
    Run();
    ASSERT_EQ(stats.BlockCount(), 1);
    const BlockFlowItem& b = *stats.m_arrBlocks[0];
    double volume = 0, in = 0, out = 0, inAmount = 0, outAmount = 0, net = 0, value = 0, shares = 0,
           change = 0;
    int up = 0, down = 0, changes = 0;
    // Adding in the order of arrStocks matters: floating-point sums depend on the order, and the
    // checks below compare the doubles exactly.
    for (const StockFlowItem* s : b.arrStocks) {
        volume += s->dVolume;
        in += s->dInVolume;
        out += s->dOutVolume;
        inAmount += s->dInAmount;
        outAmount += s->dOutAmount;
        net += s->dNetAmount;
        value += s->dPrice * s->dFloatShares;
        shares += s->dFloatShares;
        // Each comparison adds 1 or 0, so a member with a net volume of exactly zero raises
        // neither count.
        up += s->dNetVolume > 0;
        down += s->dNetVolume < 0;
        if (s->dChange != 0) {
            change += s->dChange;
            ++changes;
        }
    }
    EXPECT_GT(volume, 0);
    EXPECT_GT(changes, 0);
    EXPECT_EQ(b.nStockCount, 3);
    EXPECT_EQ(b.nUpCount, up);
    EXPECT_EQ(b.nDownCount, down);
    EXPECT_EQ(b.dVolume, volume);
    EXPECT_EQ(b.dInVolume, in);
    EXPECT_EQ(b.dOutVolume, out);
    EXPECT_EQ(b.dInAmount, inAmount);
    EXPECT_EQ(b.dOutAmount, outAmount);
    EXPECT_EQ(b.dNetAmount, net);
    // The net volume is expected as the difference of the two block sums. Summing the members' own
    // net volumes could differ in the last bits and fail the exact comparison.
    EXPECT_EQ(b.dNetVolume, in - out);
    EXPECT_EQ(b.dFloatValue, value);
    EXPECT_EQ(b.dFloatShares, shares);
    // Turnover is scaled by 100 and the two net ratios by 10000. The multiplication comes before
    // the division here, since the other order could round differently.
    EXPECT_EQ(b.dTurnover, volume * 100 / shares);
    EXPECT_EQ(b.dNetVolumeRatio, (in - out) * 10000 / shares);
    EXPECT_EQ(b.dNetAmountRatio, net * 10000 / value);
    EXPECT_EQ(b.dChange, change / changes);
}

// With no member that moved, the divisor of the mean is zero. The block's change must then come
// out as 0 and not as NaN, while the volume is still summed.
TEST_F(GenerateTest, MembersWithoutChangeGiveBlockChangeZero) {
    for (int n = 0; n < 2; ++n) {
        FakeStock& s = AddStock(n);
        for (HostDayRecord& r : s.days) r.open = r.close = 10.0f;  // no price change
    }
    SetList({{"A", {Member(0), Member(1)}}});
    Run();
    ASSERT_EQ(stats.BlockCount(), 1);
    EXPECT_EQ(stats.m_arrStocks[0]->dChange, 0.0);
    EXPECT_EQ(stats.m_arrBlocks[0]->dChange, 0.0);
    EXPECT_GT(stats.m_arrBlocks[0]->dVolume, 0);
}

// A block's change is the mean over its members whose change is not 0; flat
// members count neither in the sum nor in the divisor. The period runs from
// Monday 7 June (base: its opening price) to Friday 18 June (its close).
TEST_F(GenerateTest, BlockChangeIsTheMeanOfTheMembersThatMoved) {
    // One stock with its opening price on the first day, its closing price on the last, and the
    // change expected from them. For stock 2 that is (19 - 20) * 100 / 20 = -5.
    struct Move {
        int n;
        float open, close;
        double change;  // (close - open) * 100 / open, by hand
    };
    const Move moves[] = {{0, 10.0f, 11.0f, 10.0},
                          {1, 10.0f, 10.0f, 0.0},
                          {2, 20.0f, 19.0f, -5.0},
                          {3, 10.0f, 13.0f, 30.0}};
    for (const Move& m : moves) {
        FakeStock& s = host.stocks[Code(m.n)];
        // Two records are enough, as the change uses just the first day's opening and the last
        // day's close. Both dates lie exactly on the limits of the period.
        s.days = {MakeDay(20100607, m.open, m.open, 100), MakeDay(20100618, m.close, m.close, 100)};
        s.price = m.close;
        s.floatShares = 1e6f;
    }
    const FakeMember up = Member(0), flat = Member(1), down = Member(2), big = Member(3);
    SetList({{"Mixed", {flat, up, down}},
             {"TwoFlat", {up, flat, flat, big}},
             {"FlatOnly", {flat}},
             {"DownOnly", {down}}});
    Run();
    ASSERT_EQ(stats.BlockCount(), 4);
    // There is one entry per membership, not per stock: 3 + 4 + 1 + 1 = 9. The flat stock listed
    // twice in TwoFlat gets two entries there.
    ASSERT_EQ(stats.m_arrStocks.size(), 9u);
    // Every member entry moved as its records say.
    for (const StockFlowItem* stock : stats.m_arrStocks) {
        for (const Move& m : moves) {
            if (Code(m.n) == stock->szCode) EXPECT_DOUBLE_EQ(stock->dChange, m.change) << m.n;
        }
    }

    EXPECT_DOUBLE_EQ(stats.m_arrBlocks[0]->dChange, 2.5);   // (10 - 5) / 2, not / 3
    EXPECT_DOUBLE_EQ(stats.m_arrBlocks[1]->dChange, 20.0);  // (10 + 30) / 2, not / 4
    EXPECT_EQ(stats.m_arrBlocks[2]->dChange, 0.0);          // nobody moved
    EXPECT_DOUBLE_EQ(stats.m_arrBlocks[3]->dChange, -5.0);
}

// Turnover and the net volume ratio divide by the float shares, and the net amount ratio by price
// times float shares. All of these divisors are zero here, so the ratios must be 0 instead of
// infinite, while the plain sums stay filled.
TEST_F(GenerateTest, MembersWithoutFloatSharesFillSumsButNoRatios) {
    for (int n = 0; n < 2; ++n) AddStock(n).floatShares = 0;
    SetList({{"A", {Member(0), Member(1)}}});
    Run();
    const BlockFlowItem& b = *stats.m_arrBlocks[0];
    EXPECT_GT(b.dVolume, 0);
    EXPECT_GT(b.dInVolume, 0);
    EXPECT_NE(b.dNetAmount, 0);
    EXPECT_EQ(b.dTurnover, 0.0);
    EXPECT_EQ(b.dNetVolumeRatio, 0.0);
    EXPECT_EQ(b.dNetAmountRatio, 0.0);
}

// The members get flows that are balanced, one short and one over in each record, so their net
// volumes are zero, negative and positive. Stock 0 is known to the host but not listed, so entry 0
// of the stock array is the balanced stock 1.
TEST_F(GenerateTest, ZeroNetVolumeCountsNeitherUpNorDown) {
    AddStock(0);
    FakeStock& flat = AddStock(1);
    for (HostFlowRecord& f : flat.flows) f.outVolume = f.inVolume;
    FakeStock& down = AddStock(2);
    for (HostFlowRecord& f : down.flows) f.outVolume = f.inVolume + 1;
    FakeStock& up = AddStock(3);
    for (HostFlowRecord& f : up.flows) f.inVolume = f.outVolume + 1;
    SetList({{"A", {Member(1), Member(2), Member(3)}}});
    Run();
    EXPECT_EQ(stats.m_arrStocks[0]->dNetVolume, 0.0);
    EXPECT_EQ(stats.m_arrBlocks[0]->nUpCount, 1);
    EXPECT_EQ(stats.m_arrBlocks[0]->nDownCount, 1);
}

// A stock in two blocks gets two separate records with equal contents, so each block owns its
// entry in the flat array. The second record is filled without asking the host again.
TEST_F(GenerateTest, StockInTwoBlocksIsTwoRecords) {
    AddStock(0);
    AddStock(1);
    SetList({{"A", {Member(0), Member(1)}}, {"B", {Member(1)}}});
    Run();
    ASSERT_EQ(stats.m_arrStocks.size(), 3u);
    EXPECT_NE(stats.m_arrStocks[1], stats.m_arrStocks[2]);
    EXPECT_STREQ(stats.m_arrStocks[1]->szCode, stats.m_arrStocks[2]->szCode);
    EXPECT_EQ(DifferingFields(*stats.m_arrStocks[1], *stats.m_arrStocks[2]), "");
    // The stock is requested for its first membership only.
    EXPECT_EQ(host.CountCalls(kRequestDayRecords), 2);
    // Two requests fetch the block list and four serve each distinct stock: 2 + 4 * 2 = 10. A
    // third round for the repeated membership would make it 14.
    EXPECT_EQ(host.calls.size(), 2u + 4u * 2u);
}

// The arrays must shrink to the new list, leaving no blocks or stocks of the longer one at the
// end. Displaced records are set aside and counted until ReleaseSuperseded, because a caller may
// still hold pointers to them.
TEST_F(GenerateTest, ShorterSecondListHoldsOnlyNewBlocks) {
    for (int n = 0; n < 4; ++n) AddStock(n);
    SetList({{"A", {Member(0)}}, {"B", {Member(1)}}, {"C", {Member(2), Member(3)}}});
    Run();
    SetList({{"X", {Member(3)}}});
    Run();
    ASSERT_EQ(stats.BlockCount(), 1);
    EXPECT_STREQ(stats.m_arrBlocks[0]->szName, "X");
    ASSERT_EQ(stats.m_arrStocks.size(), 1u);
    EXPECT_EQ(std::string(stats.m_arrStocks[0]->szCode), Code(3));
    EXPECT_EQ(stats.m_arrBlocks[0]->arrStocks[0], stats.m_arrStocks[0]);
    // Three blocks and four stocks of the first query wait for release.
    EXPECT_EQ(stats.SupersededCount(), 7u);
    stats.ReleaseSuperseded();
    EXPECT_EQ(stats.SupersededCount(), 0u);
}

TEST_F(GenerateTest, EmptyListKeepsThePreviousResults) {
    AddStock(0);
    SetList({{"A", {Member(0)}}});
    Run();
    // These are copies of the pointer arrays. Comparing them later shows that the very same
    // records are still in place, not merely equal ones.
    const std::vector<BlockFlowItem*> blocks = stats.m_arrBlocks;
    const std::vector<StockFlowItem*> stocks = stats.m_arrStocks;
    SetList({});
    progress.events.clear();
    Run();
    EXPECT_EQ(stats.m_arrBlocks, blocks);
    EXPECT_EQ(stats.m_arrStocks, stocks);
    EXPECT_EQ(stats.SupersededCount(), 0u);
    const std::vector<std::string> expected = {"text:生成数据(0%)", "show", "range:0,0",
                                               "text:", "hide"};
    EXPECT_EQ(progress.events, expected);
}

// Without a data function there is nothing to ask, so the run behaves as with an empty list: it
// shows and hides the progress, keeps the earlier records and still returns 1. The return value
// alone does not tell a caller that data arrived.
TEST_F(GenerateTest, NullDataFunctionIsARunWithoutBlocks) {
    AddStock(0);
    SetList({{"A", {Member(0)}}});
    Run();
    const std::vector<BlockFlowItem*> blocks = stats.m_arrBlocks;
    progress.events.clear();
    EXPECT_EQ(stats.Generate(kRequestBlockList, nullptr, &progress), 1);
    EXPECT_EQ(stats.m_arrBlocks, blocks);
    const std::vector<std::string> expected = {"text:生成数据(0%)", "show", "range:0,0",
                                               "text:", "hide"};
    EXPECT_EQ(progress.events, expected);
    // And without a progress sink.
    EXPECT_EQ(stats.Generate(kRequestBlockList, FakeDataFunc, nullptr), 1);
}

// Fixes the order of the requests: the block list is asked for twice before the first stock's day
// records.
TEST_F(GenerateTest, BlockListRequestsComeFirst) {
    AddStock(0);
    SetList({{"A", {Member(0)}}});
    Run();
    ASSERT_GE(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0].type, kRequestBlockList);
    // The first request passes no buffer and no stock, with -1 for count and market. The second
    // passes a buffer to be filled.
    EXPECT_FALSE(host.calls[0].buffer);
    EXPECT_EQ(host.calls[0].count, -1);
    EXPECT_EQ(host.calls[0].market, -1);
    EXPECT_EQ(host.calls[0].code, "");
    EXPECT_EQ(host.calls[1].type, kRequestBlockList);
    EXPECT_TRUE(host.calls[1].buffer);
    EXPECT_EQ(host.calls[1].count, 1);
    EXPECT_EQ(host.calls[2].type, kRequestDayRecords);
}

// Shows what a window sees if it repaints while a run pumps messages. The two arrays behave
// differently: the block array gets its new length at once and is overwritten slot by slot, while
// the stock array starts empty and grows by one entry per member.
TEST_F(GenerateTest, ArraysDuringARunKeepEarlierEntries) {
    for (int n = 0; n < 4; ++n) AddStock(n);
    SetList({{"A", {Member(0)}}, {"B", {Member(1)}}});
    Run();
    BlockFlowItem* oldB = stats.m_arrBlocks[1];
    SetList({{"X", {Member(2)}}, {"Y", {Member(3)}}, {"Z", {}}});
    std::vector<std::string> seen, stocks;
    progress.onPump = [&] {
        // After the first member of the second run: block 0 not complete yet,
        // block 1 of the previous run still in place, the third slot null.
        std::string s;
        for (const BlockFlowItem* b : stats.m_arrBlocks) s += b ? b->szName : "-";
        seen.push_back(s);
        // A member's record is in place as soon as it is computed.
        std::string codes;
        for (const StockFlowItem* st : stats.m_arrStocks) codes += st ? st->szCode : "-";
        stocks.push_back(codes);
    };
    Run();
    // Two pumps, because X and Y have one member each and Z has none. X enters its slot only when
    // its members are done, so the first pump still sees A there and the second sees X.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "AB-");
    EXPECT_EQ(seen[1], "XB-");
    ASSERT_EQ(stocks.size(), 2u);
    // The strings contain no codes from the first run and no dash for a null slot, which shows
    // that the old stock entries are gone from the array before the first pump.
    EXPECT_EQ(stocks[0], Code(2));
    EXPECT_EQ(stocks[1], Code(2) + Code(3));
    EXPECT_STREQ(oldB->szName, "B");  // superseded but still readable
}

// Keeps a pointer to a block of the last query and reads it at each host request of the next run.
// If a replaced record were freed too early, these reads would touch freed memory, which a
// sanitizer build reports.
TEST_F(GenerateTest, SupersededRecordsStayReadableUntilReleased) {
    for (int n = 0; n < 3; ++n) AddStock(n);
    SetList({{"A", {Member(0), Member(1)}}, {"B", {Member(2)}}});
    for (int query = 0; query < 50; ++query) {
        // The view's selected block of the last query, read during the next run.
        BlockFlowItem* selected = stats.BlockCount() ? stats.m_arrBlocks[query % 2] : nullptr;
        // The name is copied before the run, so the hook compares the record with what it held
        // earlier and not with itself.
        const std::string name = selected ? selected->szName : "";
        int reads = 0;
        // The hook refers to variables of this loop pass, so it is set anew in each pass and
        // cleared after the loop, before anything can call it with those variables gone.
        host.onRequest = [&](const FakeCall&) {
            if (!selected) return;
            EXPECT_EQ(name, selected->szName);
            for (StockFlowItem* s : selected->arrStocks) EXPECT_EQ(std::strlen(s->szCode), 6u);
            ++reads;
        };
        // A release asked for during the run waits for its end.
        progress.onPump = [&] { stats.ReleaseSuperseded(); };
        // Both lists have two blocks, so the index query % 2 is valid for either. From query 2 on
        // the host keeps the second list.
        if (query % 3 == 2) SetList({{"C", {Member(0)}}, {"D", {Member(1), Member(2)}}});
        Run();
        if (selected) EXPECT_GT(reads, 0);
        // The pump hook asked for a release in the middle of the run, yet superseded records are
        // still counted here, so that call did not free them.
        if (selected) EXPECT_GT(stats.SupersededCount(), 0u);
        // Skipped at queries 4, 9, 14 and so on. The next run then adds its replaced records to
        // those still held.
        if (query % 5 != 4) stats.ReleaseSuperseded();  // sometimes two runs pile up
    }
    host.onRequest = nullptr;
    // Whatever is left, current or superseded, the destructor frees; the
    // sanitizer build checks that nothing leaks.
}

// Fifty queries on one statistics object, lists growing and shrinking, the
// superseded records released between them as the dialog does after each
// query. Every record made is either current or freed: the sanitizer build
// asks LeakSanitizer right here (nothing may be unreachable), every build
// checks the counts.
TEST(GenerateQueries, FiftyQueriesWithReleasesLeaveNothingBehind) {
    // The host is a local here and not a fixture member, so that the statistics object can have a
    // scope of its own and its destructor can be checked before the test ends.
    FakeHost host;
    InstallFakeHost(&host);
    for (int n = 0; n < 6; ++n) host.stocks[Code(n)].days = WeekdayRecords(20100601, 20100630);
    const std::vector<std::vector<FakeBlock>> lists = {
        {{"A", {Member(0), Member(1)}}, {"B", {Member(2)}}},
        {{"C", {Member(0), Member(1), Member(2), Member(3)}}, {"D", {}}, {"E", {Member(4)}}},
        {{"F", {Member(5)}}},
        {},  // an empty list keeps the previous results
    };
    {
        CFlowStatistics stats(DateToHostTime(20100607), DateToHostTime(20100630));
        stats.SetDates(DateToHostTime(20100607), DateToHostTime(20100630),
                       DateToHostTime(20100618));
        size_t previous = 0;
        for (int query = 0; query < 50; ++query) {
            // The index runs 0, 3, 2, 1 and repeats, since 7 leaves 3 when divided by 4. Every
            // fourth query, starting with the second, therefore meets the empty list while earlier
            // results are held.
            const std::vector<FakeBlock>& list = lists[static_cast<size_t>(query * 7 % 4)];
            host.blockList = BuildBlockList(list);
            EXPECT_EQ(stats.Generate(kRequestBlockList, FakeDataFunc, nullptr), 1);
            // Counts the records now in use. The first list gives 2 + 3 = 5, the empty list leaves
            // those 5 alone, and the third query must then report 5 as superseded.
            const size_t current = stats.m_arrBlocks.size() + stats.m_arrStocks.size();
            // An empty list replaces nothing; any other run replaces all it held.
            EXPECT_EQ(stats.SupersededCount(), list.empty() ? 0u : previous) << query;
            stats.ReleaseSuperseded();
            EXPECT_EQ(stats.SupersededCount(), 0u);
            previous = current;
        }
#if defined(QUILL_LEAK_CHECK)
        // This check does not end the process when it finds a leak; it returns a nonzero value, so
        // the test fails in the usual way and a second check can follow. At this point the object
        // still lives, so its current records are reachable and do not count as lost.
        EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "records lost while in use";
#endif
    }
#if defined(QUILL_LEAK_CHECK)
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "records left by the destructor";
#endif
    InstallFakeHost(nullptr);
}

// Pumping can deliver an event that starts another query while one is running. The inner call must
// return at once without touching the host or the arrays; since it returns 1 like a normal run,
// the test has to judge by the number of host calls.
TEST_F(GenerateTest, RunStartedFromItsOwnPumpingIsRefused) {
    AddStock(0);
    AddStock(1);
    SetList({{"A", {Member(0), Member(1)}}});
    int inner = -1;
    progress.onPump = [&] {
        // Set at the first pump only, before the inner call, so that any request made by the inner
        // call would break the comparison.
        if (inner == -1) inner = static_cast<int>(host.calls.size());
        EXPECT_EQ(stats.Generate(kRequestBlockList, FakeDataFunc, nullptr), 1);
        EXPECT_EQ(static_cast<int>(host.calls.size()), inner);
        // The outer run makes four more requests for its second stock, so the next pump should see
        // 6 + 4 = 10 calls. This also shows that the refused call did not disturb the outer run.
        inner = static_cast<int>(host.calls.size()) + 4;
    };
    Run();
    EXPECT_EQ(stats.BlockCount(), 1);
    EXPECT_EQ(stats.m_arrStocks.size(), 2u);
}

// Bad block lists from the host.

TEST_F(GenerateTest, BlockCountAboveTheLayoutIsClampedToAHundred) {
    std::vector<FakeBlock> blocks;
    for (int k = 0; k < 100; ++k) blocks.push_back({"B" + std::to_string(k), {}});
    SetList(blocks);
    // The list really holds 100 names, and only the count field is raised. Trusting the 120 would
    // mean reading names beyond those slots.
    SetRawBlockCount(host.blockList, 120);
    Run();
    EXPECT_EQ(stats.BlockCount(), 100);
    EXPECT_STREQ(stats.m_arrBlocks[99]->szName, "B99");
    EXPECT_NE(std::find(progress.events.begin(), progress.events.end(), "range:0,100"),
              progress.events.end());
}

// The count is read as a signed number. Taken as unsigned, -3 would be huge and would end up at
// the upper limit instead of zero.
TEST_F(GenerateTest, NegativeBlockCountIsNoBlocks) {
    AddStock(0);
    SetList({{"A", {Member(0)}}});
    SetRawBlockCount(host.blockList, -3);
    Run();
    EXPECT_EQ(stats.BlockCount(), 0);
    EXPECT_EQ(host.CountCalls(kRequestDayRecords), 0);
}

TEST_F(GenerateTest, NegativeMemberCountIsNoMembers) {
    for (int n = 0; n < 3; ++n) AddStock(n);
    SetList({{"A", {Member(0), Member(1)}}, {"B", {Member(2)}}});
    // Member entries lie in one sequence for all blocks, and a block's share starts where the
    // counts before it end. A negative count must add nothing to that start, or B would begin
    // before the first entry.
    SetRawMemberCount(host.blockList, 0, -2);
    Run();
    ASSERT_EQ(stats.BlockCount(), 2);
    EXPECT_EQ(stats.m_arrBlocks[0]->nStockCount, 0);
    EXPECT_TRUE(stats.m_arrBlocks[0]->arrStocks.empty());
    // Block B's member is now entry 0 of the list.
    ASSERT_EQ(stats.m_arrBlocks[1]->arrStocks.size(), 1u);
    EXPECT_EQ(std::string(stats.m_arrBlocks[1]->arrStocks[0]->szCode), Code(0));
}

TEST_F(GenerateTest, CountsPastTheReportedSizeAreCut) {
    for (int n = 0; n < 5; ++n) AddStock(n);
    SetList({{"A", {Member(0), Member(1)}}, {"B", {Member(2), Member(3)}}, {"C", {Member(4)}}});
    // The host says its list ends after three entries (and half of a fourth).
    host.reportedSize =
        static_cast<long long>(block_list::kEntriesOffset + 3 * block_list::kEntryBytes + 7);
    Run();
    ASSERT_EQ(stats.BlockCount(), 3);
    // The three whole entries are handed out in block order: A takes its two, B gets one of its
    // two and C none. The seven extra bytes do not make an entry, and the host is asked for three
    // stocks only.
    EXPECT_EQ(stats.m_arrBlocks[0]->nStockCount, 2);
    EXPECT_EQ(stats.m_arrBlocks[1]->nStockCount, 1);
    EXPECT_EQ(stats.m_arrBlocks[2]->nStockCount, 0);
    EXPECT_EQ(stats.m_arrStocks.size(), 3u);
    EXPECT_EQ(host.CountCalls(kRequestDayRecords), 3);
}

class ReportedSizeTest : public GenerateTest, public ::testing::WithParamInterface<long long> {};

TEST_P(ReportedSizeTest, UselessSizeReadsAsEmptyList) {
    AddStock(0);
    SetList({{"A", {Member(0)}}});
    host.reportedSize = GetParam();
    Run();
    // The names may be there, but no member entry lies within the reported size.
    EXPECT_EQ(host.CountCalls(kRequestDayRecords), 0);
    EXPECT_TRUE(stats.m_arrStocks.empty());
    for (const BlockFlowItem* b : stats.m_arrBlocks) EXPECT_EQ(b->nStockCount, 0);
}

// Zero, negative sizes, a size too short to reach a member entry, and the largest int. The test
// leaves the number of blocks open, because that may differ between these sizes; what holds for
// each is that no block has members.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ReportedSizeTest,
    ::testing::Values(0LL, -1LL, -100000LL, 2000LL,
                      static_cast<long long>(std::numeric_limits<int>::max())));

// The first request only learns the size. When that is absurd, the second one, which would need a
// buffer of that size, is not made.
TEST_F(GenerateTest, AbsurdSizeMakesNoListRequest) {
    SetList({{"A", {}}});
    host.reportedSize = std::numeric_limits<int>::max();
    Run();
    EXPECT_EQ(host.CountCalls(kRequestBlockList), 1);
    EXPECT_EQ(stats.BlockCount(), 0);
}

// The name fills its field of twenty bytes and leaves no terminator. The record keeps nineteen and
// a terminator, and the following name shows that reading stops at the field's end and does not
// run into the next one.
TEST_F(GenerateTest, UnterminatedBlockNameIsCutToNineteenBytes) {
    const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
    SetList({{twenty, {}}, {"next", {}}});
    Run();
    ASSERT_EQ(stats.BlockCount(), 2);
    EXPECT_EQ(std::string(stats.m_arrBlocks[0]->szName), twenty.substr(0, 19));
    EXPECT_STREQ(stats.m_arrBlocks[1]->szName, "next");
}

// The sign has to survive both in the stock record and in the market passed back to the host. An
// unsigned conversion would turn -2 into a large positive number.
TEST_F(GenerateTest, NegativeMarketIsWidenedWithItsSign) {
    AddStock(0);
    SetList({{"A", {Member(0, -2)}}});
    Run();
    EXPECT_EQ(stats.m_arrStocks[0]->nMarket, -2);
    // Calls 0 and 1 fetch the block list, so call 2 is the first one made for the stock.
    EXPECT_EQ(host.calls[2].market, -2);
}

// The counts a run leaves for the window. The period of the fixture runs
// from 2010-06-07 (a Monday) to 2010-06-18 (a Friday); data end 2010-06-30.

TEST_F(GenerateTest, StockInSeveralBlocksCountsOnceAmongTheDistinctStocks) {
    for (int n = 0; n < 3; ++n) AddStock(n);
    // Stock 1 in three blocks, stock 2 twice in one; the same code in another
    // market is another stock.
    SetList({{"A", {Member(0), Member(1)}},
             {"B", {Member(1), Member(2), Member(2)}},
             {"C", {Member(1), Member(2, 0)}},
             {"D", {}}});
    Run();
    EXPECT_EQ(stats.ListedBlockCount(), 4);
    // Memberships are 2 + 3 + 2 + 0 = 7, while the distinct pairs of market and code are four:
    // stocks 0, 1 and 2 in market 1, and stock 2 in market 0. The empty block D still counts as
    // listed.
    EXPECT_EQ(stats.m_arrStocks.size(), 7u);
    EXPECT_EQ(stats.DistinctStockCount(), 4);
    EXPECT_EQ(stats.StocksWithRecordsCount(), 4);
}

struct RecordsCase {
    const char* what;
    std::vector<int> days;  // YYYYMMDD of the stock's day records
    bool inPeriod;
};

// The test library prints a parameter through this operator when a case fails. It has to be in the
// same namespace as RecordsCase to be found.
std::ostream& operator<<(std::ostream& os, const RecordsCase& c) { return os << c.what; }

class RecordsInPeriodTest : public GenerateTest,
                            public ::testing::WithParamInterface<RecordsCase> {};

TEST_P(RecordsInPeriodTest, StockCountsWhenADayRecordFallsInThePeriod) {
    // Stock 0 carries the case's records; stock 1, in two blocks, has none.
    FakeStock& probe = AddStock(0);
    probe.days.clear();
    for (int ymd : GetParam().days) probe.days.push_back(MakeDay(ymd, 10, 11, 1000));
    // An empty stock, so it counts as distinct but not as having records. Being in two blocks, it
    // would also show up as an extra count if memberships were counted.
    host.stocks[Code(1)] = FakeStock{};
    SetList({{"A", {Member(0), Member(1)}}, {"B", {Member(1)}}});
    Run();
    EXPECT_EQ(stats.DistinctStockCount(), 2);
    EXPECT_EQ(stats.StocksWithRecordsCount(), GetParam().inPeriod ? 1 : 0);
}

// Both limits belong to the period. Records on both sides of it are not enough: one must fall on a
// day from start to end.
INSTANTIATE_TEST_SUITE_P(
    Dates, RecordsInPeriodTest,
    ::testing::Values(RecordsCase{"none", {}, false},
                      RecordsCase{"before the start only", {20100601, 20100604}, false},
                      RecordsCase{"after the end only", {20100621, 20100630}, false},
                      RecordsCase{"around the period", {20100604, 20100621}, false},
                      RecordsCase{"on the start", {20100604, 20100607}, true},
                      RecordsCase{"on the end", {20100618, 20100621}, true},
                      RecordsCase{"inside", {20100611}, true}));

// 12 and 13 June 2010 are a Saturday and a Sunday, for which the weekday records have no entry.
// Moving the end to Monday the 14th brings one record per stock into the range, so the second run
// counts both.
TEST_F(GenerateTest, RangeOfAWeekendHasNoStockWithRecords) {
    for (int n = 0; n < 2; ++n) AddStock(n);
    SetList({{"A", {Member(0), Member(1)}}});
    stats.SetDates(DateToHostTime(20100612), DateToHostTime(20100630), DateToHostTime(20100613));
    Run();
    EXPECT_EQ(stats.DistinctStockCount(), 2);
    EXPECT_EQ(stats.StocksWithRecordsCount(), 0);
    stats.SetDates(DateToHostTime(20100612), DateToHostTime(20100630), DateToHostTime(20100614));
    Run();
    EXPECT_EQ(stats.StocksWithRecordsCount(), 2);
}

TEST_F(GenerateTest, RunWithoutBlocksCountsNothingOfTheRunBefore) {
    AddStock(0);
    SetList({{"A", {Member(0)}}, {"B", {Member(0)}}});
    Run();
    ASSERT_EQ(stats.ListedBlockCount(), 2);
    ASSERT_EQ(stats.StocksWithRecordsCount(), 1);
    SetList({});
    Run();
    // The earlier records stay, but this run listed nothing.
    EXPECT_EQ(stats.BlockCount(), 2);
    // BlockCount follows the arrays, which an empty run keeps, while these three counts describe
    // the latest run alone. A window can thus tell old results from an empty answer.
    EXPECT_EQ(stats.ListedBlockCount(), 0);
    EXPECT_EQ(stats.DistinctStockCount(), 0);
    EXPECT_EQ(stats.StocksWithRecordsCount(), 0);
    EXPECT_EQ(stats.Generate(kRequestBlockList, nullptr, nullptr), 1);
    EXPECT_EQ(stats.ListedBlockCount(), 0);
}

}  // namespace
