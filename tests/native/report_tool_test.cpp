// The built quillmark-report run as a user runs it: its CSV checked against
// the engine run in this process on the same market, a few values against
// figures worked out by hand from the fixture, its help, its byte-order mark
// and its refusals; and the two number forms of its CSV.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/flow_statistics.h"
#include "engine/local_time.h"
#include "engine/period.h"
#include "host/civil_date.h"
#include "host/csv_reader.h"
#include "host/data_function.h"
#include "host/market_dir.h"
#include "host/synthetic_market.h"
#include "host/text_codec.h"
#include "tests/native/generate_reference.h"
#include "tools/report_args.h"
#include "tools/report_csv.h"
#include "tools/report_daily.h"

namespace fs = std::filesystem;

namespace {

// The fixture directory, fixed at build time by the macro. It must stay above kSmallQuery: both
// are dynamically initialised globals of one translation unit, built in the order they are
// written, and kSmallQuery copies this string.
const std::string kFixture = std::string(QUILL_TEST_DATA_DIR) + "/market_small";

// The thirty period columns in the order the tool writes them. ParseCsv names fields by their
// position in this list and not by the header it read, so a new or moved column must be changed
// here and in the literal header of the first test together.
const std::vector<std::string> kColumns = {"kind",
                                           "index",
                                           "block",
                                           "name",
                                           "code",
                                           "market",
                                           "stock_count",
                                           "up_count",
                                           "down_count",
                                           "price",
                                           "change",
                                           "volume",
                                           "turnover",
                                           "in_volume",
                                           "in_amount",
                                           "out_volume",
                                           "out_amount",
                                           "net_volume",
                                           "net_volume_ratio",
                                           "net_amount",
                                           "net_amount_ratio",
                                           "float_shares",
                                           "float_value",
                                           "traded_amount",
                                           "net_amount_share",
                                           "streak",
                                           "top_change_code",
                                           "top_change_market",
                                           "top_net_code",
                                           "top_net_market"};

// The -1 stays in place unless the child ended by a normal exit, so a run that broke off cannot
// pass for exit code 0 or 2.
struct ToolRun {
    int exitCode = -1;
    std::string out, err;
};

// Binary mode keeps the bytes as written, which the byte-for-byte comparisons and the byte-order
// mark test depend on. A missing file reads as an empty string, so it shows up later as a failed
// comparison.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Wraps an argument in single quotes for the shell. Inside them only a single quote is special, so
// it is written as close, escaped quote, reopen: a'b becomes 'a'\''b'. This is what lets the
// refusal tests pass an empty argument or one with a line break as a single argument.
std::string Quote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the tool through the shell with its two output streams sent to separate files, then reads
// both back. Process id and serial number together make the file names, so test processes running
// side by side and repeated calls in one process do not overwrite each other's output.
ToolRun RunTool(const std::vector<std::string>& args) {
    static int serial = 0;
    const fs::path base = fs::temp_directory_path() / ("quill_report_" + std::to_string(getpid()) +
                                                       "_" + std::to_string(serial++));
    std::string cmd = Quote(QUILL_REPORT_TOOL);
    for (const std::string& a : args) cmd += " " + Quote(a);
    cmd += " >" + Quote(base.string() + ".out") + " 2>" + Quote(base.string() + ".err");
    ToolRun r;
    const int status = std::system(cmd.c_str());
    // std::system returns a wait status and not the exit code, so it has to be unpacked: exit code
    // 2 arrives as a status of 512 on Linux. A status that is no normal exit becomes -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(base.string() + ".out");
    r.err = Slurp(base.string() + ".err");
    // The files go only after both have been read into the result, so nothing is left in the
    // temporary directory whatever the exit code was.
    fs::remove(base.string() + ".out");
    fs::remove(base.string() + ".err");
    return r;
}

// Each row is keyed by column name. Reading a column through at() throws if the row was too short
// to have it, which ends the test instead of comparing with an empty default.
struct Table {
    std::vector<std::string> header;
    std::vector<std::map<std::string, std::string>> rows;
};

// Takes the first line as the header and each further line as a row. Problems are recorded as
// EXPECT failures and the rows read so far are still returned, so callers that index into rows
// must first assert how many there are.
Table ParseCsv(const std::string& text) {
    Table t;
    CsvReader csv(text);
    std::vector<std::string> fields;
    std::string error;
    EXPECT_TRUE(csv.Next(t.header, error)) << error;
    while (csv.Next(fields, error)) {
        EXPECT_EQ(fields.size(), kColumns.size()) << "line " << csv.Line();
        std::map<std::string, std::string> row;
        // Both bounds are needed: the check above reports a wrong field count but lets the test go
        // on, and a longer line would otherwise read past the end of kColumns.
        for (size_t i = 0; i < fields.size() && i < kColumns.size(); ++i)
            row[kColumns[i]] = fields[i];
        t.rows.push_back(row);
    }
    // The loop stops in the same way at the end of the text and at a line that cannot be read. The
    // error text tells the two apart.
    EXPECT_TRUE(error.empty()) << error;
    return t;
}

// A number field: the double it reads as, and it must be the shortest text
// that reads back as that double.
double Num(const std::map<std::string, std::string>& row, const std::string& column) {
    // Exact comparison with the engine is possible because of this pair of checks: the whole field
    // must parse, so an empty field or trailing characters fail, and writing the value again must
    // give the same text. 10.50 fails here, because 10.5 reads back as the same double.
    const std::string& text = row.at(column);
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    EXPECT_TRUE(r.ec == std::errc() && r.ptr == text.data() + text.size())
        << column << " '" << text << "'";
    // to_chars without a precision gives the shortest text that reads back to the same value. For
    // a double that is at most 24 characters, as in -2.2250738585072014e-308, so 32 bytes suffice
    // and the result needs no check.
    char buf[32];
    const auto w = std::to_chars(buf, buf + sizeof buf, v);
    EXPECT_EQ(std::string(buf, w.ptr), text) << column << " is not in its shortest form";
    return v;
}

// A field that holds one host float: the float it reads as, widened, and it
// must be the shortest text that reads back as that float.
double HostFloatNum(const std::map<std::string, std::string>& row, const std::string& column) {
    const std::string& text = row.at(column);
    // The type of v matters: from_chars rounds to a float here, and the return widens it without
    // change. The text 10.9 therefore comes back as 10.899999618530273, the value the engine's
    // double holds for a host float of 10.9.
    float v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    EXPECT_TRUE(r.ec == std::errc() && r.ptr == text.data() + text.size())
        << column << " '" << text << "'";
    char buf[32];
    const auto w = std::to_chars(buf, buf + sizeof buf, v);
    EXPECT_EQ(std::string(buf, w.ptr), text) << column << " is not in its shortest float form";
    return v;
}

// The name fields have a fixed width and may be filled to the last byte with no terminator, so
// strnlen stops at max where strlen would read on into the next field.
std::string Utf8(const char* gbk, size_t max) {
    std::string utf8;
    EXPECT_TRUE(GbkToUtf8(std::string(gbk, strnlen(gbk, max)), utf8));
    return utf8;
}

// The query the tool runs, run here on the same market.
struct EngineRun {
    EngineRun(const Market& market, int start, int end, int today)
        : stats(DateToHostTime(start), DateToHostTime(today)) {
        // The market is handed over through ServeMarket because MarketDataFunc is passed to
        // Generate with a null context. It has to be set before Generate and is reset afterwards,
        // so the served pointer does not outlive the caller's market.
        ServeMarket(&market);
        // Mind the order: SetDates takes start, today, end, while this constructor takes start,
        // end, today. All are plain values of the same kind, so a swap would compile and query
        // another period.
        stats.SetDates(DateToHostTime(start), DateToHostTime(today), DateToHostTime(end));
        stats.Generate(kRequestBlockList, MarketDataFunc, nullptr);
        ServeMarket(nullptr);
    }
    CFlowStatistics stats;
};

// Every row of the tool's output equals the engine's records, field by field.
void ExpectSameAsEngine(const Table& t, const CFlowStatistics& s) {
    // The row count is asserted before anything else because the loops below index t.rows
    // directly, blocks first and then the stock entries. An ASSERT leaves this function only; the
    // calling test carries on.
    ASSERT_EQ(t.rows.size(), s.m_arrBlocks.size() + s.m_arrStocks.size());
    // Maps a member entry to its block's name, filled while the block rows are checked and read
    // for the stock rows, which therefore have to come second. It is keyed by address, not code: a
    // stock in two blocks has one entry in each, and the code alone could not tell which block a
    // row belongs to.
    std::map<const StockFlowItem*, std::string> blockOf;
    for (size_t i = 0; i < s.m_arrBlocks.size(); ++i) {
        const auto& row = t.rows[i];
        const BlockFlowItem& b = *s.m_arrBlocks[i];
        SCOPED_TRACE("block row " + std::to_string(i));
        for (const StockFlowItem* m : b.arrStocks) blockOf[m] = Utf8(b.szName, sizeof b.szName);
        EXPECT_EQ(row.at("kind"), "block");
        EXPECT_EQ(row.at("index"), std::to_string(i));
        EXPECT_EQ(row.at("block"), Utf8(b.szName, sizeof b.szName));
        // These must be empty, not zero: a block has no name column of its own, no code, no market
        // and no single price.
        for (const char* empty : {"name", "code", "market", "price"}) EXPECT_EQ(row.at(empty), "");
        EXPECT_EQ(row.at("stock_count"), std::to_string(b.nStockCount));
        EXPECT_EQ(row.at("up_count"), std::to_string(b.nUpCount));
        EXPECT_EQ(row.at("down_count"), std::to_string(b.nDownCount));
        // The figures are compared exactly, with no tolerance. This works because the tool writes
        // a text that reads back to the same double, so any difference means a different
        // calculation and not a loss in printing.
        const std::pair<const char*, double> values[] = {{"change", b.dChange},
                                                         {"volume", b.dVolume},
                                                         {"turnover", b.dTurnover},
                                                         {"in_volume", b.dInVolume},
                                                         {"in_amount", b.dInAmount},
                                                         {"out_volume", b.dOutVolume},
                                                         {"out_amount", b.dOutAmount},
                                                         {"net_volume", b.dNetVolume},
                                                         {"net_volume_ratio", b.dNetVolumeRatio},
                                                         {"net_amount", b.dNetAmount},
                                                         {"net_amount_ratio", b.dNetAmountRatio},
                                                         {"float_shares", b.dFloatShares},
                                                         {"float_value", b.dFloatValue},
                                                         {"traded_amount", b.dTradedAmount},
                                                         {"net_amount_share", b.dNetAmountShare}};
        for (const auto& v : values) EXPECT_EQ(Num(row, v.first), v.second) << v.first;
        EXPECT_EQ(row.at("streak"), std::to_string(b.nStreak));
        // A block without stocks has no leading stock and the pointer is null; the code and market
        // cells are then empty. Market 0 is a real market, so writing a 0 there would point to
        // one.
        const auto code = [](const StockFlowItem* s) {
            return s ? std::string(s->szCode, strnlen(s->szCode, 6)) : std::string();
        };
        const auto market = [](const StockFlowItem* s) {
            return s ? std::to_string(s->nMarket) : std::string();
        };
        EXPECT_EQ(row.at("top_change_code"), code(b.pTopChange));
        EXPECT_EQ(row.at("top_change_market"), market(b.pTopChange));
        EXPECT_EQ(row.at("top_net_code"), code(b.pTopNet));
        EXPECT_EQ(row.at("top_net_market"), market(b.pTopNet));
    }
    for (size_t j = 0; j < s.m_arrStocks.size(); ++j) {
        // Stock rows follow the block rows, so entry j stands at the number of blocks plus j. With
        // three blocks, the first stock entry is row 3.
        const auto& row = t.rows[s.m_arrBlocks.size() + j];
        const StockFlowItem& m = *s.m_arrStocks[j];
        SCOPED_TRACE("stock row " + std::to_string(j));
        EXPECT_EQ(row.at("kind"), "stock");
        EXPECT_EQ(row.at("index"), std::to_string(j));
        EXPECT_EQ(row.at("block"), blockOf[&m]);
        // Eight bytes of GBK are at most four Chinese characters, so a longer name is compared in
        // the cut form the record holds.
        EXPECT_EQ(row.at("name"), Utf8(m.szName, 8));
        EXPECT_EQ(row.at("code"), std::string(m.szCode, strnlen(m.szCode, 6)));
        EXPECT_EQ(row.at("market"), std::to_string(m.nMarket));
        for (const char* empty :
             {"stock_count", "up_count", "down_count", "float_value", "top_change_code",
              "top_change_market", "top_net_code", "top_net_market"}) {
            EXPECT_EQ(row.at(empty), "");
        }
        // The two fields that are one host float each; the rest are computed.
        EXPECT_EQ(HostFloatNum(row, "price"), m.dPrice);
        EXPECT_EQ(HostFloatNum(row, "float_shares"), m.dFloatShares);
        const std::pair<const char*, double> values[] = {{"change", m.dChange},
                                                         {"volume", m.dVolume},
                                                         {"turnover", m.dTurnover},
                                                         {"in_volume", m.dInVolume},
                                                         {"in_amount", m.dInAmount},
                                                         {"out_volume", m.dOutVolume},
                                                         {"out_amount", m.dOutAmount},
                                                         {"net_volume", m.dNetVolume},
                                                         {"net_volume_ratio", m.dNetVolumeRatio},
                                                         {"net_amount", m.dNetAmount},
                                                         {"net_amount_ratio", m.dNetAmountRatio},
                                                         {"traded_amount", m.dTradedAmount},
                                                         {"net_amount_share", m.dNetAmountShare}};
        for (const auto& v : values) EXPECT_EQ(Num(row, v.first), v.second) << v.first;
        EXPECT_EQ(row.at("streak"), std::to_string(m.nStreak));
    }
}

// Returns the first line without its line break. If there is no line break, find gives npos and
// the whole text is returned, so an unexpected output shows in full in the failure message.
std::string HeaderLine(const std::string& out) { return out.substr(0, out.find('\n')); }

// A market directory of the given files, removed with the object.
class ScratchMarket {
public:
    // The keys are file names and the values their contents. Any directory of the same name is
    // removed first, since process ids are reused and a leftover file would become part of the
    // market.
    explicit ScratchMarket(const std::map<std::string, std::string>& files)
        : m_dir(fs::temp_directory_path() / ("quill_report_market_" + std::to_string(getpid()) +
                                             "_" + std::to_string(s_serial++))) {
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // The stream is a temporary that is closed at the end of each turn of the loop, so each
        // file is complete on disk before the tool is started.
        for (const auto& f : files) std::ofstream(m_dir / f.first, std::ios::binary) << f.second;
    }
    ~ScratchMarket() { fs::remove_all(m_dir); }
    std::string Dir() const { return m_dir.string(); }

private:
    // Numbers the directories within a process, so that two objects alive at once do not share one
    // and the first destructor does not delete the other's files.
    static inline int s_serial = 0;
    fs::path m_dir;
};

TEST(ReportTool, MarketDirectoryMatchesTheEngineAndTheHandWorkedFigures) {
    const ToolRun r = RunTool({"--market", kFixture, "--start", "2024-01-09", "--end", "2024-01-11",
                               "--today", "2024-01-12"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(HeaderLine(r.out),
              "kind,index,block,name,code,market,stock_count,up_count,down_count,price,change,"
              "volume,turnover,in_volume,in_amount,out_volume,out_amount,net_volume,"
              "net_volume_ratio,net_amount,net_amount_ratio,float_shares,float_value,"
              "traded_amount,net_amount_share,streak,top_change_code,top_change_market,"
              "top_net_code,top_net_market");
    const Table t = ParseCsv(r.out);
    EXPECT_EQ(t.header, kColumns);
    ASSERT_EQ(t.rows.size(), 3u + 4u);  // three blocks, four member entries

    // The second half of the comparison loads the same directory in this process, so the tool's
    // argument handling, date handling and CSV writing are checked against the engine's records
    // directly.
    Market market;
    std::string error;
    ASSERT_TRUE(LoadMarketDirectory(kFixture, market, error)) << error;
    const EngineRun engine(market, 20240109, 20240111, 20240112);
    ExpectSameAsEngine(t, engine.stats);

    // 600001 from 9 to 11 January: base is the open of the 9th (10), end the
    // close of the 11th (11); flows of the 9th and 10th at the days' mid prices.
    const auto& bank = t.rows[0];
    EXPECT_EQ(bank.at("block"), u8"银行");
    EXPECT_EQ(bank.at("stock_count"), "2");
    EXPECT_EQ(bank.at("up_count"), "1");
    EXPECT_EQ(bank.at("down_count"), "1");
    // The block's volume is the sum over its members: 6000 of 600001 and 1700 of 000001.
    EXPECT_EQ(bank.at("volume"), "7700");
    EXPECT_EQ(t.rows[2].at("block"), u8"退市整理");
    EXPECT_EQ(t.rows[2].at("stock_count"), "0");
    // Row 3 is the first stock entry, right after the three block rows: 600001 as a member of the
    // first block.
    const auto& pufa = t.rows[3];
    EXPECT_EQ(pufa.at("name"), u8"浦发银行");
    EXPECT_EQ(pufa.at("code"), "600001");
    EXPECT_EQ(pufa.at("market"), "1");
    EXPECT_EQ(pufa.at("price"), "11");
    EXPECT_EQ(pufa.at("change"), "10");
    EXPECT_EQ(pufa.at("volume"), "6000");
    // Turnover is in per cent of the floating shares: 6000 x 100 / 1000000 = 0.6.
    EXPECT_EQ(pufa.at("turnover"), "0.6");
    EXPECT_EQ(pufa.at("in_volume"), "300");
    EXPECT_EQ(pufa.at("out_volume"), "75");
    // The inflow is 100 at 10.25 on the 9th and 200 at 10.75 on the 10th: 1025 + 2150 = 3175. The
    // outflow is 50 and 25 at the same prices: 512.5 + 268.75 = 781.25. The difference is the net
    // amount, 2393.75.
    EXPECT_EQ(pufa.at("in_amount"), "3175");
    EXPECT_EQ(pufa.at("out_amount"), "781.25");
    EXPECT_EQ(pufa.at("net_amount"), "2393.75");
    // The net volume 300 - 75 = 225 over a million floating shares, in ‱: 225 x 10000 / 1000000 =
    // 2.25.
    EXPECT_EQ(pufa.at("net_volume_ratio"), "2.25");
    // The net amount over the value of the floating shares, price 11 times a million, in ‱: about
    // 2.176. It has no short decimal form, so it is calculated here and compared as a number and
    // not as text.
    EXPECT_EQ(Num(pufa, "net_amount_ratio"), 2393.75 * 10000 / (11.0 * 1e6));
    EXPECT_EQ(pufa.at("float_shares"), "1e+06");  // shortest form
    EXPECT_EQ(t.rows[5].at("block"), u8"石油石化");
    EXPECT_EQ(t.rows[5].at("name"), u8"中国石油");  // the eight bytes the host holds
    EXPECT_EQ(t.rows[5].at("turnover"), "0");       // no floating shares
}

TEST(ReportTool, SyntheticMarketMatchesTheEngine) {
    const ToolRun r = RunTool({"--synthetic", "11", "--period", "2", "--today", "2024-06-14"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const Table t = ParseCsv(r.out);
    EXPECT_EQ(t.header, kColumns);
    const Market market = MakeSyntheticMarket(11, 20240614);
    // The tool is given period 2 and works out the dates itself; here they are written out. 30
    // days before 14 June is 15 May, so a shift in the tool's period arithmetic shows as differing
    // figures.
    const EngineRun engine(market, 20240515, 20240614, 20240614);  // June: 30 days
    // Guards against an empty result on both sides, which would pass the comparison without
    // checking anything.
    ASSERT_GE(engine.stats.m_arrBlocks.size(), 30u);
    ExpectSameAsEngine(t, engine.stats);
}

// Member entries in the market's blocks, and the distinct stocks among them.
std::pair<size_t, size_t> MembershipsAndStocks(const Market& market) {
    // The set keeps each stock once however many blocks list it, while the other number counts
    // each listing. The small fixture gives four listings and three stocks, because 600001 is in
    // two blocks.
    std::set<int> stocks;
    size_t memberships = 0;
    for (const MarketBlock& b : market.blocks) {
        memberships += b.members.size();
        stocks.insert(b.members.begin(), b.members.end());
    }
    return {memberships, stocks.size()};
}

// Turns a yyyymmdd number into the form the options take. Integer division and remainder split it:
// 20240614 / 10000 is 2024, 20240614 / 100 % 100 is 6 and 20240614 % 100 is 14, giving 2024-06-14.
std::string DashedDate(int ymd) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", ymd / 10000, ymd / 100 % 100, ymd % 100);
    return buf;
}

// The tool asks the host for each stock once per run; its CSV must be byte
// for byte that of the literal run, which computes every member entry anew.
TEST(ReportTool, OutputIsTheCsvOfTheRunThatComputesEveryEntryAnew) {
    Market fixture;
    std::string error;
    ASSERT_TRUE(LoadMarketDirectory(kFixture, fixture, error)) << error;
    constexpr int kToday = 20240614;
    const Market synthetic = MakeSyntheticMarket(kDefaultSyntheticSeed, kToday);
    for (const Market* m : std::initializer_list<const Market*>{&fixture, &synthetic}) {
        const auto [memberships, stocks] = MembershipsAndStocks(*m);
        // The inequality is strict, so at least one stock must be listed twice. Without such a
        // stock, asking once per stock and asking once per entry would be the same run and the
        // test would prove nothing.
        ASSERT_LT(stocks, memberships) << "a market without a stock in two blocks shows nothing";
    }

    struct Case {
        std::vector<std::string> args;
        const Market* market;
        int start, end, today;  // the query the literal run makes
    };
    std::vector<Case> cases;
    // Goes through every period number from the last day to the last year. The tool gets the
    // number while the literal run gets the dates from PeriodDates, converted back to yyyymmdd, so
    // both the period mapping and the figures have to agree.
    for (int period = kPeriodLastDay; period <= kPeriodLastYear; ++period) {
        const PeriodRange range = PeriodDates(kToday, period);
        cases.push_back({{"--synthetic", std::to_string(kDefaultSyntheticSeed), "--period",
                          std::to_string(period), "--today", DashedDate(kToday)},
                         &synthetic,
                         HostTimeToDate(range.start),
                         HostTimeToDate(range.end),
                         kToday});
    }
    // Two start dates on the same market, so the small fixture is compared over a longer period as
    // well as over the one used by the hand-worked figures.
    for (const int start : {20240109, 20240102}) {
        cases.push_back({{"--market", kFixture, "--start", DashedDate(start), "--end", "2024-01-11",
                          "--today", "2024-01-12"},
                         &fixture,
                         start,
                         20240111,
                         20240112});
    }

    for (const Case& c : cases) {
        std::string trace;
        for (const std::string& a : c.args) trace += a + " ";
        SCOPED_TRACE(trace);
        const ToolRun r = RunTool(c.args);
        ASSERT_EQ(r.exitCode, 0) << r.err;

        // The literal run shares nothing with the tool's process: the market is served here for
        // this one call and withdrawn before the next case serves its own.
        ServeMarket(c.market);
        const std::unique_ptr<CFlowStatistics> literal =
            ReferenceGenerate(DateToHostTime(c.start), DateToHostTime(c.today),
                              DateToHostTime(c.end), kRequestBlockList, MarketDataFunc, nullptr);
        ServeMarket(nullptr);
        // If the literal run had no stocks, two nearly empty outputs could agree, so the case is
        // stopped here.
        ASSERT_FALSE(literal->m_arrStocks.empty());
        const std::string expected = FormatReport(*literal);
        // The form of mismatch with four iterators stops at the end of the shorter text. If one
        // output is a prefix of the other, the reported byte is the shorter one's length, and the
        // sizes show which of them is longer.
        const auto differ =
            std::mismatch(r.out.begin(), r.out.end(), expected.begin(), expected.end());
        // Compared inside EXPECT_TRUE on purpose: EXPECT_EQ would print both CSVs, the synthetic
        // market's thousands of rows included, where sizes and the first differing byte are enough
        // to find the place.
        EXPECT_TRUE(r.out == expected)
            << "sizes " << r.out.size() << " and " << expected.size()
            << ", first difference at byte " << (differ.first - r.out.begin());
    }
}

TEST(ReportTool, WithoutTodayTheDataEndsOnTheLocalDate) {
    const ToolRun implicit = RunTool({"--synthetic", "5", "--period", "1"});
    const std::string today = [] {
        const int ymd = CTime::GetCurrentTime().ToYmd();
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", ymd / 10000, ymd / 100 % 100, ymd % 100);
        return std::string(buf);
    }();
    const ToolRun explicitToday = RunTool({"--synthetic", "5", "--period", "1", "--today", today});
    ASSERT_EQ(implicit.exitCode, 0) << implicit.err;
    ASSERT_EQ(explicitToday.exitCode, 0) << explicitToday.err;
    if (implicit.out != explicitToday.out) {
        // Only a run across midnight may differ: then the next day must match.
        ASSERT_NE(CTime::GetCurrentTime().ToYmd(),
                  std::stoi(today.substr(0, 4) + today.substr(5, 2) + today.substr(8, 2)));
        GTEST_SKIP() << "the local date changed during the test";
    }
    const Table t = ParseCsv(implicit.out);
    ASSERT_GE(t.rows.size(), 30u);
    double volume = 0;
    for (const auto& row : t.rows) {
        // Only block rows are added up, because a block's volume already contains that of its
        // members and the stock rows would count it again.
        if (row.at("kind") == "block") volume += Num(row, "volume");
    }
    EXPECT_GT(volume, 0) << "a query ending today finds data in the synthetic market";
}

// A price of 10.9 reaches the engine as the float 10.899999618530273 and
// floating shares of 123456789 as 123456792: the CSV gives the float's
// shortest text. A volume summed from two days of 1.1 is exactly the float
// 2.2 too, but it is a sum computed in double and keeps its double form, as
// do the block's sums and products.
TEST(ReportTool, HostFloatsInTheirFloatFormComputedFiguresInTheirDoubleForm) {
    const ScratchMarket dir({
        {"stocks.csv",
         "market,code,name,price,float_shares\n"
         "1,600001,Pufa,10.9,123456789\n"
         "0,000001,Pingan,8.5,2000000\n"},
        {"blocks.csv", "block,market,code\nBanks,1,600001\nBanks,0,000001\n"},
        {"days.csv",
         "market,code,date,open,high,low,close,volume,amount\n"
         "1,600001,2024-01-09,10.1,10.9,10.1,10.5,1.1,11\n"
         "1,600001,2024-01-10,10.5,10.9,10.5,10.9,1.1,12\n"
         "0,000001,2024-01-10,8.4,8.5,8.4,8.5,1000,8450\n"},
        {"flows.csv",
         "market,code,date,in_volume,out_volume\n"
         "1,600001,2024-01-09,100,50\n"
         "0,000001,2024-01-09,10,20\n"},
    });
    const ToolRun r = RunTool({"--market", dir.Dir(), "--start", "2024-01-09", "--end",
                               "2024-01-10", "--today", "2024-01-10"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Table t = ParseCsv(r.out);
    ASSERT_EQ(t.rows.size(), 1u + 2u);
    // One block, so row 0 is the block and rows 1 and 2 are its members in the order of
    // blocks.csv.
    const auto& block = t.rows[0];
    const auto& pufa = t.rows[1];
    EXPECT_EQ(pufa.at("price"), "10.9");
    // Between 2^26 and 2^27 neighbouring floats are 8 apart. 123456789 lies between 123456784 and
    // 123456792 and is nearer to the second, which is what the host's float then holds.
    EXPECT_EQ(pufa.at("float_shares"), "123456792");
    EXPECT_EQ(t.rows[2].at("price"), "8.5");
    // Doubling a float is exact, so this is 2.200000047683716 and no rounding separates it from
    // the engine's sum.
    const double volume = 2.0 * static_cast<double>(1.1f);
    // Checks that the example still makes its point. Because the sum happens to fit a float, a
    // writer that chose the form by value alone would print 2.2, and Num would read that as
    // another double. The form therefore has to depend on the column.
    ASSERT_EQ(static_cast<double>(static_cast<float>(volume)), volume);
    EXPECT_EQ(Num(pufa, "volume"), volume);
    // The block's figures start from the floats the host delivered, 123456792 and not 123456789,
    // and are then added and multiplied in double. Using the decimals of the CSV files here would
    // give other values.
    EXPECT_EQ(Num(block, "float_shares"), 123456792.0 + 2e6);
    EXPECT_EQ(Num(block, "float_value"), static_cast<double>(10.9f) * 123456792.0 + 8.5 * 2e6);

    Market market;
    std::string error;
    ASSERT_TRUE(LoadMarketDirectory(dir.Dir(), market, error)) << error;
    const EngineRun engine(market, 20240109, 20240110, 20240110);
    ExpectSameAsEngine(t, engine.stats);
}

TEST(ReportTool, ByteOrderMarkComesFirstAndChangesNothingElse) {
    const std::vector<std::string> query = {"--market", kFixture,     "--start", "2024-01-09",
                                            "--end",    "2024-01-11", "--today", "2024-01-12"};
    const ToolRun plain = RunTool(query);
    std::vector<std::string> withBom = query;
    // Position 2 is just after --market and its value. One place earlier the switch would stand
    // where the directory is expected.
    withBom.insert(withBom.begin() + 2, "--bom");
    const ToolRun marked = RunTool(withBom);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_EQ(marked.exitCode, 0) << marked.err;
    EXPECT_EQ(plain.out.substr(0, 5), "kind,");
    // The three bytes are the UTF-8 form of the byte-order mark. Comparing with the mark put
    // before the plain output checks both halves of the rule at once: it comes first, and all that
    // follows is unchanged.
    EXPECT_EQ(marked.out, "\xEF\xBB\xBF" + plain.out);
    EXPECT_EQ(marked.err, "");
}

// --percent writes the two ratio columns in per cent, a hundredth of the ‱
// they are otherwise written in (2.25 ‱ of 浦发银行's floating shares is
// 0.0225 %); the header and every other field stay as they are.
TEST(ReportTool, PercentWritesTheTwoRatiosInPerCent) {
    const std::vector<std::string> query = {"--market", kFixture,     "--start", "2024-01-09",
                                            "--end",    "2024-01-11", "--today", "2024-01-12"};
    // Takes the extra options by value and puts the query in front of them, so each call builds
    // its own list and the query itself is left alone.
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), query.begin(), query.end());
        return more;
    };
    const ToolRun plain = RunTool(query);
    const ToolRun percent = RunTool(with({"--percent", "--daily"}));
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_EQ(percent.exitCode, 0) << percent.err;
    EXPECT_EQ(HeaderLine(percent.out), HeaderLine(plain.out));
    const Table a = ParseCsv(plain.out);
    // Cuts the output just before the day header. The period header begins with kind,index, so the
    // search text can match only the second header; the + 1 keeps the line break that ends the
    // last period row.
    const Table b = ParseCsv(percent.out.substr(0, percent.out.find("\nkind,block,") + 1));
    ASSERT_EQ(a.rows.size(), 7u);
    ASSERT_EQ(b.rows.size(), a.rows.size());
    // Counts ratios that are not zero. Dividing zero by 100 changes nothing, so the test also
    // demands that more than four of the up to fourteen ratio fields are nonzero.
    int nonzero = 0;
    for (size_t i = 0; i < a.rows.size(); ++i) {
        SCOPED_TRACE(i);
        for (const std::string& column : kColumns) {
            if (column != "net_volume_ratio" && column != "net_amount_ratio") {
                EXPECT_EQ(b.rows[i].at(column), a.rows[i].at(column)) << column;
            } else if (!a.rows[i].at(column).empty()) {
                // The division is repeated here in double and compared exactly, so the tool must
                // divide the full ratio by 100 and not a value already rounded for printing.
                EXPECT_EQ(Num(b.rows[i], column), Num(a.rows[i], column) / 100) << column;
                nonzero += Num(a.rows[i], column) != 0;
            }
        }
    }
    EXPECT_GT(nonzero, 4);
    EXPECT_EQ(b.rows[3].at("net_volume_ratio"), "0.0225");
    // The day rows have no ratio: they stay as they are.
    const ToolRun daily = RunTool(with({"--daily"}));
    // The text from the day header to the end is compared byte for byte between the runs with and
    // without --percent.
    EXPECT_EQ(percent.out.substr(percent.out.find("\nkind,block,")),
              daily.out.substr(daily.out.find("\nkind,block,")));
}

// The help goes to standard output with exit code 0 and nothing is run:
// not even a market directory that does not exist is opened.
TEST(ReportTool, HelpIsPrintedAndNothingRun) {
    // The help option is tried alone, after a complete query, and in front of a period that would
    // be refused as out of range. In the last call neither the bad period nor the missing
    // directory may turn the exit code into 2.
    const std::vector<std::string> calls[] = {
        {"--help"},
        {"--synthetic", "1", "--period", "2", "--help"},
        {"--market", "/nonexistent/quillmark", "--help", "--period", "7"},
    };
    for (const auto& args : calls) {
        const ToolRun r = RunTool(args);
        SCOPED_TRACE(args.size());
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, ReportHelpText());
        EXPECT_EQ(r.err, "");
    }
}

// ShortestHostFloat uses the float's short text only when the double is exactly some float, and
// the double's text otherwise. So 10.9f gives 10.9, while 0.1 + 0.2 keeps all its digits. The
// table has both signs, zero, the largest and the smallest positive float, and values beyond the
// float range such as 1e300, where a plain conversion to float could not be trusted.
TEST(ReportTool, NumberForms) {
    struct Case {
        double value;
        const char* hostFloat;  // ShortestHostFloat
        const char* exact;      // ShortestDouble
    } cases[] = {
        {static_cast<double>(10.9f), "10.9", "10.899999618530273"},
        {-static_cast<double>(10.9f), "-10.9", "-10.899999618530273"},
        {static_cast<double>(0.1f), "0.1", "0.10000000149011612"},
        {static_cast<double>(123456789.f), "123456792", "123456792"},
        {1e6, "1e+06", "1e+06"},
        {0.0, "0", "0"},
        {static_cast<double>(FLT_MAX), "3.4028235e+38", "3.4028234663852886e+38"},
        {static_cast<double>(FLT_TRUE_MIN), "1e-45", "1.401298464324817e-45"},
        // No float holds these: both forms are the double's.
        {0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
        {0.1, "0.1", "0.1"},
        {1e300, "1e+300", "1e+300"},
        {-1e39, "-1e+39", "-1e+39"},
    };
    for (const Case& c : cases) {
        // The double's exact text labels a failure, because the short host form can be the same
        // for two rows: both 0.1f and the double 0.1 give 0.1.
        EXPECT_EQ(ShortestHostFloat(c.value), c.hostFloat) << c.exact;
        EXPECT_EQ(ShortestDouble(c.value), c.exact) << c.exact;
    }
}

// An argument error is one line and then the usage line; a market directory
// that cannot be served is one line alone.
TEST(ReportTool, RefusalsAreOneLineOnStderrWithExitCode2) {
    const fs::path bad =
        fs::temp_directory_path() / ("quill_report_bad_" + std::to_string(getpid()));
    // fs::copy does not overwrite, so a directory left behind under the same name would make it
    // throw on the first file already there.
    fs::remove_all(bad);
    fs::copy(kFixture, bad);
    std::ofstream(bad / "blocks.csv") << "block,market,code\nA,1,600001\nA,0,999999\n";
    struct Case {
        std::vector<std::string> args;
        // The message without the program name and line break. A line break inside an argument
        // appears as a question mark, 1?2, because the refusal has to stay on one line.
        std::string err;
        bool usage;
    } cases[] = {
        {{}, "give exactly one of --market DIR and --synthetic SEED", true},
        {{"--synthetic", "1", "--start", "2024-01-10", "--end", "2024-01-09"},
         "start 2024-01-10 is after end 2024-01-09",
         true},
        {{"--synthetic", "1", "--period", "6"}, "bad period '6' (0 to 5)", true},
        {{"--synthetic", "1", "--period", "1\n2"}, "bad period '1?2' (0 to 5)", true},
        {{"--bom", "--synthetic", "1", "--bom"}, "option --bom given twice", true},
        {{"--market", bad.string(), "--period", "0"},
         "blocks.csv:3: unknown stock 0 999999",
         false},
        {{"--market", (bad / "none").string(), "--period", "0"},
         "stocks.csv: cannot read " + (bad / "none" / "stocks.csv").string(),
         false},
    };
    for (const Case& c : cases) {
        const ToolRun r = RunTool(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.err;
        // The complete error output is compared, so an extra line, a missing line break or a usage
        // line after a market error fails as well.
        EXPECT_EQ(r.err, "quillmark-report: " + c.err + "\n" +
                             (c.usage ? std::string(kReportUsage) + "\n" : std::string()));
        // A refused run must leave standard output empty, so a script that redirects it does not
        // end up with half a table.
        EXPECT_EQ(r.out, "") << c.err;
    }
    // The loop uses EXPECT and not ASSERT, so a failed case does not skip this removal.
    fs::remove_all(bad);
}

}  // namespace

namespace {

// The columns of the day rows by position, as DayRows reads them. They differ from the period
// columns: there is no index, a date and a close are added, and the figures that relate to the
// floating shares are absent.
const std::vector<std::string> kDayColumns = {"kind",       "block",      "name",      "code",
                                              "market",     "date",       "close",     "change",
                                              "volume",     "in_volume",  "in_amount", "out_volume",
                                              "out_amount", "net_volume", "net_amount"};

// The day rows of a --daily output: the lines after its second header.
std::vector<std::map<std::string, std::string>> DayRows(const std::string& out) {
    const std::string header = std::string(kDailyHeader) + "\n";
    // Searching with a line break on both sides makes the header match as a whole line, and one
    // that is not the first: day rows are expected after the period rows.
    const size_t at = out.find("\n" + header);
    EXPECT_NE(at, std::string::npos) << "no day header";
    std::vector<std::map<std::string, std::string>> rows;
    // The EXPECT above lets the function go on, so it has to stop here: npos used as an offset
    // below would give a meaningless position.
    if (at == std::string::npos) return rows;
    // Skips the line break found in front of the header and then the header with its own, so the
    // reader starts at the first day row and its line numbers count from there.
    CsvReader csv(out.substr(at + 1 + header.size()));
    std::vector<std::string> fields;
    std::string error;
    while (csv.Next(fields, error)) {
        EXPECT_EQ(fields.size(), kDayColumns.size()) << "day line " << csv.Line();
        std::map<std::string, std::string> row;
        for (size_t i = 0; i < fields.size() && i < kDayColumns.size(); ++i)
            row[kDayColumns[i]] = fields[i];
        rows.push_back(row);
    }
    EXPECT_TRUE(error.empty()) << error;
    return rows;
}

// The day rows, in order, are each block's series then its members', with
// every figure the series' double (the close a stock's host float).
void ExpectDaysOfEngine(const std::vector<std::map<std::string, std::string>>& rows,
                        const CFlowStatistics& s, const BlockFlowItem* only) {
    // One position for the whole output, moved on by each series in turn. A row missing, added or
    // out of order shifts all the later comparisons, so the order is checked as strictly as the
    // values.
    size_t next = 0;
    auto expectSeries = [&](const DailySeries* series, const std::string& block,
                            const StockFlowItem* stock) {
        // An item with no series, such as a block without stocks, is expected to have no rows, so
        // the position stays where it is.
        if (!series) return;
        for (const DailyFlow& d : *series) {
            // The output may be shorter than the series. ASSERT leaves only this lambda, so the
            // outer loops go on and each later day series fails here too, without reading past the
            // end.
            ASSERT_LT(next, rows.size());
            const auto& row = rows[next++];
            SCOPED_TRACE("day row " + std::to_string(next - 1));
            EXPECT_EQ(row.at("kind"), "day");
            EXPECT_EQ(row.at("block"), block);
            EXPECT_EQ(row.at("name"), stock ? Utf8(stock->szName, 8) : "");
            EXPECT_EQ(row.at("code"), stock ? std::string(stock->szCode) : "");
            EXPECT_EQ(row.at("market"), stock ? std::to_string(stock->nMarket) : "");
            EXPECT_EQ(row.at("date"), FormatIsoDate(d.date));
            // A block has no closing price of its own and its cell must be empty. For a stock the
            // close is one host float, so it is read in the float form like the price of a period
            // row.
            if (stock)
                EXPECT_EQ(HostFloatNum(row, "close"), d.close);
            else
                EXPECT_EQ(row.at("close"), "");
            const std::pair<const char*, double> values[] = {
                {"change", d.changePercent}, {"volume", d.volume},
                {"in_volume", d.inVolume},   {"in_amount", d.inAmount},
                {"out_volume", d.outVolume}, {"out_amount", d.outAmount},
                {"net_volume", d.netVolume}, {"net_amount", d.netAmount}};
            for (const auto& v : values) EXPECT_EQ(Num(row, v.first), v.second) << v.first;
        }
    };
    for (const BlockFlowItem* b : s.m_arrBlocks) {
        // With only given, the other blocks are skipped without moving the position, so any of
        // their rows in the output would be compared with the wrong series and fail.
        if (only && b != only) continue;
        const std::string name = Utf8(b->szName, sizeof b->szName);
        expectSeries(s.BlockDaily(*b), name, nullptr);
        for (const StockFlowItem* m : b->arrStocks) expectSeries(s.StockDaily(*m), name, m);
    }
    // Catches the opposite of the assertion inside the lambda: every series has been matched but
    // the output still has rows.
    EXPECT_EQ(next, rows.size()) << "rows beyond the series";
}

// The query the hand-worked figures rest on. Its end, the 11th, counts for prices and volume,
// while the flows are those of the 9th and 10th, so a change of any date here invalidates the
// numbers in the tests below.
const std::vector<std::string> kSmallQuery = {"--market", kFixture,     "--start", "2024-01-09",
                                              "--end",    "2024-01-11", "--today", "2024-01-12"};

// Takes the first list by value, so the shared kSmallQuery is extended in a copy and the next test
// finds it unchanged.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(ReportTool, DailyRowsFollowTheRecordsUnderTheirOwnHeader) {
    const ToolRun plain = RunTool(kSmallQuery);
    const ToolRun r = RunTool(With(kSmallQuery, {"--daily"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The period rows as without --daily, then the day header.
    ASSERT_EQ(r.out.substr(0, plain.out.size()), plain.out);
    // The header is written out here instead of taken from kDailyHeader alone, so an unintended
    // edit of that constant fails this test.
    EXPECT_EQ(r.out.substr(plain.out.size(), std::strlen(kDailyHeader) + 1),
              "kind,block,name,code,market,date,close,change,volume,in_volume,in_amount,"
              "out_volume,out_amount,net_volume,net_amount\n");
    const auto rows = DayRows(r.out);
    // Flows count on the 9th and 10th: 银行 and its two stocks two days each;
    // 石油石化 both days (600001 trades on the 9th), 600002 the 10th only,
    // 600001 again; 退市整理 has no stock and no day.
    ASSERT_EQ(rows.size(), 11u);

    Market market;
    std::string error;
    ASSERT_TRUE(LoadMarketDirectory(kFixture, market, error)) << error;
    const EngineRun engine(market, 20240109, 20240111, 20240112);
    ExpectDaysOfEngine(rows, engine.stats, nullptr);

    // By hand. The records asked for reach back to the 9th only (four for a
    // data end three days after the start), so each stock's first day changes
    // from its open. 银行 on the 9th: 600001 (open 10, close 10.5, mean price
    // 10.25, flows 100 and 50) and 000001 (open 8, close 8.1 as a float, mean
    // 8.05, flows 10 and 90).
    // Every figure is worked out in double, as the period figures are.
    const double pingAnMean = (8.0 + double(8.1f)) * 0.5;
    // The change of 000001 from its open 8 to the float nearest 8.1, about 1.25 %. The block's
    // change is the plain mean of this and the 5 % of 600001 (10 to 10.5), hence the division by 2
    // below.
    const double pingAn = (double(8.1f) - 8) * 100 / 8;
    const std::map<std::string, std::string> bank = {
        {"kind", "day"},
        {"block", u8"银行"},
        {"name", ""},
        {"code", ""},
        {"market", ""},
        {"date", "2024-01-09"},
        {"close", ""},
        {"change", ShortestDouble((5.0 + pingAn) / 2)},
        {"volume", "1400"},
        {"in_volume", "110"},
        {"in_amount", ShortestDouble(1025.0 + pingAnMean * 10)},
        {"out_volume", "140"},
        {"out_amount", ShortestDouble(512.5 + pingAnMean * 90)},
        {"net_volume", "-30"},
        {"net_amount", ShortestDouble(512.5 + (pingAnMean * 10 - pingAnMean * 90))}};
    // In plain decimals the inflow would be 1025 + 8.05 x 10 = 1105.5. The host's 8.1 is a float
    // slightly off that decimal, and the expected text must show it, or the row would not tell
    // double arithmetic on the host's floats from rounding.
    ASSERT_NE(bank.at("in_amount"), "1105.5") << "the float's rounding is gone";
    // The whole row is compared as a map, so every one of the fifteen columns counts, the empty
    // ones too.
    EXPECT_EQ(rows[0], bank);
    const std::map<std::string, std::string> pufa = {
        {"kind", "day"},         {"block", u8"银行"},   {"name", u8"浦发银行"},
        {"code", "600001"},      {"market", "1"},       {"date", "2024-01-09"},
        {"close", "10.5"},       {"change", "5"},       {"volume", "1000"},
        {"in_volume", "100"},    {"in_amount", "1025"}, {"out_volume", "50"},
        {"out_amount", "512.5"}, {"net_volume", "50"},  {"net_amount", "512.5"}};
    // Rows 0 and 1 are the two days of the block itself, so its first member's first day is row 2.
    // That day's mean price is 10.25: 100 in gives 1025 and 50 out gives 512.5.
    EXPECT_EQ(rows[2], pufa);
}

TEST(ReportTool, DailyRowsOfOneBlock) {
    const ToolRun r = RunTool(With(kSmallQuery, {"--daily", "--block", u8"石油石化"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto rows = DayRows(r.out);
    // Two days of the block, one of 600002 and two of 600001.
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& row : rows) EXPECT_EQ(row.at("block"), u8"石油石化");
    Market market;
    std::string error;
    ASSERT_TRUE(LoadMarketDirectory(kFixture, market, error)) << error;
    const EngineRun engine(market, 20240109, 20240111, 20240112);
    // Blocks keep their order in the engine's list, so index 1 is the block named in the option.
    // It is picked from this run because the filter compares addresses.
    ExpectDaysOfEngine(rows, engine.stats, engine.stats.m_arrBlocks[1]);

    // A block without stocks has the header and no day row.
    const ToolRun none = RunTool(With(kSmallQuery, {"--daily", "--block", u8"退市整理"}));
    ASSERT_EQ(none.exitCode, 0) << none.err;
    // An empty list alone would also come from a missing header, but DayRows records a failure for
    // that, so the two cases stay apart.
    EXPECT_TRUE(DayRows(none.out).empty());
}

TEST(ReportTool, DailyRowsOfTheSyntheticMarketAreItsSeries) {
    const ToolRun r =
        RunTool({"--synthetic", "11", "--period", "1", "--today", "2024-06-14", "--daily"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Market market = MakeSyntheticMarket(11, 20240614);
    // The tool gets period 1 and works out its dates; here PeriodDates supplies them, and they are
    // converted to yyyymmdd because EngineRun takes dates in that form.
    const PeriodRange week = PeriodDates(20240614, 1);
    const EngineRun engine(market, HostTimeToDate(week.start), HostTimeToDate(week.end), 20240614);
    ExpectDaysOfEngine(DayRows(r.out), engine.stats, nullptr);
}

// A one-day period: each stock's one day is its period row, column for
// column and digit for digit, as both are worked out in double by the same
// operations (the day's change from the close before it, as the period's
// when the day before the start has a record, as a Wednesday's does).
TEST(ReportTool, TheDayOfAOneDayPeriodIsItsPeriodRow) {
    const ToolRun r = RunTool({"--synthetic", "11", "--start", "2024-06-12", "--end", "2024-06-12",
                               "--today", "2024-06-14", "--daily"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const size_t dayHeader = r.out.find("\n" + std::string(kDailyHeader) + "\n");
    ASSERT_NE(dayHeader, std::string::npos);
    // Only the part before the day header goes to ParseCsv, which expects the thirty period
    // columns in each line and would report every day row as too short.
    const Table periods = ParseCsv(r.out.substr(0, dayHeader + 1));
    // The key holds the block as well as the code, since a stock in two blocks has a day row under
    // each. emplace refuses a second row for the same key, which would mean two days in a one-day
    // period.
    std::map<std::pair<std::string, std::string>, std::map<std::string, std::string>> days;
    for (const auto& row : DayRows(r.out)) {
        if (row.at("code").empty()) continue;  // a block's
        EXPECT_EQ(row.at("date"), "2024-06-12");
        EXPECT_TRUE(days.emplace(std::make_pair(row.at("block"), row.at("code")), row).second)
            << "two days of " << row.at("code");
    }
    size_t compared = 0, withInflow = 0;
    for (const auto& row : periods.rows) {
        if (row.at("kind") != "stock") continue;
        const auto day = days.find({row.at("block"), row.at("code")});
        if (day == days.end()) {
            // No flow record that day: no day, and no flows in the period.
            EXPECT_EQ(row.at("in_volume"), "0") << row.at("code");
            continue;
        }
        SCOPED_TRACE(row.at("code"));
        // Compared as text, so both tables must print the same digits. Columns such as turnover
        // and the ratios are left out because the day rows do not have them.
        for (const char* column : {"change", "volume", "in_volume", "in_amount", "out_volume",
                                   "out_amount", "net_volume", "net_amount"})
            EXPECT_EQ(day->second.at(column), row.at(column)) << column;
        ++compared;
        // A decimal point in the inflow amount marks a figure with a fraction. More than half of
        // the compared rows must have one, since whole numbers could agree even if one of the two
        // tables had been worked out less precisely.
        if (row.at("in_amount").find('.') != std::string::npos) ++withInflow;
    }
    // A low number of matches would mean that most stocks took the branch without a day row and
    // little was compared.
    EXPECT_GT(compared, 1000u);
    // Amounts with digits a float would not hold.
    EXPECT_GT(withInflow, compared / 2);
}

TEST(ReportTool, DailyRefusals) {
    struct Case {
        // The first three cases fail on the arguments alone and show the usage line. The last two
        // are well-formed queries for a block the market does not have; the single character is
        // the start of an existing name, so a block is found by its full name and not by a prefix.
        std::vector<std::string> args;
        std::string err;
        bool usage;
    } cases[] = {
        {With(kSmallQuery, {"--block", u8"银行"}), "--block needs --daily", true},
        {With(kSmallQuery, {"--daily", "--block", ""}), "--block needs a block name", true},
        {With(kSmallQuery, {"--daily", "--block", "A", "--block", "B"}),
         "option --block given twice", true},
        {With(kSmallQuery, {"--daily", "--block", u8"银"}), u8"no block named '银'", false},
        {With(kSmallQuery, {"--daily", "--block", "a\nb"}), "no block named 'a?b'", false},
    };
    for (const Case& c : cases) {
        const ToolRun r = RunTool(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.err;
        EXPECT_EQ(r.err, "quillmark-report: " + c.err + "\n" +
                             (c.usage ? std::string(kReportUsage) + "\n" : std::string()));
        EXPECT_EQ(r.out, "") << c.err;
    }
}

// The query the tool runs for --trading-days, run here.
struct TradingDaysRun {
    TradingDaysRun(const Market& market, int days, int end, int today)
        : stats(DateToHostTime(end), DateToHostTime(today)) {
        ServeMarket(&market);
        // The end date is passed as the start as well: the period is given by a number of trading
        // days, so there is no start date to give. SetTradingDays has to follow before Generate,
        // or the query would be an ordinary one from the end day to itself.
        stats.SetDates(DateToHostTime(end), DateToHostTime(today), DateToHostTime(end));
        stats.SetTradingDays(days);
        stats.Generate(kRequestBlockList, MarketDataFunc, nullptr);
        ServeMarket(nullptr);
    }
    CFlowStatistics stats;
};

// The new columns of the small market from 9 to 11 January: the flows of
// the 9th and 10th at their mean prices 10.25 and 10.75 for 600001 and 8.05
// and 8.15 for 000001, the traded amounts at the same prices.
TEST(ReportTool, TradedAmountShareStreakAndLeadersWorkedByHand) {
    const ToolRun r = RunTool(kSmallQuery);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Table t = ParseCsv(r.out);
    ASSERT_EQ(t.rows.size(), 3u + 4u);
    const auto& bank = t.rows[0];
    const auto& oil = t.rows[1];
    const auto& empty = t.rows[2];
    const auto& pufa = t.rows[3];
    // 1000 shares at 10.25 on the 9th and 2000 at 10.75 on the 10th: 10250 + 21500 = 31750. The
    // 3000 of the 11th count in the volume of 6000 but not here, where the days are those of the
    // flows.
    EXPECT_EQ(pufa.at("traded_amount"), "31750");
    // The net amount in per cent of the traded amount of the same days, about 7.54.
    EXPECT_EQ(Num(pufa, "net_amount_share"), 2393.75 * 100 / 31750);
    // Money flowed in on both days, 512.5 and then 1881.25, so the run is two days long. A run of
    // outflow days is counted with a minus sign, as for 000001 below.
    EXPECT_EQ(pufa.at("streak"), "2");
    // 000001: 8.05 x 400 + 8.15 x 600, its prices the host's floats.
    const double pingan = (static_cast<double>(8.0f) + static_cast<double>(8.1f)) * 0.5 * 400 +
                          (static_cast<double>(8.1f) + static_cast<double>(8.2f)) * 0.5 * 600;
    EXPECT_EQ(Num(t.rows[4], "traded_amount"), pingan);
    EXPECT_EQ(t.rows[4].at("streak"), "-2");
    EXPECT_EQ(Num(bank, "traded_amount"), 31750 + pingan);
    // The block's share is worked out from its own two sums and is not a mean of its members'
    // shares.
    EXPECT_EQ(Num(bank, "net_amount_share"),
              Num(bank, "net_amount") * 100 / Num(bank, "traded_amount"));
    // The block's days: 512.5 - 644 on the 9th, 1881.25 - 326 on the 10th.
    EXPECT_EQ(bank.at("streak"), "1");
    EXPECT_EQ(bank.at("top_change_code"), "600001");
    EXPECT_EQ(bank.at("top_change_market"), "1");
    EXPECT_EQ(bank.at("top_net_code"), "600001");
    EXPECT_EQ(bank.at("top_net_market"), "1");
    // 600001 rose 10 %, 600002 3.57 %; 600002's net, 600 x 7.1, is larger.
    EXPECT_EQ(oil.at("top_change_code"), "600001");
    // 600 x 7.1 = 4260 against 2393.75, so the leader by net amount is another stock than the
    // leader by change, and swapped columns would be noticed.
    EXPECT_EQ(oil.at("top_net_code"), "600002");
    EXPECT_EQ(oil.at("top_net_market"), "1");
    for (const char* column :
         {"top_change_code", "top_change_market", "top_net_code", "top_net_market"}) {
        EXPECT_EQ(empty.at(column), "") << column;
        EXPECT_EQ(pufa.at(column), "") << column;
    }
    EXPECT_EQ(empty.at("traded_amount"), "0");
    // With nothing traded the share would be a division by zero; the expected value is a plain 0.
    // An empty block thus has zero figures but empty leader cells.
    EXPECT_EQ(empty.at("net_amount_share"), "0");
    EXPECT_EQ(empty.at("streak"), "0");
}

// The last two trading days up to the 11th are the 10th and 11th: 600001
// from the close of the 9th to that of the 11th, its flows of both days, the
// 11th even (300 in, 300 out), so no streak. Three days reach the 9th, on
// which 600002 had no record yet: its change is from its first open.
TEST(ReportTool, TradingDaysOfTheSmallMarketWorkedByHand) {
    const ToolRun two = RunTool({"--market", kFixture, "--trading-days", "2", "--end", "2024-01-11",
                                 "--today", "2024-01-12"});
    ASSERT_EQ(two.exitCode, 0) << two.err;
    EXPECT_EQ(two.err, "");
    const Table t = ParseCsv(two.out);
    EXPECT_EQ(t.header, kColumns);
    ASSERT_EQ(t.rows.size(), 3u + 4u);
    const auto& pufa = t.rows[3];
    // From the close of the 9th, 10.5, to 11: 0.5 x 100 / 10.5, about 4.76 %. In the calendar
    // period above, the same stock changed by 10 % because it was measured from the open of the
    // 9th.
    EXPECT_EQ(Num(pufa, "change"), 0.5 * 100 / 10.5);
    EXPECT_EQ(pufa.at("volume"), "5000");
    // Here the end day's flows count: 200 at 10.75 and 300 at 11 give 2150 + 3300 = 5450 in, and
    // 25 at 10.75 and 300 at 11 give 268.75 + 3300 = 3568.75 out.
    EXPECT_EQ(pufa.at("in_amount"), "5450");
    EXPECT_EQ(pufa.at("out_amount"), "3568.75");
    EXPECT_EQ(pufa.at("traded_amount"), "54500");
    EXPECT_EQ(pufa.at("streak"), "0");

    // No --end is given, so the period runs up to the --today date, the 11th. The volume of 6000
    // below confirms the three days from the 9th.
    const ToolRun three =
        RunTool({"--market", kFixture, "--trading-days", "3", "--today", "2024-01-11"});
    ASSERT_EQ(three.exitCode, 0) << three.err;
    const Table u = ParseCsv(three.out);
    ASSERT_EQ(u.rows.size(), 3u + 4u);
    EXPECT_EQ(u.rows[5].at("code"), "600002");
    EXPECT_EQ(Num(u.rows[5], "change"), (static_cast<double>(7.25f) - 7) * 100 / 7);
    EXPECT_EQ(u.rows[3].at("volume"), "6000");  // 600001: 9th to 11th
}

// Byte for byte the CSV of the literal trading-day run, which asks for many
// more records than the period needs and for every member entry anew; and
// the figures of the run in this process.
TEST(ReportTool, TradingDaysOutputIsTheLiteralRuns) {
    Market fixture;
    std::string error;
    ASSERT_TRUE(LoadMarketDirectory(kFixture, fixture, error)) << error;
    const Market synthetic = MakeSyntheticMarket(kDefaultSyntheticSeed, 20240614);
    // The counts include 1, the smallest the tool accepts, and 250, the largest. One case ends a
    // day before today, so the end and the data's last day are not mixed up.
    struct Case {
        const Market* market;
        std::vector<std::string> source;
        int days, end, today;
    } cases[] = {
        {&fixture, {"--market", kFixture}, 1, 20240112, 20240112},
        {&fixture, {"--market", kFixture}, 3, 20240111, 20240112},
        {&fixture, {"--market", kFixture}, 250, 20240112, 20240112},
        {&synthetic, {"--synthetic", std::to_string(kDefaultSyntheticSeed)}, 1, 20240614, 20240614},
        {&synthetic, {"--synthetic", std::to_string(kDefaultSyntheticSeed)}, 5, 20240614, 20240614},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.days) + " days to " + std::to_string(c.end));
        const ToolRun r =
            RunTool(With(c.source, {"--trading-days", std::to_string(c.days), "--end",
                                    DashedDate(c.end), "--today", DashedDate(c.today)}));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ServeMarket(c.market);
        // Note the argument orders: the literal run takes end, today, days, and TradingDaysRun
        // below takes days, end, today.
        const std::unique_ptr<CFlowStatistics> literal =
            ReferenceGenerateTradingDays(DateToHostTime(c.end), DateToHostTime(c.today), c.days,
                                         kRequestBlockList, MarketDataFunc);
        ServeMarket(nullptr);
        EXPECT_TRUE(r.out == FormatReport(*literal)) << "differs from the literal run";
        const TradingDaysRun engine(*c.market, c.days, c.end, c.today);
        // The second comparison runs the engine as the tool does. If the byte comparison fails and
        // this one holds, the engine itself differs from the literal calculation; if both fail,
        // the tool's query or its output is at fault.
        ExpectSameAsEngine(ParseCsv(r.out), engine.stats);
    }
}

TEST(ReportTool, DailyRowsOfATradingDayPeriod) {
    const ToolRun r =
        RunTool({"--synthetic", "11", "--trading-days", "5", "--today", "2024-06-14", "--daily"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Market market = MakeSyntheticMarket(11, 20240614);
    const TradingDaysRun engine(market, 5, 20240614, 20240614);
    const auto rows = DayRows(r.out);
    ExpectDaysOfEngine(rows, engine.stats, nullptr);
    ASSERT_FALSE(rows.empty());
    // The last row belongs to the last series written, so its date is that series' last day. In
    // the calendar query of the small market the end day has no day row, while a trading-day
    // period includes it.
    EXPECT_EQ(rows.back().at("date"), "2024-06-14") << "the end day is one of the days";
}

TEST(ReportTool, TradingDayRefusals) {
    // The two counts lie just outside the accepted range of 1 to 250, and the two combinations put
    // --trading-days before and after the option it conflicts with, so the refusal cannot depend
    // on their order.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--synthetic", "1", "--trading-days", "0"}, "bad trading-day count '0' (1 to 250)"},
        {{"--synthetic", "1", "--trading-days", "251"}, "bad trading-day count '251' (1 to 250)"},
        {{"--synthetic", "1", "--trading-days", "5", "--start", "2024-01-01", "--end",
          "2024-01-05"},
         "--trading-days cannot be combined with --start or --period"},
        {{"--synthetic", "1", "--period", "1", "--trading-days", "5"},
         "--trading-days cannot be combined with --start or --period"},
    };
    for (const auto& [args, message] : cases) {
        const ToolRun r = RunTool(args);
        EXPECT_EQ(r.exitCode, 2) << message;
        // All four are argument errors, so the usage line is expected in each case and no flag is
        // needed as in the other refusal tests.
        EXPECT_EQ(r.err, "quillmark-report: " + message + "\n" + kReportUsage + "\n");
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
