// quillmark.dll as the host meets it: loaded with LoadLibrary, reached only
// through its exported names, its window found by its title.
// CTime::GetCurrentTime is declared before <windows.h> makes the name a macro.
#include "engine/local_time.h"
// The rest in the usual order.
#include <gtest/gtest.h>
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "host/data_function.h"
#include "host/synthetic_market.h"
#include "hostapi/host_types.h"
#include "hostapi/scheme.h"
#include "tests/support/fresh_settings.h"
#include "vekctrl/grid_library.h"

namespace {

// The entry points, caller-cleaned, as the host declares them.
using GetModuleInfoFn = void(__cdecl*)(void*);
using InitModuleFn = int(__cdecl*)(const char*, const char*);
using VoidFn = void(__cdecl*)();
using IntFn = int(__cdecl*)();
using RegisterFn = void(__cdecl*)(HostDataFunc, HostJumpFunc);
using SetSchemeFn = void(__cdecl*)(ColorScheme, FontScheme);
using ShowFuncFn = int(__cdecl*)(void*);

const char* const kExports[] = {
    "KX_GetModuleInfo", "KX_InitModule", "KX_UnInitModule",     "KX_RegisterCallBack",
    "KX_SetScheme",     "KX_ShowFunc",   "KX_ShowModule",       "KX_ArrangeWnd",
    "KX_ProcMsg",       "KX_ExitModule", "KX_GetCurrentGPInfo", "KX_SetCurrentGPCode",
};

const wchar_t kTitle[] = L"大资金流向";

constexpr int kQueryButton = 7007;
constexpr int kPeriodCombo = 7001;
constexpr int kStartPicker = 7011;
constexpr int kListRadio = 7009;
constexpr int kChartRadio = 7010;
constexpr int kBlockGrid = 7017;
constexpr int kStockGrid = 7019;

int Today() { return (CTime::GetCurrentTime)().ToYmd(); }

// Two data functions over the same market, told apart by their counts.
int g_firstCalls = 0;
int g_secondCalls = 0;
int QUILL_STDCALL FirstDataFunc(const char* code, short market, int type, void* buffer, int count,
                                HostTime a, HostTime b, int one, int zero) {
    ++g_firstCalls;
    return MarketDataFunc(code, market, type, buffer, count, a, b, one, zero);
}
int QUILL_STDCALL SecondDataFunc(const char* code, short market, int type, void* buffer, int count,
                                 HostTime a, HostTime b, int one, int zero) {
    ++g_secondCalls;
    return MarketDataFunc(code, market, type, buffer, count, a, b, one, zero);
}
int g_firstJumps = 0;
int QUILL_STDCALL FirstJumpFunc(const char*, short, int, int, int, int, int) {
    ++g_firstJumps;
    return 0;
}

void PumpPending() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

BOOL CALLBACK CollectTitled(HWND hwnd, LPARAM lParam) {
    wchar_t text[64] = {};
    GetWindowTextW(hwnd, text, 64);
    if (std::wcscmp(text, kTitle) == 0)
        reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
    return TRUE;
}

// The module's windows on this thread, found by their title as a host would.
std::vector<HWND> ModuleWindows() {
    std::vector<HWND> found;
    EnumThreadWindows(GetCurrentThreadId(), &CollectTitled, reinterpret_cast<LPARAM>(&found));
    return found;
}

void Command(HWND dialog, int id, int code) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, code),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void ChoosePeriod(HWND dialog, int period) {
    SendMessageW(GetDlgItem(dialog, kPeriodCombo), CB_SETCURSEL, static_cast<WPARAM>(period), 0);
    Command(dialog, kPeriodCombo, CBN_SELCHANGE);
}

int PickerYmd(HWND picker) {
    SYSTEMTIME st{};
    SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

class ModuleDll : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_market = new Market(MakeSyntheticMarket(kDefaultSyntheticSeed, Today()));
        s_market->blocks.resize(2);  // two blocks keep a query short
        s_market->Reindex();
        ServeMarket(s_market);
        s_dll = LoadLibraryW(L"quillmark.dll");
    }
    static void TearDownTestSuite() {
        if (s_dll) FreeLibrary(s_dll);
        s_dll = nullptr;
        ServeMarket(nullptr);
        delete s_market;
        s_market = nullptr;
    }
    void SetUp() override {
        // Each test's first window opens as on a fresh user account.
        testsupport::ForgetRememberedChoices();
        ASSERT_NE(s_dll, nullptr) << "quillmark.dll not loaded: " << GetLastError();
        g_firstCalls = g_secondCalls = g_firstJumps = 0;
        ClearRecordedJumps();
    }
    void TearDown() override {
        if (auto uninit = Get<VoidFn>("KX_UnInitModule")) uninit();
        if (auto reg = Get<RegisterFn>("KX_RegisterCallBack")) reg(nullptr, nullptr);
        if (auto scheme = Get<SetSchemeFn>("KX_SetScheme")) scheme(ColorScheme{}, FontScheme{});
        PumpPending();
    }

    template <typename Fn>
    static Fn Get(const char* name) {
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(s_dll, name)));
    }

    // Shows the window through the DLL and returns the one window found.
    HWND Show() {
        Get<ShowFuncFn>("KX_ShowFunc")(nullptr);
        PumpPending();
        const std::vector<HWND> windows = ModuleWindows();
        return windows.size() == 1 ? windows[0] : nullptr;
    }

    static HMODULE s_dll;
    static Market* s_market;
};
HMODULE ModuleDll::s_dll = nullptr;
Market* ModuleDll::s_market = nullptr;

TEST_F(ModuleDll, EveryEntryPointExportedUnderItsPlainName) {
    for (const char* name : kExports) {
        EXPECT_NE(GetProcAddress(s_dll, name), nullptr) << name;
        // Neither a leading underscore nor a stdcall byte count.
        EXPECT_EQ(GetProcAddress(s_dll, ("_" + std::string(name)).c_str()), nullptr) << name;
    }
    EXPECT_EQ(GetProcAddress(s_dll, "KX_ShowFunc@4"), nullptr);
    EXPECT_EQ(GetProcAddress(s_dll, "KX_GetModuleInfo@4"), nullptr);
}

TEST_F(ModuleDll, ModuleInfoWrittenByteForByteOverAFilledRecord) {
    std::vector<unsigned char> record(400, 0xFF);
    Get<GetModuleInfoFn>("KX_GetModuleInfo")(record.data());
    std::vector<unsigned char> want(345, 0);
    want[0] = 1;  // 32-bit 1, little-endian
    std::memcpy(&want[4], "Quillmark", 9);
    const unsigned char title[] = {0xB4, 0xF3, 0xD7, 0xCA, 0xBD, 0xF0, 0xC1, 0xF7, 0xCF, 0xF2};
    std::memcpy(&want[45], title, sizeof(title));  // "大资金流向" in GBK
    std::memcpy(&want[86], "Orvane", 6);
    want[170] = 1;  // 16-bit 1
    want[172] = 1;
    want[177] = 0x45;
    for (size_t k = 0; k < want.size(); ++k) EXPECT_EQ(record[k], want[k]) << "byte " << k;
    for (size_t k = want.size(); k < record.size(); ++k)
        EXPECT_EQ(record[k], 0xFF) << "byte " << k << " lies past the record";
}

TEST_F(ModuleDll, FixedAnswersOfTheOtherEntryPoints) {
    EXPECT_EQ(Get<InitModuleFn>("KX_InitModule")("a", "b"), 1);
    EXPECT_EQ(Get<IntFn>("KX_ShowModule")(), 1);
    EXPECT_EQ(Get<IntFn>("KX_ProcMsg")(), -1);
    EXPECT_EQ(Get<IntFn>("KX_SetCurrentGPCode")(), 1);
    Get<VoidFn>("KX_ArrangeWnd")();
    Get<VoidFn>("KX_ExitModule")();
    Get<VoidFn>("KX_GetCurrentGPInfo")();
    EXPECT_TRUE(ModuleWindows().empty());  // none of them opens a window
}

TEST_F(ModuleDll, TwoShowCallsMakeOneWindowShownAgainAfterClosing) {
    const auto show = Get<ShowFuncFn>("KX_ShowFunc");
    int parent = 0;
    EXPECT_EQ(show(&parent), 1);
    EXPECT_EQ(show(&parent), 1);
    PumpPending();
    const std::vector<HWND> windows = ModuleWindows();
    ASSERT_EQ(windows.size(), 1u);
    HWND hwnd = windows[0];
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_EQ(GetWindow(hwnd, GW_OWNER), nullptr);  // no owner window is passed

    // The close box hides it; the next call brings back the same window.
    ChoosePeriod(hwnd, 3);
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    PumpPending();
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_EQ(show(&parent), 1);
    PumpPending();
    EXPECT_EQ(ModuleWindows(), std::vector<HWND>{hwnd});
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_EQ(SendMessageW(GetDlgItem(hwnd, kPeriodCombo), CB_GETCURSEL, 0, 0), 3);
}

TEST_F(ModuleDll, UnInitModuleIsSafeToRepeatAndAFreshWindowFollows) {
    const auto uninit = Get<VoidFn>("KX_UnInitModule");
    uninit();  // nothing to destroy yet
    EXPECT_TRUE(ModuleWindows().empty());

    HWND first = Show();
    ASSERT_NE(first, nullptr);
    ChoosePeriod(first, 3);
    uninit();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(ModuleWindows().empty());
    uninit();
    EXPECT_TRUE(ModuleWindows().empty());

    // A new window: the period chosen in the last one, as its settings file
    // kept it, and the date of this call as the end of the period.
    HWND second = Show();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(SendMessageW(GetDlgItem(second, kPeriodCombo), CB_GETCURSEL, 0, 0), 3);
    ChoosePeriod(second, 0);
    EXPECT_EQ(PickerYmd(GetDlgItem(second, kStartPicker)), Today());
}

TEST_F(ModuleDll, SecondRegistrationServesTheQueryAndTheJump) {
    const auto reg = Get<RegisterFn>("KX_RegisterCallBack");
    reg(&FirstDataFunc, &FirstJumpFunc);
    reg(&SecondDataFunc, &RecordingJumpFunc);
    HWND hwnd = Show();
    ASSERT_NE(hwnd, nullptr);
    ChoosePeriod(hwnd, 2);
    Command(hwnd, kQueryButton, BN_CLICKED);
    EXPECT_EQ(g_firstCalls, 0);
    // Four requests per listed stock, two for the block list.
    std::set<int> stocks;
    for (const MarketBlock& block : s_market->blocks)
        stocks.insert(block.members.begin(), block.members.end());
    EXPECT_EQ(g_secondCalls, static_cast<int>(2 + 4 * stocks.size()));

    // List display, a block row, then a stock row of that block.
    CheckRadioButton(hwnd, kListRadio, kChartRadio, kListRadio);
    Command(hwnd, kListRadio, BN_CLICKED);
    UpdateWindow(hwnd);
    GridNotify click{};
    click.hdr.idFrom = kBlockGrid;
    click.hdr.code = static_cast<UINT>(NM_DBLCLK);
    click.nRow = 2;  // below the head and the totals row "全部股票"
    SendMessageW(hwnd, WM_NOTIFY, kBlockGrid, reinterpret_cast<LPARAM>(&click));
    UpdateWindow(hwnd);
    click.hdr.idFrom = kStockGrid;
    click.nRow = 1;  // the first stock
    SendMessageW(hwnd, WM_NOTIFY, kStockGrid, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(g_firstJumps, 0);
    ASSERT_EQ(RecordedJumps().size(), 1u);
    EXPECT_EQ(RecordedJumps()[0].code.size(), 6u);
}

TEST_F(ModuleDll, SchemeColoursReachThePaintAndUnterminatedFacesAreHarmless) {
    ColorScheme colors{};
    colors.colors[BackColor] = RGB(10, 40, 90);
    FontScheme fonts{};
    for (FontSchemeEntry& entry : fonts.entries) {
        std::memset(entry.szFace, 'A', sizeof(entry.szFace));  // no terminator anywhere
        entry.nHeight = -12;
    }
    Get<SetSchemeFn>("KX_SetScheme")(colors, fonts);
    HWND hwnd = Show();
    ASSERT_NE(hwnd, nullptr);

    RECT client{};
    GetClientRect(hwnd, &client);
    HDC screen = GetDC(hwnd);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(mem, bitmap);
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
    const COLORREF middle = GetPixel(mem, client.right / 2, (client.bottom + 60) / 2);
    const COLORREF corner = GetPixel(mem, client.right - 2, client.bottom - 2);
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    ReleaseDC(hwnd, screen);
    EXPECT_EQ(middle, RGB(10, 40, 90));
    EXPECT_EQ(corner, RGB(10, 40, 90));
}

}  // namespace
