// Periods counted in trading days and the 净占比 statistic through the
// window: queries over a handmade market that has a holiday and a weekend
// before its last day, a stock suspended for a day and one listed inside the
// period. Every figure expected is worked out here from the market's records
// by the rules of those periods (the last N dates a stock traded on, the end
// day included; amounts at each day's mean price), not by the engine.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "engine/period.h"
#include "hostapi/figure_text.h"
#include "listview/grid_table.h"
#include "tests/win32/dialog_test_support.h"
#include "tests/win32/grid_panel_probe.h"
#include "tests/win32/list_test_support.h"

namespace {

// A Monday; the Friday before (1 January) is a holiday, so the last five
// trading days are 28 to 31 December and 4 January.
constexpr int kToday = 20270104;

MarketDay Day(int ymd, float open, float close, float volume) {
    MarketDay d;
    d.date = ymd;
    d.open = open;
    d.high = std::max(open, close);
    d.low = std::min(open, close);
    d.close = close;
    d.volume = volume;
    d.amount = volume * close;
    return d;
}

MarketFlow Flow(int ymd, float in, float out) {
    MarketFlow f;
    f.date = ymd;
    f.inVolume = in;
    f.outVolume = out;
    return f;
}

// Prices in quarters, so every mean price and product is exact in float
// and double alike.
Market HolidayMarket() {
    Market m;
    MarketStock a;
    a.market = 1;
    a.code = "600001";
    a.name = "甲股";
    a.price = 12.0f;
    a.floatShares = 1e6f;
    a.days = {Day(20261224, 9.0f, 9.5f, 100),   Day(20261225, 9.5f, 10.0f, 100),
              Day(20261228, 10.0f, 10.5f, 200), Day(20261229, 10.5f, 11.0f, 300),
              Day(20261230, 11.0f, 11.5f, 100), Day(20261231, 11.5f, 11.0f, 200),
              Day(20270104, 11.0f, 12.0f, 400)};
    // The flows before the period are large, so counting one shows.
    a.flows = {Flow(20261224, 9999, 9999), Flow(20261225, 9999, 0), Flow(20261228, 1000, 200),
               Flow(20261229, 500, 500),   Flow(20261230, 300, 0),  Flow(20261231, 0, 400),
               Flow(20270104, 600, 100)};
    // Suspended on 30 December.
    MarketStock b;
    b.market = 0;
    b.code = "000002";
    b.name = "乙股";
    b.price = 18.5f;
    b.floatShares = 2e6f;
    b.days = {Day(20261225, 20.0f, 20.0f, 1000), Day(20261228, 20.0f, 19.0f, 500),
              Day(20261229, 19.0f, 19.0f, 500), Day(20261231, 19.0f, 18.0f, 500),
              Day(20270104, 18.0f, 18.5f, 300)};
    b.flows = {Flow(20261225, 7777, 0), Flow(20261228, 100, 400), Flow(20261229, 200, 600),
               Flow(20261231, 0, 100), Flow(20270104, 50, 0)};
    // Listed on 30 December: its change runs from that day's open. Traded
    // heavily, so that its blocks rank otherwise by 净占比 than by 净额.
    MarketStock c;
    c.market = 1;
    c.code = "600003";
    c.name = "丙股";
    c.price = 9.0f;
    c.floatShares = 5e5f;
    c.days = {Day(20261230, 8.0f, 8.5f, 100000), Day(20261231, 8.5f, 9.0f, 80000),
              Day(20270104, 9.0f, 9.0f, 60000)};
    c.flows = {Flow(20261230, 400, 100), Flow(20261231, 200, 200), Flow(20270104, 100, 300)};
    m.stocks = {a, b, c};
    m.blocks.push_back(MarketBlock{"甲乙", {0, 1}});
    m.blocks.push_back(MarketBlock{"丙甲", {2, 0}});
    m.blocks.push_back(MarketBlock{"乙丙", {1, 2}});
    m.Reindex();
    return m;
}

// The last `n` dates up to `end` on which some stock has a day record.
std::vector<int> LastTradingDays(const Market& m, int n, int end) {
    std::set<int> dates;
    for (const MarketStock& s : m.stocks)
        for (const MarketDay& d : s.days)
            if (d.date <= end) dates.insert(d.date);
    std::vector<int> all(dates.begin(), dates.end());
    if (static_cast<int>(all.size()) > n) all.erase(all.begin(), all.end() - n);
    return all;
}

struct Sums {
    double change = 0, volume = 0, inVolume = 0, outVolume = 0, inAmount = 0, outAmount = 0,
           traded = 0, floatShares = 0, floatValue = 0;
    double NetVolume() const { return inVolume - outVolume; }
    double NetAmount() const { return inAmount - outAmount; }
    double Share() const { return traded > 0 ? NetAmount() * 100 / traded : 0; }
};

// One stock over the period's days, by the rules of a trading-day period.
Sums StockSums(const MarketStock& s, const std::vector<int>& period) {
    Sums x;
    x.floatShares = s.floatShares;
    x.floatValue = static_cast<double>(s.price) * s.floatShares;
    const std::set<int> days(period.begin(), period.end());
    std::map<int, MarketDay> byDate;
    double base = 0, endClose = 0;
    for (const MarketDay& d : s.days) {
        byDate[d.date] = d;
        if (d.date < period.front()) base = d.close;
        if (d.date >= period.front() && d.date <= period.back()) {
            if (base == 0 && endClose == 0) base = d.open;  // no earlier record
            endClose = d.close;
            x.volume += d.volume;
        }
    }
    if (base > 0 && endClose > 0) x.change = (endClose - base) * 100 / base;
    for (const MarketFlow& f : s.flows) {
        if (!days.count(f.date)) continue;
        x.inVolume += f.inVolume;
        x.outVolume += f.outVolume;
        const auto day = byDate.find(f.date);
        if (day == byDate.end()) continue;
        const double mean = (static_cast<double>(day->second.open) + day->second.close) / 2;
        x.inAmount += mean * f.inVolume;
        x.outAmount += mean * f.outVolume;
        x.traded += mean * day->second.volume;
    }
    return x;
}

// A block, or the whole market's distinct stocks: the members' sums, the
// mean of their nonzero changes.
Sums SumOf(const std::vector<Sums>& members) {
    Sums x;
    int moved = 0;
    for (const Sums& s : members) {
        x.volume += s.volume;
        x.inVolume += s.inVolume;
        x.outVolume += s.outVolume;
        x.inAmount += s.inAmount;
        x.outAmount += s.outAmount;
        x.traded += s.traded;
        x.floatShares += s.floatShares;
        x.floatValue += s.floatValue;
        if (s.change != 0) x.change += s.change, ++moved;
    }
    if (moved > 0) x.change /= moved;
    return x;
}

// The figures of one grid row under 净占比, by head.
std::map<std::string, double> ShareRowFigures(const Sums& x) {
    return {{"涨幅(%)", x.change},
            {"成交量(万股)", x.volume / 1e4},
            {"换手率(%)", x.volume * 100 / x.floatShares},
            {"流入(%)", x.inAmount * 100 / x.traded},
            {"流出(%)", x.outAmount * 100 / x.traded},
            {"净额(%)", x.Share()},
            {"占流通盘比例(%)", x.NetVolume() * 100 / x.floatShares}};
}

// A grid as its library holds it: the heads without their sort mark, and
// per data row its cells' numbers, by head, with the name.
struct ReadGrid {
    std::vector<std::string> heads;
    std::vector<std::string> names;
    std::vector<std::map<std::string, double>> rows;
};

ReadGrid Read(const VList* grid) {
    ReadGrid out;
    for (int k = 0; k < grid->GetColumnCount(); ++k) {
        sg_head head{};
        grid->GetHead(k, head);
        out.heads.push_back(HeadAsShown(head.szText));
    }
    for (int r = 0; r < grid->GetDataRowCount(); ++r) {
        std::map<std::string, double> row;
        sg_cell cell;
        out.names.push_back(grid->GetCell(1, r, cell) ? cell.strText.c_str() : "");
        for (int k = 0; k < grid->GetColumnCount(); ++k)
            if (grid->GetCell(k, r, cell)) row[out.heads[static_cast<size_t>(k)]] = cell.dValue;
        out.rows.push_back(row);
    }
    return out;
}

void ExpectRow(const ReadGrid& grid, const std::string& name, const Sums& expected) {
    SCOPED_TRACE(name);
    const auto at = std::find(grid.names.begin(), grid.names.end(), name);
    ASSERT_NE(at, grid.names.end());
    const std::map<std::string, double>& row =
        grid.rows[static_cast<size_t>(at - grid.names.begin())];
    for (const auto& figure : ShareRowFigures(expected)) {
        const auto cell = row.find(figure.first);
        ASSERT_NE(cell, row.end()) << figure.first;
        // The cell holds the figure; the grid writes it by the shared rule.
        EXPECT_NEAR(cell->second, figure.second, 1e-9) << figure.first;
        EXPECT_EQ(FigureText(cell->second), FigureText(figure.second)) << figure.first;
    }
}

std::string StatusText(HWND dialog) {
    return ControlTextGbk(FindChildWindow(dialog, IDC_PROGRESS_STATIC, L"Static"));
}

class TradingDays : public ::testing::Test {
protected:
    void SetUp() override {
        m_market = HolidayMarket();
        dialog = OpenDialog(kToday);
        ASSERT_TRUE(dialog);
        hwnd = dialog->GetSafeHwnd();
        ServeThroughWrapper(&m_market);
    }
    void TearDown() override {
        dialog.reset();
        ServeThroughWrapper(nullptr);
        PumpPending();
    }
    int Picker(int id) const { return SystemTimeYmd(PickerDate(GetDlgItem(hwnd, id))); }
    const CFlowStatistics& Stats() const { return *DialogTestAccess::Statistics(*dialog); }
    const StockFlowItem* StockOf(const std::string& code) const {
        for (const StockFlowItem* s : Stats().m_arrStocks)
            if (code == s->szCode) return s;
        return nullptr;
    }

    Market m_market;
    std::unique_ptr<FundFlowDialog> dialog;
    HWND hwnd = nullptr;
};

// 近5日: the engine is told the days, the pickers and the dialog's dates show
// the first and last trading day, and every record holds the figures of
// those five days, the end day's flows among them.
TEST_F(TradingDays, FiveDaysOverAHolidayGiveTheRecordsOfTheLastFiveTradingDays) {
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodLast5Days);
    // Before the run the days are not known: the opening date, as for the
    // fixed periods, and the pickers stay disabled.
    EXPECT_EQ(Picker(IDC_START_PICKER), kToday);
    EXPECT_EQ(Picker(IDC_END_PICKER), kToday);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, IDC_END_PICKER)));
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));

    const std::vector<int> period = LastTradingDays(m_market, 5, kToday);
    ASSERT_EQ(period, (std::vector<int>{20261228, 20261229, 20261230, 20261231, 20270104}));
    EXPECT_EQ(Stats().TradingDays(), 5);
    EXPECT_EQ(Stats().PeriodTradingDayCount(), 5);
    EXPECT_EQ(Picker(IDC_START_PICKER), 20261228);
    EXPECT_EQ(Picker(IDC_END_PICKER), 20270104);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, IDC_START_PICKER)));
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::PeriodStart(*dialog)), 20261228);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::PeriodEnd(*dialog)), 20270104);

    for (const MarketStock& s : m_market.stocks) {
        SCOPED_TRACE(s.code);
        const Sums x = StockSums(s, period);
        const StockFlowItem* r = StockOf(s.code);
        ASSERT_NE(r, nullptr);
        EXPECT_DOUBLE_EQ(r->dChange, x.change);
        EXPECT_DOUBLE_EQ(r->dVolume, x.volume);
        EXPECT_DOUBLE_EQ(r->dInVolume, x.inVolume);
        EXPECT_DOUBLE_EQ(r->dOutVolume, x.outVolume);
        EXPECT_DOUBLE_EQ(r->dInAmount, x.inAmount);
        EXPECT_DOUBLE_EQ(r->dOutAmount, x.outAmount);
        EXPECT_DOUBLE_EQ(r->dTradedAmount, x.traded);
        EXPECT_DOUBLE_EQ(r->dNetAmountShare, x.Share());
        EXPECT_DOUBLE_EQ(r->dNetAmountRatio, x.NetAmount() * 10000 / x.floatValue);
    }
    // By hand for 甲股: the change from 25 December's close 10 to 12; net
    // 2400 - 1200 shares, 25900 - 13075 yuan at the mean prices 10.25,
    // 10.75, 11.25, 11.25, 11.5, of a traded amount of 13250 yuan.
    const StockFlowItem* a = StockOf("600001");
    EXPECT_DOUBLE_EQ(a->dChange, 20);
    EXPECT_DOUBLE_EQ(a->dNetVolume, 1200);
    EXPECT_DOUBLE_EQ(a->dNetAmount, 12825);
    EXPECT_DOUBLE_EQ(a->dTradedAmount, 13250);
    // 丙股, listed on the 30th: from its open 8 to 9.
    EXPECT_DOUBLE_EQ(StockOf("600003")->dChange, 12.5);
}

// The cells of both grids under 净占比: "(%)" heads, the in and out
// amounts in per cent of the traded amount, the net as its share; the
// totals row over the distinct stocks.
TEST_F(TradingDays, FiveDaysCellsUnderNetAmountShare) {
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodLast5Days);
    ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, kIndicatorNetAmountShare);
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));
    ShowList(hwnd);

    const std::vector<int> period = LastTradingDays(m_market, 5, kToday);
    std::vector<Sums> stocks;
    for (const MarketStock& s : m_market.stocks) stocks.push_back(StockSums(s, period));
    const GridPanel& grids = DialogTestAccess::Grids(*dialog);
    const ReadGrid blocks = Read(GridPanelProbe::BlockGrid(grids));
    for (const char* head : {"流入(%)", "流出(%)", "净额(%)"})
        EXPECT_NE(std::find(blocks.heads.begin(), blocks.heads.end(), head), blocks.heads.end())
            << head;
    ExpectRow(blocks, "全部股票", SumOf(stocks));
    ExpectRow(blocks, "甲乙", SumOf({stocks[0], stocks[1]}));
    ExpectRow(blocks, "丙甲", SumOf({stocks[2], stocks[0]}));
    ExpectRow(blocks, "乙丙", SumOf({stocks[1], stocks[2]}));

    // The blocks largest share first, as the statistic orders the grid.
    std::vector<std::pair<double, std::string>> byShare = {
        {SumOf({stocks[0], stocks[1]}).Share(), "甲乙"},
        {SumOf({stocks[2], stocks[0]}).Share(), "丙甲"},
        {SumOf({stocks[1], stocks[2]}).Share(), "乙丙"}};
    std::sort(byShare.rbegin(), byShare.rend());
    ASSERT_EQ(blocks.names.size(), 4u);
    for (size_t k = 0; k < byShare.size(); ++k) EXPECT_EQ(blocks.names[k + 1], byShare[k].second);

    // The stocks of 甲乙.
    const size_t row = static_cast<size_t>(
        std::find(blocks.names.begin(), blocks.names.end(), "甲乙") - blocks.names.begin());
    DoubleClickGridRow(GridPanelProbe::BlockGrid(grids), static_cast<int>(row));
    PaintNow(hwnd);
    ASSERT_TRUE(DialogTestAccess::View(*dialog).AtStocks());
    const ReadGrid members = Read(GridPanelProbe::StockGrid(grids));
    ASSERT_EQ(members.names.size(), 2u);
    ExpectRow(members, "甲股", stocks[0]);
    ExpectRow(members, "乙股", stocks[1]);
    // The block's line names the statistic and its share in per cent.
    const std::string share = FigureText(SumOf({stocks[0], stocks[1]}).Share()) + "%";
    EXPECT_NE(StatusText(hwnd).find(" · 净占比 " + share), std::string::npos) << StatusText(hwnd);
}

// The chart ranks by 净占比 too: ascending, the largest outflow share first.
TEST_F(TradingDays, ChartRanksByNetAmountShare) {
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodLast5Days);
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));
    ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, kIndicatorNetAmountShare);
    ShowChart(hwnd);
    const std::vector<BlockFlowItem*>& ranked = Stats().m_arrBlocks;
    ASSERT_EQ(ranked.size(), 3u);
    const std::vector<int> period = LastTradingDays(m_market, 5, kToday);
    std::vector<Sums> stocks;
    for (const MarketStock& s : m_market.stocks) stocks.push_back(StockSums(s, period));
    std::vector<std::pair<double, std::string>> byShare = {
        {SumOf({stocks[0], stocks[1]}).Share(), "甲乙"},
        {SumOf({stocks[2], stocks[0]}).Share(), "丙甲"},
        {SumOf({stocks[1], stocks[2]}).Share(), "乙丙"}};
    std::vector<std::pair<double, std::string>> byNet = {
        {SumOf({stocks[0], stocks[1]}).NetAmount(), "甲乙"},
        {SumOf({stocks[2], stocks[0]}).NetAmount(), "丙甲"},
        {SumOf({stocks[1], stocks[2]}).NetAmount(), "乙丙"}};
    std::sort(byShare.begin(), byShare.end());
    std::sort(byNet.begin(), byNet.end());
    // The market tells the two statistics apart.
    ASSERT_NE(byShare[0].second, byNet[0].second);
    for (size_t k = 0; k < ranked.size(); ++k)
        EXPECT_EQ(std::string(ranked[k]->szName), byShare[k].second) << k;
}

struct StatusCase {
    int period;
    const char* head;  // the status line up to the counts
};

class TradingDayStatus : public TradingDays, public ::testing::WithParamInterface<StatusCase> {};

// The status line names the trading days found, their number (fewer than
// asked when the market holds fewer), and never the calendar periods'
// "不含结束日": these flows include the end day.
TEST_P(TradingDayStatus, NamesTheTradingDaysFound) {
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, GetParam().period);
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    const std::string status = StatusText(hwnd);
    EXPECT_EQ(status.rfind(GetParam().head, 0), 0u) << status;
    EXPECT_NE(status.find(" · 3 个板块 · 3 只股票(3 有数据) · "), std::string::npos) << status;
    EXPECT_EQ(status.find("不含结束日"), std::string::npos) << status;
    // Asked again, with the pickers on the days found, the same days.
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    EXPECT_EQ(StatusText(hwnd).rfind(GetParam().head, 0), 0u) << StatusText(hwnd);
}

INSTANTIATE_TEST_SUITE_P(
    Periods, TradingDayStatus,
    ::testing::Values(StatusCase{kPeriodToday, "近1个交易日 2027-01-04 · "},
                      StatusCase{kPeriodLast3Days, "近3个交易日 2026-12-30 至 2027-01-04 · "},
                      StatusCase{kPeriodLast5Days, "近5个交易日 2026-12-28 至 2027-01-04 · "},
                      StatusCase{kPeriodLast10Days, "近7个交易日 2026-12-24 至 2027-01-04 · "},
                      StatusCase{kPeriodLast20Days, "近7个交易日 2026-12-24 至 2027-01-04 · "}));

// A market that traded on its last day only: a calendar period's flows,
// which leave out the end day, would hold nothing ("…不含结束日…"); a
// trading-day period counts that day.
TEST_F(TradingDays, OnlyTheEndDayTradedStillShowsItsFlows) {
    for (MarketStock& stock : m_market.stocks) {
        stock.days.erase(stock.days.begin(), stock.days.end() - 1);
        stock.flows.erase(stock.flows.begin(), stock.flows.end() - 1);
    }
    m_market.Reindex();
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodLast5Days);
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));
    EXPECT_EQ(DialogTestAccess::Notice(*dialog), "");
    EXPECT_EQ(StatusText(hwnd).rfind("近1个交易日 2027-01-04 · ", 0), 0u) << StatusText(hwnd);
    EXPECT_EQ(StatusText(hwnd).find("不含结束日"), std::string::npos) << StatusText(hwnd);
    // 甲股's flows of 4 January: 600 in, 100 out at the mean price 11.5.
    EXPECT_DOUBLE_EQ(StockOf("600001")->dNetAmount, 500 * 11.5);
    EXPECT_EQ(Picker(IDC_START_PICKER), kToday);
}

// F5 runs the last trading-day query again, whatever period is chosen
// since: the period is set back and the pickers show its days again.
TEST_F(TradingDays, F5RunsTheTradingDayQueryAgain) {
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodLast3Days);
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    ASSERT_EQ(BlockListRequests(), 1);
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodLastYear);
    SetFocus(hwnd);
    testsupport::PressKey(hwnd, VK_F5);
    EXPECT_EQ(BlockListRequests(), 2);
    EXPECT_EQ(SendDlgItemMessageW(hwnd, IDC_PERIOD_COMBO, CB_GETCURSEL, 0, 0), kPeriodLast3Days);
    EXPECT_EQ(Stats().TradingDays(), 3);
    EXPECT_EQ(Picker(IDC_START_PICKER), 20261230);
    EXPECT_EQ(Picker(IDC_END_PICKER), 20270104);
    EXPECT_EQ(StatusText(hwnd).rfind("近3个交易日 2026-12-30 至 2027-01-04 · ", 0), 0u)
        << StatusText(hwnd);
}

// 停止 during a run sets the period and the pickers back to what the results
// shown cover: here a 近5日 query's trading days.
TEST_F(TradingDays, AStoppedRunRestoresTheTradingDayPeriodShown) {
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodLast5Days);
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));
    const CFlowStatistics* shown = DialogTestAccess::Statistics(*dialog);

    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodLastMonth);
    int dayRequests = 0;
    ServeThroughWrapper(&m_market, [&](int type, int) {
        if (type == kRequestDayRecords && ++dayRequests == 2) ClickButton(hwnd, IDC_QUERY_BUTTON);
    });
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    EXPECT_EQ(dayRequests, 2);
    EXPECT_EQ(DialogTestAccess::Statistics(*dialog), shown);
    EXPECT_EQ(SendDlgItemMessageW(hwnd, IDC_PERIOD_COMBO, CB_GETCURSEL, 0, 0), kPeriodLast5Days);
    EXPECT_EQ(Picker(IDC_START_PICKER), 20261228);
    EXPECT_EQ(Picker(IDC_END_PICKER), 20270104);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, IDC_START_PICKER)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, IDC_END_PICKER)));
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::PeriodStart(*dialog)), 20261228);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::PeriodEnd(*dialog)), 20270104);
    EXPECT_EQ(StatusText(hwnd), "已取消 · 保留上次结果：近5日 2026-12-28 至 2027-01-04");

    // A trading-day run stopped over calendar results sets back the calendar
    // period and its dates.
    ServeThroughWrapper(&m_market);
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodLastWeek);
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    ASSERT_NE(DialogTestAccess::Statistics(*dialog), shown);
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodLast20Days);
    dayRequests = 0;
    ServeThroughWrapper(&m_market, [&](int type, int) {
        if (type == kRequestDayRecords && ++dayRequests == 2) ClickButton(hwnd, IDC_QUERY_BUTTON);
    });
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    EXPECT_EQ(SendDlgItemMessageW(hwnd, IDC_PERIOD_COMBO, CB_GETCURSEL, 0, 0), kPeriodLastWeek);
    EXPECT_EQ(Picker(IDC_START_PICKER), 20261229);
    EXPECT_EQ(Picker(IDC_END_PICKER), kToday);
    EXPECT_EQ(StatusText(hwnd), "已取消 · 保留上次结果：最近一周 2026-12-29 至 2027-01-04");
}

}  // namespace
