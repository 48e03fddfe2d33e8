// Copy and export of what the display shows: a grid as tab-separated text on
// the clipboard (its selected row, or all rows), a chart bar's item as the
// grid would show its row, and a grid as a UTF-8 CSV file written through a
// temporary file renamed into place.
#include <windows.h>

#include <string>
#include <vector>

#include "dialog/fund_flow_dialog.h"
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
    // The row the grid would show for the item: the same fill, one row of it.
    GridFill fill;
    int dataRow = index;
    if (level == ViewLevel::Stocks) {
        const BlockFlowItem* block = m_view.SelectedBlock();
        if (!block) return false;
        fill = BuildStockGrid(block->arrStocks, indicator, m_host.colors);
    } else {
        fill = BuildBlockGrid(m_statistics->m_arrBlocks, m_statistics->m_arrStocks, indicator,
                              m_host.colors);
        dataRow = index + 1;  // below the totals row
    }
    std::vector<GridRow> rows;
    for (GridRow& row : fill.rows) {
        if (row.dataRow == dataRow) rows.push_back(std::move(row));
    }
    if (rows.empty()) return false;
    return PutOnClipboard(TableToTsv(TableOfRows(fill.heads, rows)));
}

bool FundFlowDialog::ExportGrid(ViewLevel level, const std::wstring& path) {
    const std::string csv = TableToCsv(m_grids.TableOf(level, true));
    std::wstring error;
    if (WriteFileReplacing(path, kUtf8Bom + WideToUtf8(GbkToWide(csv)), error)) return true;
    ReportError(L"FundFlowDialog::ExportGrid", error.c_str());
    ShowMessage(GbkToWide("导出失败：") + path + L"\n" + error);
    return false;
}
