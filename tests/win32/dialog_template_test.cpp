// The window as template 208 and the initialisation make it: controls,
// texts, visibility, enabled state, combo items and selections.
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "tests/win32/dialog_test_support.h"
#include "tests/win32/grid_panel_probe.h"
#include "win/gbk_text.h"

namespace {

struct ControlCase {
    int id;
    const wchar_t* cls;
    const char* text;  // GBK; null for the pickers, which show their date
    bool visible;
    bool enabled;
    RECT units;      // x, y, width, height in dialog units
    DWORD style;     // the style bits the template gives
    DWORD typeMask;  // the bits of the control's kind, compared whole
};

std::ostream& operator<<(std::ostream& os, const ControlCase& c) {
    return os << "control " << c.id;
}

// Dialog units to client pixels as the dialog manager converts them: each
// of x, y, width and height on its own.
RECT ToPixels(HWND dialog, const RECT& units) {
    RECT rc = units;
    MapDialogRect(dialog, &rc);
    return rc;
}

RECT ClientRectOf(HWND dialog, HWND control) {
    RECT rc{};
    GetWindowRect(control, &rc);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

class DialogTemplateTest : public ::testing::TestWithParam<ControlCase> {
protected:
    static void SetUpTestSuite() { s_dialog = OpenDialog(20100615).release(); }
    static void TearDownTestSuite() {
        delete s_dialog;
        s_dialog = nullptr;
    }
    static FundFlowDialog* s_dialog;
};
FundFlowDialog* DialogTemplateTest::s_dialog = nullptr;

TEST_P(DialogTemplateTest, ControlAsTheTemplateSays) {
    ASSERT_NE(s_dialog, nullptr);
    const ControlCase& c = GetParam();
    HWND dialog = s_dialog->GetSafeHwnd();
    HWND control = FindChildWindow(dialog, c.id, c.cls);
    ASSERT_NE(control, nullptr);
    if (c.text) {
        EXPECT_EQ(ControlTextGbk(control), c.text);
    }
    EXPECT_EQ(IsWindowVisible(control) != FALSE, c.visible);
    EXPECT_EQ(IsWindowEnabled(control) != FALSE, c.enabled);

    const DWORD style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    EXPECT_EQ(style & c.typeMask, c.style & c.typeMask) << std::hex << style;
    // A combo box hands its scroll bar to the drop-down list, which shows it
    // only when needed; the resource test below reads the template's bits.
    const DWORD flags = c.style & ~c.typeMask & ~static_cast<DWORD>(WS_VSCROLL);
    EXPECT_EQ(style & flags, flags) << std::hex << style;
    // A radio button's tab stop follows its check mark; the others keep the
    // template's.
    if ((c.style & c.typeMask) != BS_AUTORADIOBUTTON || lstrcmpiW(c.cls, L"Button") != 0) {
        EXPECT_EQ((style & WS_TABSTOP) != 0, (c.style & WS_TABSTOP) != 0) << std::hex << style;
    }
    EXPECT_EQ((style & WS_GROUP) != 0, (c.style & WS_GROUP) != 0) << std::hex << style;
    const RECT want = ToPixels(dialog, c.units);  // x, y, width, height
    const RECT got = ClientRectOf(dialog, control);
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    // A closed combo box is as high as its text; the template's height is
    // that of the open list. Its width is at least the template's, wider
    // where its font's widest item needs it.
    if (lstrcmpiW(c.cls, L"ComboBox") != 0) {
        EXPECT_EQ(got.right - got.left, want.right);
        EXPECT_EQ(got.bottom - got.top, want.bottom);
    } else {
        EXPECT_GE(got.right - got.left, want.right);
    }
}

constexpr DWORD kButtonKind = BS_TYPEMASK;
constexpr DWORD kStaticKind = SS_TYPEMASK;
constexpr DWORD kComboKind = 0x3;  // CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST
constexpr DWORD kPickerStyle = DTS_LONGDATEFORMAT | DTS_RIGHTALIGN | WS_TABSTOP;

// The template's controls in its order, as the live window should show them.
// clang-format off
const ControlCase kTemplateControls[] = {
    {IDC_SPARE_STATIC,    L"Static",   "",         true,  true, {40, 0, 8, 8},    SS_LEFT, kStaticKind},
    {IDC_PERIOD_LABEL,    L"Static",   "期间",     true,  true, {2, 8, 17, 9},    SS_CENTER | WS_GROUP, kStaticKind},
    {IDC_PERIOD_COMBO,    L"ComboBox", "最近一天", true,  true, {23, 5, 68, 96},  CBS_DROPDOWNLIST | WS_TABSTOP, kComboKind},
    {IDC_START_PICKER,    L"SysDateTimePick32", nullptr, true, false, {96, 5, 76, 13},  kPickerStyle, 0},
    {-1,                  L"Static",   "-",        true,  true, {177, 8, 8, 8},   SS_LEFT | WS_GROUP, kStaticKind},
    {IDC_END_PICKER,      L"SysDateTimePick32", nullptr, true, false, {186, 5, 76, 13}, kPickerStyle, 0},
    {IDC_INDICATOR_LABEL, L"Static",   "统计指标", true,  true, {268, 8, 33, 9},  SS_LEFT | WS_GROUP, kStaticKind},
    {IDC_INDICATOR_COMBO, L"ComboBox", "占流通盘比例", true, true, {306, 5, 68, 53}, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kComboKind},
    {IDC_HINT_STATIC,     L"Static",   "使用此功能之前请确保本地数据的完整,可在系统-盘后数据下载中下载数据",
                                                   true,  true, {391, 8, 265, 8}, SS_LEFT | WS_GROUP, kStaticKind},
    {IDC_QUERY_BUTTON,    L"Button",   "查询",     true,  true, {2, 24, 42, 14},  BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, kButtonKind},
    {IDC_BACK_BUTTON,     L"Button",   "返回",     false, true, {49, 24, 40, 14}, BS_PUSHBUTTON | WS_TABSTOP, kButtonKind},
    {IDC_LIST_RADIO,      L"Button",   "列表显示", true,  true, {548, 25, 46, 10}, BS_AUTORADIOBUTTON | WS_GROUP, kButtonKind},
    {IDC_CHART_RADIO,     L"Button",   "图表显示", true,  true, {601, 25, 46, 10}, BS_AUTORADIOBUTTON, kButtonKind},
    // The third display of the radio group, left of the other two.
    {IDC_DAILY_RADIO,     L"Button",   "逐日",     true,  true, {511, 25, 32, 10}, BS_AUTORADIOBUTTON, kButtonKind},
    // Initialisation replaces the template's "数据进度" with the empty progress text.
    // From the Back button to the bar: room for the status line after a run.
    {IDC_PROGRESS_STATIC, L"Static",   "",         true,  true, {94, 26, 378, 8}, SS_LEFT | WS_GROUP, kStaticKind},
    // Shown by the template, hidden by the initialisation.
    // Shortened to make room for the 逐日 radio button.
    {IDC_PROGRESS_BAR,    L"msctls_progress32", "", false, true, {476, 25, 31, 10}, PBS_SMOOTH, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Template208, DialogTemplateTest, ::testing::ValuesIn(kTemplateControls));

TEST(DialogTemplate, ControlsInTabOrderAfterTheGridFrames) {
    auto dialog = OpenDialog(20100615);
    ASSERT_TRUE(dialog);
    HWND hwnd = dialog->GetSafeHwnd();
    const auto* blockFrame = dynamic_cast<GridCustomScrollFrame*>(
        GridPanelProbe::BlockFrame(DialogTestAccess::Grids(*dialog)));
    const auto* stockFrame = dynamic_cast<GridCustomScrollFrame*>(
        GridPanelProbe::StockFrame(DialogTestAccess::Grids(*dialog)));
    ASSERT_NE(blockFrame, nullptr);
    ASSERT_NE(stockFrame, nullptr);
    // The frames are made by WM_CREATE, before the dialog manager adds the
    // template's controls; the rest follow in the template's order, and
    // the list of a stock's blocks, made at initialisation, comes last.
    std::vector<HWND> children;
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    ASSERT_EQ(children.size(), 19u);
    EXPECT_EQ(children[18], DialogTestAccess::StockBlocks(*dialog).ListWindow());
    EXPECT_EQ(GetDlgCtrlID(children[18]), IDC_STOCK_BLOCKS_LIST);
    EXPECT_FALSE(IsWindowVisible(children[18])) << "hidden at the block level";
    EXPECT_EQ(children[0], blockFrame->GetSafeHwnd());
    EXPECT_EQ(children[1], stockFrame->GetSafeHwnd());
    // In the order the eye reads them: the top row, then the second.
    const int order[] = {IDC_SPARE_STATIC,
                         IDC_PERIOD_LABEL,
                         IDC_PERIOD_COMBO,
                         IDC_START_PICKER,
                         -1,
                         IDC_END_PICKER,
                         IDC_INDICATOR_LABEL,
                         IDC_INDICATOR_COMBO,
                         IDC_HINT_STATIC,
                         IDC_QUERY_BUTTON,
                         IDC_BACK_BUTTON,
                         IDC_LIST_RADIO,
                         IDC_CHART_RADIO,
                         IDC_DAILY_RADIO,
                         IDC_PROGRESS_STATIC,
                         IDC_PROGRESS_BAR};
    for (size_t k = 0; k < 16; ++k)
        EXPECT_EQ(GetDlgCtrlID(children[k + 2]), order[k]) << "place " << k + 2;
    // A group starts right after the radio buttons: an automatic radio
    // button clicked walks its group, which must not run round into the
    // grid frames and the first controls.
    HWND afterRadios = GetWindow(GetDlgItem(hwnd, IDC_DAILY_RADIO), GW_HWNDNEXT);
    ASSERT_NE(afterRadios, nullptr);
    EXPECT_TRUE(GetWindowLongW(afterRadios, GWL_STYLE) & WS_GROUP);

    // The dialog keeps the template's window styles and gains the sizing border.
    const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    for (DWORD bit : {static_cast<DWORD>(WS_POPUP), static_cast<DWORD>(WS_CAPTION),
                      static_cast<DWORD>(WS_SYSMENU), static_cast<DWORD>(WS_MINIMIZEBOX),
                      static_cast<DWORD>(WS_MAXIMIZEBOX), static_cast<DWORD>(WS_CLIPCHILDREN),
                      static_cast<DWORD>(WS_CLIPSIBLINGS), static_cast<DWORD>(WS_THICKFRAME)})
        EXPECT_TRUE(style & bit) << std::hex << bit;
    EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
}

std::string ComboItem(HWND combo, int index) {
    const LRESULT n = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n < 0) return "<none>";
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(n));
    return WideToGbk(text);
}

TEST(DialogInit, CombosFilledInOrderAndSelected) {
    auto dialog = OpenDialog(20100615);
    ASSERT_TRUE(dialog);
    HWND period = GetDlgItem(dialog->GetSafeHwnd(), IDC_PERIOD_COMBO);
    // The calendar periods keep their indexes; the trading-day ones follow.
    const char* periods[] = {"最近一天",  "最近一周", "最近1个月",  "最近3个月",
                             "最近6个月", "最近1年",  "自定义区间", "今日",
                             "近3日",     "近5日",    "近10日",     "近20日"};
    ASSERT_EQ(SendMessageW(period, CB_GETCOUNT, 0, 0), 12);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(ComboItem(period, i), periods[i]) << i;
    EXPECT_EQ(SendMessageW(period, CB_GETCURSEL, 0, 0), 0);

    HWND indicator = GetDlgItem(dialog->GetSafeHwnd(), IDC_INDICATOR_COMBO);
    // The statistic only; the unit is the heads', axis's and tips'.
    const char* indicators[] = {"净额", "净量", "占流通市值比例", "占流通盘比例", "净占比"};
    ASSERT_EQ(SendMessageW(indicator, CB_GETCOUNT, 0, 0), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ComboItem(indicator, i), indicators[i]) << i;
    EXPECT_EQ(SendMessageW(indicator, CB_GETCURSEL, 0, 0), 3);
}

TEST(DialogInit, ChartDisplayChosenSizingBorderAndCaption) {
    auto dialog = OpenDialog(20100615);
    ASSERT_TRUE(dialog);
    HWND hwnd = dialog->GetSafeHwnd();
    EXPECT_EQ(IsDlgButtonChecked(hwnd, IDC_CHART_RADIO), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(hwnd, IDC_LIST_RADIO), BST_UNCHECKED);
    EXPECT_EQ(DialogTestAccess::View(*dialog).Display(), DisplayMode::Chart);
    EXPECT_TRUE(GetWindowLongW(hwnd, GWL_STYLE) & WS_THICKFRAME);
    EXPECT_EQ(GetWindowTextGbk(hwnd), "大资金流向");
    EXPECT_TRUE(ControlTextGbk(FindChildWindow(hwnd, IDC_PROGRESS_STATIC, L"Static")).empty());
}

TEST(DialogInit, MembersStartAsDescribed) {
    auto dialog = OpenDialog(20120310);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(DialogTestAccess::Today(*dialog), 20120310);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::DataEnd(*dialog)), 20120310);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::PeriodStart(*dialog)), 20120310);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::PeriodEnd(*dialog)), 20120310);
    ASSERT_NE(DialogTestAccess::Statistics(*dialog), nullptr);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::Statistics(*dialog)->m_tmPeriodStart), 20120310);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::Statistics(*dialog)->m_tmDataEnd), 20120310);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::Statistics(*dialog)->m_tmPeriodEnd), 20120310);
    EXPECT_EQ(DialogTestAccess::View(*dialog).Hover(), -1);  // the block level's
    // The stock level's hover, read from a copy of the view taken there with
    // a range wide enough to keep any hover it holds.
    ViewState atStocks = DialogTestAccess::View(*dialog);
    atStocks.EnterBlock(nullptr, std::string(), std::numeric_limits<int>::max());
    EXPECT_EQ(atStocks.Hover(), -1);
    EXPECT_TRUE(DialogTestAccess::AcceptsInput(*dialog));
    EXPECT_FALSE(DialogTestAccess::HasResults(*dialog));
    EXPECT_FALSE(DialogTestAccess::View(*dialog).AtStocks());
    // WM_CREATE ran as a member before the initialisation: the grids exist.
    EXPECT_NE(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog)), nullptr);
    EXPECT_NE(GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog)), nullptr);
    EXPECT_NE(GridPanelProbe::BlockFrame(DialogTestAccess::Grids(*dialog)), nullptr);
    EXPECT_NE(GridPanelProbe::StockFrame(DialogTestAccess::Grids(*dialog)), nullptr);
    EXPECT_EQ(
        GetDlgCtrlID(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetSafeHwnd()),
        IDC_BLOCK_GRID);
    EXPECT_EQ(
        GetDlgCtrlID(GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog))->GetSafeHwnd()),
        IDC_STOCK_GRID);
}

// Esc, as the host's loop hands it to the dialog manager, and the close box
// hide the window; Enter no longer does (dialog_keys_test.cpp).
TEST(DialogInit, EscapeAndCloseBoxHideWithoutDestroying) {
    auto dialog = OpenDialog(20100615);
    ASSERT_TRUE(dialog);
    HWND hwnd = dialog->GetSafeHwnd();
    HWND indicator = GetDlgItem(hwnd, IDC_INDICATOR_COMBO);
    for (HWND focus : {indicator, hwnd}) {
        ShowWindow(hwnd, SW_SHOW);
        SetFocus(focus);
        ASSERT_EQ(GetFocus(), focus);
        testsupport::PressKey(hwnd, VK_ESCAPE);
        PumpPending();
        EXPECT_FALSE(IsWindowVisible(hwnd)) << (focus == hwnd ? "chart" : "combo");
        EXPECT_TRUE(IsWindow(hwnd));
    }
    // The close box.
    ShowWindow(hwnd, SW_SHOW);
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpPending();
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(dialog->GetSafeHwnd(), hwnd);
    EXPECT_FALSE(DialogTestAccess::HasResults(*dialog));  // hiding ran no query
}

TEST(DialogInit, HintTextDrawnInRed) {
    auto dialog = OpenDialog(20100615);
    ASSERT_TRUE(dialog);
    HWND hint = GetDlgItem(dialog->GetSafeHwnd(), IDC_HINT_STATIC);
    HWND label = GetDlgItem(dialog->GetSafeHwnd(), IDC_INDICATOR_LABEL);
    HDC dc = GetDC(hint);
    SetTextColor(dc, RGB(0, 0, 255));
    SendMessageW(dialog->GetSafeHwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(hint));
    EXPECT_EQ(GetTextColor(dc), RGB(255, 0, 0));
    SetTextColor(dc, RGB(0, 0, 255));
    SendMessageW(dialog->GetSafeHwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(label));
    EXPECT_NE(GetTextColor(dc), RGB(255, 0, 0));
    ReleaseDC(hint, dc);
}

// Template 208 as the resource holds it: an extended dialog template read
// field by field.
class TemplateReader {
public:
    TemplateReader(const BYTE* data, size_t size) : m_p(data), m_end(data + size) {}
    template <typename T>
    T Read() {
        T v{};
        if (m_p + sizeof(T) <= m_end) std::memcpy(&v, m_p, sizeof(T));
        m_p += sizeof(T);
        return v;
    }
    // A string or an ordinal (0xFFFF then a number), as "#n" for ordinals.
    std::wstring ReadSzOrOrd() {
        if (Peek() == 0xFFFF) {
            Read<WORD>();
            return L"#" + std::to_wstring(Read<WORD>());
        }
        std::wstring text;
        for (WORD ch; m_p < m_end && (ch = Read<WORD>()) != 0;) text.push_back(ch);
        return text;
    }
    void AlignDword(const BYTE* base) {
        while ((m_p - base) % 4) ++m_p;
    }
    void Skip(size_t n) { m_p += n; }
    bool Inside() const { return m_p <= m_end; }

private:
    WORD Peek() const {
        WORD v = 0;
        if (m_p + 2 <= m_end) std::memcpy(&v, m_p, 2);
        return v;
    }
    const BYTE* m_p;
    const BYTE* m_end;
};

struct TemplateItem {
    DWORD style;
    short x, y, cx, cy;
    int id;
    std::wstring cls;
};

// The predefined classes a template may name by number.
std::wstring ClassName(const std::wstring& cls) {
    if (cls == L"#128") return L"Button";
    if (cls == L"#129") return L"Edit";
    if (cls == L"#130") return L"Static";
    if (cls == L"#131") return L"ListBox";
    if (cls == L"#133") return L"ComboBox";
    return cls;
}

TEST(DialogTemplate, ResourceHoldsTheDialogAndItsControlsAsWritten) {
    HINSTANCE self = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(208), reinterpret_cast<LPCWSTR>(RT_DIALOG));
    ASSERT_NE(found, nullptr);
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(self, found)));
    ASSERT_NE(data, nullptr);
    TemplateReader r(data, SizeofResource(self, found));
    EXPECT_EQ(r.Read<WORD>(), 1);       // version
    EXPECT_EQ(r.Read<WORD>(), 0xFFFF);  // extended template
    r.Read<DWORD>();                    // help id
    r.Read<DWORD>();                    // extended style
    const DWORD style = r.Read<DWORD>();
    const DWORD dialogStyle = DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION |
                              WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN |
                              WS_CLIPSIBLINGS;
    EXPECT_EQ(style, dialogStyle) << std::hex << style;
    const WORD count = r.Read<WORD>();
    ASSERT_EQ(count, 16);
    r.Read<short>();
    r.Read<short>();
    EXPECT_EQ(r.Read<short>(), 662);
    EXPECT_EQ(r.Read<short>(), 397);
    EXPECT_EQ(r.ReadSzOrOrd(), L"");  // no menu
    EXPECT_EQ(r.ReadSzOrOrd(), L"");  // the dialog class
    EXPECT_EQ(WideToGbk(r.ReadSzOrOrd()), "大资金流向");
    EXPECT_EQ(r.Read<WORD>(), 9);  // point size
    r.Read<WORD>();                // weight
    r.Read<BYTE>();                // italic
    r.Read<BYTE>();                // character set
    EXPECT_EQ(WideToGbk(r.ReadSzOrOrd()), "宋体");

    std::vector<TemplateItem> items;
    for (int k = 0; k < count; ++k) {
        r.AlignDword(data);
        TemplateItem item{};
        r.Read<DWORD>();  // help id
        r.Read<DWORD>();  // extended style
        item.style = r.Read<DWORD>();
        item.x = r.Read<short>();
        item.y = r.Read<short>();
        item.cx = r.Read<short>();
        item.cy = r.Read<short>();
        item.id = r.Read<int>();
        item.cls = r.ReadSzOrOrd();
        r.ReadSzOrOrd();  // the text, compared on the live controls
        r.Skip(r.Read<WORD>());
        items.push_back(item);
    }
    ASSERT_TRUE(r.Inside());
    const std::vector<ControlCase> cases(std::begin(kTemplateControls),
                                         std::end(kTemplateControls));
    ASSERT_EQ(cases.size(), items.size());
    for (size_t k = 0; k < items.size(); ++k) {
        const TemplateItem& item = items[k];
        const ControlCase& c = cases[k];
        EXPECT_EQ(item.id, c.id) << k;
        EXPECT_EQ(lstrcmpiW(ClassName(item.cls).c_str(), c.cls), 0) << k;
        const DWORD visible = c.id == IDC_BACK_BUTTON ? 0 : WS_VISIBLE;
        const DWORD disabled = c.enabled ? 0 : WS_DISABLED;
        EXPECT_EQ(item.style, c.style | WS_CHILD | visible | disabled) << "control " << c.id;
        EXPECT_EQ(item.x, c.units.left) << k;
        EXPECT_EQ(item.y, c.units.top) << k;
        EXPECT_EQ(item.cx, c.units.right) << k;
        EXPECT_EQ(item.cy, c.units.bottom) << k;
    }
}

}  // namespace
