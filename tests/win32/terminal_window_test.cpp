// The terminal's window with the real quillmark.dll loaded in this process:
// the module's title on the button and the menu item, Tab through the
// module's controls in the terminal's message loop, and the jump request in
// the status bar.
#include <windows.h>
// commctrl.h needs windows.h first
#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/data_function.h"
#include "host/synthetic_market.h"
#include "host/terminal/host_schemes.h"
#include "host/terminal/message_loop.h"
#include "host/terminal/module_library.h"
#include "host/terminal/module_window.h"
#include "host/terminal/terminal_ids.h"
#include "host/terminal/terminal_window.h"
#include "host/terminal/tour.h"
#include "tests/support/fresh_settings.h"
#include "win/gbk_text.h"

namespace {

constexpr int kPeriodCombo = 7001;
constexpr int kQueryButton = 7007;
constexpr int kListRadio = 7009;
constexpr int kBlockGrid = 7017;
constexpr int kStockGrid = 7019;

int Today() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now.wYear * 10000 + now.wMonth * 100 + now.wDay;
}

// One terminal for the whole program: a top-level window that Wine hands to
// a window manager takes seconds to destroy under Xvfb.
class TerminalWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testsupport::ForgetRememberedChoices();
        std::string error;
        s_module = ModuleLibrary::Load(ProgramFolder() + L"quillmark.dll", error).release();
        ASSERT_NE(s_module, nullptr) << error;
        s_market = new Market(MakeSyntheticMarket(kDefaultSyntheticSeed, Today()));
        ServeMarket(s_market);
        s_module->initModule("", "");
        s_module->registerCallBack(MarketDataFunc, TerminalWindow::JumpFunc);
        s_module->setScheme(MakeColorScheme(SchemeKind::Dark), MakeFontScheme());
        s_window = new TerminalWindow(*s_module, s_module->Title(), L"行情: 测试");
        ASSERT_TRUE(s_window->Create());
    }
    static void TearDownTestSuite() {
        delete s_window;  // destroys the module's window through KX_UnInitModule
        delete s_module;
        ServeMarket(nullptr);
        delete s_market;
        s_window = nullptr;
        s_module = nullptr;
        s_market = nullptr;
    }

    // Dispatches what is queued the way the terminal's loop does.
    static void PumpLikeTheTerminal() {
        ModuleWindowTracker tracker;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchTerminalMessage(tracker, msg);
    }

    static HWND Terminal() { return s_window->Handle(); }

    static ModuleLibrary* s_module;
    static Market* s_market;
    static TerminalWindow* s_window;
};

ModuleLibrary* TerminalWindowTest::s_module = nullptr;
Market* TerminalWindowTest::s_market = nullptr;
TerminalWindow* TerminalWindowTest::s_window = nullptr;

std::wstring WindowText(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

TEST_F(TerminalWindowTest, ButtonAndMenuItemCarryTheModulesTitle) {
    const std::wstring title = s_module->Title();
    EXPECT_EQ(title, L"大资金流向");
    EXPECT_EQ(WindowText(GetDlgItem(Terminal(), kShowModuleCommand)), title);
    wchar_t item[64] = {};
    ASSERT_GT(GetMenuStringW(GetMenu(Terminal()), kShowModuleCommand, item, 64, MF_BYCOMMAND), 0);
    EXPECT_EQ(std::wstring(item), title);
}

TEST_F(TerminalWindowTest, TabMovesBetweenTheModulesControls) {
    SendMessageW(Terminal(), WM_COMMAND, MAKEWPARAM(kShowModuleCommand, 0), 0);
    HWND dialog = FindModuleWindow();
    ASSERT_NE(dialog, nullptr);
    HWND combo = GetDlgItem(dialog, kPeriodCombo);
    ASSERT_NE(combo, nullptr);
    SetFocus(combo);
    PumpLikeTheTerminal();
    HWND from = GetFocus();
    ASSERT_TRUE(from == combo || IsChild(combo, from));
    const HWND next = GetNextDlgTabItem(dialog, from, FALSE);
    ASSERT_NE(next, from);
    // The keys a user presses, queued for the focused control.
    PostMessageW(from, WM_KEYDOWN, VK_TAB, 0x000F0001);
    PostMessageW(from, WM_KEYUP, VK_TAB, 0xC00F0001);
    PumpLikeTheTerminal();
    HWND now = GetFocus();
    EXPECT_TRUE(now == next || IsChild(next, now));
    // Shift is not down, so a second Tab goes on forward, never back.
    PostMessageW(now, WM_KEYDOWN, VK_TAB, 0x000F0001);
    PumpLikeTheTerminal();
    EXPECT_NE(GetFocus(), from);
}

std::wstring StatusText(HWND terminal) {
    HWND status = GetDlgItem(terminal, kStatusBarId);
    wchar_t text[256] = {};
    const LRESULT length = SendMessageW(status, SB_GETTEXTLENGTHW, 0, 0);
    if (LOWORD(length) < 256) SendMessageW(status, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
    return text;
}

TEST_F(TerminalWindowTest, JumpRequestShowsCodeAndMarketInTheStatusBar) {
    const struct {
        const char* code;
        short market;
        const wchar_t* shown;
    } cases[] = {{"600036", 1, L"600036，市场 1"}, {"000001", 0, L"000001，市场 0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(TerminalWindow::JumpFunc(c.code, c.market, 0, -1, 12, 0, 0), 1);
        EXPECT_NE(StatusText(Terminal()).find(c.shown), std::wstring::npos) << c.code;
    }
}

// The middle of a grid row, for a double-click.
POINT RowCentre(HWND grid, int row) {
    RECT rect{};
    rect.left = LVIR_BOUNDS;
    SendMessageW(grid, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    return POINT{rect.left + 60, (rect.top + rect.bottom) / 2};
}

std::wstring CellText(HWND grid, int row, int column) {
    wchar_t text[128] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 128;
    SendMessageW(grid, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

// From the list of blocks into a block, then a double-click on its first
// stock: the module calls the registered jump function, which names that
// stock in the status bar.
TEST_F(TerminalWindowTest, StockRowDoubleClickOpensTheStockInTheHost) {
    TourContext tour(Terminal());
    tour.TerminalCommand(kShowModuleCommand);
    ASSERT_TRUE(tour.SelectComboText(kPeriodCombo, L"最近1个月")) << tour.error;
    ASSERT_TRUE(tour.ClickButton(kQueryButton)) << tour.error;
    ASSERT_TRUE(tour.ClickButton(kListRadio)) << tour.error;
    tour.Settle();
    HWND blocks = tour.FindGrid(kBlockGrid);
    ASSERT_NE(blocks, nullptr) << tour.error;
    ASSERT_TRUE(tour.DoubleClick(blocks, RowCentre(blocks, 1)));  // the first block row
    tour.Settle();
    HWND stocks = tour.FindGrid(kStockGrid);
    ASSERT_NE(stocks, nullptr) << tour.error;
    ASSERT_TRUE(IsWindowVisible(stocks));
    ASSERT_GT(SendMessageW(stocks, LVM_GETITEMCOUNT, 0, 0), 0);
    const std::wstring name = CellText(stocks, 0, 1);
    ASSERT_FALSE(name.empty());

    s_window->SetStatus(L"就绪");
    ASSERT_TRUE(tour.DoubleClick(stocks, RowCentre(stocks, 0)));
    tour.Settle();
    const std::wstring status = StatusText(Terminal());
    // "打开股票 <code>，市场 <n>" of a stock with the name shown in the row.
    const size_t codeAt = status.find(L"打开股票 ");
    ASSERT_EQ(codeAt, 0u) << WideToUtf8(status);
    const std::string code = WideToUtf8(status.substr(5, 6));
    const size_t marketAt = status.find(L"市场 ");
    ASSERT_NE(marketAt, std::wstring::npos) << WideToUtf8(status);
    const int market = std::stoi(status.substr(marketAt + 3));
    const int index = s_market->FindStock(market, code);
    ASSERT_GE(index, 0) << code << " " << market;
    EXPECT_EQ(GbkToWide(s_market->stocks[static_cast<size_t>(index)].name), name);
}

}  // namespace
