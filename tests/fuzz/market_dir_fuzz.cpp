// The market-directory loader over arbitrary file contents. The input is the
// four CSV files separated by NUL bytes (stocks, blocks, days, flows; a file
// with no part in the input is absent). A directory either fails with one
// line naming a file, or loads a market that keeps every promise the host's
// records rely on, writes back and reloads as the same market, and serves a
// generation run whose blocks and members match it.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/flow_statistics.h"
#include "host/civil_date.h"
#include "host/data_function.h"
#include "host/market_dir.h"
#include "host/text_codec.h"
#include "hostapi/host_records.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// The order matters twice: the input's parts are given to these names in turn, and a load error
// must begin with one of them.
const char* const kFiles[] = {"stocks.csv", "blocks.csv", "days.csv", "flows.csv"};

std::string g_dir;   // the directory the input is written to
std::string g_back;  // the directory a loaded market is saved to

// Runs at normal exit through atexit. The error_code overloads keep a failed removal from throwing
// there.
void RemoveDirs() {
    std::error_code ec;
    if (!g_dir.empty()) std::filesystem::remove_all(g_dir, ec);
    if (!g_back.empty()) std::filesystem::remove_all(g_back, ec);
}

std::string MakeTempDir() {
    // Under TMPDIR: scripts/fuzz gives each run its own and removes it
    // afterwards, also when a crash left these behind.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quill-market-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so afterwards the string itself is the new
    // directory's name.
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
    return pattern;
}

// Binary mode keeps every input byte as it is. A size of 0 still creates the file, so an empty
// file and an absent one are different inputs.
void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    FUZZ_CHECK(std::fwrite(data, 1, size, f) == size);
    FUZZ_CHECK(std::fclose(f) == 0);
}

// Infinities and NaN fail isfinite; a negative zero passes, since -0 >= 0 holds.
bool FiniteNonNegative(float v) { return std::isfinite(v) && v >= 0; }

bool ValidGbk(const std::string& gbk) {
    std::string utf8;
    return GbkToUtf8(gbk, utf8);
}

// The promises of a loaded market, checked before it is saved or served, because CheckGenerate
// indexes stocks by member without a test of its own.
void CheckMarket(const Market& m) {
    FUZZ_CHECK(m.blocks.size() <= static_cast<size_t>(block_list::kMaxBlocks));
    for (size_t i = 0; i < m.stocks.size(); ++i) {
        const MarketStock& s = m.stocks[i];
        FUZZ_CHECK(s.market >= 0 && s.market <= 127 && s.code.size() == 6);
        // Finding each stock at its own index also proves that no two share a market and code: a
        // lookup gives one index, so the other of the pair would fail.
        FUZZ_CHECK(m.FindStock(s.market, s.code) == static_cast<int>(i));
        FUZZ_CHECK(s.name.size() <= block_list::kEntryNameBytes && ValidGbk(s.name));
        FUZZ_CHECK(FiniteNonNegative(s.price) && FiniteNonNegative(s.floatShares));
        for (size_t k = 0; k < s.days.size(); ++k) {
            const MarketDay& d = s.days[k];
            // Strictly rising dates rule out duplicates as well as disorder, and make the last
            // record the latest one, which CheckGenerate relies on.
            FUZZ_CHECK(IsValidYmd(d.date) && (k == 0 || s.days[k - 1].date < d.date));
            for (float v : {d.open, d.high, d.low, d.close, d.volume, d.amount})
                FUZZ_CHECK(FiniteNonNegative(v));
        }
        for (size_t k = 0; k < s.flows.size(); ++k) {
            const MarketFlow& f = s.flows[k];
            FUZZ_CHECK(IsValidYmd(f.date) && (k == 0 || s.flows[k - 1].date < f.date));
            FUZZ_CHECK(FiniteNonNegative(f.inVolume) && FiniteNonNegative(f.outVolume));
        }
    }
    for (const MarketBlock& b : m.blocks) {
        // A block name stays below its field size, leaving a byte for the terminator, while a
        // stock name above may fill kEntryNameBytes completely.
        FUZZ_CHECK(!b.name.empty() && b.name.size() < block_list::kNameBytes && ValidGbk(b.name));
        FUZZ_CHECK(b.members.size() <= 32767);
        // Sorting a copy puts equal members side by side without disturbing the block's order: {4,
        // 1, 4} becomes {1, 4, 4} and fails.
        std::vector<int> seen(b.members);
        std::sort(seen.begin(), seen.end());
        FUZZ_CHECK(std::adjacent_find(seen.begin(), seen.end()) == seen.end());
        for (int member : b.members)
            FUZZ_CHECK(member >= 0 && static_cast<size_t>(member) < m.stocks.size());
    }
}

// Stricter than ==, which takes -0 and +0 as equal: the saved text must bring back the same float,
// sign of zero included.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Sizes are compared before any element, so the loops can index both markets with one counter.
// Members are stock indices, so equal lists mean equal blocks only because the stocks were matched
// by position first.
void CheckSameMarket(const Market& a, const Market& b) {
    FUZZ_CHECK(a.stocks.size() == b.stocks.size() && a.blocks.size() == b.blocks.size());
    for (size_t i = 0; i < a.stocks.size(); ++i) {
        const MarketStock &x = a.stocks[i], &y = b.stocks[i];
        FUZZ_CHECK(x.market == y.market && x.code == y.code && x.name == y.name);
        FUZZ_CHECK(SameBits(x.price, y.price) && SameBits(x.floatShares, y.floatShares));
        FUZZ_CHECK(x.days.size() == y.days.size() && x.flows.size() == y.flows.size());
        for (size_t k = 0; k < x.days.size(); ++k) {
            const MarketDay &p = x.days[k], &q = y.days[k];
            FUZZ_CHECK(p.date == q.date && SameBits(p.open, q.open) && SameBits(p.high, q.high) &&
                       SameBits(p.low, q.low) && SameBits(p.close, q.close) &&
                       SameBits(p.volume, q.volume) && SameBits(p.amount, q.amount));
        }
        for (size_t k = 0; k < x.flows.size(); ++k) {
            const MarketFlow &p = x.flows[k], &q = y.flows[k];
            FUZZ_CHECK(p.date == q.date && SameBits(p.inVolume, q.inVolume) &&
                       SameBits(p.outVolume, q.outVolume));
        }
    }
    for (size_t i = 0; i < a.blocks.size(); ++i) {
        FUZZ_CHECK(a.blocks[i].name == b.blocks[i].name);
        FUZZ_CHECK(a.blocks[i].members == b.blocks[i].members);
    }
}

// One week up to the latest day record of the market: the run computes every
// membership, and its blocks are the market's, in order, with their members.
void CheckGenerate(const Market& m) {
    // The floor for the end date, which also serves a market without day records. With it the week
    // runs from 20240622 to 20240628, both ends included.
    int latest = 20240628;
    for (const MarketStock& s : m.stocks)
        if (!s.days.empty()) latest = std::max(latest, s.days.back().date);
    const HostTime end = DateToHostTime(latest);
    const HostTime start = CTime(CTime::FromHostDate(end) - 6 * CTime::kSecondsPerDay).ToHostDate();
    // The market has to be in place before Generate calls MarketDataFunc, and is withdrawn
    // afterwards because it belongs to the caller and lasts for one input only.
    ServeMarket(&m);
    CFlowStatistics stats(start, end);
    stats.SetDates(start, end, end);
    FUZZ_CHECK(stats.Generate(kRequestBlockList, MarketDataFunc, nullptr) == 1);
    ServeMarket(nullptr);

    FUZZ_CHECK(stats.m_arrBlocks.size() == m.blocks.size());
    // Counts memberships across all blocks and is not reset between them. With blocks of 2 and 3
    // members, the second block's first stock is entry 2; a stock in both blocks has two entries.
    size_t entry = 0;
    for (size_t k = 0; k < m.blocks.size(); ++k) {
        const BlockFlowItem* b = stats.m_arrBlocks[k];
        FUZZ_CHECK(b != nullptr && m.blocks[k].name == b->szName);
        FUZZ_CHECK(b->arrStocks.size() == m.blocks[k].members.size());
        for (size_t j = 0; j < b->arrStocks.size(); ++j, ++entry) {
            const MarketStock& s = m.stocks[static_cast<size_t>(m.blocks[k].members[j])];
            const StockFlowItem* item = b->arrStocks[j];
            FUZZ_CHECK(item == stats.m_arrStocks[entry]);
            FUZZ_CHECK(s.code == item->szCode && s.market == item->nMarket);
            // The comparison ends at a terminator or after 8 bytes, so a name that fills all 8
            // needs no terminator.
            FUZZ_CHECK(std::strncmp(s.name.c_str(), item->szName, 8) == 0);
            // Every float widens to double exactly, so narrowing the item's figure must give back
            // the market's own bits.
            FUZZ_CHECK(SameBits(static_cast<float>(item->dPrice), s.price));
            FUZZ_CHECK(SameBits(static_cast<float>(item->dFloatShares), s.floatShares));
        }
    }
}

}  // namespace

// libFuzzer calls this once before the first input, so all inputs of the process share the two
// directories.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_dir = MakeTempDir();
    g_back = MakeTempDir();
    std::atexit(RemoveDirs);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t at = 0;
    // Past the end means no part is left, while exactly at the end is an empty part: the two bytes
    // "a" and NUL give stocks.csv holding "a", an empty blocks.csv and no other files. Whatever
    // follows a fourth NUL is ignored.
    for (const char* file : kFiles) {
        const std::string path = g_dir + "/" + file;
        if (at > size) {
            // An earlier input may have left this file behind, and its contents would leak into
            // the present run.
            std::remove(path.c_str());
            continue;
        }
        const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(data + at, 0, size - at));
        const size_t end = nul ? static_cast<size_t>(nul - data) : size;
        WriteFile(path, data + at, end - at);
        at = end + 1;
    }

    Market market;
    std::string error;
    if (!LoadMarketDirectory(g_dir, market, error)) {
        FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos);
        // One line that names the file it is about.
        const size_t colon = error.find(':');
        FUZZ_CHECK(colon != std::string::npos);
        const std::string file = error.substr(0, colon);
        FUZZ_CHECK(file == kFiles[0] || file == kFiles[1] || file == kFiles[2] ||
                   file == kFiles[3]);
        // A failed load must not hand back the part it had already read.
        FUZZ_CHECK(market.stocks.empty() && market.blocks.empty());
        return 0;
    }
    FUZZ_CHECK(error.empty());
    CheckMarket(market);

    std::string saveError;
    FUZZ_CHECK(SaveMarketDirectory(g_back, market, saveError));
    Market reloaded;
    std::string reloadError;
    if (!LoadMarketDirectory(g_back, reloaded, reloadError)) {
        std::fprintf(stderr, "reload: %s\n", reloadError.c_str());
        // A negated string literal is false, so this check fails whenever it is reached and prints
        // its text as the reason.
        FUZZ_CHECK(!"a saved market reloads");
    }
    CheckSameMarket(market, reloaded);
    CheckGenerate(market);
    return 0;
}
