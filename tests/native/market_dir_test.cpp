// Market directories: loading the fixture, writer to loader round trips, the
// name cuts, and every kind of bad file reported with its file and line.
#include "host/market_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <process.h>
// The process id goes into the temporary directories' names, so test processes running at the same
// time do not share one.
#define QUILL_GETPID _getpid
#else
#include <unistd.h>
#define QUILL_GETPID getpid
#endif

#include "host/csv_reader.h"
#include "host/synthetic_market.h"

namespace fs = std::filesystem;

using namespace std::string_literals;

namespace {

// QUILL_TEST_DATA_DIR has to be defined by the build as a string literal. Tests only read this
// directory; altered copies go to a TempDir.
const std::string kFixture = std::string(QUILL_TEST_DATA_DIR) + "/market_small";
#if defined(_WIN32)
// The separator expected in error messages, which use the platform's own whatever the caller
// wrote.
const std::string kSep = "\\";
#else
const std::string kSep = "/";
#endif
const char* const kFiles[] = {"stocks.csv", "blocks.csv", "days.csv", "flows.csv"};

// A directory of its own under the temporary folder, removed afterwards.
class TempDir {
public:
    // The name joins the test's name, the process id and a counter, so several directories made by
    // one test, or by one loop, stay apart.
    TempDir() {
        static int serial = 0;
        // This is null when no test is running, hence the fallback name "dir" below.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = fs::temp_directory_path() /
                 ("quill_" + std::string(test ? test->name() : "dir") + "_" +
                  std::to_string(QUILL_GETPID()) + "_" + std::to_string(serial++));
        // Clears what an earlier process with the same id may have left, since a stray file would
        // change what the loader finds.
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~TempDir() {
        // The overload taking an error code reports a failure through it instead of throwing,
        // which must not happen in a destructor.
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    // Gives the path as UTF-8. It returns std::string only up to C++17; from C++20 on u8string()
    // yields another string type and this would not compile.
    std::string path() const { return m_path.u8string(); }
    void Write(const std::string& file, const std::string& text) const {
        // Binary mode keeps LF and CR LF exactly as the test wrote them. The stream is a
        // temporary, so the file is flushed and closed when the statement ends, before any load.
        std::ofstream(m_path / file, std::ios::binary) << text;
    }

private:
    fs::path m_path;
};

// Gives the fixture's four files as name to bytes. A test changes entries of its own copy and
// writes them all out, so whatever it leaves alone remains valid.
std::map<std::string, std::string> FixtureFiles() {
    std::map<std::string, std::string> files;
    for (const char* f : kFiles) {
        std::string text;
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed read is only
        // recorded and the text stays as it is.
        EXPECT_TRUE(ReadWholeFile(kFixture + "/" + f, text)) << f;
        files[f] = text;
    }
    return files;
}

// Splits at LF. A final LF adds no empty line at the end, and a CR would stay at the end of its
// line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Ends every line with LF, the last one too, so Join(Lines(text)) gives back a text that ends in
// LF. No lines give an empty text.
std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// Every value of a market, for comparing two markets.
std::string Describe(const Market& m) {
    std::ostringstream out;
    // Nine significant digits tell any two different floats apart, so equal descriptions mean
    // equal values and not just equal rounding.
    out.precision(9);
    for (const MarketStock& s : m.stocks) {
        out << s.market << ' ' << s.code << ' ' << s.name << ' ' << s.price << ' ' << s.floatShares
            << '\n';
        for (const MarketDay& d : s.days) {
            out << ' ' << d.date << ' ' << d.open << ' ' << d.high << ' ' << d.low << ' ' << d.close
                << ' ' << d.volume << ' ' << d.amount << '\n';
        }
        for (const MarketFlow& f : s.flows) {
            out << ' ' << f.date << ' ' << f.inVolume << ' ' << f.outVolume << '\n';
        }
    }
    for (const MarketBlock& b : m.blocks) {
        out << b.name << ':';
        // Members are positions in the stock list, so the description depends on the order of the
        // stocks as well as on the order within each block.
        for (int i : b.members) out << ' ' << i;
        out << '\n';
    }
    return out.str();
}

TEST(MarketDirectory, LoadsTheFixture) {
    Market m;
    std::string error;
    ASSERT_TRUE(LoadMarketDirectory(kFixture, m, error)) << error;
    // Asserted because the stocks are indexed below; a short list would otherwise read past its
    // end.
    ASSERT_EQ(m.stocks.size(), 3u);
    const MarketStock& s = m.stocks[0];
    EXPECT_EQ(s.market, 1);
    EXPECT_EQ(s.code, "600001");
    EXPECT_EQ(s.name, "浦发银行");  // GBK
    EXPECT_EQ(s.price, 11.0f);
    EXPECT_EQ(s.floatShares, 1e6f);
    ASSERT_EQ(s.days.size(), 5u);
    EXPECT_EQ(s.days[1].date, 20240109);
    EXPECT_EQ(s.days[1].open, 10.0f);
    // Compared without tolerance: 10.6 has no exact binary form, so the loader must round the text
    // to the same nearest float as the compiler does.
    EXPECT_EQ(s.days[1].high, 10.6f);
    EXPECT_EQ(s.days[1].low, 9.9f);
    EXPECT_EQ(s.days[1].close, 10.5f);
    EXPECT_EQ(s.days[1].volume, 1000.0f);
    EXPECT_EQ(s.days[1].amount, 10250.0f);
    ASSERT_EQ(s.flows.size(), 5u);
    EXPECT_EQ(s.flows[2].date, 20240110);
    EXPECT_EQ(s.flows[2].inVolume, 200.0f);
    EXPECT_EQ(s.flows[2].outVolume, 25.0f);
    EXPECT_EQ(m.stocks[2].name, "中国石油");  // cut to the eight bytes of the record
    EXPECT_EQ(m.stocks[2].floatShares, 0.0f);
    // A stock is found by market and code together. The result is its position in the stock list,
    // or -1, as for code 000001 asked for in market 1.
    EXPECT_EQ(m.FindStock(0, "000001"), 1);
    EXPECT_EQ(m.FindStock(1, "000001"), -1);

    ASSERT_EQ(m.blocks.size(), 3u);
    EXPECT_EQ(m.blocks[0].name, "银行");
    EXPECT_EQ(m.blocks[0].members, (std::vector<int>{0, 1}));
    EXPECT_EQ(m.blocks[1].name, "石油石化");
    EXPECT_EQ(m.blocks[1].members, (std::vector<int>{2, 0}));  // row order
    EXPECT_EQ(m.blocks[2].name, "退市整理");
    EXPECT_TRUE(m.blocks[2].members.empty());
}

TEST(MarketDirectory, ReadsQuotingByteOrderMarkCrLfBlankLinesAndColumnsInAnyOrder) {
    TempDir dir;
    auto files = FixtureFiles();
    // Only this file differs from the fixture, and only in form. A byte order mark left in place
    // would become part of the first column's name, and columns taken by position instead of by
    // heading would mix up the fields.
    files["stocks.csv"] =
        "\xEF\xBB\xBF"
        "code,name,market,float_shares,price\r\n"
        u8"600001,\"浦发银行\",1,1000000,11\r\n"
        "\r\n"
        u8"000001,平安银行,0,2000000,8.5\r\n"
        u8"600002,\"中国石油化工股份\",1,0,7.25\r\n";
    for (const auto& f : files) dir.Write(f.first, f.second);
    Market variant, fixture;
    std::string error;
    ASSERT_TRUE(LoadMarketDirectory(dir.path(), variant, error)) << error;
    ASSERT_TRUE(LoadMarketDirectory(kFixture, fixture, error)) << error;
    EXPECT_EQ(Describe(variant), Describe(fixture));
}

// Every 40th stock of a market with the memberships among them, the empty
// blocks and the stock without floating shares: the synthetic market's cases
// at a size that round-trips quickly.
Market Sample(const Market& full) {
    Market m;
    // Maps a stock's position in the full market to its position in the sample; -1 marks a stock
    // left out.
    std::vector<int> remap(full.stocks.size(), -1);
    for (size_t i = 0; i < full.stocks.size(); ++i) {
        // A stock is dropped only if it is neither a 40th one nor without floating shares, so the
        // zero case survives wherever it stands.
        if (i % 40 != 0 && full.stocks[i].floatShares != 0) continue;
        remap[i] = static_cast<int>(m.stocks.size());
        m.stocks.push_back(full.stocks[i]);
    }
    for (const MarketBlock& b : full.blocks) {
        MarketBlock kept{b.name, {}};
        for (int s : b.members) {
            // Memberships must be renumbered, or they would point at other stocks. If only stocks
            // 0 and 40 are kept among the first 41, member 40 becomes 1.
            if (remap[static_cast<size_t>(s)] >= 0)
                kept.members.push_back(remap[static_cast<size_t>(s)]);
        }
        // Added even when no member was kept, so empty blocks stay in the sample.
        m.blocks.push_back(kept);
    }
    m.Reindex();
    return m;
}

TEST(MarketDirectory, WriterAndLoaderRoundTripTheSyntheticMarket) {
    const Market original = Sample(MakeSyntheticMarket(3, 20231229));
    // Guards against a sample so small that the comparison below would prove little.
    ASSERT_GE(original.stocks.size(), 40u);
    TempDir dir;
    std::string error;
    ASSERT_TRUE(SaveMarketDirectory(dir.path(), original, error)) << error;
    Market loaded;
    ASSERT_TRUE(LoadMarketDirectory(dir.path(), loaded, error)) << error;
    EXPECT_EQ(Describe(loaded), Describe(original));  // empty block and zero float included
}

TEST(MarketDirectory, WriterKeepsEveryFloatBitAndNamesWithCommas) {
    Market m;
    MarketStock s;
    s.market = 0;
    s.code = "000007";
    // Seven GBK bytes, so the name fits the record's eight and is not cut. Its comma would split
    // the field if the writer did not quote it.
    s.name = "全新,好";
    s.price = 0.1f;
    s.floatShares = 123456792.0f;
    // Values that a short decimal would lose: a third, the largest float and a very small one.
    // 16777217 is 2^24 + 1, which no float holds, so the literal itself is already 16777216.
    s.days.push_back({20240102, 1.0f / 3.0f, 3.4028235e38f, 1e-30f, 7.77f, 16777217.0f, 0.0f});
    s.flows.push_back({20240102, 0.3f, 2.5e-7f});
    m.stocks.push_back(s);
    m.blocks.push_back({"空", {}});
    m.blocks.push_back({"好,坏", {0}});
    m.Reindex();
    TempDir dir;
    std::string error;
    ASSERT_TRUE(SaveMarketDirectory(dir.path(), m, error)) << error;
    Market loaded;
    ASSERT_TRUE(LoadMarketDirectory(dir.path(), loaded, error)) << error;
    ASSERT_EQ(loaded.stocks.size(), 1u);
    const MarketDay& a = s.days[0];
    const MarketDay& b = loaded.stocks[0].days[0];
    // Goes through the day's floats by member pointer, so a failure shows the two values of one
    // field instead of two whole descriptions.
    for (auto field : {&MarketDay::open, &MarketDay::high, &MarketDay::low, &MarketDay::close,
                       &MarketDay::volume, &MarketDay::amount}) {
        EXPECT_EQ(a.*field, b.*field);
    }
    EXPECT_EQ(Describe(loaded), Describe(m));
}

TEST(MarketDirectory, NamesAreCutAtCharacterBoundaries) {
    TempDir dir;
    auto files = FixtureFiles();
    // The three codes stay those of the fixture, because days.csv and flows.csv are written
    // unchanged and a row for an unknown stock is an error.
    files["stocks.csv"] =
        "market,code,name,price,float_shares\n"
        u8"1,600001,A中国石油,1,1\n"     // 9 bytes: the last character does not fit
        u8"0,000001,中国石油化工,1,1\n"  // 12 bytes
        u8"1,600002,ST石油,1,1\n";       // 6 bytes: kept
    files["blocks.csv"] =
        "block,market,code\n"
        u8"有色金属有色金属有色,1,600001\n"   // 20 bytes: 18 remain
        u8"A有色金属有色金属有色,0,000001\n"  // 21 bytes: 19 remain
        u8"石油石化,1,600002\n";
    for (const auto& f : files) dir.Write(f.first, f.second);
    Market m;
    std::string error;
    ASSERT_TRUE(LoadMarketDirectory(dir.path(), m, error)) << error;
    // "A" and three characters take 7 bytes. The fourth would end at byte 9, past the limit of 8,
    // and is dropped whole, not split.
    EXPECT_EQ(m.stocks[0].name, "A中国石");
    EXPECT_EQ(m.stocks[1].name, "中国石油");
    EXPECT_EQ(m.stocks[2].name, "ST石油");
    ASSERT_EQ(m.blocks.size(), 3u);
    EXPECT_EQ(m.blocks[0].name, "有色金属有色金属有");
    // One byte for "A" and nine characters of two make exactly 19, so the odd byte lets this name
    // fill the limit that the previous one misses by one.
    EXPECT_EQ(m.blocks[1].name, "A有色金属有色金属有");
}

// Each bad file: one line of one fixture file replaced (or the file emptied
// or removed), the message naming the file and the line.
TEST(MarketDirectory, BadFilesAreErrorsNamingFileAndLine) {
    struct Case {
        const char* file;
        // A negative number empties the file.
        int line;  // 1-based line to replace; 0 appends
        // A std::string and not a plain pointer, because one case holds a NUL byte, which would
        // end a C string early.
        std::string text;
        std::string error;
    } cases[] = {
        {"stocks.csv", 1, "market,code,name,float_shares", "stocks.csv:1: missing column 'price'"},
        {"days.csv", 1, "market,code,date,open,high,low,close,volume,amount,vwap",
         "days.csv:1: unknown column 'vwap'"},
        {"flows.csv", 1, "market,code,date,in_volume,in_volume",
         "flows.csv:1: duplicate column 'in_volume'"},
        {"days.csv", 3, "1,600001,2024-01-09,10,10.6,9.9,ten,1000,10250",
         "days.csv:3: unparsable number 'ten'"},
        {"days.csv", 4, "1,600001,2024-01-10,10.5,11.2,10.4,11,2000,1e5x",
         "days.csv:4: unparsable number '1e5x'"},
        {"flows.csv", 2, "1,600001,2024-01-08,nan,10", "flows.csv:2: unparsable number 'nan'"},
        {"flows.csv", 2, "1,600001,2024-01-08,,10", "flows.csv:2: unparsable number ''"},
        {"flows.csv", 3, "1,600001,2024-01-09,-100,50", "flows.csv:3: number out of range '-100'"},
        {"stocks.csv", 2, u8"1,600001,浦发银行,11,1e39",
         "stocks.csv:2: number out of range '1e39'"},
        {"stocks.csv", 2, u8"1,600001,浦发银行,11,3.4028236e38",
         "stocks.csv:2: number out of range '3.4028236e38'"},  // rounds past FLT_MAX
        {"stocks.csv", 3, u8"0,000001,平安银行,inf,2000000",
         "stocks.csv:3: number out of range 'inf'"},
        {"days.csv", 5, "1,600001,2024-02-30,11,11.3,10.8,11,3000,33000",
         "days.csv:5: bad date '2024-02-30'"},
        {"flows.csv", 6, "1,600001,2024/01/12,1,2", "flows.csv:6: bad date '2024/01/12'"},
        {"flows.csv", 6, "1,600001,2024-1-12,1,2", "flows.csv:6: bad date '2024-1-12'"},
        {"blocks.csv", 3, u8"银行,0,000009", "blocks.csv:3: unknown stock 0 000009"},
        {"blocks.csv", 3, u8"银行,1,000001", "blocks.csv:3: unknown stock 1 000001"},
        {"days.csv", 0, "0,300001,2024-01-12,1,1,1,1,1,1", "days.csv:13: unknown stock 0 300001"},
        {"stocks.csv", 4, "1,600002,\xF0\x9F\x98\x80,7.25,0",
         "stocks.csv:4: name cannot be converted to GBK '\xF0\x9F\x98\x80'"},
        // A file saved in GBK, or a cut UTF-8 character, is named as not UTF-8.
        {"blocks.csv", 2, "\xE9\x93,1,600001", "blocks.csv: not UTF-8 at line 2"},
        {"stocks.csv", 3, "0,000001,\xC6\xBD\xB0\xB2\xD2\xF8\xD0\xD0,8.5,2000000",
         "stocks.csv: not UTF-8 at line 3"},
        {"blocks.csv", 1, "block,market,\xB4\xFA\xC2\xEB", "blocks.csv: not UTF-8 at line 1"},
        {"days.csv", 3, "1,600001,2024-01-09,10,10.6,9.9,\xCA\xAE\xB0\xB2,1000,10250",
         "days.csv: not UTF-8 at line 3"},
        // A field is quoted escaped and at most 80 characters long: a NUL or a
        // raw CR ends or breaks no message, and a huge field fills no screen.
        {"days.csv", 3,
         "1,600001,2024-01-09,10,10.6,9.9,1\0"
         "0,1000,10250"s,
         "days.csv:3: unparsable number '1\\x000'"},
        {"days.csv", 3, "1,600001,2024-01-09,10,10.6,9.9,1\r0,1000,10250",
         "days.csv:3: unparsable number '1\\r0'"},
        {"flows.csv", 2, "1,600001,2024-01-08," + std::string(200, '7') + "x,10",
         "flows.csv:2: unparsable number '" + std::string(80, '7') + "'... (201 bytes)"},
        {"stocks.csv", 2, "1," + std::string(100, 'c') + u8",浦发银行,11,1000000",
         "stocks.csv:2: bad code '" + std::string(80, 'c') + "'... (100 bytes)"},
        // The longest line is 1 MiB.
        {"days.csv", 3, "1,600001,2024-01-09,10,10.6,9.9,10.5,1000," + std::string(1100000, '1'),
         "days.csv:3: line longer than 1048576 bytes"},
        {"stocks.csv", 2, u8"1,600001,浦发\t银行,11,1000000",
         "stocks.csv:2: control character in name"},
        {"flows.csv", 2, "1,600001,2024-01-08,10", "flows.csv:2: expected 5 fields, found 4"},
        {"days.csv", 2, "1,600001,2024-01-08,9.8,10,9.7,10,500,4950,1",
         "days.csv:2: expected 9 fields, found 10"},
        {"stocks.csv", 2, u8"1,600001,\"浦发银行,11,1000000",
         "stocks.csv:2: unterminated quoted field"},
        {"stocks.csv", 4, u8"1,600001,重复,1,1", "stocks.csv:4: duplicate stock 1 600001"},
        {"stocks.csv", 2, u8"2x,600001,浦发银行,11,1000000", "stocks.csv:2: bad market '2x'"},
        {"stocks.csv", 2, u8"1,60001,浦发银行,11,1000000", "stocks.csv:2: bad code '60001'"},
        {"blocks.csv", 2, u8"银行,,600001", "blocks.csv:2: bad market ''"},
        {"blocks.csv", 2, ",1,600001", "blocks.csv:2: empty block name"},
        {"blocks.csv", 3, u8"银行,1,600001", "blocks.csv:3: stock 600001 listed twice in block"},
        {"days.csv", 0, "1,600001,2024-01-09,1,1,1,1,1,1",
         "days.csv:13: duplicate date 2024-01-09 for stock 1 600001"},
        {"flows.csv", 0, "0,000001,2024-01-10,1,1",
         "flows.csv:13: duplicate date 2024-01-10 for stock 0 000001"},
        {"blocks.csv", -1, "", "blocks.csv:1: missing header line"},
    };
    const auto fixture = FixtureFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        std::string error;
        TempDir dir;
        // Each case writes all four files anew from the fixture, so the one changed line is the
        // only fault the loader can meet.
        for (const auto& f : fixture) {
            std::vector<std::string> lines = Lines(f.second);
            if (f.first == c.file) {
                if (c.line > 0) {
                    // The vector counts from 0 and the message from 1. The fixture file must have
                    // at least this many lines.
                    lines[static_cast<size_t>(c.line - 1)] = c.text;
                } else if (c.line == 0) {
                    lines.push_back(c.text);
                } else {
                    // Join then gives an empty text: the file exists but has no header, which is
                    // another error than a file that cannot be read.
                    lines.clear();
                }
            }
            dir.Write(f.first, Join(lines));
        }
        Market m;
        // The market is filled first so that the failing load has something to spoil; starting
        // from an empty one, a partly cleared result could go unnoticed.
        ASSERT_TRUE(LoadMarketDirectory(kFixture, m, error));
        const std::string before = Describe(m);
        EXPECT_FALSE(LoadMarketDirectory(dir.path(), m, error));
        // Compared whole, so the wording, the quoting of the field and the line number are all
        // fixed by the table above.
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(Describe(m), before) << "a failed load leaves the market as it was";
    }
}

// A file with blank lines (LF or CRLF, before the header too): the error
// names the line as an editor counts it, blank lines included.
TEST(MarketDirectory, ErrorsCountBlankLines) {
    struct Case {
        const char* file;
        std::string text;  // the whole file
        std::string error;
    } cases[] = {
        {"stocks.csv",
         "market,code,name,price,float_shares\n"
         "\n"
         u8"1,600001,浦发银行,11,1000000\n"
         "\n"
         "\n"
         u8"0,000001,平安银行,8.5,2000000\n"
         u8"1,600002,中国石油化工股份,7.25,x\n",
         "stocks.csv:7: unparsable number 'x'"},
        {"days.csv",
         "market,code,date,open,high,low,close,volume,amount\r\n"
         "\r\n"
         "1,600001,2024-01-08,9.8,10,9.7,10,500,4950\r\n"
         "\r\n"
         "1,600001,2024-01-32,10,10.6,9.9,10.5,1000,10250\r\n",
         "days.csv:5: bad date '2024-01-32'"},
        {"blocks.csv",
         "\n"
         "\n"
         "block,market,vwap\n",
         "blocks.csv:3: unknown column 'vwap'"},
        {"blocks.csv",
         "\n"
         "block,market,code\n"
         u8"银行,1,600001\n"
         "\n"
         u8"银行,0,000009\n",
         "blocks.csv:5: unknown stock 0 000009"},
        // The later of two lines with one date, counted with the blank lines.
        {"flows.csv",
         "market,code,date,in_volume,out_volume\n"
         "1,600001,2024-01-08,10,10\n"
         "\n"
         "1,600001,2024-01-09,100,50\n"
         "\n"
         "\n"
         "1,600001,2024-01-08,1,1\n",
         "flows.csv:7: duplicate date 2024-01-08 for stock 1 600001"},
        {"stocks.csv",
         "market,code,name,price,float_shares\n"
         u8"1,600001,浦发银行,11,1000000\n"
         "\n"
         u8"1,600001,重复,1,1\n",
         "stocks.csv:4: duplicate stock 1 600001"},
    };
    const auto fixture = FixtureFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        TempDir dir;
        // The case's text replaces the whole file; the other three come from the fixture, so the
        // fault lies in the named file alone.
        for (const auto& f : fixture) dir.Write(f.first, f.first == c.file ? c.text : f.second);
        Market m;
        std::string error;
        EXPECT_FALSE(LoadMarketDirectory(dir.path(), m, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(MarketDirectory, MoreThanAHundredBlocksIsNamedAtItsLineAfterBlankLines) {
    TempDir dir;
    auto files = FixtureFiles();
    // Header on line 1; block k on line 2 + 2k, each followed by a blank line.
    std::string blocks = "block,market,code\n";
    // Runs to 100 inclusive, which makes 101 blocks, one more than allowed.
    for (int k = 0; k <= 100; ++k) blocks += "B" + std::to_string(k) + ",1,600001\n\n";
    files["blocks.csv"] = blocks;
    for (const auto& f : files) dir.Write(f.first, f.second);
    Market m;
    std::string error;
    EXPECT_FALSE(LoadMarketDirectory(dir.path(), m, error));
    EXPECT_EQ(error, "blocks.csv:202: more than 100 blocks");
}

// Markets are signed 8-bit numbers in the host's block list: 127 is the
// largest, 128 is refused at the line that gives it, in every file.
TEST(MarketDirectory, MarketAboveOneHundredTwentySevenIsRefusedAtItsLine) {
    const std::string stock127 = u8"127,900001,测试,5,1000\n";
    {
        TempDir dir;
        auto files = FixtureFiles();
        // Appending like this relies on the fixture files ending in a line break; otherwise the
        // new row would run on from the last one.
        files["stocks.csv"] += stock127;
        files["blocks.csv"] += u8"测试块,127,900001\n";
        files["days.csv"] += "127,900001,2024-01-09,5,5,5,5,10,50\n";
        files["flows.csv"] += "127,900001,2024-01-09,3,1\n";
        for (const auto& f : files) dir.Write(f.first, f.second);
        Market m;
        std::string error;
        ASSERT_TRUE(LoadMarketDirectory(dir.path(), m, error)) << error;
        ASSERT_EQ(m.stocks.size(), 4u);
        EXPECT_EQ(m.stocks[3].market, 127);
        // The market number has to be accepted in every file: these rows reach the stock only if
        // days.csv and flows.csv read 127 just as stocks.csv does.
        ASSERT_EQ(m.stocks[3].days.size(), 1u);
        EXPECT_EQ(m.stocks[3].flows.size(), 1u);
    }
    // Values past the limit would wrap if stored in eight signed bits: 128 to -128, 255 to -1 and
    // 1000 to -24. They must be refused as read, not after narrowing.
    struct Case {
        const char* file;
        std::string appended;  // after the fixture's lines (and a blank line)
        std::string error;
    } cases[] = {
        {"stocks.csv", u8"128,900001,测试,5,1000\n", "stocks.csv:6: bad market '128'"},
        {"blocks.csv", u8"银行,128,600001\n", "blocks.csv:8: bad market '128'"},
        {"days.csv", "128,600001,2024-01-15,5,5,5,5,10,50\n", "days.csv:14: bad market '128'"},
        {"flows.csv", "128,600001,2024-01-15,3,1\n", "flows.csv:14: bad market '128'"},
        {"stocks.csv", u8"255,900001,测试,5,1000\n", "stocks.csv:6: bad market '255'"},
        {"stocks.csv", u8"1000,900001,测试,5,1000\n", "stocks.csv:6: bad market '1000'"},
    };
    const auto fixture = FixtureFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        TempDir dir;
        for (const auto& f : fixture)
            dir.Write(f.first, f.first == c.file ? f.second + "\n" + c.appended : f.second);
        Market m;
        std::string error;
        EXPECT_FALSE(LoadMarketDirectory(dir.path(), m, error));
        // The rows for blocks, days and flows name a stock that does not exist under 128, yet the
        // market is what gets reported: its range is checked before the stock is looked up.
        EXPECT_EQ(error, c.error);
    }
}

TEST(MarketDirectory, MissingFilesAndDirectoriesAreErrors) {
    const auto fixture = FixtureFiles();
    for (const char* missing : kFiles) {
        TempDir dir;
        for (const auto& f : fixture) {
            // A std::string is compared with the pointer here, so the characters are compared and
            // not the addresses.
            if (f.first != missing) dir.Write(f.first, f.second);
        }
        Market m;
        std::string error;
        EXPECT_FALSE(LoadMarketDirectory(dir.path(), m, error));
        // rfind with position 0 finds a match only at the very start, so this tests the prefix and
        // leaves out the path, which differs from run to run.
        EXPECT_EQ(error.rfind(std::string(missing) + ": cannot read ", 0), 0u) << error;
    }
    Market m;
    std::string error;
    EXPECT_FALSE(LoadMarketDirectory(kFixture + "/no-such-dir", m, error));
    // With no file present the message names stocks.csv, which shows that it is the first one
    // read.
    EXPECT_EQ(error.rfind("stocks.csv: cannot read ", 0), 0u) << error;
    EXPECT_FALSE(LoadMarketDirectory(kFixture + "/stocks.csv", m, error)) << "a file, no dir";
}

TEST(MarketDirectory, WritingWhereNoDirectoryCanBeIsAnError) {
    TempDir dir;
    // An ordinary file where a parent directory would have to be. Creating anything beneath it
    // fails whatever rights the user running the tests has.
    dir.Write("plain", "a file");
    Market m;
    std::string error;
    // A valid market is loaded first, so the save can fail only because of the target.
    ASSERT_TRUE(LoadMarketDirectory(kFixture, m, error)) << error;
    const std::string target = dir.path() + kSep + "plain" + kSep + "market";
    EXPECT_FALSE(SaveMarketDirectory(target, m, error));
    EXPECT_EQ(error, target + ": cannot create directory");
}

// However the directory was written, a path in an error has one kind of
// separator and none doubled.
TEST(MarketDirectory, PathsInErrorsHaveOneSeparator) {
    TempDir dir;
    dir.Write("plain", "a file");
    Market m;
    std::string error;
    // Where the separator is "/", the first two spellings are the same; with "\\" they differ and
    // the third mixes both kinds.
    const std::string messy[] = {dir.path() + "//", dir.path() + kSep + kSep,
                                 dir.path() + "/" + kSep + "/"};
    for (const std::string& written : messy) {
        SCOPED_TRACE(written);
        EXPECT_FALSE(LoadMarketDirectory(written, m, error));
        EXPECT_EQ(error, "stocks.csv: cannot read " + dir.path() + kSep + "stocks.csv");
        // Doubled separators inside the path and the one at its end must go too: the message ends
        // in "market" with nothing after it.
        EXPECT_FALSE(SaveMarketDirectory(written + "plain//market/", m, error));
        EXPECT_EQ(error, dir.path() + kSep + "plain" + kSep + "market: cannot create directory");
    }
}

// A date given twice for a stock is reported at the first line that repeats
// an earlier line's stock and date, naming both, in whatever order the rows
// come; a bad row anywhere in the file is reported first.
TEST(MarketDirectory, DuplicateDateNamesTheStockAndTheDateAtTheFirstRepeat) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // days.csv below its header
        std::string error;
    } cases[] = {
        {"the later stock repeats first",
         {"1,600001,2024-01-10,1,1,1,1,1,1", "0,000001,2024-01-09,1,1,1,1,1,1",
          "0,000001,2024-01-09,2,2,2,2,2,2", "1,600001,2024-01-10,1,1,1,1,1,1"},
         "days.csv:4: duplicate date 2024-01-09 for stock 0 000001"},
        {"out of order before the repeat",
         {"1,600001,2024-01-12,1,1,1,1,1,1", "1,600001,2024-01-08,1,1,1,1,1,1",
          "1,600002,2024-01-08,1,1,1,1,1,1", "1,600001,2024-01-12,1,1,1,1,1,1"},
         "days.csv:5: duplicate date 2024-01-12 for stock 1 600001"},
        {"three times",
         {"0,000001,2024-01-09,1,1,1,1,1,1", "0,000001,2024-01-09,1,1,1,1,1,1",
          "0,000001,2024-01-09,1,1,1,1,1,1"},
         "days.csv:3: duplicate date 2024-01-09 for stock 0 000001"},
        {"a bad row after the repeat",
         {"0,000001,2024-01-09,1,1,1,1,1,1", "0,000001,2024-01-09,1,1,1,1,1,1",
          "0,000001,2024-01-10,1,1,1,x,1,1"},
         "days.csv:4: unparsable number 'x'"},
    };
    const auto fixture = FixtureFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        for (const auto& f : fixture) dir.Write(f.first, f.second);
        // Only the header is taken from the fixture; its own rows would bring further dates and
        // shift the line numbers.
        std::vector<std::string> lines = {Lines(fixture.at("days.csv"))[0]};
        lines.insert(lines.end(), c.rows.begin(), c.rows.end());
        // Replaces the copy written just before, since opening the stream for output truncates the
        // file.
        dir.Write("days.csv", Join(lines));
        Market m;
        std::string error;
        EXPECT_FALSE(LoadMarketDirectory(dir.path(), m, error));
        EXPECT_EQ(error, c.error);
    }
}

// Rows of a stock need not follow each other nor come in date order.
TEST(MarketDirectory, RowsInAnyOrderLoadTheSameMarket) {
    const auto fixture = FixtureFiles();
    Market expected;
    std::string error;
    ASSERT_TRUE(LoadMarketDirectory(kFixture, expected, error)) << error;
    // Reversed; and by date, as a day's quotes of every stock would be written.
    const auto reversed = [](std::vector<std::string> rows) {
        std::reverse(rows.begin(), rows.end());
        return rows;
    };
    const auto byDate = [](std::vector<std::string> rows) {
        // The stable sort keeps rows of the same date in their former order, so the result does
        // not vary between library implementations.
        std::stable_sort(rows.begin(), rows.end(), [](const std::string& a, const std::string& b) {
            // "1,600001," is 9 characters, so the date starts at 9 and is 10 long; written year
            // first, dates sort as text. This needs a market of one digit.
            return a.substr(9, 10) < b.substr(9, 10);  // after "m,cccccc,"
        });
        return rows;
    };
    // Two lambdas have two different types; wrapping both in std::function gives the list a single
    // element type.
    for (const auto& reorder :
         {std::function<std::vector<std::string>(std::vector<std::string>)>(reversed),
          std::function<std::vector<std::string>(std::vector<std::string>)>(byDate)}) {
        TempDir dir;
        for (const auto& f : fixture) {
            std::vector<std::string> lines = Lines(f.second);
            // The other two files keep their order, because the order of stocks and of block
            // members is part of the market and shows in Describe.
            if (f.first == "days.csv" || f.first == "flows.csv") {
                std::vector<std::string> rows = reorder({lines.begin() + 1, lines.end()});
                // If the new order equalled the old one, the load below would prove nothing.
                ASSERT_NE(rows, std::vector<std::string>(lines.begin() + 1, lines.end()));
                // Keeps the header in first place and drops the old rows before the reordered ones
                // are added.
                lines.resize(1);
                lines.insert(lines.end(), rows.begin(), rows.end());
            }
            dir.Write(f.first, Join(lines));
        }
        Market loaded;
        ASSERT_TRUE(LoadMarketDirectory(dir.path(), loaded, error)) << error;
        EXPECT_EQ(Describe(loaded), Describe(expected));
    }
}

TEST(MarketDirectory, MoreThanAHundredBlocksIsAnError) {
    TempDir dir;
    auto files = FixtureFiles();
    std::string blocks = "block,market,code\n";
    for (int k = 0; k <= 100; ++k) blocks += "B" + std::to_string(k) + ",1,600001\n";
    files["blocks.csv"] = blocks;
    for (const auto& f : files) dir.Write(f.first, f.second);
    Market m;
    std::string error;
    EXPECT_FALSE(LoadMarketDirectory(dir.path(), m, error));
    EXPECT_EQ(error, "blocks.csv:102: more than 100 blocks");
}

}  // namespace
