/*
 * Checks how a double click on a row of the block grid or the stock grid becomes a decision, and
 * how a stock is found by name. Grid row 0 is the heads, so data row = grid row - 1, and a click
 * counts only with data present and the grid enabled. The decision reads the row's name through a
 * callback; the block grid passes it to a lookup callback, the stock grid holds it against the
 * record shown in that row. Fixtures own the records and the lists hold bare pointers into them.
 */
#include "listview/grid_clicks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/native/listview_fixtures.h"

namespace {

// Four stocks, two of them named alike.
class StockList : public ::testing::Test {
protected:
    StockList()
        : a(MakeStock("平安", "000001", 0)),
          b(MakeStock("万科", "000002", 0)),
          a2(MakeStock("平安", "601318", 1)),
          c(MakeStock("茅台", "600519", 1)) {
        stocks = {&a, &b, &a2, &c};
    }
    // a and a2 share a name but differ in code and market, so a result shows which of the two was
    // picked. `stocks` points at these members, which live as long as the fixture of one test.
    StockFlowItem a, b, a2, c;
    std::vector<StockFlowItem*> stocks;
};

struct FindCase {
    const char* name;
    int first;
    int count;
    // Offset from `first`, not an index into the list: 茅台 at index 3 searched from 2 gives 1. A
    // result equal to `count` means none was found, so a caller has to compare with `count` before
    // using it.
    int expected;
};

class FindStock : public StockList, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindStock, FirstOfTheNameWithinTheRange) {
    const FindCase& fc = GetParam();
    EXPECT_EQ(FindStockInView(stocks, fc.first, fc.count, fc.name), fc.expected);
}

// The third case finds nothing and returns its count 1, the same number the second returns for a
// hit at offset 1. With `first` -1 the name at index 1 gives 1 - (-1) = 2, still below the count
// 3.
INSTANTIATE_TEST_SUITE_P(
    Ranges, FindStock,
    ::testing::Values(FindCase{"平安", 0, 4, 0},  // the first of two
                      FindCase{"平安", 1, 3, 1},  // narrowed: the second, at index 2
                      FindCase{"平安", 1, 1, 1},  // narrowed past both: none
                      FindCase{"平安", 3, 1, 1},  // none in range: count
                      FindCase{"茅台", 0, 4, 3}, FindCase{"茅台", 2, 2, 1},
                      FindCase{"茅台", 0, 40, 3},  // a range longer than the list
                      FindCase{"万科", -1, 3, 2},  // positions still count from `first`
                      FindCase{"茅台", 9, 2, 2},   // a range past the end
                      FindCase{"茅台", 0, 0, 0}, FindCase{"茅台", 0, -3, -3},
                      FindCase{"平", 0, 4, 4},  // a prefix is not the name
                      FindCase{"", 0, 4, 4}));

TEST_F(StockList, NullEntriesAreSkipped) {
    stocks[0] = nullptr;
    EXPECT_EQ(FindStockInView(stocks, 0, 4, "平安"), 2);
}

TEST_F(StockList, ANameIsComparedUpToItsTerminator) {
    // The length 6 is counted in GBK: four bytes of name, the zero byte and the x. Passing it
    // explicitly keeps the bytes after the zero, which a plain literal would lose.
    EXPECT_EQ(FindStockInView(stocks, 0, 4, std::string("万科\0x", 6)), 1);
    std::memset(c.szName, 'Z', sizeof c.szName);  // a field without a terminator
    // The name fills the whole field, so the comparison has to stop at the field's size and still
    // match c at index 3.
    EXPECT_EQ(FindStockInView(stocks, 0, 4, std::string(sizeof c.szName, 'Z')), 3);
}

// ---- block grid ----------------------------------------------------------

struct BlockClickCase {
    const char* label;
    int gridRow;
    bool hasData;
    bool enabled;
    const char* nameInRow;
    BlockClickAction action;
    int blockRow;
    // True when the name callback must run. The ignored rows expect false: they are turned away
    // before any text is read.
    bool readsName;
};

class BlockGridClick : public ::testing::TestWithParam<BlockClickCase> {
protected:
    BlockGridClick() : chips(MakeBlock("芯片")) { chips.nStockCount = 12; }
    BlockFlowItem chips;
};

TEST_P(BlockGridClick, Decides) {
    const BlockClickCase& c = GetParam();
    // The callbacks log their calls, so the test checks what the decision asked for as well as
    // what it returned.
    std::vector<int> rowsRead;
    std::vector<std::string> namesLooked;
    const BlockClick click = DecideBlockGridDblClick(
        c.gridRow, c.hasData, c.enabled,
        [&](int dataRow) {
            rowsRead.push_back(dataRow);
            return std::string(c.nameInRow);
        },
        [&](const std::string& name) -> BlockFlowItem* {
            namesLooked.push_back(name);
            return name == "芯片" ? &chips : nullptr;
        });

    EXPECT_EQ(click.action, c.action);
    if (c.readsName) {
        // Exactly one read, of the data row: grid row 3 reads row 2.
        EXPECT_EQ(rowsRead, std::vector<int>{c.gridRow - 1});
    } else {
        EXPECT_TRUE(rowsRead.empty());
    }
    // For an ignored click only the action and the absence of calls are checked; the expected
    // blockRow in those cases is never compared.
    if (c.action == BlockClickAction::Ignore) {
        EXPECT_TRUE(namesLooked.empty());
        return;
    }
    EXPECT_EQ(click.blockRow, c.blockRow);
    // RememberRow takes the other branch: the row is kept, grid row 5 as 4, but there is no block
    // because the lookup returned null.
    if (c.action == BlockClickAction::EnterBlock) {
        EXPECT_EQ(click.block, &chips);
        EXPECT_EQ(click.blockName, "芯片");
        EXPECT_EQ(click.stockTotal, 12);
        EXPECT_EQ(click.stockCount, 12);
        EXPECT_EQ(click.firstItem, 0);
    } else {
        EXPECT_EQ(click.block, nullptr);
    }
}

// The labels become part of the test names, so googletest needs them unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, BlockGridClick,
    ::testing::Values(
        BlockClickCase{"HeadRow", 0, true, true, "芯片", BlockClickAction::Ignore, 0, false},
        BlockClickCase{"NegativeRow", -3, true, true, "芯片", BlockClickAction::Ignore, 0, false},
        BlockClickCase{"NoData", 3, false, true, "芯片", BlockClickAction::Ignore, 0, false},
        BlockClickCase{"QueryRunning", 3, true, false, "芯片", BlockClickAction::Ignore, 0, false},
        BlockClickCase{"TotalsRow", 1, true, true, "全部股票", BlockClickAction::EnterMarket, 0,
                       true},
        BlockClickCase{"BlockRow", 3, true, true, "芯片", BlockClickAction::EnterBlock, 2, true},
        BlockClickCase{"UnknownName", 5, true, true, "无此板块", BlockClickAction::RememberRow, 4,
                       true}),
    [](const auto& info) { return std::string(info.param.label); });

// The lookup here would answer null, so the flag is what proves that it was not asked at all.
TEST(BlockGridClickTotals, TheTotalsRowOpensTheMarketWithoutALookup) {
    bool looked = false;
    const BlockClick click = DecideBlockGridDblClick(
        1, true, true, [](int) { return std::string("全部股票"); },
        [&](const std::string&) -> BlockFlowItem* {
            looked = true;
            return nullptr;
        });
    EXPECT_EQ(click.action, BlockClickAction::EnterMarket);
    EXPECT_EQ(click.blockRow, 0);
    EXPECT_EQ(click.block, nullptr);
    EXPECT_FALSE(looked);
}

// A block of the host's list may carry the totals row's name: in its own row
// it is that block.
TEST(BlockGridClickTotals, ABlockNamedAsTheTotalsRowIsThatBlock) {
    BlockFlowItem named = MakeBlock("全部股票");
    const BlockClick click = DecideBlockGridDblClick(
        4, true, true, [](int) { return std::string("全部股票"); },
        [&](const std::string&) { return &named; });
    // The totals row's name does not open the market by itself: in grid row 4 the same text goes
    // to the lookup, and the block found there wins.
    ASSERT_EQ(click.action, BlockClickAction::EnterBlock);
    EXPECT_EQ(click.block, &named);
    EXPECT_EQ(click.blockRow, 3);
}

// A 16-bit -2 read as unsigned would become 65534; both counts have to stay -2.
TEST(BlockGridClickCount, NegativeMemberCountIsWidenedWithItsSign) {
    BlockFlowItem odd = MakeBlock("怪");
    odd.nStockCount = -2;
    const BlockClick click = DecideBlockGridDblClick(
        2, true, true, [](int) { return std::string("怪"); },
        [&](const std::string&) { return &odd; });
    ASSERT_EQ(click.action, BlockClickAction::EnterBlock);
    EXPECT_EQ(click.stockCount, -2);
    EXPECT_EQ(click.stockTotal, -2);
}

TEST(ShownBlock, TheBlockOfTheRowClickedAlsoAmongBlocksOfOneName) {
    BlockFlowItem x = MakeBlock("银行"), y = MakeBlock("电子"), x2 = MakeBlock("银行");
    const std::vector<BlockFlowItem*> shown = {&y, &x2, &x};  // rows 1 to 3
    // Data row r stands for shown[r - 1], because data row 0 is the totals row. Row 2 therefore
    // gives x2 and row 3 gives x, although their names are equal.
    EXPECT_EQ(ShownBlockInRow(shown, 1, "电子"), &y);
    EXPECT_EQ(ShownBlockInRow(shown, 2, "银行"), &x2);
    EXPECT_EQ(ShownBlockInRow(shown, 3, "银行"), &x);
    // The totals row, rows past the list, and a name the row's block lacks.
    EXPECT_EQ(ShownBlockInRow(shown, 0, "全部股票"), nullptr);
    EXPECT_EQ(ShownBlockInRow(shown, 4, "银行"), nullptr);
    EXPECT_EQ(ShownBlockInRow(shown, -1, "银行"), nullptr);
    // Row 1 holds 电子. The name has to agree with that row's block, and a mismatch gives null
    // instead of a search through the other rows.
    EXPECT_EQ(ShownBlockInRow(shown, 1, "银行"), nullptr);
    const BlockClick click = DecideBlockGridDblClick(
        3, true, true, [](int) { return std::string("银行"); },
        [&](const std::string& name) { return ShownBlockInRow(shown, 2, name); });
    ASSERT_EQ(click.action, BlockClickAction::EnterBlock);
    EXPECT_EQ(click.block, &x2);
}

// ---- stock grid ----------------------------------------------------------

class StockGridClick : public StockList {
protected:
    // The grid shows `stocks` in their order unless a test sorts `shown`.
    StockClick Click(int gridRow, const std::string& name, bool hasData = true,
                     bool enabled = true) {
        // Each call starts an empty log, so rowsRead describes the latest click only.
        rowsRead.clear();
        return DecideStockGridDblClick(
            gridRow, hasData, enabled,
            [&, name](int dataRow) {
                rowsRead.push_back(dataRow);
                return name;
            },
            shown);
    }
    // Initialized after the base class constructor has filled `stocks`, so it starts as a full
    // copy of the pointers; changing it leaves `stocks` alone.
    std::vector<StockFlowItem*> shown = stocks;
    std::vector<int> rowsRead;
};

TEST_F(StockGridClick, JumpsWithTheNamedStocksCodeAndMarket) {
    const StockClick click = Click(4, "茅台");
    ASSERT_TRUE(click.jump);
    EXPECT_EQ(rowsRead, std::vector<int>{3});
    // The stock grid has no totals row, so the data row is itself the index into `shown`: grid row
    // 4 gives 3.
    EXPECT_EQ(click.index, 3);
    EXPECT_STREQ(click.code.data(), "600519");
    // A six-character code leaves two bytes of the result, and both must be zero.
    EXPECT_EQ(click.code[6], '\0');
    EXPECT_EQ(click.code[7], '\0');
    EXPECT_EQ(click.market, 1);
}

// A search by name alone would return a for both clicks; the row decides, so grid row 3 gives a2.
TEST_F(StockGridClick, TwoStocksOfOneNameEachHandTheirOwnRowsStock) {
    const StockClick first = Click(1, "平安");
    ASSERT_TRUE(first.jump);
    EXPECT_STREQ(first.code.data(), "000001");
    EXPECT_EQ(first.market, 0);
    const StockClick second = Click(3, "平安");
    ASSERT_TRUE(second.jump);
    EXPECT_EQ(second.index, 2);
    EXPECT_STREQ(second.code.data(), "601318");
    EXPECT_EQ(second.market, 1);
}

TEST_F(StockGridClick, ASortedGridHandsTheStockOfTheRowShown) {
    shown = {&c, &a2, &b, &a};  // the rows as a sort put them
    const StockClick top = Click(1, "茅台");
    ASSERT_TRUE(top.jump);
    EXPECT_STREQ(top.code.data(), "600519");
    const StockClick last = Click(4, "平安");
    ASSERT_TRUE(last.jump);
    EXPECT_STREQ(last.code.data(), "000001");
    EXPECT_EQ(last.market, 0);
}

struct IgnoredCase {
    const char* label;
    int gridRow;
    bool hasData;
    bool enabled;
    const char* name;
};

class StockGridIgnored : public StockGridClick,
                         public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(StockGridIgnored, NoJump) {
    const IgnoredCase& c = GetParam();
    const StockClick click = Click(c.gridRow, c.name, c.hasData, c.enabled);
    EXPECT_FALSE(click.jump);
    // Without a jump the index is -1, which cannot be taken for a row.
    EXPECT_EQ(click.index, -1);
}

// Grid row 5 is data row 4, one past the four stocks shown. Grid row 2 is 万科, so the name 茅台 read
// there does not match its record.
INSTANTIATE_TEST_SUITE_P(
    Cases, StockGridIgnored,
    ::testing::Values(IgnoredCase{"HeadRow", 0, true, true, "茅台"},
                      IgnoredCase{"NegativeRow", -2, true, true, "平安"},
                      IgnoredCase{"NoData", 4, false, true, "茅台"},
                      IgnoredCase{"QueryRunning", 4, true, false, "茅台"},
                      IgnoredCase{"RowPastTheShownRows", 5, true, true, "茅台"},
                      // The grid's row names another stock than the row's record.
                      IgnoredCase{"NotTheRowsStock", 2, true, true, "茅台"},
                      IgnoredCase{"UnknownName", 1, true, true, "不存在"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(StockGridClick, NoRowsShownOrANullRowMeansNoJump) {
    shown.clear();
    EXPECT_FALSE(Click(1, "平安").jump);
    shown = {nullptr, &b};
    EXPECT_FALSE(Click(1, "平安").jump);
    // A null entry blocks only its own row and does not shift the others: grid row 2 is still
    // shown[1].
    EXPECT_TRUE(Click(2, "万科").jump);
}

TEST_F(StockGridClick, ACodeFillingItsFieldIsCopiedWithinIt) {
    std::memset(c.szCode, '9', sizeof c.szCode);  // seven characters, no terminator
    const StockClick click = Click(4, "茅台");
    ASSERT_TRUE(click.jump);
    EXPECT_EQ(std::string(click.code.data()), std::string(sizeof c.szCode, '9'));
    // The result has one byte more than the code field, so even a full code of seven characters
    // ends in a zero.
    EXPECT_EQ(click.code[7], '\0');
}

}  // namespace
