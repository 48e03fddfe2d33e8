// The built quillmark-report run as a user runs it: its CSV checked against
// the engine run in this process on the same market, a few values against
// figures worked out by hand from the fixture, and its refusals.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/flow_statistics.h"
#include "engine/local_time.h"
#include "host/csv_reader.h"
#include "host/data_function.h"
#include "host/market_dir.h"
#include "host/synthetic_market.h"
#include "host/text_codec.h"
#include "tools/report_csv.h"

namespace fs = std::filesystem;

namespace {

const std::string kFixture = std::string(QUILL_TEST_DATA_DIR) + "/market_small";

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
                                           "float_value"};

struct ToolRun {
    int exitCode = -1;
    std::string out, err;
};

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Quote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

ToolRun RunTool(const std::vector<std::string>& args) {
    static int serial = 0;
    const fs::path base = fs::temp_directory_path() / ("quill_report_" + std::to_string(getpid()) +
                                                       "_" + std::to_string(serial++));
    std::string cmd = Quote(QUILL_REPORT_TOOL);
    for (const std::string& a : args) cmd += " " + Quote(a);
    cmd += " >" + Quote(base.string() + ".out") + " 2>" + Quote(base.string() + ".err");
    ToolRun r;
    const int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(base.string() + ".out");
    r.err = Slurp(base.string() + ".err");
    fs::remove(base.string() + ".out");
    fs::remove(base.string() + ".err");
    return r;
}

struct Table {
    std::vector<std::string> header;
    std::vector<std::map<std::string, std::string>> rows;
};

Table ParseCsv(const std::string& text) {
    Table t;
    CsvReader csv(text);
    std::vector<std::string> fields;
    std::string error;
    EXPECT_TRUE(csv.Next(t.header, error)) << error;
    while (csv.Next(fields, error)) {
        EXPECT_EQ(fields.size(), kColumns.size()) << "line " << csv.Line();
        std::map<std::string, std::string> row;
        for (size_t i = 0; i < fields.size() && i < kColumns.size(); ++i)
            row[kColumns[i]] = fields[i];
        t.rows.push_back(row);
    }
    EXPECT_TRUE(error.empty()) << error;
    return t;
}

// A number field: the double it reads as, and it must be the shortest text
// that reads back as that double.
double Num(const std::map<std::string, std::string>& row, const std::string& column) {
    const std::string& text = row.at(column);
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    EXPECT_TRUE(r.ec == std::errc() && r.ptr == text.data() + text.size())
        << column << " '" << text << "'";
    char buf[32];
    const auto w = std::to_chars(buf, buf + sizeof buf, v);
    EXPECT_EQ(std::string(buf, w.ptr), text) << column << " is not in its shortest form";
    return v;
}

std::string Utf8(const char* gbk, size_t max) {
    std::string utf8;
    EXPECT_TRUE(GbkToUtf8(std::string(gbk, strnlen(gbk, max)), utf8));
    return utf8;
}

// The query the tool runs, run here on the same market.
struct EngineRun {
    EngineRun(const Market& market, int start, int end, int today)
        : stats(DateToHostTime(start), DateToHostTime(today)) {
        ServeMarket(&market);
        stats.SetDates(DateToHostTime(start), DateToHostTime(today), DateToHostTime(end));
        stats.Generate(kRequestBlockList, MarketDataFunc, nullptr);
        ServeMarket(nullptr);
    }
    CFlowStatistics stats;
};

// Every row of the tool's output equals the engine's records, field by field.
void ExpectSameAsEngine(const Table& t, const CFlowStatistics& s) {
    ASSERT_EQ(t.rows.size(), s.m_arrBlocks.size() + s.m_arrStocks.size());
    std::map<const StockFlowItem*, std::string> blockOf;
    for (size_t i = 0; i < s.m_arrBlocks.size(); ++i) {
        const auto& row = t.rows[i];
        const BlockFlowItem& b = *s.m_arrBlocks[i];
        SCOPED_TRACE("block row " + std::to_string(i));
        for (const StockFlowItem* m : b.arrStocks) blockOf[m] = Utf8(b.szName, sizeof b.szName);
        EXPECT_EQ(row.at("kind"), "block");
        EXPECT_EQ(row.at("index"), std::to_string(i));
        EXPECT_EQ(row.at("block"), Utf8(b.szName, sizeof b.szName));
        for (const char* empty : {"name", "code", "market", "price"}) EXPECT_EQ(row.at(empty), "");
        EXPECT_EQ(row.at("stock_count"), std::to_string(b.nStockCount));
        EXPECT_EQ(row.at("up_count"), std::to_string(b.nUpCount));
        EXPECT_EQ(row.at("down_count"), std::to_string(b.nDownCount));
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
                                                         {"float_value", b.dFloatValue}};
        for (const auto& v : values) EXPECT_EQ(Num(row, v.first), v.second) << v.first;
    }
    for (size_t j = 0; j < s.m_arrStocks.size(); ++j) {
        const auto& row = t.rows[s.m_arrBlocks.size() + j];
        const StockFlowItem& m = *s.m_arrStocks[j];
        SCOPED_TRACE("stock row " + std::to_string(j));
        EXPECT_EQ(row.at("kind"), "stock");
        EXPECT_EQ(row.at("index"), std::to_string(j));
        EXPECT_EQ(row.at("block"), blockOf[&m]);
        EXPECT_EQ(row.at("name"), Utf8(m.szName, 8));
        EXPECT_EQ(row.at("code"), std::string(m.szCode, strnlen(m.szCode, 6)));
        EXPECT_EQ(row.at("market"), std::to_string(m.nMarket));
        for (const char* empty : {"stock_count", "up_count", "down_count", "float_value"}) {
            EXPECT_EQ(row.at(empty), "");
        }
        const std::pair<const char*, double> values[] = {{"price", m.dPrice},
                                                         {"change", m.dChange},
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
                                                         {"float_shares", m.dFloatShares}};
        for (const auto& v : values) EXPECT_EQ(Num(row, v.first), v.second) << v.first;
    }
}

std::string HeaderLine(const std::string& out) { return out.substr(0, out.find('\n')); }

TEST(ReportTool, MarketDirectoryMatchesTheEngineAndTheHandWorkedFigures) {
    const ToolRun r = RunTool({"--market", kFixture, "--start", "2024-01-09", "--end", "2024-01-11",
                               "--today", "2024-01-12"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(HeaderLine(r.out),
              "kind,index,block,name,code,market,stock_count,up_count,down_count,price,change,"
              "volume,turnover,in_volume,in_amount,out_volume,out_amount,net_volume,"
              "net_volume_ratio,net_amount,net_amount_ratio,float_shares,float_value");
    const Table t = ParseCsv(r.out);
    EXPECT_EQ(t.header, kColumns);
    ASSERT_EQ(t.rows.size(), 3u + 4u);  // three blocks, four member entries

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
    EXPECT_EQ(bank.at("volume"), "7700");
    EXPECT_EQ(t.rows[2].at("block"), u8"退市整理");
    EXPECT_EQ(t.rows[2].at("stock_count"), "0");
    const auto& pufa = t.rows[3];
    EXPECT_EQ(pufa.at("name"), u8"浦发银行");
    EXPECT_EQ(pufa.at("code"), "600001");
    EXPECT_EQ(pufa.at("market"), "1");
    EXPECT_EQ(pufa.at("price"), "11");
    EXPECT_EQ(pufa.at("change"), "10");
    EXPECT_EQ(pufa.at("volume"), "6000");
    EXPECT_EQ(pufa.at("turnover"), "0.6");
    EXPECT_EQ(pufa.at("in_volume"), "300");
    EXPECT_EQ(pufa.at("out_volume"), "75");
    EXPECT_EQ(pufa.at("in_amount"), "3175");
    EXPECT_EQ(pufa.at("out_amount"), "781.25");
    EXPECT_EQ(pufa.at("net_amount"), "2393.75");
    EXPECT_EQ(pufa.at("net_volume_ratio"), "2.25");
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
    const EngineRun engine(market, 20240515, 20240614, 20240614);  // June: 30 days
    ASSERT_GE(engine.stats.m_arrBlocks.size(), 30u);
    ExpectSameAsEngine(t, engine.stats);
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
        if (row.at("kind") == "block") volume += Num(row, "volume");
    }
    EXPECT_GT(volume, 0) << "a query ending today finds data in the synthetic market";
}

TEST(ReportTool, RefusalsAreOneLineOnStderrWithExitCode2) {
    const fs::path bad =
        fs::temp_directory_path() / ("quill_report_bad_" + std::to_string(getpid()));
    fs::remove_all(bad);
    fs::copy(kFixture, bad);
    std::ofstream(bad / "blocks.csv") << "block,market,code\nA,1,600001\nA,0,999999\n";
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{}, "give exactly one of --market DIR and --synthetic SEED"},
        {{"--synthetic", "1", "--start", "2024-01-10", "--end", "2024-01-09"},
         "start 2024-01-10 is after end 2024-01-09"},
        {{"--synthetic", "1", "--period", "6"}, "bad period '6' (0 to 5)"},
        {{"--synthetic", "1", "--period", "1\n2"}, "bad period '1?2' (0 to 5)"},
        {{"--market", bad.string(), "--period", "0"}, "blocks.csv:3: unknown stock 0 999999"},
        {{"--market", (bad / "none").string(), "--period", "0"},
         "stocks.csv: cannot read " + (bad / "none" / "stocks.csv").string()},
    };
    for (const Case& c : cases) {
        const ToolRun r = RunTool(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.err;
        EXPECT_EQ(r.err, "quillmark-report: " + c.err + "\n");
        EXPECT_EQ(r.out, "") << c.err;
    }
    fs::remove_all(bad);
}

}  // namespace
