// The user's input on the results: the chart's mouse (range-bar drags and
// presses, hover, double-clicks) and the grids' double-clicks. Each decides through the view
// state's transitions; the host's jump function opens a stock.
#include <cstring>

#include "chart/bar_names.h"
#include "dialog/fund_flow_dialog.h"
#include "listview/grid_clicks.h"

namespace {
LPARAM PointParam(POINT p) { return MAKELPARAM(p.x, p.y); }

// The grid row of a double-click; 0 (the head row, which opens nothing) for
// anything else.
int NotifiedRow(const GridPanel& grids, const NMHDR* header) {
    const std::optional<GridNotice> notice = grids.ReadNotice(header);
    return notice && notice->kind == GridNotice::Kind::DoubleClick ? notice->gridRow : 0;
}
}  // namespace

void FundFlowDialog::JumpTo(const StockFlowItem& stock) const {
    // Without a registered jump function there is no one to hand it to.
    const HostJumpFunc jump = m_host.jumpFunc;
    if (!jump) return;
    char code[8] = {};
    std::memcpy(code, stock.szCode, sizeof stock.szCode);
    code[sizeof stock.szCode - 1] = '\0';
    jump(code, stock.nMarket, kJumpArgs[0], kJumpArgs[1], kJumpArgs[2], kJumpArgs[3], kJumpArgs[4]);
}

void FundFlowDialog::EnterBlock(const std::string& name) {
    BlockFlowItem* block = m_statistics ? m_statistics->FindBlock(name) : nullptr;
    m_view.EnterBlock(block, name, block ? block->nStockCount : 0);
    Refresh();
}

bool FundFlowDialog::EnterMarket() {
    BlockFlowItem* market = m_statistics && m_hasResults ? m_statistics->MarketBlock() : nullptr;
    if (!market) return false;
    m_view.RememberBlockRow(0);
    m_view.EnterBlock(market, kMarketBlockName, static_cast<int>(market->arrStocks.size()));
    Refresh();
    return true;
}

bool FundFlowDialog::AtMarket() const {
    return m_statistics && m_view.AtStocks() && m_view.SelectedBlock() &&
           m_view.SelectedBlock() == m_statistics->MarketBlock();
}

void FundFlowDialog::OnLButtonDown(UINT flags, POINT p) {
    if ((flags & MK_CONTROL) && m_view.Display() == DisplayMode::Chart && ToggleComparedAt(p)) {
        // Picked for the 逐日 display's comparison, and marked; no drag starts.
        Refresh();
        DefaultProc(WM_LBUTTONDOWN, flags, PointParam(p));
        return;
    }
    if (ShownChart shown = ChartShown()) {
        // A click on the chart gives it the keyboard focus (the dialog's
        // own), so its keys work on its items or days.
        if (PtInRect(&m_display, p) && GetFocus() != m_hWnd) SetFocus(m_hWnd);
        const ItemRange pressed = shown.Chart().Press(shown.Range(), p);
        if (pressed != shown.Range()) {
            shown.SetRange(pressed);
            Refresh();
        }
    }
    DefaultProc(WM_LBUTTONDOWN, flags, PointParam(p));
}

void FundFlowDialog::OnLButtonUp(UINT flags, POINT p) {
    // Both: the display may have changed while the button was down.
    m_chart.Release();
    m_dailyChart.Release();
    DefaultProc(WM_LBUTTONUP, flags, PointParam(p));
}

void FundFlowDialog::OnMouseMove(UINT flags, POINT p) {
    m_pointer = p;
    // Asked on every move: the system sends one WM_MOUSELEAVE when the
    // pointer leaves the window after the last request.
    TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, m_hWnd, 0};
    TrackMouseEvent(&leave);
    if (ShownChart shown = ChartShown()) {
        chart::ChartCore& chart = shown.Chart();
        const ItemRange dragged = chart.Drag(shown.Range(), p, m_display);
        if (chart.Dragging()) {
            if (dragged != shown.Range()) {
                shown.SetRange(dragged);
                Update();
            }
            InvalidateDisplay();
        }
        const bool overDisplay = PtInRect(&m_display, p) != FALSE;
        if (!chart.ButtonDown() && overDisplay) {
            if (chart.TrackHover(shown, p)) InvalidateDisplay();
            if (m_view.Display() == DisplayMode::Chart) NoteChartHover();
        }
        if (!overDisplay && chart.LeaveHover(shown)) InvalidateDisplay();
    }
    DefaultProc(WM_MOUSEMOVE, flags, PointParam(p));
}

// Also while a run is in progress: dropping the hover reads no results, and
// a tip kept now would show again after the run with the pointer elsewhere.
void FundFlowDialog::OnMouseLeave() {
    if (m_chart.LeaveHover(m_view)) InvalidateDisplay();
    if (m_dailyChart.LeaveHover(m_view.EditDaily())) InvalidateDisplay();
}

bool FundFlowDialog::OpenItem(int item) {
    if (!m_statistics || item < 0) return false;
    const chart::LevelList list = ShownList();
    if (!m_view.AtStocks()) {
        const BlockFlowItem* block = list.Block(item);
        if (!block) return false;
        EnterBlock(chart::NameOfField(block->szName, sizeof block->szName));
        return true;
    }
    const StockFlowItem* stock = list.Stock(item);
    if (!stock) return false;
    JumpTo(*stock);
    return true;
}

void FundFlowDialog::OnLButtonDblClk(UINT flags, POINT p) {
    ShownChart shown = ChartShown();
    // On the range bar: every item or day in view.
    if (shown && shown.Chart().OnRangeBar(p)) {
        const ItemRange before = shown.Range();
        shown.Apply(AllKeepingHighlight(shown.Highlighted()));
        if (shown.Range() != before) Refresh();
        return;
    }
    // The 逐日 display opens nothing: the ranking chart's items are not
    // where its days are.
    if (m_view.Display() != DisplayMode::Daily) {
        const ItemRange& range = m_view.Range();
        const int k = m_chart.HitItem(m_view.Level(), p, range.count);
        if (k >= 0 && OpenItem(range.first + k)) return;
    }
    DefaultProc(WM_LBUTTONDBLCLK, flags, PointParam(p));
}

void FundFlowDialog::OnDblClickBlockGrid(const NMHDR* header) {
    const int gridRow = NotifiedRow(m_grids, header);
    // The grid tells of double-clicks only: Ctrl with one picks the block
    // for the 逐日 display's comparison instead of entering it.
    if (GetKeyState(VK_CONTROL) < 0) {
        if (m_grids.HasGrid(ViewLevel::Blocks) && m_statistics && ToggleComparedRow(gridRow - 1))
            Refresh();
        return;
    }
    ChooseBlockRow(gridRow);
}

void FundFlowDialog::OnDblClickStockGrid(const NMHDR* header) {
    ChooseStockRow(NotifiedRow(m_grids, header));
}

void FundFlowDialog::ChooseBlockRow(int gridRow) {
    if (!m_grids.HasGrid(ViewLevel::Blocks) || !m_statistics) return;
    // The row's block as the grid shows it, whatever its sort.
    const BlockClick click = DecideBlockGridDblClick(
        gridRow, m_hasResults, true,
        [this](int dataRow) { return m_grids.NameInRow(ViewLevel::Blocks, dataRow); },
        [this, gridRow](const std::string& name) {
            return ShownBlockInRow(m_grids.ShownBlocks(), gridRow - 1, name);
        });
    if (click.action == BlockClickAction::Ignore) return;
    if (click.action == BlockClickAction::EnterMarket && EnterMarket()) return;
    m_view.RememberBlockRow(click.blockRow, click.block);
    if (click.action == BlockClickAction::EnterBlock)
        m_view.EnterBlock(click.block, click.blockName, click.stockTotal);
    // The grid shows the remembered row selected, also when only the row
    // changed (the totals row).
    Refresh();
}

void FundFlowDialog::ChooseStockRow(int gridRow) {
    if (!m_host.jumpFunc || !m_grids.HasGrid(ViewLevel::Stocks)) return;
    // The row's stock as the grid shows it, whatever its sort.
    const StockClick click = DecideStockGridDblClick(
        gridRow, m_hasResults, true,
        [this](int dataRow) { return m_grids.NameInRow(ViewLevel::Stocks, dataRow); },
        m_grids.ShownStocks());
    if (!click.jump) return;
    m_host.jumpFunc(click.code.data(), click.market, kJumpArgs[0], kJumpArgs[1], kJumpArgs[2],
                    kJumpArgs[3], kJumpArgs[4]);
}
