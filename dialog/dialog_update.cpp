// The update step and the paint: what the display shows is ranked, laid out
// and filled when it changes (a query ended, the statistic, the level, the
// range, the display mode, the size); the paint only draws what was laid out.
#include "chart/chart_geometry.h"
#include "dialog/fund_flow_dialog.h"
#include "dialog/query_status.h"
#include "dialog/resource.h"
#include "win/scoped_gdi.h"

namespace {
// The display area of a client rectangle: below the control band, whose
// height the chart's geometry defines.
RECT DisplayAreaOf(const RECT& client) {
    const chart::Rect d = chart::DisplayArea(
        chart::Rect{static_cast<int>(client.left), static_cast<int>(client.top),
                    static_cast<int>(client.right), static_cast<int>(client.bottom)});
    return RECT{d.left, d.top, d.right, d.bottom};
}
}  // namespace

chart::LevelList FundFlowDialog::ShownList() const {
    if (m_view.AtStocks()) return chart::StockList(m_view.SelectedBlock());
    if (m_statistics) return chart::BlockList(m_statistics->m_arrBlocks);
    return chart::LevelList{};
}

chart::ChartTheme FundFlowDialog::Theme() const {
    return chart::ChartTheme{m_host.colors, m_host.fonts};
}

void FundFlowDialog::ComputeDisplayArea() {
    RECT client{};
    GetClientRect(m_hWnd, &client);
    m_fullDisplay = DisplayAreaOf(client);
    // The update step gives the strip of a stock's blocks its part.
    m_display = m_fullDisplay;
}

void FundFlowDialog::InvalidateDisplay() {
    // A null window would mean every window of the desktop.
    if (m_hWnd) InvalidateRect(m_hWnd, &m_display, TRUE);
}

std::string FundFlowDialog::DisplayNoticeText() const {
    return m_acceptsInput ? DisplayNotice(m_hasResults, m_notice) : m_notice;
}

void FundFlowDialog::ShowStatus() {
    const bool results = m_hasResults && m_statistics && m_notice.empty();
    const BlockFlowItem* block = results && m_view.AtStocks() ? m_view.SelectedBlock() : nullptr;
    std::string text = block ? StockBlocksStatus() : std::string();
    if (block && text.empty()) text = BlockStatusText(*block, SelectedIndicator());
    m_status.SetBlock(std::move(text));
    m_queryRun.Progress().SetText(m_status.Text().c_str());
}

void FundFlowDialog::Refresh() {
    Update();
    // In list display the grid's frame covers the display area and paints
    // itself; the dialog beneath it has nothing to show there (unless a
    // notice stands in place of the grids).
    const bool covered = !ChartDrawsDisplay() && m_grids.HasFrame(m_view.Level());
    if (!covered) InvalidateDisplay();
}

void FundFlowDialog::Update() {
    // While a run is on the stack the view stays as it was (its input is
    // gated); the run's end brings the display up to date.
    if (!m_hWnd || !m_acceptsInput) return;
    PlaceStockBlocks();
    const int indicator = m_view.Statistic();
    // A notice (why the last query shows nothing) stands in place of the
    // chart or the grids, whose empty or all-zero picture would say nothing;
    // before the first results the chart says how to get them.
    const bool results = m_hasResults && m_statistics && m_notice.empty();
    m_chart.SetNotice(DisplayNoticeText());
    ShowStatus();
    // Only the chart shows the focus; asking for it is a round trip to the
    // window system under Wine, as dear as a tenth of a grid's refill.
    if (ChartDrawsDisplay()) m_chart.SetFocusCue(GetFocus() == m_hWnd);
    // Shown or hidden only when that changes: each call is a round trip to
    // the window system.
    const bool back = m_view.AtStocks();
    if ((IsWindowVisible(m_backButton) != FALSE) != back)
        ShowWindow(m_backButton, back ? SW_SHOW : SW_HIDE);
    if (!ChartDrawsDisplay()) {
        // The heads of a grid without rows name the statistic; hidden under
        // the chart they wait for the list display (building them costs a
        // statistic change in the chart more than its layout).
        if (indicator != m_headsIndicator) {
            m_headsIndicator = indicator;
            m_grids.BuildHeads(indicator);
        }
        m_grids.Place(m_view.Level(), m_display, m_host.colors);
        if (results) {
            if (m_view.AtStocks()) {
                m_grids.FillStocks(m_view.SelectedBlock(), indicator, m_host.colors,
                                   m_view.Sort(ViewLevel::Stocks));
            } else {
                m_grids.SetBlockMarks(ComparedRowMarks());
                const BlockFlowItem* rowBlock = m_view.BlockRowItem();
                const int row = m_grids.FillBlocks(
                    m_statistics->m_arrBlocks, m_statistics->m_arrStocks, indicator, m_host.colors,
                    m_view.BlockRow(), m_view.Sort(ViewLevel::Blocks), rowBlock);
                // The selection follows its block to the row a new order gave it.
                m_view.RememberBlockRow(row, rowBlock);
            }
        }
        // A fill repaints the rows it wrote; without results the grid shows
        // the heads of a grid without rows again.
        if (!results) {
            m_grids.BuildHeads(indicator);
            m_grids.Invalidate(m_view.Level());
        }
        return;
    }
    m_grids.HideAll();
    if (m_view.Display() == DisplayMode::Daily) {
        UpdateDaily(results);
        return;
    }
    if (results) {
        if (m_view.AtStocks()) {
            // The market's record is in no block list: never looked up by name.
            if (AtMarket())
                m_statistics->SortDistinctStocks(indicator);
            else if (m_view.SelectedBlock())
                m_statistics->SortBlockStocks(m_view.SelectedBlockName(), indicator);
        } else {
            m_statistics->SortBlocks(indicator);
        }
        m_view.FitRange(ShownList().Size());
    }
    m_chart.Layout(m_display, Theme(), ShownList(), indicator, m_view, results);
}

void FundFlowDialog::OnPaint() {
    ScopedPaintDC dc(m_hWnd);
    // In list display the grids' frames are child windows and paint
    // themselves.
    if (!ChartDrawsDisplay()) return;
    OnPrintClient(dc);
}

// PrintWindow under Wine sends only WM_PRINT: the chart is drawn into the
// given DC by the same code.
void FundFlowDialog::OnPrintClient(HDC dc) {
    if (!dc || !ChartDrawsDisplay()) return;
    RECT client{};
    GetClientRect(m_hWnd, &client);
    // A run builds statistics of its own, so during it the results shown
    // before are drawn as they were last laid out.
    const bool results = m_hasResults && m_statistics && m_notice.empty();
    if (m_view.Display() == DisplayMode::Daily) {
        m_dailyChart.Paint(dc, client, m_display, Theme(), m_view.Daily(), m_pointer, results);
        return;
    }
    // The statistic comes with the scene laid out in the update step: the
    // paint asks no control, whose answer under Wine can take longer than
    // the copy of the image.
    m_chart.Paint(dc, client, m_display, Theme(), results ? ShownList() : chart::LevelList{},
                  m_view, m_pointer, results);
}

// Only the control band is erased, in the button-face colour; the display
// area below is left to the paint.
BOOL FundFlowDialog::OnEraseBkgnd(HDC dc) {
    RECT client{};
    GetClientRect(m_hWnd, &client);
    const RECT display = DisplayAreaOf(client);
    ScopedRegion band(CreateRectRgnIndirect(&client));
    ScopedRegion below(CreateRectRgnIndirect(&display));
    if (!band || !below || CombineRgn(band, band, below, RGN_XOR) == ERROR) return FALSE;
    ScopedBrush face(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
    {
        ScopedWindowOrg origin(dc, client.left, client.top);
        FillRgn(dc, band, face);
    }
    return FALSE;
}

void FundFlowDialog::OnSize(UINT type, int cx, int cy) {
    NoteSizeChange(type);
    DefaultProc(WM_SIZE, type, MAKELPARAM(cx, cy));
    if (type != SIZE_MINIMIZED) m_toolbar.Follow(cx);
    ComputeDisplayArea();
    Refresh();
}

// The controls report the user's choice into the view, which the update
// step reads.
void FundFlowDialog::OnDisplayChange() {
    DisplayMode chosen = m_view.Display();
    if (ReadDisplayMode(chosen)) m_view.SetDisplay(chosen);
    Refresh();
}

void FundFlowDialog::OnSelChangeIndicator() {
    m_view.SetStatistic(SelectedIndicator());
    Refresh();
}

void FundFlowDialog::OnBack() {
    m_view.Back(m_statistics ? m_statistics->BlockCount() : 0);
    m_chart.ForgetBars();
    Refresh();
}
