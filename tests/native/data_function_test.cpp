// The data function over a served market, read back at the host's byte
// offsets (not through the record structs, so a wrong layout is caught), and
// the recording jump function.
#include "host/data_function.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr unsigned char kFill = 0xAB;  // bytes the host must leave alone

// Copies the bytes out instead of casting the pointer, because host offsets such as 7 or 35 + 7
// are not aligned for a float. There is no bounds check: offset + sizeof(T) must lie within buf.
template <typename T>
T At(const std::vector<unsigned char>& buf, size_t offset) {
    T v;
    std::memcpy(&v, buf.data() + offset, sizeof v);
    return v;
}

// The range is half open, [from, to), and an empty one counts as true. The caller keeps to within
// buf.size().
bool AllBytes(const std::vector<unsigned char>& buf, size_t from, size_t to, unsigned char b) {
    for (size_t i = from; i < to; ++i) {
        if (buf[i] != b) return false;
    }
    return true;
}

// Prices and figures are chosen to differ from one another, so two swapped fields show up. For
// 20240108 with open 18 and close 10.5 this gives high 11.5, low 17, volume 8 * 1000 = 8000 and
// amount 8 * 9000.5 = 72004.
MarketDay Day(int date, float open, float close) {
    MarketDay d;
    d.date = date;
    d.open = open;
    d.high = close + 1.0f;
    d.low = open - 1.0f;
    d.close = close;
    d.volume = static_cast<float>(date % 100) * 1000.0f;
    d.amount = static_cast<float>(date % 100) * 9000.5f;
    return d;
}

// Both volumes follow from the day of the month, so a record read from the wrong slot gives a
// wrong figure: 20240104 has 40 in and 12 out.
MarketFlow Flow(int date) {
    MarketFlow f;
    f.date = date;
    f.inVolume = static_cast<float>(date % 100) * 10.0f;
    f.outVolume = static_cast<float>(date % 100) * 3.0f;
    return f;
}

// Two stocks; the first trades on 2, 3, 4, 5 and 8 January 2024.
Market SmallMarket() {
    Market m;
    MarketStock a;
    a.market = 1;
    a.code = "600001";
    a.name = "中国石油化工";  // 12 bytes: served as its first 8
    a.price = 10.25f;
    a.floatShares = 3.5e8f;
    for (int d : {20240102, 20240103, 20240104, 20240105, 20240108}) {
        a.days.push_back(Day(d, 10.0f + static_cast<float>(d % 10), 10.5f));
        a.flows.push_back(Flow(d));
    }
    MarketStock b;
    b.market = 0;
    b.code = "000002";
    b.name = "万科A";
    m.stocks = {a, b};
    // The numbers are positions in m.stocks, so the order {a, b} matters. Stock 1 sits in two
    // blocks and the last block has no members, which makes 2 + 1 + 0 = 3 memberships for the
    // block list.
    m.blocks = {{"银行", {0, 1}}, {"有色金属有色金属有色", {1}}, {"空板块", {}}};
    // Comes after the stocks are in place: until the market is indexed, FindStock answers -1 and
    // lookups by code would fail.
    m.Reindex();
    return m;
}

class DataFunctionTest : public ::testing::Test {
protected:
    void SetUp() override { ServeMarket(&m_market); }
    // Runs before m_market is destroyed, so the served pointer does not outlive the market or leak
    // into the next test.
    void TearDown() override { ServeMarket(nullptr); }

    // An empty buf is passed as a null pointer and lastYmd 0 as a default HostTime. count is
    // handed on without being compared with the buffer, so the caller must size buf for what the
    // request may write.
    int Request(const char* code, short market, int type, std::vector<unsigned char>& buf,
                int count, int lastYmd) {
        return MarketDataFunc(code, market, type, buf.empty() ? nullptr : buf.data(), count,
                              HostTime{}, lastYmd ? DateToHostTime(lastYmd) : HostTime{}, 1, 0);
    }

    Market m_market = SmallMarket();
};

TEST_F(DataFunctionTest, DayRecordBytesAtTheHostOffsets) {
    // Two slots, so that the record examined starts at byte 35: a wrong record size shifts its
    // fields even if slot 0 would look right.
    std::vector<unsigned char> buf(2 * 35, kFill);
    ASSERT_EQ(Request("600001", 1, kRequestDayRecords, buf, 2, 20240108), 2);
    const MarketDay& d = m_market.stocks[0].days[4];  // 2024-01-08, the second slot
    const size_t r = 35;
    EXPECT_EQ(At<uint16_t>(buf, r + 0), 2024);
    EXPECT_EQ(buf[r + 2], 1);
    EXPECT_EQ(buf[r + 3], 8);
    EXPECT_TRUE(AllBytes(buf, r + 4, r + 7, 0));  // time of day
    EXPECT_EQ(At<float>(buf, r + 7), d.open);
    EXPECT_EQ(At<float>(buf, r + 11), d.high);
    EXPECT_EQ(At<float>(buf, r + 15), d.low);
    EXPECT_EQ(At<float>(buf, r + 19), d.close);
    // The float between close and volume has no counterpart in MarketDay and is expected to be
    // written as zero over the fill.
    EXPECT_EQ(At<float>(buf, r + 23), 0.0f);
    EXPECT_EQ(At<float>(buf, r + 27), d.volume);
    EXPECT_EQ(At<float>(buf, r + 31), d.amount);
}

TEST_F(DataFunctionTest, FlowQuoteAndCapitalBytesAtTheHostOffsets) {
    // Filled with kFill, so the zero ranges checked below prove that the host clears the rest of
    // the record itself.
    std::vector<unsigned char> flows(120, kFill);
    ASSERT_EQ(Request("600001", 1, kRequestFlowRecords, flows, 1, 20240104), 1);
    EXPECT_EQ(At<int32_t>(flows, 0), 20240104);
    EXPECT_EQ(At<float>(flows, 68), 40.0f);
    EXPECT_EQ(At<float>(flows, 72), 12.0f);
    EXPECT_TRUE(AllBytes(flows, 4, 68, 0));
    EXPECT_TRUE(AllBytes(flows, 76, 120, 0));

    // Starts as zeros, unlike the flow buffer: the checks show that nothing but the price at 18 to
    // 21 becomes non-zero, not that the host clears the other bytes.
    std::vector<unsigned char> quote(103, 0);
    Request("600001", 1, kRequestQuote, quote, 1, 0);
    EXPECT_EQ(At<float>(quote, 18), 10.25f);
    EXPECT_TRUE(AllBytes(quote, 0, 18, 0));
    EXPECT_TRUE(AllBytes(quote, 22, 103, 0));

    std::vector<unsigned char> capital(201, 0);
    Request("600001", 1, kRequestCapital, capital, 1, 0);
    EXPECT_EQ(At<float>(capital, 49), 3.5e8f);
    EXPECT_TRUE(AllBytes(capital, 0, 49, 0));
    EXPECT_TRUE(AllBytes(capital, 53, 201, 0));
}

// Types 4 and 31: the last `count` records dated on or before the day,
// ascending from slot 0; the result is the number written; slots after them
// keep what the caller put there.
TEST_F(DataFunctionTest, DayAndFlowRequestsWriteTheLastRecordsUpToTheDay) {
    struct Case {
        int count;
        int last;
        std::vector<int> dates;
    } cases[] = {
        {10, 20240108, {20240102, 20240103, 20240104, 20240105, 20240108}},
        {2, 20240108, {20240105, 20240108}},
        {3, 20240107, {20240103, 20240104, 20240105}},  // a Sunday
        {1, 20240102, {20240102}},
        {4, 20240101, {}},  // before the first record
        {5, 20250101, {20240102, 20240103, 20240104, 20240105, 20240108}},
        {0, 20240108, {}},
        {-3, 20240108, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + " up to " + std::to_string(c.last));
        // Two slots more than the largest count, 10, so a host that writes a little too far still
        // lands inside the buffer and is caught by the fill checks.
        const size_t slots = 12;
        std::vector<unsigned char> days(slots * 35, kFill), flows(slots * 120, kFill);
        // The expected result is the number of dates, not count. For {3, 20240107} four records
        // are dated early enough, 2 to 5 January, and the last three of them, 3 to 5, are wanted.
        const int n = static_cast<int>(c.dates.size());
        EXPECT_EQ(Request("600001", 1, kRequestDayRecords, days, c.count, c.last), n);
        EXPECT_EQ(Request("600001", 1, kRequestFlowRecords, flows, c.count, c.last), n);
        for (int i = 0; i < n; ++i) {
            const int want = c.dates[static_cast<size_t>(i)];
            const size_t at = static_cast<size_t>(i);
            EXPECT_EQ(
                At<uint16_t>(days, at * 35) * 10000 + days[at * 35 + 2] * 100 + days[at * 35 + 3],
                want);
            EXPECT_EQ(At<int32_t>(flows, at * 120), want);
            EXPECT_EQ(At<float>(flows, at * 120 + 68), static_cast<float>(want % 100) * 10.0f);
        }
        // With n = 0 this covers the whole buffer, so a request without matches must leave it
        // untouched.
        EXPECT_TRUE(AllBytes(days, static_cast<size_t>(n) * 35, days.size(), kFill));
        EXPECT_TRUE(AllBytes(flows, static_cast<size_t>(n) * 120, flows.size(), kFill));
    }
}

TEST_F(DataFunctionTest, UnknownStocksAndRequestsWriteNothing) {
    struct Case {
        const char* code;
        short market;
        int type;
    } cases[] = {
        {"600001", 0, kRequestDayRecords},  // right code, other market
        {"600002", 1, kRequestDayRecords},
        {"60000", 1, kRequestQuote},
        {"6000011", 1, kRequestCapital},
        {nullptr, 1, kRequestFlowRecords},
        {"600001", 1, 5},  // a request type this host does not serve
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> buf(4 * 120, kFill);
        EXPECT_EQ(Request(c.code, c.market, c.type, buf, 4, 20240108), 0) << c.type;
        EXPECT_TRUE(AllBytes(buf, 0, buf.size(), kFill)) << c.type;
    }
    // With no market served, a known stock gives 0 and the block list size is 0 too, not the 2201
    // bytes that precede the entries.
    ServeMarket(nullptr);
    std::vector<unsigned char> buf(35, kFill);
    EXPECT_EQ(Request("600001", 1, kRequestDayRecords, buf, 1, 20240108), 0);
    std::vector<unsigned char> none;
    EXPECT_EQ(Request("", -1, kRequestBlockList, none, -1, 0), 0);
}

TEST_F(DataFunctionTest, BlockListSizeAndBytes) {
    std::vector<unsigned char> none;
    // A null buffer with count -1 asks for the size alone. The fixed part is 1 + 100 * 20 + 100 *
    // 2 = 2201 bytes (block count, names, member counts); each membership adds 1 + 6 + 8 = 15,
    // here 2246 in all.
    const int size = Request("", -1, kRequestBlockList, none, -1, 0);
    ASSERT_EQ(size, 2201 + 15 * 3);
    EXPECT_EQ(BlockListBytes(m_market), size);

    // As the module asks: the size plus 1024 bytes; nothing past the size is touched.
    std::vector<unsigned char> list(static_cast<size_t>(size), 0);
    // resize fills just the added bytes, so the list proper stays zero and the 1024 bytes behind
    // it hold kFill.
    list.resize(list.size() + 1024, kFill);
    Request("", -1, kRequestBlockList, list, 1, 0);
    EXPECT_TRUE(AllBytes(list, static_cast<size_t>(size), list.size(), kFill));

    EXPECT_EQ(static_cast<int8_t>(list[0]), 3);
    // The second name has ten two-byte characters, 20 bytes, which would leave no terminator in
    // its 20-byte field. It is served cut to nine whole characters, 18 bytes, followed by two
    // zeros.
    const std::string names[] = {"银行", "有色金属有色金属有", "空板块"};
    for (size_t k = 0; k < 3; ++k) {
        const char* at = reinterpret_cast<const char*>(list.data() + 1 + 20 * k);
        // strnlen stops at the field's end, so a name without a terminator fails the comparison
        // rather than running into the next field.
        EXPECT_EQ(std::string(at, strnlen(at, 20)), names[k]);
        EXPECT_TRUE(AllBytes(list, 1 + 20 * k + names[k].size(), 1 + 20 * (k + 1), 0));
    }
    EXPECT_EQ(At<int16_t>(list, 2001), 2);
    EXPECT_EQ(At<int16_t>(list, 2003), 1);
    EXPECT_EQ(At<int16_t>(list, 2005), 0);
    // Member counts of the 97 unused blocks: 97 * 2 = 194 bytes.
    EXPECT_TRUE(AllBytes(list, 2007, 2201, 0));

    struct Entry {
        int market;
        std::string code;
        std::string name8;  // the eight name bytes, zero padded
    } entries[] = {
        {1, "600001", "中国石油"},
        {0, "000002", std::string("万科A\0\0\0", 8)},
        {0, "000002", std::string("万科A\0\0\0", 8)},
    };
    // Entries follow one another in block order with no separator; the member counts alone tell
    // where a block ends. Stock 000002 therefore appears twice, once for each of its blocks, at
    // 2216 and 2231.
    for (size_t j = 0; j < 3; ++j) {
        const size_t e = 2201 + 15 * j;
        EXPECT_EQ(static_cast<int8_t>(list[e]), entries[j].market);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&list[e + 1]), 6), entries[j].code);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&list[e + 7]), 8), entries[j].name8);
    }
}

TEST_F(DataFunctionTest, BlockListServesAtMostTheHundredBlocksItHasRoomFor) {
    Market big;
    big.stocks.resize(1);
    big.stocks[0].code = "000001";
    // Each block holds the one stock, so the entries number the same as the blocks served: B100,
    // the 101st, must vanish from the count, the names and the entries alike.
    for (int k = 0; k < 101; ++k) big.blocks.push_back({"B" + std::to_string(k), {0}});
    big.Reindex();
    ServeMarket(&big);
    std::vector<unsigned char> none;
    const int size = Request("", -1, kRequestBlockList, none, -1, 0);
    EXPECT_EQ(size, 2201 + 15 * 100);
    std::vector<unsigned char> list(static_cast<size_t>(size) + 1024, 0);
    Request("", -1, kRequestBlockList, list, 1, 0);
    EXPECT_EQ(static_cast<int8_t>(list[0]), 100);
    EXPECT_STREQ(reinterpret_cast<const char*>(&list[1 + 20 * 99]), "B99");
    EXPECT_TRUE(AllBytes(list, static_cast<size_t>(size), list.size(), 0));
}

TEST(JumpFunction, RecordsEveryCallInOrder) {
    // The record of calls is shared by the whole process, so it is emptied first; otherwise
    // earlier calls would shift the positions checked below.
    ClearRecordedJumps();
    RecordingJumpFunc("600001", 1, 0, -1, 12, 0, 0);
    RecordingJumpFunc("000002", 0, 1, 2, 3, 4, 5);
    ASSERT_EQ(RecordedJumps().size(), 2u);
    const JumpCall& first = RecordedJumps()[0];
    EXPECT_EQ(first.code, "600001");
    EXPECT_EQ(first.market, 1);
    EXPECT_EQ(std::vector<int>(first.args, first.args + 5), (std::vector<int>{0, -1, 12, 0, 0}));
    EXPECT_EQ(RecordedJumps()[1].code, "000002");
    EXPECT_EQ(RecordedJumps()[1].args[4], 5);
    ClearRecordedJumps();
    EXPECT_TRUE(RecordedJumps().empty());
}

}  // namespace

// The market's lookup by market and code, on which every request stands: a
// code on both markets, the first of two equal stocks, codes absent, a market
// not indexed, and stocks dropped after indexing.
TEST(MarketLookup, FindsTheFirstStockOfAMarketAndCode) {
    Market m;
    for (const auto& [market, code] : std::vector<std::pair<int, std::string>>{
             {1, "600000"}, {0, "600000"}, {0, "000001"}, {0, "000001"}, {1, "60000"}})
        m.stocks.push_back(MarketStock{market, code, "", 0, 0, {}, {}});
    EXPECT_EQ(m.FindStock(1, "600000"), -1) << "not indexed yet";
    m.Reindex();
    const struct {
        int market;
        const char* code;
        int index;
    } cases[] = {{1, "600000", 0}, {0, "600000", 1},   {0, "000001", 2}, {1, "000001", -1},
                 {1, "60000", 4},  {1, "6000000", -1}, {0, "", -1},      {2, "600000", -1}};
    // Equal stocks sit at 2 and 3, and the lower position wins. Codes match in full: "60000" finds
    // its own stock at 4, not "600000", and "6000000" finds none.
    for (const auto& c : cases) EXPECT_EQ(m.FindStock(c.market, c.code), c.index) << c.code;
    // Leaves positions 0 and 1 without indexing again. 000001 was indexed at position 2, now past
    // the end, so it must answer -1, while the surviving stock at 1 is still found.
    m.stocks.resize(2);
    EXPECT_EQ(m.FindStock(0, "000001"), -1) << "dropped after indexing";
    EXPECT_EQ(m.FindStock(0, "600000"), 1);
}
