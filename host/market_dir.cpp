#include "host/market_dir.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "host/civil_date.h"
#include "host/csv_reader.h"
#include "host/text_codec.h"
#include "hostapi/host_records.h"

namespace {

constexpr size_t kBlockNameBytes = block_list::kNameBytes - 1;  // NUL-terminated in 20
constexpr size_t kStockNameBytes = block_list::kEntryNameBytes;
constexpr size_t kMaxMembers = 32767;  // the list's member counts are 16-bit

std::string JoinPath(const std::string& dir, const char* file) {
    return (std::filesystem::u8path(dir) / file).u8string();
}

// One CSV file with a fixed set of columns in any order.
class TableReader {
public:
    TableReader(std::string file, std::vector<std::string> columns)
        : m_file(std::move(file)), m_columns(std::move(columns)), m_csv("") {}

    bool Open(const std::string& dir, std::string& error) {
        std::string text;
        if (!ReadWholeFile(JoinPath(dir, m_file.c_str()), text)) {
            error = m_file + ": cannot read " + JoinPath(dir, m_file.c_str());
            return false;
        }
        m_csv = CsvReader(std::move(text));
        std::vector<std::string> header;
        std::string csvError;
        if (!m_csv.Next(header, csvError)) {
            if (!csvError.empty()) return Fail(csvError, error);
            error = m_file + ":1: missing header line";  // an empty file
            return false;
        }
        m_index.assign(m_columns.size(), -1);
        for (size_t h = 0; h < header.size(); ++h) {
            auto it = std::find(m_columns.begin(), m_columns.end(), header[h]);
            if (it == m_columns.end()) return Fail("unknown column '" + header[h] + "'", error);
            int& slot = m_index[static_cast<size_t>(it - m_columns.begin())];
            if (slot >= 0) return Fail("duplicate column '" + header[h] + "'", error);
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

    bool Fail(const std::string& message, std::string& error) const {
        error = m_file + ":" + std::to_string(m_csv.Line()) + ": " + message;
        return false;
    }

private:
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

// A finite, non-negative number that a 32-bit float holds.
bool ParseValue(const TableReader& t, const std::string& text, float& value, std::string& error) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, v);
    if (text.empty() || r.ptr != end ||
        (r.ec != std::errc() && r.ec != std::errc::result_out_of_range) || std::isnan(v)) {
        return t.Fail("unparsable number '" + text + "'", error);
    }
    // Up to half a unit past FLT_MAX still rounds to FLT_MAX, which is how the
    // writer's shortest form of FLT_MAX ("3.4028235e+38") reads back.
    const double kFloatLimit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (r.ec == std::errc::result_out_of_range || std::isinf(v) || v < 0 || v >= kFloatLimit) {
        return t.Fail("number out of range '" + text + "'", error);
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
        return t.Fail("name cannot be converted to GBK '" + utf8 + "'", error);
    }
    gbk = CutGbk(converted, maxBytes);
    return true;
}

// market and code of a row, and the stock they name.
bool ParseStockRef(const TableReader& t, const Market& market, size_t marketCol, size_t codeCol,
                   int& index, std::string& error) {
    int mk = 0;
    if (!ParseMarket(t.Field(marketCol), mk)) {
        return t.Fail("bad market '" + t.Field(marketCol) + "'", error);
    }
    const std::string& code = t.Field(codeCol);
    if (!IsCode(code)) return t.Fail("bad code '" + code + "'", error);
    index = market.FindStock(mk, code);  // rows of one stock usually follow each other
    if (index < 0) return t.Fail("unknown stock " + std::to_string(mk) + " " + code, error);
    return true;
}

bool ParseDate(const TableReader& t, const std::string& text, int& ymd, std::string& error) {
    if (!ParseIsoDate(text, ymd)) return t.Fail("bad date '" + text + "'", error);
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
            return t.Fail("bad market '" + t.Field(kMarket) + "'", error);
        }
        s.code = t.Field(kCode);
        if (!IsCode(s.code)) return t.Fail("bad code '" + s.code + "'", error);
        if (!seen.emplace(std::make_pair(s.market, s.code), t.Line()).second) {
            return t.Fail("duplicate stock " + std::to_string(s.market) + " " + s.code, error);
        }
        if (!ParseName(t, t.Field(kName), kStockNameBytes, s.name, error) ||
            !ParseValue(t, t.Field(kPrice), s.price, error) ||
            !ParseValue(t, t.Field(kFloat), s.floatShares, error)) {
            return false;
        }
        market.stocks.push_back(std::move(s));
    }
    if (!error.empty()) return false;
    market.Reindex();
    return true;
}

bool LoadBlocks(const std::string& dir, Market& market, std::string& error) {
    enum { kBlock, kMarket, kCode };
    TableReader t("blocks.csv", {"block", "market", "code"});
    if (!t.Open(dir, error)) return false;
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
                return t.Fail("block name '" + utf8 + "' reads as the block of line " +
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
        if (!ParseStockRef(t, market, kMarket, kCode, stock, error)) return false;
        std::vector<int>& members = market.blocks[it->second].members;
        if (std::find(members.begin(), members.end(), stock) != members.end()) {
            return t.Fail("stock " + t.Field(kCode) + " listed twice in block", error);
        }
        if (members.size() >= kMaxMembers) return t.Fail("too many members in block", error);
        members.push_back(stock);
    }
    return error.empty();
}

// Records of one stock with the line each came from, for the duplicate check.
template <typename Rec>
struct Dated {
    Rec rec;
    int line;
};

template <typename Rec>
bool SortAndCheck(const std::string& file, std::vector<std::vector<Dated<Rec>>>& perStock,
                  std::vector<std::vector<Rec>*> targets, std::string& error) {
    for (size_t s = 0; s < perStock.size(); ++s) {
        auto& v = perStock[s];
        std::stable_sort(v.begin(), v.end(), [](const Dated<Rec>& a, const Dated<Rec>& b) {
            return a.rec.date < b.rec.date;
        });
        // Report the later of two lines with one date, whichever order they came in.
        int dupLine = 0;
        for (size_t i = 1; i < v.size(); ++i) {
            if (v[i].rec.date == v[i - 1].rec.date) {
                const int line = std::max(v[i].line, v[i - 1].line);
                if (dupLine == 0 || line < dupLine) dupLine = line;
            }
        }
        if (dupLine) {
            error = file + ":" + std::to_string(dupLine) + ": duplicate date for this stock";
            return false;
        }
        targets[s]->clear();
        targets[s]->reserve(v.size());
        for (const auto& d : v) targets[s]->push_back(d.rec);
    }
    return true;
}

bool LoadDays(const std::string& dir, Market& market, std::string& error) {
    enum { kMarket, kCode, kDate, kOpen, kHigh, kLow, kClose, kVolume, kAmount };
    TableReader t("days.csv",
                  {"market", "code", "date", "open", "high", "low", "close", "volume", "amount"});
    if (!t.Open(dir, error)) return false;
    std::vector<std::vector<Dated<MarketDay>>> perStock(market.stocks.size());
    while (t.Next(error)) {
        int stock = -1;
        MarketDay d;
        if (!ParseStockRef(t, market, kMarket, kCode, stock, error) ||
            !ParseDate(t, t.Field(kDate), d.date, error) ||
            !ParseValue(t, t.Field(kOpen), d.open, error) ||
            !ParseValue(t, t.Field(kHigh), d.high, error) ||
            !ParseValue(t, t.Field(kLow), d.low, error) ||
            !ParseValue(t, t.Field(kClose), d.close, error) ||
            !ParseValue(t, t.Field(kVolume), d.volume, error) ||
            !ParseValue(t, t.Field(kAmount), d.amount, error)) {
            return false;
        }
        perStock[static_cast<size_t>(stock)].push_back({d, t.Line()});
    }
    if (!error.empty()) return false;
    std::vector<std::vector<MarketDay>*> targets;
    for (auto& s : market.stocks) targets.push_back(&s.days);
    return SortAndCheck("days.csv", perStock, targets, error);
}

bool LoadFlows(const std::string& dir, Market& market, std::string& error) {
    enum { kMarket, kCode, kDate, kIn, kOut };
    TableReader t("flows.csv", {"market", "code", "date", "in_volume", "out_volume"});
    if (!t.Open(dir, error)) return false;
    std::vector<std::vector<Dated<MarketFlow>>> perStock(market.stocks.size());
    while (t.Next(error)) {
        int stock = -1;
        MarketFlow f;
        if (!ParseStockRef(t, market, kMarket, kCode, stock, error) ||
            !ParseDate(t, t.Field(kDate), f.date, error) ||
            !ParseValue(t, t.Field(kIn), f.inVolume, error) ||
            !ParseValue(t, t.Field(kOut), f.outVolume, error)) {
            return false;
        }
        perStock[static_cast<size_t>(stock)].push_back({f, t.Line()});
    }
    if (!error.empty()) return false;
    std::vector<std::vector<MarketFlow>*> targets;
    for (auto& s : market.stocks) targets.push_back(&s.flows);
    return SortAndCheck("flows.csv", perStock, targets, error);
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

bool WriteFile(const std::string& dir, const char* file, const std::string& text,
               std::string& error) {
    std::ofstream f(std::filesystem::u8path(JoinPath(dir, file)), std::ios::binary);
    f.write(text.data(), static_cast<std::streamsize>(text.size()));
    f.close();
    if (!f) {
        error = std::string(file) + ": cannot write " + JoinPath(dir, file);
        return false;
    }
    return true;
}

}  // namespace

bool LoadMarketDirectory(const std::string& dir, Market& market, std::string& error) {
    Market loaded;
    error.clear();
    if (!LoadStocks(dir, loaded, error) || !LoadBlocks(dir, loaded, error) ||
        !LoadDays(dir, loaded, error) || !LoadFlows(dir, loaded, error)) {
        return false;
    }
    market = std::move(loaded);
    market.Reindex();
    return true;
}

bool SaveMarketDirectory(const std::string& dir, const Market& market, std::string& error) {
    error.clear();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::u8path(dir), ec);
    if (ec) {
        error = dir + ": cannot create directory";
        return false;
    }
    std::string stocks = "market,code,name,price,float_shares\n";
    for (const MarketStock& s : market.stocks) {
        AppendStockRef(stocks, s);
        stocks += CsvField(GbkToUtf8Lossy(s.name));
        stocks += ',';
        AppendFloat(stocks, s.price);
        stocks += ',';
        AppendFloat(stocks, s.floatShares);
        stocks += '\n';
    }
    std::string blocks = "block,market,code\n";
    for (const MarketBlock& b : market.blocks) {
        const std::string name = CsvField(GbkToUtf8Lossy(b.name));
        if (b.members.empty()) blocks += name + ",,\n";
        for (int m : b.members) {
            blocks += name;
            blocks += ',';
            const MarketStock& s = market.stocks[static_cast<size_t>(m)];
            blocks += std::to_string(s.market);
            blocks += ',';
            blocks += s.code;
            blocks += '\n';
        }
    }
    std::string days = "market,code,date,open,high,low,close,volume,amount\n";
    std::string flows = "market,code,date,in_volume,out_volume\n";
    for (const MarketStock& s : market.stocks) {
        for (const MarketDay& d : s.days) {
            AppendStockRef(days, s);
            days += FormatIsoDate(d.date);
            for (float v : {d.open, d.high, d.low, d.close, d.volume, d.amount}) {
                days += ',';
                AppendFloat(days, v);
            }
            days += '\n';
        }
        for (const MarketFlow& f : s.flows) {
            AppendStockRef(flows, s);
            flows += FormatIsoDate(f.date);
            flows += ',';
            AppendFloat(flows, f.inVolume);
            flows += ',';
            AppendFloat(flows, f.outVolume);
            flows += '\n';
        }
    }
    return WriteFile(dir, "stocks.csv", stocks, error) &&
           WriteFile(dir, "blocks.csv", blocks, error) && WriteFile(dir, "days.csv", days, error) &&
           WriteFile(dir, "flows.csv", flows, error);
}
