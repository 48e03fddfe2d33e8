/*
 * Lists the blocks a stock belongs to, as texts and as a list box in the dialog. StockBlockLines
 * ranks and words the lines, which serve both the one-line status text and SetLines, which keeps
 * them and fills the box. Row 0 of the box is the caption and row k + 1 is line k; SelectedBlock
 * relies on this to turn the selection back into a block. Create comes first, as it clears lines
 * and colours set earlier; the box then stays hidden until Place.
 */
#include "dialog/stock_blocks_panel.h"

#include <algorithm>
#include <utility>

#include "chart/bar_names.h"
#include "chart/chart_tips.h"
#include "chart/chart_units.h"
#include "engine/stock_blocks_index.h"
#include "win/gbk_text.h"
#include "win/scoped_gdi.h"

namespace {

std::string NameOf(const BlockFlowItem& block) {
    return chart::NameOfField(block.szName, sizeof block.szName);
}

std::string NameOf(const StockFlowItem& stock) {
    return chart::NameOfField(stock.szName, sizeof stock.szName);
}

}  // namespace

// Each line keeps a pointer to its block, not a copy, so the blocks must outlive the lines.
// Without a valid indicator the lines are bare names in the index's order.
std::vector<StockBlockLine> StockBlockLines(const StockBlocksIndex& index,
                                            const StockFlowItem& stock, int indicator) {
    std::vector<const BlockFlowItem*> blocks = index.BlocksOf(stock);
    if (IsIndicator(indicator)) {
        // The index's order is the block array's when it was built, which a
        // ranking reorders: the lines take their own.
        std::vector<std::pair<int, const BlockFlowItem*>> ranked;
        for (const BlockFlowItem* block : blocks)
            ranked.push_back({index.Rank(*block, indicator), block});
        // Lower rank first, equal ranks by the bytes of the name: B ranked 3, C ranked 1 and A
        // ranked 3 come out as C, A, B. Blocks equal in both keep the index's order.
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
            if (a.first != b.first) return a.first < b.first;
            return NameOf(*a.second) < NameOf(*b.second);
        });
        for (size_t k = 0; k < ranked.size(); ++k) blocks[k] = ranked[k].second;
    }
    std::vector<StockBlockLine> lines;
    for (const BlockFlowItem* block : blocks) {
        StockBlockLine line;
        line.block = block;
        line.text = NameOf(*block);
        if (IsIndicator(indicator)) {
            // Each figure in the unit of its own size, as the status line's.
            const double value = IndicatorValue(*block, indicator);
            // The size without its sign picks the unit, so an outflow is shown in the same unit as
            // an inflow of equal size.
            const ShownUnit unit = chart::ChartUnitFor(indicator, value < 0 ? -value : value);
            std::string figure = chart::TipFigure(indicator, unit, value);
            if (value > 0 && !figure.empty() && figure[0] != '0') figure = "+" + figure;
            line.text += " " + figure + " 第" + std::to_string(index.Rank(*block, indicator));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string StockBlocksCaption(const StockFlowItem& stock) { return NameOf(stock) + " 所属板块"; }

std::string StockBlocksStatusText(const StockFlowItem& stock,
                                  const std::vector<StockBlockLine>& lines) {
    if (lines.empty()) return NameOf(stock) + " 不属于任何板块";
    std::string text = StockBlocksCaption(stock) + "：";
    // The separator goes before every line but the first, so two lines A and B read "A · B" after
    // the caption.
    for (size_t k = 0; k < lines.size(); ++k) text += (k ? " · " : "") + lines[k].text;
    return text;
}

// Destroying first means a second call leaves no earlier list box behind. It also drops the lines
// and the brush, so SetLines and SetColors have to follow Create.
bool StockBlocksPanel::Create(HWND parent, int listId) {
    Destroy();
    const HINSTANCE instance =
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    // Made without WS_VISIBLE and with no size, so nothing shows before Place. There is no
    // LBS_SORT: rows must stay in the order they were added for SelectedBlock to find the right
    // line. LBS_NOINTEGRALHEIGHT keeps the box at the height it is given, not cut down to whole
    // rows.
    m_list = CreateWindowExW(
        WS_EX_CLIENTEDGE, L"LISTBOX", L"",
        WS_CHILD | WS_TABSTOP | WS_GROUP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, 0, 0,
        0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(listId)), instance, nullptr);
    if (!m_list) return false;
    // The dialog's own font, as its controls have, in lines a little apart
    // as the grids' rows are.
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(parent, WM_GETFONT, 0, 0));
    SendMessageW(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ScopedGetDC dc(m_list);
    if (dc.get() && font) {
        // A new DC measures with its default font, so the dialog's font is selected before the
        // metrics are read. A text height of 16 gives rows of 24 pixels.
        ScopedSelectObject select(dc, font);
        TEXTMETRICW metrics{};
        if (GetTextMetricsW(dc, &metrics) && metrics.tmHeight > 0)
            SendMessageW(m_list, LB_SETITEMHEIGHT, 0, MAKELPARAM(metrics.tmHeight + 8, 0));
    }
    return true;
}

void StockBlocksPanel::Destroy() {
    // The window may already be gone, since Windows destroys child windows along with their
    // parent.
    if (m_list && IsWindow(m_list)) DestroyWindow(m_list);
    m_list = nullptr;
    m_background.reset();
    m_shown = false;
    m_strip = RECT{};
    m_lines.clear();
}

void StockBlocksPanel::Place(const RECT& strip) {
    if (!m_list) return;
    // An unchanged strip is skipped only while the list shows; after Hide the same strip must
    // still bring it back.
    if (m_shown && EqualRect(&strip, &m_strip)) return;
    m_strip = strip;
    MoveWindow(m_list, strip.left, strip.top, strip.right - strip.left, strip.bottom - strip.top,
               TRUE);
    if (!m_shown) {
        // SW_SHOWNA shows the list without activating it, so the keyboard focus stays where it
        // was.
        ShowWindow(m_list, SW_SHOWNA);
        m_shown = true;
    }
}

void StockBlocksPanel::Hide() {
    if (!m_shown) return;
    // The keyboard leaves with it: a hidden list would take every key.
    HWND parent = GetParent(m_list);
    if (GetFocus() == m_list && parent) SetFocus(parent);
    ShowWindow(m_list, SW_HIDE);
    m_shown = false;
}

void StockBlocksPanel::SetLines(const std::string& caption, std::vector<StockBlockLine> lines) {
    // The lines are kept even when there is no list box; drawing is then held off during the
    // refill so the rows do not flicker in one by one.
    m_lines = std::move(lines);
    if (!m_list) return;
    SendMessageW(m_list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(m_list, LB_RESETCONTENT, 0, 0);
    const auto add = [this](const std::string& gbk) {
        const std::wstring text = GbkToWide(gbk);
        SendMessageW(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    };
    // An empty caption still gets its row when there are lines, as otherwise each row would stand
    // for the wrong block. With neither, the list stays empty.
    if (!caption.empty() || !m_lines.empty()) add(caption);
    for (const StockBlockLine& line : m_lines) add(line.text);
    // Row 1 is the first block. Selecting by message sends the parent no LBN_SELCHANGE.
    if (!m_lines.empty()) SendMessageW(m_list, LB_SETCURSEL, 1, 0);
    SendMessageW(m_list, WM_SETREDRAW, TRUE, 0);
    // Turning redraw back on does not itself repaint the rows.
    InvalidateRect(m_list, nullptr, TRUE);
}

void StockBlocksPanel::SetColors(const ColorScheme& scheme) {
    m_text = scheme.colors[NameColor];
    m_back = scheme.colors[BackColor];
    // Text in the colour of its background could not be read, so equal colours leave no brush and
    // Colour then changes nothing.
    m_background.reset(m_text != m_back ? CreateSolidBrush(m_back) : nullptr);
    if (m_list) InvalidateRect(m_list, nullptr, TRUE);
}

// Null means the DC was left as it was. The brush stays the panel's: the caller must not delete
// it, and the handle lasts only until the next SetColors or Destroy.
HBRUSH StockBlocksPanel::Colour(HDC dc) const {
    if (!m_background) return nullptr;
    SetTextColor(dc, m_text);
    SetBkColor(dc, m_back);
    return m_background.get();
}

const BlockFlowItem* StockBlocksPanel::SelectedBlock() const {
    if (!m_list) return nullptr;
    // Line 0 is the caption.
    const LRESULT at = SendMessageW(m_list, LB_GETCURSEL, 0, 0);
    if (at == LB_ERR || at < 1 || static_cast<size_t>(at) > m_lines.size()) return nullptr;
    return m_lines[static_cast<size_t>(at - 1)].block;
}
