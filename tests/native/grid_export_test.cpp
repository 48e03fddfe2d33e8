// The export's CSV bytes as a spreadsheet opens them, and its default name.
#include "listview/grid_export.h"

#include <gtest/gtest.h>

#include <string>

#include "hostapi/host_types.h"

namespace {

// The block grid's shape: row number, name, count, then figures.
ShownTable BlockTable() {
    ShownTable t;
    t.heads = {"", "名称", "增仓/总计", "涨幅(%)"};
    t.rows = {{"", "全部股票", "800/1650", "1.25"},
              {"1", "银行", "3/4", "-0.50"},
              {"2", "=公式板块", "0/0", "0.00"}};
    return t;
}

TEST(GridExport, BlockGridNamesTheRowNumbersAndSplitsTheCountIntoTwoNumbers) {
    EXPECT_EQ(ExportCsv(BlockTable(), ListGrid::Block),
              "序号,名称,增仓,总计,涨幅(%)\r\n"
              ",全部股票,800,1650,1.25\r\n"
              "1,银行,3,4,-0.50\r\n"
              "2,'=公式板块,0,0,0.00\r\n");
    // A count of another form stays whole in 增仓, 总计 empty.
    ShownTable odd = BlockTable();
    odd.rows = {{"1", "a", "3/x", "1.00"}, {"2", "b", "", "1.00"}, {"3", "c", "12", "1.00"}};
    EXPECT_EQ(ExportCsv(odd, ListGrid::Block),
              "序号,名称,增仓,总计,涨幅(%)\r\n"
              "1,a,3/x,,1.00\r\n"
              "2,b,,,1.00\r\n"
              "3,c,12,,1.00\r\n");
}

TEST(GridExport, StockCodesStayTextAsTheFormulaOfTheirText) {
    ShownTable t;
    t.heads = {"", "名称", "代码", "现价"};
    t.rows = {{"1", "平安银行", "000001", "11.00"},
              {"2", "浦发银行", "600000", "9.50"},
              {"3", "B股", "900901", "0.30"},
              {"4", "港股", "HK0700", "300.00"},
              // Not letters and digits: written as shown, through the guard.
              {"5", "x", "=1+1", "1.00"},
              {"6", "y", "00 1", "1.00"},
              {"7", "z", "", "1.00"}};
    EXPECT_EQ(ExportCsv(t, ListGrid::Stock),
              "序号,名称,代码,现价\r\n"
              "1,平安银行,\"=\"\"000001\"\"\",11.00\r\n"
              "2,浦发银行,\"=\"\"600000\"\"\",9.50\r\n"
              "3,B股,\"=\"\"900901\"\"\",0.30\r\n"
              "4,港股,\"=\"\"HK0700\"\"\",300.00\r\n"
              "5,x,'=1+1,1.00\r\n"
              "6,y,00 1,1.00\r\n"
              "7,z,,1.00\r\n");
    // The stock grid's third column is its code, not a count to split.
    EXPECT_EQ(ExportTable(t, ListGrid::Stock).heads,
              (std::vector<std::string>{"序号", "名称", "代码", "现价"}));
}

TEST(GridExport, DefaultNameCarriesBlockPeriodAndStatistic) {
    struct Case {
        std::string block;
        int start, end, indicator;
        std::string name;
    } cases[] = {
        {"", 20240515, 20240614, kIndicatorNetAmount,
         "大资金流向-全部板块-20240515-20240614-净额.csv"},
        {"银行", 20240515, 20240614, kIndicatorNetVolume,
         "大资金流向-银行-20240515-20240614-净量.csv"},
        {"3D打印", 20240614, 20240614, kIndicatorNetAmountRatio,
         "大资金流向-3D打印-20240614-占流通市值比例.csv"},
        {"B股", 20240101, 20240614, kIndicatorNetVolumeRatio,
         "大资金流向-B股-20240101-20240614-占流通盘比例.csv"},
        // 净占比 over a trading-day period: its first and last trading day.
        {"", 20261228, 20270104, kIndicatorNetAmountShare,
         "大资金流向-全部板块-20261228-20270104-净占比.csv"},
        {"a/b:c*?", 20240101, 20240614, -1, "大资金流向-a_b_c__-20240101-20240614.csv"},
        // 81 5C is one GBK character: its second byte '\' is no separator.
        {"\x81\x5C|<>\"", 20240101, 20240614, 0,
         "大资金流向-\x81\x5C____-20240101-20240614-净额.csv"},
        // A lead byte whose next byte is none of a second byte's: no
        // character, so the '/' after it stays a character to replace.
        {"\x81/..\\x", 20240101, 20240614, -1, "大资金流向-__.._x-20240101-20240614.csv"},
        {"\x81\x1F", 20240101, 20240614, -1, "大资金流向-__-20240101-20240614.csv"},
        {"B\xB0", 20240101, 20240614, -1, "大资金流向-B_-20240101-20240614.csv"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExportFileName(c.block, c.start, c.end, c.indicator), c.name);
    }
}

}  // namespace
