// Block names in a market directory are keys: the host lists each block under
// its name cut to 19 GBK bytes, and the module finds blocks by that name. Two
// names written differently must stay two names once cut, or the directory
// is refused at the line of the second one; a saved market reloads as itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/market_dir.h"

namespace fs = std::filesystem;

namespace {

class MarketDir {
public:
    MarketDir() {
        static int serial = 0;
        m_path = fs::temp_directory_path() /
                 ("quill_block_names_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
        fs::remove_all(m_path);
        fs::create_directories(m_path);
        Write("stocks.csv",
              u8"market,code,name,price,float_shares\n1,600000,浦发银行,8.5,1000\n"
              u8"0,000001,平安银行,11,2000\n");
        Write("days.csv", "market,code,date,open,high,low,close,volume,amount\n");
        Write("flows.csv", "market,code,date,in_volume,out_volume\n");
    }
    ~MarketDir() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    void Write(const char* file, const std::string& text) const {
        std::ofstream(m_path / file, std::ios::binary) << text;
    }
    std::string Path() const { return m_path.string(); }

private:
    fs::path m_path;
};

struct NamesCase {
    const char* first;
    const char* second;
    const char* error;  // empty: two blocks load
};

// Files are UTF-8 (u8 literals); "银" and each CJK character below are two
// GBK bytes once loaded, ASCII letters one.
const NamesCase kCases[] = {
    // Same first 19 bytes, different past them.
    {u8"银3.5e38OOOOOOOOOOOA", u8"银3.5e38OOOOOOOOOOOB",
     u8"blocks.csv:3: block name '银3.5e38OOOOOOOOOOOB' reads as the block of line 2 once cut to "
     "19 bytes"},
    // 19 bytes exactly, and the same with one more character.
    {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQRST",
     "blocks.csv:3: block name 'ABCDEFGHIJKLMNOPQRST' reads as the block of line 2 once cut to "
     "19 bytes"},
    // A two-byte character that does not fit is dropped whole: 18 bytes both.
    {u8"新能源汽车产业链板块", u8"新能源汽车产业链板甲",
     u8"blocks.csv:3: block name '新能源汽车产业链板甲' reads as the block of line 2 once cut to "
     "19 bytes"},
    // Different within the 19 bytes: two blocks.
    {"ABCDEFGHIJKLMNOPQRA", "ABCDEFGHIJKLMNOPQRB", ""},
    {u8"银行", u8"银行业", ""},
};

TEST(MarketDirBlockNames, NamesThatCutAlikeAreRefusedAtTheSecondOne) {
    for (const NamesCase& c : kCases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        MarketDir dir;
        dir.Write("blocks.csv", std::string("block,market,code\n") + c.first + ",1,600000\n" +
                                    c.second + ",0,000001\n" + c.first + ",0,000001\n");
        Market market;
        std::string error;
        const bool loaded = LoadMarketDirectory(dir.Path(), market, error);
        EXPECT_EQ(error, c.error);
        ASSERT_EQ(loaded, std::string(c.error).empty());
        if (!loaded) continue;
        ASSERT_EQ(market.blocks.size(), 2u);
        EXPECT_NE(market.blocks[0].name, market.blocks[1].name);
        EXPECT_EQ(market.blocks[0].members.size(), 2u);
        EXPECT_EQ(market.blocks[1].members.size(), 1u);

        // What a loaded market saves reloads as the same blocks.
        MarketDir back;
        ASSERT_TRUE(SaveMarketDirectory(back.Path(), market, error)) << error;
        Market reloaded;
        ASSERT_TRUE(LoadMarketDirectory(back.Path(), reloaded, error)) << error;
        ASSERT_EQ(reloaded.blocks.size(), 2u);
        for (size_t k = 0; k < 2; ++k) {
            EXPECT_EQ(reloaded.blocks[k].name, market.blocks[k].name);
            EXPECT_EQ(reloaded.blocks[k].members, market.blocks[k].members);
        }
    }
}

}  // namespace
