// The context menus and the keys of copy: a grid's menu (复制, 全选,
// 导出CSV…) from a right-click on its rows or the keyboard's menu key, a
// chart bar's menu (复制 of that item's row), and Ctrl+C / Ctrl+A in a grid.
#include <windows.h>

#include <cstring>

#include "dialog/context_menu.h"
#include "dialog/fund_flow_dialog.h"
#include "listview/grid_export.h"
#include "listview/grid_keys.h"
#include "win/gbk_text.h"

namespace {

// A popup menu, destroyed on scope exit.
class PopupMenu {
public:
    PopupMenu() : m_menu(CreatePopupMenu()) {}
    ~PopupMenu() {
        if (m_menu) DestroyMenu(m_menu);
    }
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;
    HMENU Get() const { return m_menu; }
    void Add(int id, const char* gbk, UINT flags = 0) {
        const std::wstring text = GbkToWide(gbk);
        if (m_menu) AppendMenuW(m_menu, MF_STRING | flags, static_cast<UINT_PTR>(id), text.c_str());
    }
    void AddSeparator() {
        if (m_menu) AppendMenuW(m_menu, MF_SEPARATOR, 0, nullptr);
    }

private:
    HMENU m_menu;
};

bool FromKeyboard(POINT screen) { return screen.x == -1 && screen.y == -1; }

}  // namespace

int FundFlowDialog::ChooseFromMenu(HMENU menu, POINT screen) const {
    if (!menu) return 0;
    if (m_chooseFromMenu) return m_chooseFromMenu(menu, screen);
    return static_cast<int>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                           screen.x, screen.y, 0, m_hWnd, nullptr));
}

LRESULT FundFlowDialog::OnGridKey(WPARAM key, LPARAM flags) {
    const ViewLevel level = GridKeyLevel(flags);
    // The keyboard's menu: the menu key, or Shift+F10.
    const bool menuKey = key == VK_APPS || (key == VK_F10 && GridKeyShift(flags));
    if (menuKey && !GridKeyCtrl(flags)) {
        GridMenu(level, POINT{-1, -1});
        return 1;
    }
    // Backspace, F5 and (without the dialog manager) Enter do in a grid what
    // they do elsewhere in the window (dialog_keys.cpp).
    if (!GridKeyCtrl(flags) && !GridKeyShift(flags)) {
        switch (key) {
            case VK_BACK:
                OnBackKey();
                return 1;
            case VK_F5:
                OnRefreshKey();
                return 1;
            case VK_RETURN:
                OnEnterKey();
                return 1;
            default:
                break;
        }
    }
    if (!GridKeyCtrl(flags) || GridKeyShift(flags)) return 0;
    switch (key) {
        case 'C':
            CopyGrid(level);
            return 1;
        case 'A':
            m_grids.SelectAllRows(level);
            return 1;
        case VK_SPACE:
            // The selected row's block joins or leaves the 逐日 comparison;
            // a plain Space stays the grid's.
            if (level != ViewLevel::Blocks) return 0;
            ToggleComparedSelectedRow();
            return 1;
        default:
            return 0;
    }
}

void FundFlowDialog::OnContextMenu(HWND window, POINT screen) {
    ViewLevel level = ViewLevel::Blocks;
    if (m_grids.LevelOfWindow(window, level)) {
        GridMenu(level, screen);
        return;
    }
    if (window == m_hWnd && ChartDrawsDisplay()) {
        POINT client = screen;
        if (FromKeyboard(screen)) {
            // From the keyboard: at the highlighted item (its tip's place),
            // else at the display's corner, where no item's 复制 is offered.
            client = m_view.Hover() >= 0 ? m_pointer : POINT{m_display.left + 8, m_display.top + 8};
            screen = client;
            ClientToScreen(m_hWnd, &screen);
        } else {
            ScreenToClient(m_hWnd, &client);
        }
        if (PtInRect(&m_display, client)) {
            ChartMenu(client, screen);
            return;
        }
    }
    DefaultProc(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(screen.x, screen.y));
}

void FundFlowDialog::GridMenu(ViewLevel level, POINT screen) {
    // From the keyboard the menu opens at the selected row; a right-click
    // selects the row under it first.
    if (FromKeyboard(screen)) {
        screen = m_grids.SelectedRowPoint(level);
    } else {
        m_grids.SelectRowAt(level, screen);
    }
    PopupMenu menu;
    menu.Add(kMenuCopy, "复制");
    menu.Add(kMenuSelectAll, "全选");
    menu.Add(kMenuExport, "导出CSV…");
    // Sorting without a click on a head, which the host's grid library need not report.
    m_grids.AppendSortMenu(menu.Get(), level, kMenuSortFirst);
    const int chosen = ChooseFromMenu(menu.Get(), screen);
    if (const int column = m_grids.SortColumnOfItem(level, chosen, kMenuSortFirst); column >= 0)
        SortGridBy(level, column);
    switch (chosen) {
        case kMenuCopy:
            CopyGrid(level);
            break;
        case kMenuSelectAll:
            m_grids.SelectAllRows(level);
            break;
        case kMenuExport:
            ExportWithFileDialog(level);
            break;
        default:
            break;
    }
}

void FundFlowDialog::ChartMenu(POINT client, POINT screen) {
    // 复制 of the item under the pointer, when there is one.
    int index = -1;
    const ViewLevel level = m_view.Level();
    const bool results = m_statistics && m_hasResults && m_notice.empty();
    if (results) {
        const ItemRange& range = m_view.Range();
        const int k = m_chart.HitItem(level, client, range.count);
        const chart::LevelList list = ShownList();
        const bool listed =
            k >= 0 && (level == ViewLevel::Stocks ? list.Stock(range.first + k) != nullptr
                                                  : list.Block(range.first + k) != nullptr);
        if (listed) index = range.first + k;
    }
    PopupMenu menu;
    if (index >= 0) {
        menu.Add(kMenuCopy, "复制");
        menu.AddSeparator();
    }
    // The ranking chart's own option; the 逐日 display has none.
    const bool ranking = m_view.Display() == DisplayMode::Chart;
    // The ranking of the blocks opens the whole market's stocks from
    // anywhere on it, as a bar opens its block's.
    const bool market =
        results && ranking && level == ViewLevel::Blocks && m_statistics->MarketBlock() != nullptr;
    if (market) menu.Add(kMenuAllStocks, "全部股票");
    if (ranking) menu.Add(kMenuSignedBars, "正负柱", m_chart.SignedBars() ? MF_CHECKED : 0);
    if (index < 0 && !ranking) return;
    switch (ChooseFromMenu(menu.Get(), screen)) {
        case kMenuCopy:
            if (index >= 0) CopyChartItem(level, index);
            break;
        case kMenuAllStocks:
            if (market) EnterMarket();
            break;
        case kMenuSignedBars:
            if (ranking) SetSignedBars(!m_chart.SignedBars());
            break;
        default:
            break;
    }
}

void FundFlowDialog::SetSignedBars(bool on) {
    if (m_chart.SignedBars() == on) return;
    m_chart.SetSignedBars(on);
    SaveSettings();
    // The kept image shows the bars as laid out: lay them out again.
    Refresh();
}

void FundFlowDialog::ExportWithFileDialog(ViewLevel level) {
    const BlockFlowItem* block = level == ViewLevel::Stocks ? m_view.SelectedBlock() : nullptr;
    const std::string name = ExportFileName(
        block ? std::string(block->szName, strnlen(block->szName, sizeof block->szName)) : "",
        HostTimeToDate(m_periodStart), HostTimeToDate(m_periodEnd), m_view.Statistic());
    m_copyExport.ExportWithFileDialog(m_grids.TableOf(level, true), GridOfLevel(level),
                                      GbkToWide(name));
}
