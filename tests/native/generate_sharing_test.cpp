// A stock met in several member entries is requested and computed once per
// run. The block list is outside input, so the cases are entries that name
// one stock in different bytes and different stocks in nearly equal bytes.
// Every run is held against the literal run, which computes each entry anew:
// record for record, bit for bit, with the same progress calls.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/flow_statistics.h"
#include "engine/member_entry.h"
#include "fake_host.h"
#include "flow_test_support.h"
#include "recording_progress.h"
#include "tests/native/generate_reference.h"

namespace {

const HostTime kStart = DateToHostTime(20100607);
const HostTime kDataEnd = DateToHostTime(20100630);
const HostTime kEnd = DateToHostTime(20100618);

// A month of weekday records; `scale` gives each stock numbers of its own, so
// a record copied from the wrong stock differs.
FakeStock ScaledStock(float scale) {
    FakeStock s;
    s.days = WeekdayRecords(20100601, 20100630);
    s.flows = WeekdayFlows(20100601, 20100630);
    for (HostDayRecord& r : s.days) {
        r.open *= scale;
        r.close *= scale;
        r.volume *= scale;
    }
    for (HostFlowRecord& f : s.flows) f.inVolume *= scale;
    s.price = 10.0f * scale;
    s.floatShares = 1e6f * scale;
    return s;
}

// The code as the host is handed it: up to the first NUL, at most six bytes.
std::string HandedCode(const std::string& listBytes) {
    return listBytes.substr(0, std::min(listBytes.find('\0'), size_t{6}));
}

// A stock the host serves, by market and the code it is handed.
struct Served {
    short market;
    std::string code;
};

struct SharingCase {
    const char* what;
    std::vector<FakeBlock> blocks;
    std::vector<Served> served;
    int distinct;  // stocks the run must ask for
};

std::ostream& operator<<(std::ostream& out, const SharingCase& c) { return out << c.what; }

const std::string kNulAB("600\0AB", 6);
const std::string kNulCD("600\0CD", 6);
const std::string kHigh("\xff\xff\xff\xff\xff\xff", 6);
const std::string kHighLess("\xff\xff\xff\xff\xff\xfe", 6);

const SharingCase kCases[] = {
    {"six characters without terminator, then different names",
     {{"A", {{1, "600001", "NameA"}}}, {"B", {{1, "600001", "NameBBBB"}}}},
     {{1, "600001"}},
     1},
    {"bytes after a terminator differ",
     {{"A", {{1, kNulAB, "X"}, {1, kNulCD, "Y"}}}, {"B", {{1, "600", "Z"}}}},
     {{1, "600"}},
     1},
    {"one code in five markets, each its own stock",
     {{"A", {{0, "000001", "a"}, {1, "000001", "b"}, {-1, "000001", "c"}}},
      {"B", {{127, "000001", "d"}, {-128, "000001", "e"}, {1, "000001", "f"}}}},
     {{0, "000001"}, {1, "000001"}, {-1, "000001"}, {127, "000001"}, {-128, "000001"}},
     5},
    {"codes one byte apart",
     {{"A", {{1, "600001", "a"}, {1, "600002", "b"}, {1, "60000", "c"}}},
      {"B", {{1, kHigh, "d"}, {1, kHighLess, "e"}, {1, "600002", "f"}}}},
     {{1, "600001"}, {1, "600002"}, {1, "60000"}, {1, kHigh}, {1, kHighLess}},
     5},
    {"one entry three times in a block and once in another",
     {{"A", {{1, "600001", "a"}, {1, "600001", "a"}, {1, "600001", "a"}}},
      {"B", {}},
      {"C", {{1, "600001", "a"}}}},
     {{1, "600001"}},
     1},
    {"empty codes, and codes the host does not know",
     {{"A", {{1, "", "a"}, {0, "", "b"}, {1, std::string(6, '\0'), "c"}}},
      {"B", {{1, "999999", "d"}, {1, "999999", "e"}}}},
     {},
     3},
};

class SharingTest : public ::testing::TestWithParam<SharingCase> {};

int CallsOf(const std::vector<FakeCall>& calls, int type) {
    int n = 0;
    for (const FakeCall& c : calls) n += c.type == type;
    return n;
}

TEST_P(SharingTest, EachStockIsAskedForOnceAndEveryRecordIsTheLiteralRunsOne) {
    const SharingCase& c = GetParam();
    FakeHost host;
    for (size_t k = 0; k < c.served.size(); ++k)
        host.stocksInMarket[{c.served[k].market, c.served[k].code}] =
            ScaledStock(1.0f + 0.25f * static_cast<float>(k));
    host.blockList = BuildBlockList(c.blocks);
    InstallFakeHost(&host);

    RecordingProgress sharedProgress, literalProgress;
    CFlowStatistics stats(kStart, kDataEnd);
    stats.SetDates(kStart, kDataEnd, kEnd);
    stats.Generate(kRequestBlockList, FakeDataFunc, &sharedProgress);
    const std::vector<FakeCall> shared = host.calls;
    host.calls.clear();
    const std::unique_ptr<CFlowStatistics> literal = ReferenceGenerate(
        kStart, kDataEnd, kEnd, kRequestBlockList, FakeDataFunc, &literalProgress);
    InstallFakeHost(nullptr);

    size_t memberships = 0;
    for (const FakeBlock& b : c.blocks) memberships += b.members.size();
    ASSERT_EQ(literal->m_arrStocks.size(), memberships);
    for (int type : {kRequestDayRecords, kRequestFlowRecords, kRequestQuote, kRequestCapital}) {
        EXPECT_EQ(CallsOf(shared, type), c.distinct) << "request type " << type;
        EXPECT_EQ(host.CountCalls(type), static_cast<int>(memberships)) << "request type " << type;
    }
    std::set<std::pair<short, std::string>> asked;
    for (const FakeCall& call : shared)
        if (call.type == kRequestDayRecords) asked.insert({call.market, call.code});
    EXPECT_EQ(asked.size(), static_cast<size_t>(c.distinct)) << "a stock asked for twice";

    EXPECT_EQ(DifferingRuns(stats, *literal), "");
    EXPECT_EQ(sharedProgress.events, literalProgress.events);
}

INSTANTIATE_TEST_SUITE_P(HostileLists, SharingTest, ::testing::ValuesIn(kCases));

// Lists drawn at random from codes and markets that look alike: whatever the
// list, the run asks for each (market, handed code) once and its records are
// the literal run's.
TEST(SharingRandomLists, EveryRunIsTheLiteralRun) {
    const std::vector<std::string> codes = {"600001", "600002", kNulAB, kNulCD,   "600",
                                            "",       "60000",  kHigh,  kHighLess};
    const std::vector<short> markets = {0, 1, -1, 127, -128};
    std::mt19937 rng(20101);
    auto below = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        FakeHost host;
        float scale = 1.0f;
        for (const std::string& code : codes)
            for (short market : markets)
                if (below(3) != 0)
                    host.stocksInMarket[{market, HandedCode(code)}] = ScaledStock(scale += 0.125f);
        std::vector<FakeBlock> blocks(1 + below(6));
        std::set<std::pair<short, std::string>> distinct;
        for (FakeBlock& b : blocks) {
            b.name = "B" + std::to_string(below(1000));
            b.members.resize(below(11));
            for (FakeMember& m : b.members) {
                m.market = markets[below(markets.size())];
                m.code = codes[below(codes.size())];
                m.name = "N" + std::to_string(below(100000));
                distinct.insert({static_cast<short>(m.market), HandedCode(m.code)});
            }
        }
        host.blockList = BuildBlockList(blocks);
        InstallFakeHost(&host);

        RecordingProgress sharedProgress, literalProgress;
        CFlowStatistics stats(kStart, kDataEnd);
        stats.SetDates(kStart, kDataEnd, kEnd);
        stats.Generate(kRequestBlockList, FakeDataFunc, &sharedProgress);
        const int dayRequests = host.CountCalls(kRequestDayRecords);
        const std::unique_ptr<CFlowStatistics> literal = ReferenceGenerate(
            kStart, kDataEnd, kEnd, kRequestBlockList, FakeDataFunc, &literalProgress);
        InstallFakeHost(nullptr);

        EXPECT_EQ(dayRequests, static_cast<int>(distinct.size()));
        EXPECT_EQ(DifferingRuns(stats, *literal), "");
        EXPECT_EQ(sharedProgress.events, literalProgress.events);
    }
}

// What a run learnt of a stock ends with the run: the next query asks again
// and shows the host's new answers.
TEST(SharingAcrossRuns, EachRunAsksTheHostAgain) {
    FakeHost host;
    host.stocksInMarket[{1, "600001"}] = ScaledStock(1.0f);
    host.blockList = BuildBlockList({{"A", {{1, "600001", "a"}}}, {"B", {{1, "600001", "b"}}}});
    InstallFakeHost(&host);
    CFlowStatistics stats(kStart, kDataEnd);
    stats.SetDates(kStart, kDataEnd, kEnd);
    stats.Generate(kRequestBlockList, FakeDataFunc, nullptr);
    const double firstPrice = stats.m_arrStocks[1]->dPrice;

    host.stocksInMarket[{1, "600001"}] = ScaledStock(2.0f);
    stats.Generate(kRequestBlockList, FakeDataFunc, nullptr);
    InstallFakeHost(nullptr);
    EXPECT_EQ(host.CountCalls(kRequestDayRecords), 2);
    ASSERT_EQ(stats.m_arrStocks.size(), 2u);
    EXPECT_EQ(stats.m_arrStocks[0]->dPrice, 2 * firstPrice);
    EXPECT_EQ(stats.m_arrStocks[1]->dPrice, 2 * firstPrice);
}

TEST(StockKey, EntriesAreOneStockExactlyWhenTheHostIsHandedTheSame) {
    struct Case {
        std::string codeA;
        short marketA;
        std::string codeB;
        short marketB;
        bool same;
    } cases[] = {
        {kNulAB, 1, kNulCD, 1, true},
        {kNulAB, 1, "600", 1, true},
        {"", 1, std::string(6, '\0'), 1, true},
        {"6000011", 1, "600001", 1, true},  // only six bytes are read
        {"600001", 1, "600002", 1, false},
        {"60000", 1, "600001", 1, false},
        {kHigh, 1, kHighLess, 1, false},
        {"600001", 0, "600001", 1, false},
        {"600001", -1, "600001", 255, false},  // the market's full 16 bits
        {"600001", -32768, "600001", 32767, false},
        {"600001", 1, std::string("\x01", 1) + "600001", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(HandedCode(c.codeA) + " in " + std::to_string(c.marketA) + ", " +
                     HandedCode(c.codeB) + " in " + std::to_string(c.marketB));
        const uint64_t a = StockKeyOf(c.codeA.c_str(), c.marketA);
        const uint64_t b = StockKeyOf(c.codeB.c_str(), c.marketB);
        EXPECT_EQ(a == b, c.same);
    }
    EXPECT_EQ(StockKeyOf(nullptr, 3), StockKeyOf("", 3));
}

}  // namespace
