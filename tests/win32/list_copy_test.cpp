// Copy and export of the list display under Wine, through the real grids:
// Ctrl+C in a focused grid (the selected row, or every row after Ctrl+A) as
// Unicode text on the clipboard, read back and held against what the list
// view itself shows; the grid's context menu (its items, a right-click that
// selects the row under it, the keyboard's menu at the selected row); the
// chart bar's 复制; an export read back, and exports that cannot be written.
#include <windows.h>
// The common controls and dialogs need the base types first.
#include <commctrl.h>
#include <commdlg.h>
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <thread>
#include <vector>

#include "dialog/context_menu.h"
#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "listview/grid_keys.h"
#include "module/module_state.h"
#include "tests/win32/grid_panel_probe.h"
#include "tests/win32/import_patch.h"
#include "tests/win32/list_test_support.h"
#include "tests/win32/scratch_folder.h"
#include "win/clipboard.h"
#include "win/gbk_text.h"

namespace {

constexpr int kToday = 20100615;

Market MakeCopyMarket() {
    Market m;
    m.stocks.push_back(MakeListStock(1, "600000", "浦发银行", kToday, 1));
    m.stocks.push_back(MakeListStock(0, "000001", "平安银行", kToday, 2));
    m.stocks.push_back(MakeListStock(0, "000002", "万科A", kToday, 4));
    m.stocks.push_back(MakeListStock(1, "600519", "茅台", kToday, 5));
    m.blocks.push_back(MarketBlock{"银行", {0, 1}});
    m.blocks.push_back(MarketBlock{"地产", {2, 1}});
    m.blocks.push_back(MarketBlock{"白酒", {3, 0, 2}});
    m.Reindex();
    return m;
}

std::wstring Wide(const char* gbk) { return GbkToWide(gbk); }

// What the list view shows, read through its own messages: the column
// titles (a copy leaves out the sort mark " ↓" or " ↑" that the sorted
// column carries where the grid has no header arrows), and the text of each
// cell of data row `row`.
std::wstring WithoutSortMark(std::wstring title) {
    for (const wchar_t* mark : {L" \x2193", L" \x2191"}) {
        const std::wstring tail = mark;
        if (title.size() >= tail.size() &&
            title.compare(title.size() - tail.size(), tail.size(), tail) == 0)
            title.resize(title.size() - tail.size());
    }
    return title;
}

std::wstring ShownHeadLine(HWND list, bool keepSortMark = false) {
    std::wstring line;
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int k = 0; k < columns; ++k) {
        wchar_t text[256] = {};
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = 256;
        SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(k),
                     reinterpret_cast<LPARAM>(&column));
        if (k) line += L'\t';
        line += keepSortMark ? std::wstring(text) : WithoutSortMark(text);
    }
    return line + L"\r\n";
}

std::wstring ShownRowLine(HWND list, int row, wchar_t separator = L'\t') {
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    std::wstring line;
    for (int k = 0; k < columns; ++k) {
        wchar_t text[256] = {};
        LVITEMW item{};
        item.iSubItem = k;
        item.pszText = text;
        item.cchTextMax = 256;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
        if (k) line += separator;
        line += text;
    }
    return line + L"\r\n";
}

int ListRowCount(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

std::wstring Clipboard(HWND owner) {
    std::wstring text;
    if (!ReadClipboardText(owner, text)) return L"<no text>";
    return text;
}

void PutMarker(HWND owner) {
    std::wstring error;
    ASSERT_TRUE(PutClipboardText(owner, L"marker", error));
}

// Ctrl held down for this thread's key state while the object lives.
class CtrlHeld {
public:
    CtrlHeld() { Set(0x80); }
    ~CtrlHeld() { Set(0); }

private:
    static void Set(BYTE state) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = state;
        keys[VK_LCONTROL] = state;
        SetKeyboardState(keys);
    }
};

// A keystroke to the focused window, as the host's loop would dispatch it.
void PressKey(WPARAM key) {
    HWND focus = GetFocus();
    SendMessageW(focus, WM_KEYDOWN, key, 1);
    SendMessageW(focus, WM_KEYUP, key, 0xC0000001);
    PumpPending();
}

POINT RowScreenPoint(HWND list, int row) {
    RECT item{};
    item.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    POINT at{item.left + 60, (item.top + item.bottom) / 2};
    ClientToScreen(list, &at);
    return at;
}

std::string ReadFileBytes(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got) bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

std::string Utf8(const std::wstring& wide) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &out[0], size,
                            nullptr, nullptr);
    return out;
}

// One dialog for the whole program (hiding a top-level window under Wine
// without a window manager waits for a withdrawal that never comes).
class SharedDialog : public ::testing::Environment {
public:
    static FundFlowDialog* Get() {
        if (!s_dialog) s_dialog = OpenDialog(kToday).release();
        return s_dialog;
    }
    void TearDown() override {
        delete s_dialog;
        s_dialog = nullptr;
        ServeListMarket(nullptr);
    }

private:
    static FundFlowDialog* s_dialog;
};
FundFlowDialog* SharedDialog::s_dialog = nullptr;
::testing::Environment* const g_sharedDialog =
    ::testing::AddGlobalTestEnvironment(new SharedDialog);

// A menu as the dialog offered it: its items' ids and texts.
struct OfferedMenu {
    std::vector<int> ids;
    std::vector<std::wstring> texts;
    POINT at{};
    int shown = 0;
};

class CopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_market = MakeCopyMarket();
        dialog = SharedDialog::Get();
        ASSERT_TRUE(dialog);
        hwnd = dialog->GetSafeHwnd();
        DialogTestAccess::SetHasResults(*dialog, false);
        DialogTestAccess::EditView(*dialog) = ViewState{};
        DialogTestAccess::Refresh(*dialog);
        DialogTestAccess::SetMessageReporter(
            *dialog, [this](const std::wstring& text) { messages.push_back(text); });
        DialogTestAccess::SetMenuChooser(
            *dialog, [this](HMENU menu, POINT at) { return Offered(menu, at); });
        ServeListMarket(&m_market);
        ChooseComboItem(hwnd, IDC_PERIOD_COMBO, 2);
        ClickButton(hwnd, IDC_QUERY_BUTTON);
        PumpPending();
        ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));
        ShowList(hwnd);
        blockList = GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetSafeHwnd();
        ASSERT_EQ(GetFocus(), blockList);
        PutMarker(hwnd);
    }
    void TearDown() override {
        DialogTestAccess::SetMessageReporter(*dialog, nullptr);
        DialogTestAccess::SetMenuChooser(*dialog, nullptr);
        ServeListMarket(nullptr);
        PumpPending();
    }

    int Offered(HMENU menu, POINT at) {
        menu_ = OfferedMenu{};
        menu_.at = at;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t text[64] = {};
            GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
            menu_.ids.push_back(static_cast<int>(GetMenuItemID(menu, i)));
            menu_.texts.push_back(text);
        }
        ++shownMenus;
        return choose;
    }

    // The grid's text as the list view shows it: the heads, then rows
    // [first, end).
    static std::wstring Shown(HWND list, int first, int end) {
        std::wstring text = ShownHeadLine(list);
        for (int row = first; row < end; ++row) text += ShownRowLine(list, row);
        return text;
    }

    Market m_market;
    FundFlowDialog* dialog = nullptr;
    HWND hwnd = nullptr;
    HWND blockList = nullptr;
    std::vector<std::wstring> messages;
    OfferedMenu menu_;
    int shownMenus = 0;
    int choose = 0;  // the item the menu returns
};

// ---- keys ------------------------------------------------------------------

TEST_F(CopyTest, CtrlCCopiesTheSelectedRowWithTheHeads) {
    {
        CtrlHeld ctrl;
        PressKey('C');
    }
    // The totals row is selected after a fill; the grid is sorted by the
    // statistic, whose column shows the header's arrow: no head text
    // carries a mark for the copy to take.
    EXPECT_EQ(Clipboard(hwnd), Shown(blockList, 0, 1));
    EXPECT_EQ(ShownHeadLine(blockList, true), ShownHeadLine(blockList));
    EXPECT_EQ(Clipboard(hwnd).find(L"\x25BC"), std::wstring::npos);
    const std::wstring copied = Clipboard(hwnd);
    EXPECT_EQ(copied.substr(0, 3), L"\t" + Wide("分类").substr(0, 2));
    EXPECT_NE(copied.find(Wide("全部股票")), std::wstring::npos);

    GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->SelectRows(3);  // data row 2
    {
        CtrlHeld ctrl;
        PressKey('C');
    }
    EXPECT_EQ(Clipboard(hwnd), Shown(blockList, 2, 3));
    EXPECT_TRUE(messages.empty());
}

TEST_F(CopyTest, CWithoutCtrlCopiesNothing) {
    PressKey('C');
    PressKey('A');
    EXPECT_EQ(Clipboard(hwnd), L"marker");
    EXPECT_FALSE(DialogTestAccess::Grids(*dialog).AllRowsSelected(ViewLevel::Blocks));
}

TEST_F(CopyTest, CtrlAThenCtrlCCopiesEveryRowInOrderUntilAClick) {
    VList* grid = GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog));
    {
        CtrlHeld ctrl;
        PressKey('A');
        EXPECT_TRUE(DialogTestAccess::Grids(*dialog).AllRowsSelected(ViewLevel::Blocks));
        EXPECT_TRUE(grid->AllRowsHighlighted());
        PressKey('C');
    }
    const int rows = ListRowCount(blockList);
    ASSERT_EQ(rows, 4);  // totals and three blocks
    EXPECT_EQ(Clipboard(hwnd), Shown(blockList, 0, rows));

    // A click on a row ends the selection of all rows: the next copy takes
    // the clicked row.
    RECT item{};
    item.left = LVIR_BOUNDS;
    SendMessageW(blockList, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM(item.left + 60, (item.top + item.bottom) / 2);
    SendMessageW(blockList, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(blockList, WM_LBUTTONUP, 0, at);
    PumpPending();
    EXPECT_FALSE(DialogTestAccess::Grids(*dialog).AllRowsSelected(ViewLevel::Blocks));
    EXPECT_FALSE(grid->AllRowsHighlighted());
    EXPECT_EQ(grid->GetSelectedRow(), 2);
    {
        CtrlHeld ctrl;
        PressKey('C');
    }
    EXPECT_EQ(Clipboard(hwnd), Shown(blockList, 1, 2));

    // A move of the selection by key ends it too.
    {
        CtrlHeld ctrl;
        PressKey('A');
    }
    PressKey(VK_DOWN);
    EXPECT_FALSE(DialogTestAccess::Grids(*dialog).AllRowsSelected(ViewLevel::Blocks));
}

TEST_F(CopyTest, StockGridKeysCopyTheStockGrid) {
    DoubleClickGridRow(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog)),
                       3);  // 白酒, three stocks
    PaintNow(hwnd);
    ASSERT_TRUE(DialogTestAccess::View(*dialog).AtStocks());
    HWND stockList = GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog))->GetSafeHwnd();
    SetFocus(stockList);
    {
        CtrlHeld ctrl;
        PressKey('A');
        PressKey('C');
    }
    EXPECT_FALSE(DialogTestAccess::Grids(*dialog).AllRowsSelected(ViewLevel::Blocks));
    ASSERT_EQ(ListRowCount(stockList), 3);
    EXPECT_EQ(Clipboard(hwnd), Shown(stockList, 0, 3));
    EXPECT_NE(Clipboard(hwnd).find(Wide("代码")), std::wstring::npos);
}

// Keys the dialog does not take go on to the grid, and reach the dialog
// with the grid's level and the modifiers held.
TEST_F(CopyTest, TheGridKeyMessageCarriesTheKeyTheLevelAndCtrl) {
    EXPECT_EQ(GridKeyLevel(GridKeyFlags(ViewLevel::Stocks, true, false)), ViewLevel::Stocks);
    EXPECT_TRUE(GridKeyCtrl(GridKeyFlags(ViewLevel::Blocks, true, false)));
    EXPECT_FALSE(GridKeyShift(GridKeyFlags(ViewLevel::Blocks, true, false)));
    // Ctrl+C sent as the hook sends it: handled; without Ctrl: not.
    EXPECT_NE(
        SendMessageW(hwnd, kGridKeyMessage, 'C', GridKeyFlags(ViewLevel::Blocks, true, false)), 0);
    EXPECT_EQ(
        SendMessageW(hwnd, kGridKeyMessage, 'C', GridKeyFlags(ViewLevel::Blocks, false, false)), 0);
    EXPECT_EQ(
        SendMessageW(hwnd, kGridKeyMessage, VK_DOWN, GridKeyFlags(ViewLevel::Blocks, false, false)),
        0);
    // A key the dialog leaves goes on: the selection moves down a row.
    ASSERT_EQ(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetSelectedRow(), 1);
    PressKey(VK_DOWN);
    EXPECT_EQ(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetSelectedRow(), 2);
}

// Another program holding the clipboard open past the retries: no copy, and
// a message that says so; once it lets go the copy goes through.
TEST_F(CopyTest, ACopyWhileAnotherHoldsTheClipboardSaysWhy) {
    HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread holder([opened, release] {
        const BOOL open = OpenClipboard(nullptr);
        SetEvent(opened);
        WaitForSingleObject(release, 10000);
        if (open) CloseClipboard();
    });
    WaitForSingleObject(opened, 10000);
    EXPECT_FALSE(DialogTestAccess::CopyGrid(*dialog, ViewLevel::Blocks));
    SetEvent(release);
    holder.join();
    CloseHandle(opened);
    CloseHandle(release);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].find(Wide("复制失败")), 0u);
    EXPECT_GT(messages[0].size(), Wide("复制失败：").size());
    EXPECT_EQ(Clipboard(hwnd), L"marker");

    EXPECT_TRUE(DialogTestAccess::CopyGrid(*dialog, ViewLevel::Blocks));
    EXPECT_EQ(Clipboard(hwnd), Shown(blockList, 0, 1));
}

// ---- the grid's menu --------------------------------------------------------

TEST_F(CopyTest, RightClickSelectsTheRowAndOffersCopySelectAllAndExport) {
    const POINT at = RowScreenPoint(blockList, 2);
    choose = kMenuCopy;
    // As the list view passes the request up through its frame.
    SendMessageW(blockList, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(blockList),
                 MAKELPARAM(at.x, at.y));
    PumpPending();
    ASSERT_EQ(shownMenus, 1);
    // The last item is the 排序 submenu, which has no id of its own.
    EXPECT_EQ(menu_.ids, (std::vector<int>{kMenuCopy, kMenuSelectAll, kMenuExport, -1}));
    EXPECT_EQ(menu_.texts, (std::vector<std::wstring>{Wide("复制"), Wide("全选"), Wide("导出CSV…"),
                                                      Wide("排序")}));
    EXPECT_EQ(menu_.at.x, at.x);
    EXPECT_EQ(menu_.at.y, at.y);
    EXPECT_EQ(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetSelectedRow(), 3);
    EXPECT_EQ(Clipboard(hwnd), Shown(blockList, 2, 3));

    // 全选, then 复制: every row.
    choose = kMenuSelectAll;
    SendMessageW(blockList, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(blockList),
                 MAKELPARAM(-1, -1));
    EXPECT_TRUE(DialogTestAccess::Grids(*dialog).AllRowsSelected(ViewLevel::Blocks));
    choose = kMenuCopy;
    SendMessageW(blockList, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(blockList),
                 MAKELPARAM(-1, -1));
    EXPECT_EQ(Clipboard(hwnd), Shown(blockList, 0, ListRowCount(blockList)));
}

// A right-click as the system delivers it: the list view selects the row,
// asks for the menu, and the dialog opens it there.
TEST_F(CopyTest, ARealRightClickOpensTheMenuOverTheRowItSelected) {
    const POINT at = RowScreenPoint(blockList, 3);
    POINT client = at;
    ScreenToClient(blockList, &client);
    SetCursorPos(at.x, at.y);
    const LPARAM where = MAKELPARAM(client.x, client.y);
    PostMessageW(blockList, WM_RBUTTONDOWN, MK_RBUTTON, where);
    PostMessageW(blockList, WM_RBUTTONUP, 0, where);
    choose = kMenuCopy;
    PumpPending();
    ASSERT_EQ(shownMenus, 1);
    EXPECT_EQ(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetSelectedRow(), 4);
    EXPECT_EQ(Clipboard(hwnd), Shown(blockList, 3, 4));
}

// The keyboard's requests for the menu: the system's own form (a request
// without a point), the menu key and Shift+F10, each opening the menu once,
// at the selected row.
struct MenuKeyCase {
    const char* name;
    UINT down;  // 0: the system's request itself
    UINT up;
    WPARAM key;
    bool shift;
};

TEST_F(CopyTest, TheKeyboardsMenuOpensOnceAtTheSelectedRow) {
    const MenuKeyCase cases[] = {
        {"request without a point", 0, 0, 0, false},
        {"menu key", WM_KEYDOWN, WM_KEYUP, VK_APPS, false},
        {"Shift+F10", WM_SYSKEYDOWN, WM_SYSKEYUP, VK_F10, true},
    };
    for (const MenuKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->SelectRows(4);  // data row 3
        shownMenus = 0;
        if (c.down == 0) {
            SendMessageW(blockList, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(blockList),
                         MAKELPARAM(-1, -1));
        } else {
            BYTE keys[256] = {};
            GetKeyboardState(keys);
            keys[VK_SHIFT] = c.shift ? 0x80 : 0;
            SetKeyboardState(keys);
            SendMessageW(blockList, c.down, c.key, 1);
            SendMessageW(blockList, c.up, c.key, 0xC0000001);
            keys[VK_SHIFT] = 0;
            SetKeyboardState(keys);
        }
        PumpPending();
        ASSERT_EQ(shownMenus, 1);
        EXPECT_EQ(menu_.ids.size(), 4u);
        RECT item{};
        item.left = LVIR_BOUNDS;
        SendMessageW(blockList, LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&item));
        MapWindowPoints(blockList, HWND_DESKTOP, reinterpret_cast<POINT*>(&item), 2);
        EXPECT_TRUE(PtInRect(&item, menu_.at)) << menu_.at.x << "," << menu_.at.y;
        EXPECT_EQ(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetSelectedRow(), 4);
        EXPECT_EQ(Clipboard(hwnd), L"marker");  // nothing chosen
    }
}

// ---- the chart bar's menu ---------------------------------------------------

// The row the block grid shows for `name`, or -1.
int GridRowOf(const VList* grid, const char* name) {
    for (int r = 1; r < grid->GetDataRowCount(); ++r)
        if (std::string(grid->GetListData(1, r)) == name) return r;
    return -1;
}

TEST_F(CopyTest, ChartBarOffersCopyOfItsItemsRowAsTheGridShowsIt) {
    // By the statistic, and by name ascending, where the grid's order is
    // not the chart's.
    for (const GridSort sort : {GridSort{}, GridSort{1, true}}) {
        SCOPED_TRACE(sort.column);
        DialogTestAccess::EditView(*dialog).SetSort(ViewLevel::Blocks, sort);
        ShowChart(hwnd);
        const std::vector<RECT>& bars =
            DialogTestAccess::Chart(*dialog).BarRects(ViewLevel::Blocks);
        ASSERT_GE(bars.size(), 2u);
        const RECT bar = bars[1];
        POINT at{(bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2};
        ClientToScreen(hwnd, &at);
        const BlockFlowItem* block = DialogTestAccess::Statistics(*dialog)->m_arrBlocks[1];
        choose = kMenuCopy;
        shownMenus = 0;
        SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(at.x, at.y));
        ASSERT_EQ(shownMenus, 1);
        // 复制, then after a separator the whole market's stocks and the
        // chart's own option.
        EXPECT_EQ(menu_.texts,
                  (std::vector<std::wstring>{Wide("复制"), L"", Wide("全部股票"), Wide("正负柱")}));
        const std::wstring copied = Clipboard(hwnd);

        // The grid, in its own order, shows the item in the row of its name.
        ShowList(hwnd);
        const int row =
            GridRowOf(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog)), block->szName);
        ASSERT_GE(row, 1);
        EXPECT_EQ(copied, Shown(blockList, row, row + 1));
    }
    DialogTestAccess::EditView(*dialog).SetSort(ViewLevel::Blocks, GridSort{});

    // Away from every bar the menu holds the whole market's stocks and the
    // chart's option; at a block's stocks, the option alone.
    ShowChart(hwnd);
    shownMenus = 0;
    choose = 0;
    POINT off{DialogTestAccess::DisplayArea(*dialog).left + 2,
              DialogTestAccess::DisplayArea(*dialog).top + 2};
    ClientToScreen(hwnd, &off);
    SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(off.x, off.y));
    EXPECT_EQ(shownMenus, 1);
    EXPECT_EQ(menu_.texts, (std::vector<std::wstring>{Wide("全部股票"), Wide("正负柱")}));
    DialogTestAccess::EditView(*dialog).EnterBlock(
        DialogTestAccess::Statistics(*dialog)->FindBlock("银行"), "银行", 2);
    DialogTestAccess::Refresh(*dialog);
    shownMenus = 0;
    SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(off.x, off.y));
    EXPECT_EQ(shownMenus, 1);
    EXPECT_EQ(menu_.texts, std::vector<std::wstring>{Wide("正负柱")});
    DialogTestAccess::EditView(*dialog).Back(DialogTestAccess::Statistics(*dialog)->BlockCount());
    DialogTestAccess::Refresh(*dialog);
}

// ---- export -----------------------------------------------------------------

class ExportTest : public CopyTest {
protected:
    void SetUp() override {
        CopyTest::SetUp();
        ASSERT_TRUE(m_scratch.Made());
    }
    std::vector<std::wstring> Names() const { return m_scratch.Names(); }
    ScratchFolder m_scratch{L"quill-export-"};
    const std::wstring m_folder = m_scratch.Path();
};

TEST_F(ExportTest, TheFileHoldsAMarkThenTheHeadsAndEveryRowInOrderAsUtf8) {
    const std::wstring path = m_folder + L"\\" + Wide("大资金流向-板块.csv");
    ASSERT_TRUE(DialogTestAccess::ExportGrid(*dialog, ViewLevel::Blocks, path));
    EXPECT_TRUE(messages.empty());
    const std::string bytes = ReadFileBytes(path);
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    // No cell of this market holds a separator or starts like a formula, so
    // each line is the list view's cells joined by commas, but for the
    // spreadsheet's sake: the row numbers' head is named 序号, and the count
    // "增仓/总计" ("2/3") is two columns of numbers.
    std::wstring expected = ShownHeadLine(blockList);
    for (wchar_t& c : expected)
        if (c == L'\t') c = L',';
    ASSERT_EQ(expected.find(L',' + Wide("分类") + L',' + Wide("增仓/总计") + L','), 0u);
    expected = Wide("序号") + expected;
    expected.replace(expected.find(L'/'), 1, L",");
    for (int row = 0; row < ListRowCount(blockList); ++row) {
        std::wstring line = ShownRowLine(blockList, row, L',');
        const size_t count = line.find(L',', line.find(L',') + 1) + 1;
        ASSERT_NE(line.find(L'/', count), std::wstring::npos) << row;
        line.replace(line.find(L'/', count), 1, L",");
        expected += line;
    }
    EXPECT_EQ(bytes.substr(3), Utf8(expected));
    EXPECT_NE(bytes.find(Utf8(Wide("占流通盘比例(%)"))), std::string::npos);
    EXPECT_EQ(Names(), std::vector<std::wstring>{Wide("大资金流向-板块.csv")});

    // The whole grid, whatever row is selected.
    GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->SelectRows(2);
    ASSERT_TRUE(DialogTestAccess::ExportGrid(*dialog, ViewLevel::Blocks, path));
    EXPECT_EQ(ReadFileBytes(path).substr(3), Utf8(expected));
}

// The file dialog stood in for: the name it is offered kept, and the
// folder of the test put before it, as a user pressing 保存 would.
std::wstring g_offeredName;
std::wstring g_saveFolder;
BOOL WINAPI FakeGetSaveFileName(OPENFILENAMEW* file) {
    g_offeredName = file->lpstrFile;
    const std::wstring path = g_saveFolder + L"\\" + g_offeredName;
    if (path.size() + 1 > file->nMaxFile) return FALSE;
    wcscpy(file->lpstrFile, path.c_str());
    return TRUE;
}

// 导出CSV… offers a name with the block, the period and the statistic, and
// the file it writes keeps the codes as text for a spreadsheet (="000001"),
// after a byte-order mark, in CRLF lines.
TEST_F(ExportTest, TheDefaultNameCarriesBlockPeriodAndStatisticAndCodesStayText) {
    ScopedImportPatch patch(GetModuleHandleW(nullptr), "comdlg32.dll", "GetSaveFileNameW",
                            reinterpret_cast<void*>(&FakeGetSaveFileName));
    ASSERT_TRUE(patch.Active());
    g_saveFolder = m_folder;
    ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, kIndicatorNetVolume);
    PumpPending();
    choose = kMenuExport;
    SendMessageW(blockList, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(blockList),
                 MAKELPARAM(-1, -1));
    PumpPending();
    EXPECT_EQ(g_offeredName, Wide("大资金流向-全部板块-20100516-20100615-净量.csv"));
    EXPECT_TRUE(messages.empty());

    DoubleClickGridRow(
        GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog)),
        GridRowOf(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog)), "银行"));
    PaintNow(hwnd);
    ASSERT_TRUE(DialogTestAccess::View(*dialog).AtStocks());
    ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, kIndicatorNetAmountRatio);
    PumpPending();
    HWND stockList = GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog))->GetSafeHwnd();
    SendMessageW(stockList, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(stockList),
                 MAKELPARAM(-1, -1));
    PumpPending();
    const std::wstring name = Wide("大资金流向-银行-20100516-20100615-占流通市值比例.csv");
    EXPECT_EQ(g_offeredName, name);
    EXPECT_TRUE(messages.empty());
    const std::string bytes = ReadFileBytes(m_folder + L"\\" + name);
    ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(bytes.find(",\"=\"\"000001\"\"\","), std::string::npos) << bytes;
    EXPECT_NE(bytes.find(",\"=\"\"600000\"\"\","), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find(",000001,"), std::string::npos);
    EXPECT_EQ(bytes.substr(3, 7), Utf8(Wide("序号")) + ",");
    size_t lines = 0;
    for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
        EXPECT_EQ(bytes[at - 1], '\r');
        ++lines;
    }
    EXPECT_EQ(lines, 3u);  // the heads and the block's two stocks
    ClickButton(hwnd, IDC_BACK_BUTTON);
    PumpPending();
}

// The whole market's stocks (the totals row opened): one row per distinct
// stock, copied as shown and exported under the name 全部股票.
TEST_F(ExportTest, TheMarketsStocksCopyAsShownAndExportUnderItsName) {
    ScopedImportPatch patch(GetModuleHandleW(nullptr), "comdlg32.dll", "GetSaveFileNameW",
                            reinterpret_cast<void*>(&FakeGetSaveFileName));
    ASSERT_TRUE(patch.Active());
    g_saveFolder = m_folder;
    ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, kIndicatorNetVolume);
    PumpPending();
    DoubleClickGridRow(GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog)), 0);
    PaintNow(hwnd);
    ASSERT_TRUE(DialogTestAccess::View(*dialog).AtStocks());
    ASSERT_EQ(DialogTestAccess::View(*dialog).SelectedBlock(),
              DialogTestAccess::Statistics(*dialog)->MarketBlock());
    HWND stockList = GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog))->GetSafeHwnd();
    // Four stocks, three of them in two blocks each.
    ASSERT_EQ(ListRowCount(stockList), 4);

    choose = kMenuSelectAll;
    SendMessageW(stockList, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(stockList),
                 MAKELPARAM(-1, -1));
    choose = kMenuCopy;
    SendMessageW(stockList, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(stockList),
                 MAKELPARAM(-1, -1));
    EXPECT_EQ(Clipboard(hwnd), Shown(stockList, 0, 4));

    choose = kMenuExport;
    SendMessageW(stockList, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(stockList),
                 MAKELPARAM(-1, -1));
    PumpPending();
    const std::wstring name = Wide("大资金流向-全部股票-20100516-20100615-净量.csv");
    EXPECT_EQ(g_offeredName, name);
    EXPECT_TRUE(messages.empty());
    const std::string bytes = ReadFileBytes(m_folder + L"\\" + name);
    ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    size_t lines = 0;
    for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        ++lines;
    EXPECT_EQ(lines, 5u);  // the heads and the four stocks
    for (const char* code : {"000001", "000002", "600000", "600519"}) {
        const std::string cell = std::string(",\"=\"\"") + code + "\"\"\",";
        const size_t first = bytes.find(cell);
        EXPECT_NE(first, std::string::npos) << code;
        EXPECT_EQ(bytes.find(cell, first + 1), std::string::npos) << code << " twice";
    }
    ClickButton(hwnd, IDC_BACK_BUTTON);
    PumpPending();
}

TEST_F(ExportTest, AnExportThatCannotBeWrittenLeavesNoFileAndSaysWhy) {
    const std::wstring kept = m_folder + L"\\kept.csv";
    ASSERT_TRUE(DialogTestAccess::ExportGrid(*dialog, ViewLevel::Blocks, kept));
    const std::string keptBytes = ReadFileBytes(kept);
    ASSERT_TRUE(SetFileAttributesW(kept.c_str(), FILE_ATTRIBUTE_READONLY));
    const std::vector<std::wstring> before = Names();

    const std::wstring targets[] = {
        kept,                              // a read-only file: no right to replace it
        m_folder + L"\\missing\\out.csv",  // a folder that is not there
    };
    for (const std::wstring& target : targets) {
        SCOPED_TRACE(std::string(target.begin(), target.end()));
        messages.clear();
        EXPECT_FALSE(DialogTestAccess::ExportGrid(*dialog, ViewLevel::Blocks, target));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].find(Wide("导出失败")), 0u);
        EXPECT_NE(messages[0].find(target), std::wstring::npos);
        // The system's reason follows the path.
        EXPECT_GT(messages[0].size(), messages[0].find(target) + target.size() + 2);
        EXPECT_EQ(Names(), before);
    }
    EXPECT_EQ(ReadFileBytes(kept), keptBytes);
}

}  // namespace
