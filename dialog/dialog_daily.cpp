// The 逐日 (day by day) display of the dialog: which item's days it shows,
// the blocks compared and its layout in the update step (its keys and mouse
// are the shown chart's, dialog_keys.cpp and dialog_input.cpp). Ctrl+click
// on a block of the chart, Ctrl+Space on its highlighted block or
// Ctrl+double-click in the block grid picks it for a comparison.
#include <cstring>

#include "chart/bar_names.h"
#include "chart/daily_layout.h"
#include "dialog/fund_flow_dialog.h"
#include "dialog/query_status.h"
#include "listview/grid_columns.h"

namespace {

std::string CodeOf(const StockFlowItem& stock) {
    return chart::NameOfField(stock.szCode, sizeof stock.szCode);
}

std::string NameOf(const BlockFlowItem& block) {
    return chart::NameOfField(block.szName, sizeof block.szName);
}

// The first member in the block's own order that matches by code or by name. An empty code or name
// matches nothing, so a caller passes an empty string to leave that test out, and two empty
// strings give nullptr.
const StockFlowItem* FindMember(const BlockFlowItem* block, const std::string& code,
                                const std::string& name) {
    if (!block) return nullptr;
    for (const StockFlowItem* stock : block->arrStocks) {
        if (!stock) continue;
        if (!code.empty() && CodeOf(*stock) == code) return stock;
        if (!name.empty() && chart::NameOfField(stock->szName, sizeof stock->szName) == name)
            return stock;
    }
    return nullptr;
}

}  // namespace

chart::DailySubject FundFlowDialog::DailySubjectShown() const {
    chart::DailySubject subject;
    if (!m_statistics) return subject;
    const DailyView& daily = m_view.Daily();
    if (m_view.AtStocks()) {
        const BlockFlowItem* block = m_view.SelectedBlock();
        // The stock grid's selected row, else the stock last pointed at in
        // the chart, else the block itself.
        const StockFlowItem* stock = nullptr;
        if (const int row = m_grids.SelectedDataRow(ViewLevel::Stocks); row >= 0)
            stock = FindMember(block, m_grids.TextInRow(ViewLevel::Stocks, kCodeColumn, row),
                               std::string());
        if (!stock) stock = FindMember(block, daily.PickedStock(), std::string());
        if (stock) {
            subject.name = chart::NameOfField(stock->szName, sizeof stock->szName);
            subject.series = m_statistics->StockDaily(*stock);
            subject.stock = true;
            return subject;
        }
        if (block) {
            subject.name = NameOf(*block);
            subject.series = m_statistics->BlockDaily(*block);
        }
        return subject;
    }
    // The block last pointed at in the chart, else the block grid's selected
    // row, else the block last entered, else the whole market.
    const BlockFlowItem* block =
        daily.PickedBlock().empty() ? nullptr : m_statistics->FindBlock(daily.PickedBlock());
    if (const int row = m_grids.SelectedDataRow(ViewLevel::Blocks); !block && row >= 0)
        block = m_statistics->FindBlock(m_grids.NameInRow(ViewLevel::Blocks, row));
    if (!block && m_view.SelectedBlock() && m_view.SelectedBlock() != m_statistics->MarketBlock())
        block = m_statistics->FindBlock(m_view.SelectedBlockName());
    if (block) {
        subject.name = NameOf(*block);
        subject.series = m_statistics->BlockDaily(*block);
        return subject;
    }
    subject.name = chart::kWholeMarketText;
    subject.series = &m_statistics->MarketDaily();
    return subject;
}

// Names and series are pushed together, so entry i of one belongs to entry i of the other. A
// compared name that the statistics no longer hold is left out here but stays among the picks.
chart::DailyComparison FundFlowDialog::DailyComparisonShown() const {
    chart::DailyComparison comparison;
    if (!m_statistics) return comparison;
    std::vector<const DailySeries*> series;
    for (const std::string& name : m_view.Daily().Compared().Names()) {
        const BlockFlowItem* block = m_statistics->FindBlock(name);
        if (!block) continue;
        comparison.names.push_back(name);
        series.push_back(m_statistics->BlockDaily(*block));
    }
    comparison.aligned = chart::AlignCumulative(series);
    return comparison;
}

void FundFlowDialog::UpdateDaily(bool results) {
    const chart::DailySubject subject = results ? DailySubjectShown() : chart::DailySubject{};
    const chart::DailyComparison comparison =
        results ? DailyComparisonShown() : chart::DailyComparison{};
    if (results) {
        const std::string key = comparison.Active()
                                    ? std::string("\x01") + std::to_string(comparison.names.size())
                                    : subject.name;
        m_view.EditDaily().Show(key, chart::DailyChartView::DayTotal(subject, comparison));
    }
    m_dailyChart.SetNotice(DisplayNoticeText());
    // The cue is part of the kept image, as the ranking chart's.
    m_dailyChart.SetFocusCue(GetFocus() == m_hWnd);
    m_dailyChart.Layout(m_display, Theme(), subject, comparison, m_view.Daily(), results);
}

void FundFlowDialog::NoteChartHover() {
    const int k = m_view.Hover();
    if (k < 0 || !m_statistics) return;
    const chart::LevelList list = ShownList();
    const int item = m_view.Range().first + k;
    if (m_view.AtStocks()) {
        if (const StockFlowItem* stock = list.Stock(item)) {
            m_view.EditDaily().PickStock(CodeOf(*stock));
            ListStockBlocks(stock);
        }
    } else if (const BlockFlowItem* block = list.Block(item)) {
        m_view.EditDaily().PickBlock(NameOf(*block));
    }
}

bool FundFlowDialog::ToggleComparedAt(POINT p) {
    if (!m_statistics || m_view.AtStocks()) return false;
    const chart::LevelList list = ShownList();
    const ItemRange& range = m_view.Range();
    const int k = m_chart.HitItem(ViewLevel::Blocks, p, range.count);
    const BlockFlowItem* block = k >= 0 ? list.Block(range.first + k) : nullptr;
    return block && ToggleComparedName(NameOf(*block));
}

bool FundFlowDialog::ToggleComparedRow(int dataRow) {
    // Data row 0, the totals row, names no block.
    if (!m_statistics || dataRow < 0) return false;
    const std::string name = m_grids.NameInRow(ViewLevel::Blocks, dataRow);
    return m_statistics->FindBlock(name) && ToggleComparedName(name);
}

std::vector<RowMark> FundFlowDialog::ComparedRowMarks() const {
    std::vector<RowMark> marks;
    const std::vector<std::string>& names = m_view.Daily().Compared().Names();
    for (size_t i = 0; i < names.size(); ++i)
        marks.push_back(RowMark{names[i], chart::CompareColor(static_cast<int>(i))});
    return marks;
}

bool FundFlowDialog::ToggleComparedName(const std::string& blockName) {
    if (m_view.EditDaily().ToggleCompared(blockName)) {
        m_status.ClearNote();
        ShowStatus();
        return true;
    }
    if (!blockName.empty() && !m_view.Daily().Compared().Contains(blockName)) {
        m_status.SetNote(kCompareFullText);
        ShowStatus();
    }
    return false;
}

bool FundFlowDialog::ToggleComparedHighlight() {
    if (!m_statistics || m_view.AtStocks()) return false;
    const BlockFlowItem* block = ShownList().Block(m_view.HighlightedItem());
    return block && ToggleComparedName(NameOf(*block));
}

void FundFlowDialog::ToggleComparedSelectedRow() {
    if (!m_grids.HasGrid(ViewLevel::Blocks) || !m_hasResults) return;
    // Data row 0 is the totals row, which names no block.
    const int row = m_grids.SelectedDataRow(ViewLevel::Blocks);
    if (row < 0 || !ToggleComparedRow(row)) return;
    // The redraw selects the remembered row: the one the key was pressed on.
    const std::string name = m_grids.NameInRow(ViewLevel::Blocks, row);
    m_view.RememberBlockRow(row, m_statistics->FindBlock(name));
    Refresh();
}
