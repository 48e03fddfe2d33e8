#include "host/market_dir.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "host/civil_date.h"
#include "host/csv_reader.h"
#include "host/error_text.h"
#include "host/file_path.h"
#include "host/text_codec.h"
#include "hostapi/host_records.h"

namespace {

constexpr size_t kBlockNameBytes = block_list::kNameBytes - 1;  // NUL-terminated in 20
constexpr size_t kStockNameBytes = block_list::kEntryNameBytes;
constexpr size_t kMaxMembers = 32767;  // the list's member counts are 16-bit

// One CSV file with a fixed set of columns in any order, read a row at a time.
class TableReader {
public:
    TableReader(const char* file, std::vector<std::string> columns)
        : m_file(file), m_columns(std::move(columns)) {}

    // Opens the file (again) at its start and reads its header line.
    bool Open(const std::string& dir, std::string& error) {
        const std::string path = JoinPath(dir, m_file);
        if (!m_csv.Open(path)) {
            error = m_file + ": cannot read " + path;
            return false;
        }
        std::vector<std::string> header;
        std::string csvError;
        if (!m_csv.Next(header, csvError)) {
            if (!csvError.empty()) return Fail(csvError, error);
            error = m_file + ":1: missing header line";  // an empty file
            return false;
        }
        if (!CheckUtf8(header, error)) return false;
        m_index.assign(m_columns.size(), -1);
        for (size_t h = 0; h < header.size(); ++h) {
            auto it = std::find(m_columns.begin(), m_columns.end(), header[h]);
            if (it == m_columns.end())
                return Fail("unknown column " + QuoteField(header[h]), error);
            int& slot = m_index[static_cast<size_t>(it - m_columns.begin())];
            if (slot >= 0) return Fail("duplicate column " + QuoteField(header[h]), error);
            slot = static_cast<int>(h);
        }
        for (size_t c = 0; c < m_columns.size(); ++c) {
            if (m_index[c] < 0) return Fail("missing column '" + m_columns[c] + "'", error);
        }
        return true;
    }

    // Next row; false at the end (error empty) or on a bad row (error set).
    bool Next(std::string& error) {
        std::string csvError;
        if (!m_csv.Next(m_fields, csvError)) {
            if (!csvError.empty()) Fail(csvError, error);
            return false;
        }
        if (!CheckUtf8(m_fields, error)) return false;
        if (m_fields.size() != m_columns.size()) {
            return Fail("expected " + std::to_string(m_columns.size()) + " fields, found " +
                            std::to_string(m_fields.size()),
                        error);
        }
        return true;
    }

    // Field of column c (index into the column list given at construction).
    const std::string& Field(size_t c) const { return m_fields[static_cast<size_t>(m_index[c])]; }
    int Line() const { return m_csv.Line(); }
    const std::string& File() const { return m_file; }

    bool Fail(const std::string& message, std::string& error) const {
        error = m_file + ":" + std::to_string(m_csv.Line()) + ": " + message;
        return false;
    }

private:
    // A file in another encoding (GBK, as an ANSI save from an editor writes
    // it) is named as such, rather than met as a name GBK cannot hold.
    bool CheckUtf8(const std::vector<std::string>& fields, std::string& error) const {
        for (const std::string& f : fields) {
            if (!IsUtf8(f.data(), f.size())) {
                error = m_file + ": not UTF-8 at line " + std::to_string(m_csv.Line());
                return false;
            }
        }
        return true;
    }

    std::string m_file;
    std::vector<std::string> m_columns;
    CsvReader m_csv;
    std::vector<int> m_index;
    std::vector<std::string> m_fields;
};

bool ParseMarket(const std::string& text, int& market) {
    if (text.empty() || text.size() > 3) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > 127) return false;  // a signed 8-bit number in the block list
    market = v;
    return true;
}

bool IsCode(const std::string& text) {
    if (text.size() != 6) return false;
    for (char c : text) {
        const bool alnum =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!alnum) return false;
    }
    return true;
}

std::string StockText(int market, const std::string& code) {
    return std::to_string(market) + " " + code;
}

// A finite, non-negative number that a 32-bit float holds.
bool ParseValue(const TableReader& t, const std::string& text, float& value, std::string& error) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, v);
    if (text.empty() || r.ptr != end ||
        (r.ec != std::errc() && r.ec != std::errc::result_out_of_range) || std::isnan(v)) {
        return t.Fail("unparsable number " + QuoteField(text), error);
    }
    // Up to half a unit past FLT_MAX still rounds to FLT_MAX, which is how the
    // writer's shortest form of FLT_MAX ("3.4028235e+38") reads back.
    const double kFloatLimit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (r.ec == std::errc::result_out_of_range || std::isinf(v) || v < 0 || v >= kFloatLimit) {
        return t.Fail("number out of range " + QuoteField(text), error);
    }
    value = v == 0 ? 0.0f : (v > FLT_MAX ? FLT_MAX : static_cast<float>(v));  // "-0" reads as 0
    return true;
}

bool ParseName(const TableReader& t, const std::string& utf8, size_t maxBytes, std::string& gbk,
               std::string& error) {
    for (char c : utf8) {
        if (static_cast<unsigned char>(c) < 0x20) return t.Fail("control character in name", error);
    }
    std::string converted;
    if (!Utf8ToGbk(utf8, converted)) {
        return t.Fail("name cannot be converted to GBK " + QuoteField(utf8), error);
    }
    gbk = CutGbk(converted, maxBytes);
    return true;
}

// The stock a row's market and code name. Rows of one stock usually follow
// each other, so the last answer is kept.
class StockFinder {
public:
    explicit StockFinder(const Market& market) : m_market(market) {}

    int Find(int market, const std::string& code) {
        if (market != m_lastMarket || code != m_lastCode) {
            m_lastIndex = m_market.FindStock(market, code);
            m_lastMarket = market;
            m_lastCode = code;
        }
        return m_lastIndex;
    }

private:
    const Market& m_market;
    int m_lastMarket = -1;
    std::string m_lastCode;
    int m_lastIndex = -1;
};

// market and code of a row, and the stock they name.
bool ParseStockRef(const TableReader& t, StockFinder& finder, size_t marketCol, size_t codeCol,
                   int& index, std::string& error) {
    int mk = 0;
    if (!ParseMarket(t.Field(marketCol), mk)) {
        return t.Fail("bad market " + QuoteField(t.Field(marketCol)), error);
    }
    const std::string& code = t.Field(codeCol);
    if (!IsCode(code)) return t.Fail("bad code " + QuoteField(code), error);
    index = finder.Find(mk, code);
    if (index < 0) return t.Fail("unknown stock " + StockText(mk, code), error);
    return true;
}

bool ParseDate(const TableReader& t, const std::string& text, int& ymd, std::string& error) {
    if (!ParseIsoDate(text, ymd)) return t.Fail("bad date " + QuoteField(text), error);
    return true;
}

bool LoadStocks(const std::string& dir, Market& market, std::string& error) {
    enum { kMarket, kCode, kName, kPrice, kFloat };
    TableReader t("stocks.csv", {"market", "code", "name", "price", "float_shares"});
    if (!t.Open(dir, error)) return false;
    std::map<std::pair<int, std::string>, int> seen;
    while (t.Next(error)) {
        MarketStock s;
        if (!ParseMarket(t.Field(kMarket), s.market)) {
            return t.Fail("bad market " + QuoteField(t.Field(kMarket)), error);
        }
        s.code = t.Field(kCode);
        if (!IsCode(s.code)) return t.Fail("bad code " + QuoteField(s.code), error);
        if (!seen.emplace(std::make_pair(s.market, s.code), t.Line()).second) {
            return t.Fail("duplicate stock " + StockText(s.market, s.code), error);
        }
        if (!ParseName(t, t.Field(kName), kStockNameBytes, s.name, error) ||
            !ParseValue(t, t.Field(kPrice), s.price, error) ||
            !ParseValue(t, t.Field(kFloat), s.floatShares, error)) {
            return false;
        }
        market.stocks.push_back(std::move(s));
    }
    if (!error.empty()) return false;
    market.stocks.shrink_to_fit();
    market.Reindex();
    return true;
}

bool LoadBlocks(const std::string& dir, Market& market, std::string& error) {
    enum { kBlock, kMarket, kCode };
    TableReader t("blocks.csv", {"block", "market", "code"});
    if (!t.Open(dir, error)) return false;
    StockFinder finder(market);
    std::map<std::string, size_t> byName;   // UTF-8 name as written -> block
    std::map<std::string, int> shownNames;  // GBK name as the host lists it -> its first line
    while (t.Next(error)) {
        const std::string& utf8 = t.Field(kBlock);
        if (utf8.empty()) return t.Fail("empty block name", error);
        auto it = byName.find(utf8);
        if (it == byName.end()) {
            if (market.blocks.size() >= static_cast<size_t>(block_list::kMaxBlocks)) {
                return t.Fail("more than " + std::to_string(block_list::kMaxBlocks) + " blocks",
                              error);
            }
            MarketBlock b;
            if (!ParseName(t, utf8, kBlockNameBytes, b.name, error)) return false;
            // Names that differ only past the bytes the list holds would give
            // two blocks of one name, which the module cannot tell apart.
            const auto shown = shownNames.emplace(b.name, t.Line());
            if (!shown.second) {
                return t.Fail("block name " + QuoteField(utf8) + " reads as the block of line " +
                                  std::to_string(shown.first->second) + " once cut to " +
                                  std::to_string(kBlockNameBytes) + " bytes",
                              error);
            }
            market.blocks.push_back(std::move(b));
            it = byName.emplace(utf8, market.blocks.size() - 1).first;
        }
        // A row without market and code lists a block that has no members,
        // which one row per membership could not express.
        if (t.Field(kMarket).empty() && t.Field(kCode).empty()) continue;
        int stock = -1;
        if (!ParseStockRef(t, finder, kMarket, kCode, stock, error)) return false;
        std::vector<int>& members = market.blocks[it->second].members;
        if (std::find(members.begin(), members.end(), stock) != members.end()) {
            return t.Fail("stock " + t.Field(kCode) + " listed twice in block", error);
        }
        if (members.size() >= kMaxMembers) return t.Fail("too many members in block", error);
        members.push_back(stock);
    }
    return error.empty();
}

// A file of dated records of the stocks (days.csv, flows.csv). Its first
// three columns are market, code and date; `parseValues` reads the others.
template <typename Rec>
struct DatedTable {
    const char* file;
    std::vector<std::string> columns;
    std::vector<Rec> MarketStock::*records;
    bool (*parseValues)(const TableReader&, Rec&, std::string&);
};

enum { kRefMarket, kRefCode, kRefDate };

// How many rows each stock has, up to the first row that names no stock
// (from there on the reading pass stops with an error anyway).
template <typename Rec>
bool CountRows(const std::string& dir, const Market& market, const DatedTable<Rec>& table,
               std::vector<uint32_t>& counts, std::string& error) {
    TableReader t(table.file, table.columns);
    if (!t.Open(dir, error)) return false;
    StockFinder finder(market);
    counts.assign(market.stocks.size(), 0);
    std::string rowError;
    int stock = -1;
    while (t.Next(rowError) && ParseStockRef(t, finder, kRefMarket, kRefCode, stock, rowError))
        ++counts[static_cast<size_t>(stock)];
    return true;
}

// After a read that found a date given twice for a stock: the first line
// that repeats the stock and date of an earlier line. Each stock's records
// are sorted by then; one bit per record says its date was met.
template <typename Rec>
bool FindRepeatedDate(const std::string& dir, const Market& market, const DatedTable<Rec>& table,
                      std::string& error) {
    std::vector<size_t> first(market.stocks.size() + 1, 0);
    for (size_t s = 0; s < market.stocks.size(); ++s)
        first[s + 1] = first[s] + (market.stocks[s].*table.records).size();
    std::vector<bool> met(first.back(), false);
    TableReader t(table.file, table.columns);
    if (!t.Open(dir, error)) return false;
    StockFinder finder(market);
    while (t.Next(error)) {
        int stock = -1, date = 0;
        if (!ParseStockRef(t, finder, kRefMarket, kRefCode, stock, error) ||
            !ParseDate(t, t.Field(kRefDate), date, error)) {
            return false;
        }
        const MarketStock& s = market.stocks[static_cast<size_t>(stock)];
        const std::vector<Rec>& records = s.*table.records;
        const auto at = std::lower_bound(records.begin(), records.end(), date,
                                         [](const Rec& r, int d) { return r.date < d; });
        if (at == records.end() || at->date != date) break;
        const size_t bit = first[static_cast<size_t>(stock)] + (at - records.begin());
        if (met[bit]) {
            return t.Fail("duplicate date " + FormatIsoDate(date) + " for stock " +
                              StockText(s.market, s.code),
                          error);
        }
        met[bit] = true;
    }
    if (error.empty()) error = t.File() + ": changed while it was read";
    return false;
}

// Reads a file of dated records into the stocks. The rows are counted first,
// so that each stock's records take their final storage at once and the
// load needs little more memory than the market it makes.
template <typename Rec>
bool LoadDated(const std::string& dir, Market& market, const DatedTable<Rec>& table,
               std::string& error) {
    {
        std::vector<uint32_t> counts;
        if (!CountRows(dir, market, table, counts, error)) return false;
        for (size_t s = 0; s < market.stocks.size(); ++s)
            (market.stocks[s].*table.records).reserve(counts[s]);
    }
    TableReader t(table.file, table.columns);
    if (!t.Open(dir, error)) return false;
    StockFinder finder(market);
    std::vector<bool> unsorted(market.stocks.size(), false);
    bool repeated = false;
    while (t.Next(error)) {
        int stock = -1;
        Rec rec;
        if (!ParseStockRef(t, finder, kRefMarket, kRefCode, stock, error) ||
            !ParseDate(t, t.Field(kRefDate), rec.date, error) ||
            !table.parseValues(t, rec, error)) {
            return false;
        }
        std::vector<Rec>& records = market.stocks[static_cast<size_t>(stock)].*table.records;
        if (!records.empty() && records.back().date >= rec.date) {
            if (records.back().date == rec.date) repeated = true;
            unsorted[static_cast<size_t>(stock)] = true;
        }
        records.push_back(rec);
    }
    if (!error.empty()) return false;
    // Every bad row is reported before a date given twice, which only shows
    // once a stock's rows are all read and in order.
    for (size_t s = 0; s < market.stocks.size(); ++s) {
        if (!unsorted[s]) continue;
        std::vector<Rec>& records = market.stocks[s].*table.records;
        std::sort(records.begin(), records.end(),
                  [](const Rec& a, const Rec& b) { return a.date < b.date; });
        repeated = repeated || std::adjacent_find(records.begin(), records.end(),
                                                  [](const Rec& a, const Rec& b) {
                                                      return a.date == b.date;
                                                  }) != records.end();
    }
    return !repeated || FindRepeatedDate(dir, market, table, error);
}

bool ParseDayValues(const TableReader& t, MarketDay& d, std::string& error) {
    return ParseValue(t, t.Field(3), d.open, error) && ParseValue(t, t.Field(4), d.high, error) &&
           ParseValue(t, t.Field(5), d.low, error) && ParseValue(t, t.Field(6), d.close, error) &&
           ParseValue(t, t.Field(7), d.volume, error) && ParseValue(t, t.Field(8), d.amount, error);
}

bool ParseFlowValues(const TableReader& t, MarketFlow& f, std::string& error) {
    return ParseValue(t, t.Field(3), f.inVolume, error) &&
           ParseValue(t, t.Field(4), f.outVolume, error);
}

bool LoadDays(const std::string& dir, Market& market, std::string& error) {
    const DatedTable<MarketDay> table{
        "days.csv",
        {"market", "code", "date", "open", "high", "low", "close", "volume", "amount"},
        &MarketStock::days,
        ParseDayValues};
    return LoadDated(dir, market, table, error);
}

bool LoadFlows(const std::string& dir, Market& market, std::string& error) {
    const DatedTable<MarketFlow> table{"flows.csv",
                                       {"market", "code", "date", "in_volume", "out_volume"},
                                       &MarketStock::flows,
                                       ParseFlowValues};
    return LoadDated(dir, market, table, error);
}

// ---- writing ----

// Shortest text that reads back as the same float; whole numbers (volumes,
// amounts) as plain integers, which read back exactly as well.
void AppendFloat(std::string& out, float v) {
    char buf[32];
    const double d = v;
    const bool whole = d == std::floor(d) && d >= 0 && d < 1e15;
    auto r = whole ? std::to_chars(buf, buf + sizeof buf, static_cast<long long>(d))
                   : std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void AppendStockRef(std::string& out, const MarketStock& s) {
    out += std::to_string(s.market);
    out += ',';
    out += s.code;
    out += ',';
}

// One file written a piece at a time: rows are appended to Text(), which
// goes to the file whenever a piece is full.
class FileWriter {
public:
    FileWriter(const std::string& dir, const char* file)
        : m_file(file), m_path(JoinPath(dir, file)) {
        try {
            m_out.open(std::filesystem::u8path(m_path), std::ios::binary);
        } catch (const std::exception&) {
            m_out.setstate(std::ios::failbit);  // a path the system cannot name
        }
        m_text.reserve(2 * kPieceBytes);
    }

    std::string& Text() { return m_text; }
    void EndRow() {
        if (m_text.size() >= kPieceBytes) Flush();
    }
    bool Close(std::string& error) {
        Flush();
        if (m_out.is_open()) m_out.close();
        if (!m_out) {
            error = m_file + ": cannot write " + m_path;
            return false;
        }
        return true;
    }

private:
    static constexpr size_t kPieceBytes = 1 << 20;

    void Flush() {
        if (m_out) m_out.write(m_text.data(), static_cast<std::streamsize>(m_text.size()));
        m_text.clear();
    }

    std::string m_file;
    std::string m_path;
    std::ofstream m_out;
    std::string m_text;
};

}  // namespace

bool LoadMarketDirectory(const std::string& dir, Market& market, std::string& error) {
    error.clear();
    struct Step {
        const char* file;
        bool (*load)(const std::string&, Market&, std::string&);
    };
    const Step steps[] = {{"stocks.csv", LoadStocks},
                          {"blocks.csv", LoadBlocks},
                          {"days.csv", LoadDays},
                          {"flows.csv", LoadFlows}};
    Market loaded;
    for (const Step& step : steps) {
        try {
            if (!step.load(dir, loaded, error)) return false;
        } catch (const std::bad_alloc&) {
            // A market larger than the process can hold is refused, not a crash.
            error = std::string(step.file) + ": not enough memory to load the market";
            return false;
        }
    }
    market = std::move(loaded);
    market.Reindex();
    return true;
}

bool SaveMarketDirectory(const std::string& dir, const Market& market, std::string& error) {
    error.clear();
    std::error_code ec;
    bool created = false;
    try {
        std::filesystem::create_directories(std::filesystem::u8path(dir), ec);
        created = !ec;
    } catch (const std::exception&) {
    }
    if (!created) {
        error = NormalisePath(dir) + ": cannot create directory";
        return false;
    }
    FileWriter stocks(dir, "stocks.csv");
    stocks.Text() += "market,code,name,price,float_shares\n";
    for (const MarketStock& s : market.stocks) {
        std::string& out = stocks.Text();
        AppendStockRef(out, s);
        out += CsvField(GbkToUtf8Lossy(s.name));
        out += ',';
        AppendFloat(out, s.price);
        out += ',';
        AppendFloat(out, s.floatShares);
        out += '\n';
        stocks.EndRow();
    }
    if (!stocks.Close(error)) return false;

    FileWriter blocks(dir, "blocks.csv");
    blocks.Text() += "block,market,code\n";
    for (const MarketBlock& b : market.blocks) {
        const std::string name = CsvField(GbkToUtf8Lossy(b.name));
        if (b.members.empty()) blocks.Text() += name + ",,\n";
        for (int m : b.members) {
            std::string& out = blocks.Text();
            out += name;
            out += ',';
            const MarketStock& s = market.stocks[static_cast<size_t>(m)];
            out += std::to_string(s.market);
            out += ',';
            out += s.code;
            out += '\n';
            blocks.EndRow();
        }
    }
    if (!blocks.Close(error)) return false;

    FileWriter days(dir, "days.csv");
    days.Text() += "market,code,date,open,high,low,close,volume,amount\n";
    for (const MarketStock& s : market.stocks) {
        for (const MarketDay& d : s.days) {
            std::string& out = days.Text();
            AppendStockRef(out, s);
            out += FormatIsoDate(d.date);
            for (float v : {d.open, d.high, d.low, d.close, d.volume, d.amount}) {
                out += ',';
                AppendFloat(out, v);
            }
            out += '\n';
            days.EndRow();
        }
    }
    if (!days.Close(error)) return false;

    FileWriter flows(dir, "flows.csv");
    flows.Text() += "market,code,date,in_volume,out_volume\n";
    for (const MarketStock& s : market.stocks) {
        for (const MarketFlow& f : s.flows) {
            std::string& out = flows.Text();
            AppendStockRef(out, s);
            out += FormatIsoDate(f.date);
            out += ',';
            AppendFloat(out, f.inVolume);
            out += ',';
            AppendFloat(out, f.outVolume);
            out += '\n';
            flows.EndRow();
        }
    }
    return flows.Close(error);
}
