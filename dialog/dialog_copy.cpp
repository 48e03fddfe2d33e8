// Copy and export of what the display shows: a grid as tab-separated text on
// the clipboard (its selected row, or all rows), a chart bar's item as the
// grid would show its row, and a grid as a UTF-8 CSV file written through a
// temporary file renamed into place.
#include <windows.h>

#include <string>
#include <vector>

#include "dialog/fund_flow_dialog.h"
#include "listview/grid_export.h"
#include "listview/grid_order.h"
#include "listview/grid_rows.h"
#include "listview/grid_table.h"
#include "win/clipboard.h"
#include "win/error_report.h"
#include "win/gbk_text.h"
#include "win/replace_file.h"

namespace {

// A spreadsheet opening the file reads it as UTF-8 by this mark.
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

std::string WideToUtf8(const std::wstring& wide) {
    if (wide.empty()) return std::string();
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    if (size <= 0) return std::string();
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &out[0], size,
                        nullptr, nullptr);
    return out;
}

}  // namespace

void FundFlowDialog::ShowMessage(const std::wstring& text) const {
    if (m_reportMessage) {
        m_reportMessage(text);
        return;
    }
    MessageBoxW(m_hWnd, text.c_str(), GbkToWide("大资金流向").c_str(), MB_OK | MB_ICONWARNING);
}

bool FundFlowDialog::PutOnClipboard(const std::string& gbkText) {
    std::wstring error;
    if (PutClipboardText(m_hWnd, GbkToWide(gbkText), error)) return true;
    ReportError(L"FundFlowDialog::PutOnClipboard", error.c_str());
    ShowMessage(GbkToWide("复制失败：") + error);
    return false;
}

bool FundFlowDialog::CopyGrid(ViewLevel level) {
    return PutOnClipboard(TableToTsv(m_grids.CopiedTable(level)));
}

bool FundFlowDialog::CopyChartItem(ViewLevel level, int index) {
    if (!m_statistics) return false;
    const int indicator = SelectedIndicator();
    const chart::LevelList list = ShownList();
    // The row the grid would show for the item: the grid's own fill in the
    // grid's own sort, and of it the row of the item's record.
    GridFill fill;
    int dataRow = -1;
    if (level == ViewLevel::Stocks) {
        const BlockFlowItem* block = m_view.SelectedBlock();
        const StockFlowItem* stock = list.Stock(index);
        if (!block || !stock) return false;
        SortedStockGrid sorted = BuildSortedStockGrid(block->arrStocks, indicator, m_host.colors,
                                                      m_view.Sort(ViewLevel::Stocks));
        for (size_t i = 0; i < sorted.shown.size(); ++i)
            if (sorted.shown[i] == stock) dataRow = static_cast<int>(i);
        fill = std::move(sorted.fill);
    } else {
        const BlockFlowItem* block = list.Block(index);
        if (!block) return false;
        SortedBlockGrid sorted =
            BuildSortedBlockGrid(m_statistics->m_arrBlocks, m_statistics->m_arrStocks, indicator,
                                 m_host.colors, m_view.Sort(ViewLevel::Blocks));
        for (size_t j = 0; j < sorted.shown.size(); ++j)
            if (sorted.shown[j] == block) dataRow = static_cast<int>(j) + 1;  // below the totals
        fill = std::move(sorted.fill);
    }
    std::vector<GridRow> rows;
    for (GridRow& row : fill.rows) {
        if (row.dataRow == dataRow) rows.push_back(std::move(row));
    }
    if (rows.empty()) return false;
    return PutOnClipboard(TableToTsv(TableOfRows(fill.heads, rows)));
}

bool FundFlowDialog::ExportGrid(ViewLevel level, const std::wstring& path) {
    const std::string csv =
        ExportCsv(m_grids.TableOf(level, true),
                  level == ViewLevel::Stocks ? ListGrid::Stock : ListGrid::Block);
    std::wstring error;
    if (WriteFileReplacing(path, kUtf8Bom + WideToUtf8(GbkToWide(csv)), error)) return true;
    ReportError(L"FundFlowDialog::ExportGrid", error.c_str());
    ShowMessage(GbkToWide("导出失败：") + path + L"\n" + error);
    return false;
}
