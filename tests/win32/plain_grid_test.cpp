// The list display beside a grid library without our extension table, as
// the host ships its own: this program runs from bin/plaingrid, where
// VEKCtrl.dll is the build that exports no table, so the module's own
// lookup fails. Query, both grids, drill-down, the grid menu's 排序, the
// double-click to the host, copy and export must all still work.
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "dialog/context_menu.h"
#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "host/data_function.h"
#include "listview/grid_extension_lookup.h"
#include "module/module_state.h"
#include "tests/win32/grid_panel_probe.h"
#include "tests/win32/list_test_support.h"
#include "tests/win32/scratch_folder.h"
#include "win/clipboard.h"
#include "win/gbk_text.h"

namespace {

// Passed to `OpenDialog` and stamped on each listed stock, so the date queried and the date served
// agree.
constexpr int kToday = 20100615;
constexpr int kNameColumn = 1;

// Four stocks in three overlapping blocks, whose numbers are indices into `m.stocks` in the order
// pushed. 白酒 with `{3, 0, 2}` holds 茅台, 浦发银行 and 万科A, which is why its drill-down must show three
// rows; inserting a stock earlier would shift every block. `Reindex` comes last, once both lists
// are filled.
Market MakePlainMarket() {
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

int RowCount(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

// Asks the control itself for the text, with the row in `wParam` and the column in `iSubItem`. The
// buffer starts zeroed, so a row or column that does not exist reads as empty, and text past 255
// characters is cut.
std::wstring CellText(HWND list, int row, int column) {
    wchar_t text[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

// The index in the result is the list row, so a test can search the names and use the position it
// finds as the row to click.
std::vector<std::wstring> ColumnTexts(HWND list, int column) {
    std::vector<std::wstring> texts;
    for (int row = 0; row < RowCount(list); ++row) texts.push_back(CellText(list, row, column));
    return texts;
}

// A failed read gives a marker that holds no line break and no block name, so the copy test's line
// counts fail on it rather than pass on stale or empty text.
std::wstring Clipboard(HWND owner) {
    std::wstring text;
    return ReadClipboardText(owner, text) ? text : L"<no text>";
}

// Ctrl+<key> to the focused window, as the host's loop would dispatch it.
void PressCtrl(WPARAM key) {
    // The message is sent straight to the window, so a handler that asks for the Ctrl state finds
    // it only in the thread's key table. The high bit, 0x80, means down. The focus is read once,
    // so both messages go to the same window even if the key moves the focus, and Ctrl is released
    // again before pending messages are pumped, or they would be handled as if it were still held.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = keys[VK_LCONTROL] = 0x80;
    SetKeyboardState(keys);
    HWND focus = GetFocus();
    SendMessageW(focus, WM_KEYDOWN, key, 1);
    // Repeat count 1 with bits 30 and 31 set: the key was down before and is now going up.
    SendMessageW(focus, WM_KEYUP, key, 0xC0000001);
    keys[VK_CONTROL] = keys[VK_LCONTROL] = 0;
    SetKeyboardState(keys);
    PumpPending();
}

// Returns the bytes untranslated, so line breaks and UTF-8 can be checked as written. A file that
// cannot be opened gives a marker, which then fails the searches for block names.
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
    // The first call only measures, the second fills. The length is passed explicitly, so no
    // terminator is counted: 白酒 gives 6 bytes. Empty input measures 0 and skips the second call.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &out[0], size,
                            nullptr, nullptr);
    return out;
}

class PlainGrid : public ::testing::Test {
protected:
    // Leaves every test at the block list of a finished query. The market, jump function and menu
    // chooser are in place before the query is clicked, and the grids are fetched once there are
    // results. A failed `ASSERT` here skips the test body, but `TearDown` still runs.
    void SetUp() override {
        m_market = MakePlainMarket();
        dialog = OpenDialog(kToday);
        ASSERT_TRUE(dialog);
        hwnd = dialog->GetSafeHwnd();
        // The chooser gets the menu and answers with a command id, so `Choose` picks the item
        // without a mouse. It captures the fixture, so `TearDown` takes it off again.
        DialogTestAccess::SetMenuChooser(*dialog,
                                         [this](HMENU menu, POINT) { return Choose(menu); });
        GetModuleState().jumpFunc = &RecordingJumpFunc;
        ClearRecordedJumps();
        ServeListMarket(&m_market);
        ChooseComboItem(hwnd, IDC_PERIOD_COMBO, 2);
        ClickButton(hwnd, IDC_QUERY_BUTTON);
        PumpPending();
        ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));
        ShowList(hwnd);
        blockGrid = GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog));
        stockGrid = GridPanelProbe::StockGrid(DialogTestAccess::Grids(*dialog));
        ASSERT_TRUE(blockGrid && stockGrid);
        blockList = blockGrid->GetSafeHwnd();
        stockList = stockGrid->GetSafeHwnd();
    }
    // The dialog may be null if opening it failed. The hooks and the served market are withdrawn
    // before the dialog goes, while `m_market` and the fixture they point to still exist; the last
    // pump handles what the destruction left in the queue.
    void TearDown() override {
        if (dialog) DialogTestAccess::SetMenuChooser(*dialog, nullptr);
        GetModuleState().jumpFunc = nullptr;
        ClearRecordedJumps();
        ServeListMarket(nullptr);
        dialog.reset();
        PumpPending();
    }

    // The item m_chosen when set (its text kept in m_chosenText), else the
    // 排序 item whose text starts with m_wanted.
    int Choose(HMENU menu) {
        // An id the menu does not hold leaves the text empty, so a comparison with `m_chosenText`
        // shows that the item was absent even though its id is still returned.
        if (m_chosen) {
            wchar_t text[64] = {};
            GetMenuStringW(menu, static_cast<UINT>(m_chosen), text, 64, MF_BYCOMMAND);
            m_chosenText = text;
            return m_chosen;
        }
        HMENU sort = nullptr;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t text[64] = {};
            GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
            if (std::wstring(text) == GbkToWide("排序")) sort = GetSubMenu(menu, i);
        }
        if (!sort) return 0;
        for (int i = 0; i < GetMenuItemCount(sort); ++i) {
            wchar_t text[64] = {};
            GetMenuStringW(sort, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
            // Only the start is compared, so 涨幅 finds an item that goes on after the column's
            // name; the first match wins. The check for an empty `m_wanted` is needed because an
            // empty prefix would match the first item.
            if (!m_wanted.empty() && std::wstring(text).compare(0, m_wanted.size(), m_wanted) == 0)
                return static_cast<int>(GetMenuItemID(sort, i));
        }
        return 0;
    }
    // `m_wanted` is set first because the menu is chosen from while the message is handled. A
    // position of (-1, -1) is how Windows reports a context menu opened from the keyboard, with no
    // mouse point.
    void SortByMenu(HWND list, const wchar_t* head) {
        m_wanted = head;
        SetFocus(list);
        SendMessageW(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(-1, -1));
        PumpPending();
    }

    // Served by address, so it must stay alive and unmoved until `TearDown` withdraws it.
    Market m_market;
    std::unique_ptr<FundFlowDialog> dialog;
    HWND hwnd = nullptr;
    VList* blockGrid = nullptr;
    VList* stockGrid = nullptr;
    HWND blockList = nullptr;
    HWND stockList = nullptr;
    std::wstring m_wanted;
    int m_chosen = 0;
    std::wstring m_chosenText;
};

// Guards the premise of the other tests: with the extended library loaded they could pass without
// exercising the fallback. `GetModuleHandleW` loads nothing, so the library must already be in the
// process, and the path shows which copy it is.
TEST(PlainGridLibrary, TheLoadedLibraryHandsOutNoExtension) {
    HMODULE library = GetModuleHandleW(L"VEKCtrl.dll");
    ASSERT_NE(library, nullptr);
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(library, path, MAX_PATH);
    EXPECT_NE(std::wstring(path).find(L"plaingrid"), std::wstring::npos) << Utf8(path);
    EXPECT_EQ(GetProcAddress(library, kGridExtensionExport), nullptr);
    EXPECT_EQ(GetProcAddress(library, kGridReplaceHeadExport), nullptr);
    EXPECT_EQ(FindGridExtension(), nullptr);
}

TEST_F(PlainGrid, QueryShowsTheBlocksAndADoubleClickTheStocks) {
    EXPECT_TRUE(IsWindowVisible(blockList));
    ASSERT_EQ(RowCount(blockList), 4);  // totals and three blocks
    EXPECT_EQ(CellText(blockList, 0, kNameColumn), GbkToWide("全部股票"));
    EXPECT_EQ(DialogTestAccess::Grids(*dialog).SelectedDataRow(ViewLevel::Blocks), 0);

    // The row of 白酒, wherever the statistic's order put it.
    const std::vector<std::wstring> names = ColumnTexts(blockList, kNameColumn);
    // Stays -1 when the name is missing; the check for at least 1 rejects that as well as the
    // totals in row 0.
    int liquor = -1;
    for (size_t row = 0; row < names.size(); ++row)
        if (names[row] == GbkToWide("白酒")) liquor = static_cast<int>(row);
    ASSERT_GE(liquor, 1);
    DoubleClickGridRow(blockGrid, liquor);
    PaintNow(hwnd);
    EXPECT_TRUE(IsWindowVisible(stockList));
    EXPECT_FALSE(IsWindowVisible(blockList));
    EXPECT_EQ(RowCount(stockList), 3);

    // A stock row opens the stock in the host.
    DoubleClickGridRow(stockGrid, 1);
    ASSERT_EQ(RecordedJumps().size(), 1u);
    // The stock's order in the list is not assumed: the code sent to the host is compared with the
    // code column, just right of the name, in the same row.
    EXPECT_EQ(GbkToWide(RecordedJumps()[0].code.c_str()), CellText(stockList, 1, kNameColumn + 1));
    // The row double-clicked is the selected row as the panel knows it.
    EXPECT_EQ(DialogTestAccess::Grids(*dialog).SelectedDataRow(ViewLevel::Stocks), 1);
}

TEST_F(PlainGrid, TheGridMenuSortsTheBlocksEachWay) {
    constexpr int kChange = 3;  // 涨幅(%)
    // The order matters, since both passes use one dialog: the first choice of the column sorts it
    // descending, and choosing it again turns it ascending.
    for (bool ascending : {false, true}) {
        SCOPED_TRACE(ascending ? "second choice" : "first choice");
        SortByMenu(blockList, GbkToWide("涨幅").c_str());
        const GridSort sort = DialogTestAccess::View(*dialog).Sort(ViewLevel::Blocks);
        EXPECT_EQ(sort.column, kChange);
        EXPECT_EQ(sort.ascending, ascending);
        const std::vector<std::wstring> names = ColumnTexts(blockList, kNameColumn);
        ASSERT_EQ(names.size(), 4u);
        EXPECT_EQ(names[0], GbkToWide("全部股票"));  // the totals row stays on top
        const std::vector<std::wstring> changes = ColumnTexts(blockList, kChange);
        // Row 0 is the totals and takes no part in the order, so the first pair compared is rows 1
        // and 2, then 2 and 3. Equal values pass in both directions.
        for (size_t row = 2; row < changes.size(); ++row) {
            const double above = std::wcstod(changes[row - 1].c_str(), nullptr);
            const double here = std::wcstod(changes[row].c_str(), nullptr);
            EXPECT_TRUE(ascending ? above <= here : above >= here)
                << "row " << row << ": " << above << " then " << here;
        }
    }
}

TEST_F(PlainGrid, CopyTakesTheSelectedRowAndCtrlAEveryRow) {
    // No row is clicked first: the query leaves the totals row selected, so that is the row
    // copied.
    SetFocus(blockList);
    PressCtrl('C');
    const std::wstring one = Clipboard(hwnd);
    EXPECT_NE(one.find(GbkToWide("全部股票")), std::wstring::npos);
    EXPECT_EQ(one.find(GbkToWide("白酒")), std::wstring::npos);
    EXPECT_EQ(std::count(one.begin(), one.end(), L'\n'), 2);  // heads and one row

    PressCtrl('A');
    EXPECT_TRUE(DialogTestAccess::Grids(*dialog).AllRowsSelected(ViewLevel::Blocks));
    PressCtrl('C');
    const std::wstring all = Clipboard(hwnd);
    EXPECT_EQ(std::count(all.begin(), all.end(), L'\n'), 5);  // heads and four rows
    for (const char* name : {"全部股票", "银行", "地产", "白酒"})
        EXPECT_NE(all.find(GbkToWide(name)), std::wstring::npos) << name;
}

// The five line breaks are the heads, the totals and three blocks, each line ending in one. The
// names are searched as UTF-8, the encoding the file must have.
TEST_F(PlainGrid, ExportWritesEveryRow) {
    ScratchFolder folder(L"plaingrid");
    const std::wstring path = folder.Path() + L"\\blocks.csv";
    ASSERT_TRUE(DialogTestAccess::ExportGrid(*dialog, ViewLevel::Blocks, path));
    const std::string csv = ReadFileBytes(path);
    for (const char* name : {"全部股票", "银行", "地产", "白酒"})
        EXPECT_NE(csv.find(Utf8(GbkToWide(name))), std::string::npos) << name;
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 5);
}

// Without the extension a right-click cannot tell the row under it: the
// menu acts on the selected row and opens at the grid's top left.
TEST_F(PlainGrid, ARightClickKeepsTheSelectedRow) {
    RECT item{};
    // `left` is also an input of this message: it says which rectangle of the item is wanted, and
    // the reply overwrites it.
    item.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessageW(blockList, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item)));
    // A point inside row 2, not the selected row 0, so a selection that followed the mouse would
    // show up below.
    POINT at{item.left + 60, (item.top + item.bottom) / 2};
    ClientToScreen(blockList, &at);
    EXPECT_FALSE(DialogTestAccess::EditGrids(*dialog).SelectRowAt(ViewLevel::Blocks, at));
    EXPECT_EQ(DialogTestAccess::Grids(*dialog).SelectedDataRow(ViewLevel::Blocks), 0);
    POINT corner{0, 0};
    ClientToScreen(blockList, &corner);
    const POINT menuAt = DialogTestAccess::Grids(*dialog).SelectedRowPoint(ViewLevel::Blocks);
    EXPECT_EQ(menuAt.x, corner.x);
    EXPECT_EQ(menuAt.y, corner.y);
}

// The widths are those the panel gave; a drag the panel cannot read is not
// taken for the user's choice.
TEST_F(PlainGrid, WidthsAreThoseThePanelGave) {
    const std::vector<int> widths =
        DialogTestAccess::Grids(*dialog).ColumnWidths(ViewLevel::Blocks);
    ASSERT_EQ(widths.size(), 13u);
    for (size_t k = 0; k < widths.size(); ++k)
        EXPECT_EQ(widths[k], static_cast<int>(SendMessageW(blockList, LVM_GETCOLUMNWIDTH, k, 0)))
            << "column " << k;
    const std::vector<int> base =
        DialogTestAccess::Grids(*dialog).BaseColumnWidths(ViewLevel::Blocks);
    // Changes the control behind the panel's back by 50 pixels, as a drag would. The base widths
    // were read just before and must come out the same.
    SendMessageW(blockList, LVM_SETCOLUMNWIDTH, 3, MAKELPARAM(widths[3] + 50, 0));
    EXPECT_EQ(DialogTestAccess::Grids(*dialog).BaseColumnWidths(ViewLevel::Blocks), base);
}

// The host's library names no column in its double-click: a double-click on
// a leader's name opens the block as anywhere on its row, and the grid
// menu opens the selected row's leaders.
TEST_F(PlainGrid, ALeadersDoubleClickOpensTheBlockAndTheMenuTheLeader) {
    SetWindowPos(hwnd, nullptr, 0, 0, 1500, 700, SWP_NOMOVE | SWP_NOZORDER);
    PaintNow(hwnd);
    const std::vector<std::wstring> names = ColumnTexts(blockList, kNameColumn);
    int bank = -1;
    for (size_t row = 0; row < names.size(); ++row)
        if (names[row] == GbkToWide("银行")) bank = static_cast<int>(row);
    ASSERT_GE(bank, 1);
    constexpr int kTopChange = 10;  // 领涨股
    constexpr int kTopNet = 11;     // 最大净流入股
    // Both names are read before the drill-down and kept as local copies, which `cases` refers to
    // by reference further down.
    const std::wstring topChange = CellText(blockList, bank, kTopChange);
    const std::wstring topNet = CellText(blockList, bank, kTopNet);
    ASSERT_FALSE(topChange.empty());
    DoubleClickGridCell(blockGrid, bank, kTopChange);
    PaintNow(hwnd);
    EXPECT_TRUE(RecordedJumps().empty());
    EXPECT_TRUE(DialogTestAccess::View(*dialog).AtStocks());

    // Back at the blocks the row entered stays selected: its menu.
    ClickButton(hwnd, IDC_BACK_BUTTON);
    PaintNow(hwnd);
    // Stops here on a mismatch, because the menu acts on the selected row and the names expected
    // below belong to this one.
    ASSERT_EQ(DialogTestAccess::Grids(*dialog).SelectedDataRow(ViewLevel::Blocks), bank);
    const struct {
        int item;
        const char* text;
        const std::wstring& name;
    } cases[] = {{kMenuOpenTopChange, "打开领涨股 ", topChange},
                 {kMenuOpenTopNet, "打开最大净流入股 ", topNet}};
    const Market& m = m_market;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptied for each case, so the count of one jump covers this menu choice alone.
        ClearRecordedJumps();
        // A nonzero id switches `Choose` from the sort submenu to this item.
        m_chosen = c.item;
        SetFocus(blockList);
        SendMessageW(blockList, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(blockList),
                     MAKELPARAM(-1, -1));
        PumpPending();
        EXPECT_EQ(m_chosenText, GbkToWide(c.text) + c.name);
        ASSERT_EQ(RecordedJumps().size(), 1u);
        // The stock of that name, with its code and market.
        const auto stock =
            std::find_if(m.stocks.begin(), m.stocks.end(),
                         [&](const MarketStock& s) { return GbkToWide(s.name) == c.name; });
        ASSERT_NE(stock, m.stocks.end());
        EXPECT_EQ(RecordedJumps()[0].code, stock->code);
        EXPECT_EQ(RecordedJumps()[0].market, stock->market);
        // Opening a leader leaves the view at the blocks, so the second case starts from the same
        // selected row.
        EXPECT_FALSE(DialogTestAccess::View(*dialog).AtStocks());
    }
}

}  // namespace
