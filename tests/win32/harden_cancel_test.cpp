// Stopping a query through quillmark.dll against a slow host (every member
// request waits about a millisecond, so a run takes a few hundred
// milliseconds). During the run the query button reads "停止" and is
// enabled, and the display goes on showing the results of the query before;
// a click on it or Esc ends the run promptly, the status line says "已取消",
// the window stays shown, and the results and the view are those of before,
// record by record and field by field. A run that completes after a stopped
// one shows its own results.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog/resource.h"
#include "host/data_function.h"
#include "tests/win32/harden_slow_host.h"
#include "tests/win32/harden_support.h"

namespace {

// A market whose every member entry lists a stock of its own, so that each
// costs the slow host's requests.
Market DistinctMarket(int blocks, int members) {
    Market m = MakeHardenMarket(TodayYmd(), blocks, members, blocks * members);
    for (size_t b = 0; b < m.blocks.size(); ++b)
        for (size_t k = 0; k < m.blocks[b].members.size(); ++k)
            m.blocks[b].members[k] = static_cast<int>(b * static_cast<size_t>(members) + k);
    m.Reindex();
    return m;
}

// The client area as the window draws it (WM_PRINTCLIENT, the paint's own
// code) into a 32-bit image.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

Picture Capture(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    Picture p;
    p.width = client.right;
    p.height = client.bottom;
    if (p.width <= 0 || p.height <= 0) return p;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = p.width;
    info.bmiHeader.biHeight = -p.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (bitmap && dc && bits) {
        HGDIOBJ old = SelectObject(dc, bitmap);
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        GdiFlush();
        const uint32_t* px = static_cast<const uint32_t*>(bits);
        p.pixels.assign(px, px + static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
        SelectObject(dc, old);
    }
    if (dc) DeleteDC(dc);
    if (bitmap) DeleteObject(bitmap);
    return p;
}

// The picture with the pointer in the band, off every bar: the desktop's
// pointer, which other programs on the display move, may have left a hover
// tip. Nothing is pumped between the move and the capture.
Picture PictureWithoutTip(HWND window) {
    SendMessageW(window, WM_MOUSEMOVE, 0, At(POINT{1, 1}));
    return Capture(window);
}

// Pixels of the display area (below the 60-pixel band) that differ.
int DisplayDifference(const Picture& a, const Picture& b, const RECT& display) {
    if (a.width != b.width || a.height != b.height) return -1;
    int differing = 0;
    for (int y = display.top; y < display.bottom && y < a.height; ++y)
        for (int x = display.left; x < display.right && x < a.width; ++x) {
            const size_t at =
                static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x);
            differing += a.pixels[at] != b.pixels[at];
        }
    return differing;
}

// The results a window shows, copied record by record, with the addresses
// of the records.
struct ShownResults {
    const CFlowStatistics* statistics = nullptr;
    std::vector<const BlockFlowItem*> blockAddresses;
    std::vector<BlockFlowItem> blocks;
    std::vector<const StockFlowItem*> stockAddresses;
    std::vector<StockFlowItem> stocks;
    WindowSnapshot view;
    std::vector<RECT> bars;
};

ShownResults CopyResults(HWND window) {
    ShownResults r;
    r.view = Inspect(window);
    r.statistics = r.view.statistics;
    r.bars.assign(r.view.bars, r.view.bars + r.view.barCount);
    if (!r.statistics) return r;
    for (const BlockFlowItem* b : r.statistics->m_arrBlocks) {
        r.blockAddresses.push_back(b);
        r.blocks.push_back(b ? *b : BlockFlowItem{});
    }
    for (const StockFlowItem* s : r.statistics->m_arrStocks) {
        r.stockAddresses.push_back(s);
        r.stocks.push_back(s ? *s : StockFlowItem{});
    }
    return r;
}

void ExpectSameStock(const StockFlowItem& a, const StockFlowItem& b, size_t k) {
    EXPECT_EQ(std::memcmp(a.szName, b.szName, sizeof a.szName), 0) << k;
    EXPECT_EQ(std::memcmp(a.szCode, b.szCode, sizeof a.szCode), 0) << k;
    EXPECT_EQ(a.nMarket, b.nMarket) << k;
    const double got[] = {a.dPrice,      a.dChange,    a.dVolume,         a.dTurnover,
                          a.dInVolume,   a.dInAmount,  a.dOutVolume,      a.dOutAmount,
                          a.dNetVolume,  a.dNetAmount, a.dNetVolumeRatio, a.dNetAmountRatio,
                          a.dFloatShares};
    const double want[] = {b.dPrice,      b.dChange,    b.dVolume,         b.dTurnover,
                           b.dInVolume,   b.dInAmount,  b.dOutVolume,      b.dOutAmount,
                           b.dNetVolume,  b.dNetAmount, b.dNetVolumeRatio, b.dNetAmountRatio,
                           b.dFloatShares};
    for (size_t f = 0; f < sizeof got / sizeof got[0]; ++f)
        EXPECT_EQ(got[f], want[f]) << "stock " << k << ", figure " << f;
}

void ExpectSameBlock(const BlockFlowItem& a, const BlockFlowItem& b, size_t k) {
    EXPECT_EQ(std::memcmp(a.szName, b.szName, sizeof a.szName), 0) << k;
    EXPECT_EQ(a.nStockCount, b.nStockCount) << k;
    EXPECT_EQ(a.nUpCount, b.nUpCount) << k;
    EXPECT_EQ(a.nDownCount, b.nDownCount) << k;
    const double got[] = {a.dChange,        a.dVolume,    a.dTurnover,       a.dInVolume,
                          a.dOutVolume,     a.dNetVolume, a.dNetVolumeRatio, a.dFloatValue,
                          a.dFloatShares,   a.dNetAmount, a.dInAmount,       a.dOutAmount,
                          a.dNetAmountRatio};
    const double want[] = {b.dChange,        b.dVolume,    b.dTurnover,       b.dInVolume,
                           b.dOutVolume,     b.dNetVolume, b.dNetVolumeRatio, b.dFloatValue,
                           b.dFloatShares,   b.dNetAmount, b.dInAmount,       b.dOutAmount,
                           b.dNetAmountRatio};
    for (size_t f = 0; f < sizeof got / sizeof got[0]; ++f)
        EXPECT_EQ(got[f], want[f]) << "block " << k << ", figure " << f;
    EXPECT_EQ(a.arrStocks, b.arrStocks) << "the members of block " << k;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void ExpectSameResults(const ShownResults& got, const ShownResults& want) {
    EXPECT_EQ(got.statistics, want.statistics);
    EXPECT_EQ(got.blockAddresses, want.blockAddresses);
    EXPECT_EQ(got.stockAddresses, want.stockAddresses);
    ASSERT_EQ(got.blocks.size(), want.blocks.size());
    ASSERT_EQ(got.stocks.size(), want.stocks.size());
    for (size_t k = 0; k < want.blocks.size(); ++k)
        ExpectSameBlock(got.blocks[k], want.blocks[k], k);
    for (size_t k = 0; k < want.stocks.size(); ++k)
        ExpectSameStock(got.stocks[k], want.stocks[k], k);

    const WindowSnapshot& a = got.view;
    const WindowSnapshot& b = want.view;
    EXPECT_EQ(a.atStocks, b.atStocks);
    EXPECT_EQ(a.blockRange, b.blockRange);
    EXPECT_EQ(a.stockRange, b.stockRange);
    EXPECT_EQ(a.blockRow, b.blockRow);
    EXPECT_STREQ(a.selectedBlockName, b.selectedBlockName);
    EXPECT_EQ(a.selectedBlock, b.selectedBlock);
    EXPECT_EQ(a.periodStart, b.periodStart);
    EXPECT_EQ(a.periodEnd, b.periodEnd);
    EXPECT_EQ(a.hasResults, b.hasResults);
    EXPECT_TRUE(SameRect(a.display, b.display));
    ASSERT_EQ(got.bars.size(), want.bars.size());
    for (size_t k = 0; k < want.bars.size(); ++k)
        EXPECT_TRUE(SameRect(got.bars[k], want.bars[k])) << "bar " << k;
}

// How the user stops the run, delivered from inside it.
enum class Stop { Click, PostedClick, EscOnDialog, EscOnButton };

const char* StopName(Stop stop) {
    switch (stop) {
        case Stop::Click:
            return "Click";
        case Stop::PostedClick:
            return "PostedClick";
        case Stop::EscOnDialog:
            return "EscOnDialog";
        default:
            return "EscOnButton";
    }
}

void PostCommand(HWND window, int id) {
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

void PostEsc(HWND to) {
    PostMessageW(to, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageW(to, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u));
}

void Deliver(Stop stop, HWND window) {
    HWND button = GetDlgItem(window, IDC_QUERY_BUTTON);
    switch (stop) {
        case Stop::Click:
            // A real click's message, sent: the button answers it at once.
            SendMessageW(button, BM_CLICK, 0, 0);
            break;
        case Stop::PostedClick:
            PostMessageW(button, BM_CLICK, 0, 0);
            break;
        case Stop::EscOnDialog:
            PostEsc(window);
            break;
        case Stop::EscOnButton:
            // As after a click on the button, which takes the focus.
            SetFocus(button);
            PostEsc(button);
            break;
    }
}

class CancelTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_before = DistinctMarket(6, 10);
        m_after = DistinctMarket(4, 10);
        ServeMarket(&m_before);
        ServeSlowHost(&m_host);
        std::string error;
        m_module = HostedModule::Open(&SlowData, &NoJump, error);
        ASSERT_TRUE(m_module) << error;
        m_window = m_module->Window();
        ASSERT_TRUE(Inspectable(m_window));
    }
    void TearDown() override {
        m_module.reset();
        ServeSlowHost(nullptr);
        ServeMarket(nullptr);
    }

    // Presses "查询"; the run is over when the click returns.
    double Query() {
        PressButton(m_window, IDC_QUERY_BUTTON);
        m_host.inRun = false;
        m_host.atMember = nullptr;
        return NowMs();
    }

    // The results of the first market in chart display at the stock level
    // of the first block, painted.
    void ShowEarlierResults() {
        Query();
        ASSERT_EQ(StatisticsOf(m_window)->BlockCount(), 6);
        ShowChart(m_window);
        PaintNow(m_window);
        const std::vector<POINT> bars = BarCentres(m_window);
        ASSERT_FALSE(bars.empty());
        SendMessageW(m_window, WM_LBUTTONDBLCLK, MK_LBUTTON, At(bars.front()));
        ASSERT_TRUE(Inspect(m_window).atStocks);
        PaintNow(m_window);
        ServeMarket(&m_after);
    }

    Market m_before;
    Market m_after;
    SlowHost m_host;
    std::unique_ptr<HostedModule> m_module;
    HWND m_window = nullptr;
};

class CancelByTest : public CancelTest, public ::testing::WithParamInterface<Stop> {};

TEST_P(CancelByTest, StopDuringARunEndsItPromptlyAndKeepsTheEarlierResults) {
    ShowEarlierResults();
    const ShownResults before = CopyResults(m_window);
    const Picture picture = PictureWithoutTip(m_window);
    const RECT display = before.view.display;

    double pressed = 0;
    bool sawStopButton = false, gated = false;
    int paintedDifference = -2;
    m_host.atMember = [&](int member) {
        if (member == 5) {
            HWND button = GetDlgItem(m_window, IDC_QUERY_BUTTON);
            sawStopButton = ControlText(m_window, IDC_QUERY_BUTTON) == L"停止" &&
                            IsWindowEnabled(button) != FALSE;
            gated = !Inspect(m_window).acceptsInput;
            paintedDifference = DisplayDifference(Capture(m_window), picture, display);
        } else if (member == 10) {
            pressed = NowMs();
            Deliver(GetParam(), m_window);
        }
    };
    const double end = Query();
    const int members = m_host.member + 1;

    EXPECT_TRUE(sawStopButton) << "the query button did not read 停止, enabled, during the run";
    EXPECT_TRUE(gated);
    EXPECT_EQ(paintedDifference, 0) << "the display during the run differs from the one before";
    ASSERT_GT(pressed, 0.0);
    // How soon is a matter for the pump's own figures; here the run must not
    // have gone on to its end. The time is printed for the record.
    std::printf("cancel: stopped %.1f ms after the input, at member %d\n", end - pressed, members);
    // The input comes at member 10 of 40; the pump looks at the queue at most
    // every 10 ms, and each member takes the slow host at least a millisecond.
    EXPECT_LE(members, 25) << "the run went on long after the stop";
    EXPECT_TRUE(IsWindowVisible(m_window));
    EXPECT_EQ(StatusLine(m_window), KeptResultsStatus(L"最近一天", Inspect(m_window)));
    EXPECT_EQ(ControlText(m_window, IDC_QUERY_BUTTON), L"查询");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(m_window, IDC_QUERY_BUTTON)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(m_window, IDC_PROGRESS_BAR)));
    EXPECT_TRUE(Inspect(m_window).acceptsInput);
    ExpectSameResults(CopyResults(m_window), before);

    // What the window paints once the run is over is the picture of before.
    PaintNow(m_window);
    EXPECT_EQ(DisplayDifference(PictureWithoutTip(m_window), picture, display), 0);
    ExpectSameResults(CopyResults(m_window), before);
}

INSTANTIATE_TEST_SUITE_P(Inputs, CancelByTest,
                         ::testing::Values(Stop::Click, Stop::PostedClick, Stop::EscOnDialog,
                                           Stop::EscOnButton),
                         [](const ::testing::TestParamInfo<Stop>& info) {
                             return StopName(info.param);
                         });

TEST_F(CancelTest, ARunCompletedAfterAStoppedOneShowsItsOwnResults) {
    ShowEarlierResults();
    const CFlowStatistics* earlier = StatisticsOf(m_window);
    m_host.atMember = [&](int member) {
        if (member == 3) Deliver(Stop::Click, m_window);
    };
    Query();
    ASSERT_EQ(StatisticsOf(m_window), earlier);

    Query();
    const WindowSnapshot seen = Inspect(m_window);
    EXPECT_NE(seen.statistics, earlier);
    ASSERT_TRUE(seen.statistics);
    EXPECT_EQ(seen.statistics->BlockCount(), 4);
    EXPECT_EQ(seen.statistics->DistinctStockCount(), 40);
    EXPECT_TRUE(seen.hasResults);
    EXPECT_FALSE(seen.atStocks);
    EXPECT_EQ(seen.selectedBlock, nullptr);
    EXPECT_EQ(seen.blockRange.total, 4);
    EXPECT_EQ(seen.blockRange.count, 4);
    EXPECT_EQ(StatusLine(m_window).find(L"已取消"), std::wstring::npos) << "still the stop's line";
    EXPECT_NE(StatusLine(m_window).find(L"4 个板块"), std::wstring::npos);
    PaintNow(m_window);
    EXPECT_EQ(BarCentres(m_window).size(), 4u);
    EXPECT_EQ(NonFiniteFigure(m_window), "");
}

// The cancel command (Esc through the host's dialog manager), which stops a
// run, hides the window again once the run is over.
TEST_F(CancelTest, EscAfterAStoppedRunHidesTheWindowAgain) {
    ShowEarlierResults();
    m_host.atMember = [&](int member) {
        if (member == 3) PostCommand(m_window, IDCANCEL);
    };
    Query();
    EXPECT_TRUE(IsWindowVisible(m_window));
    EXPECT_EQ(StatusLine(m_window), KeptResultsStatus(L"最近一天", Inspect(m_window)));
    PostCommand(m_window, IDCANCEL);
    PumpPending();
    EXPECT_FALSE(IsWindowVisible(m_window));
}

}  // namespace
