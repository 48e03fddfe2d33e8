#include "vekctrl/grid_model.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "win/gbk_text.h"

namespace vek {

namespace {
GridColumn MakeColumn(const sg_head& head) {
    GridColumn column;
    column.head = head;
    // The host's record may fill the text field to the end without a zero.
    column.head.szText[sizeof(column.head.szText) - 1] = '\0';
    column.title = GbkFieldToWide(head.szText, sizeof(head.szText));
    if (column.head.nWidth < 0) column.head.nWidth = 0;
    return column;
}
}  // namespace

void GridModel::AddColumn(const sg_head& head) { m_columns.push_back(MakeColumn(head)); }

bool GridModel::ReplaceColumn(int column, const sg_head& head) {
    if (column < 0 || column >= ColumnCount()) return false;
    m_columns[static_cast<size_t>(column)] = MakeColumn(head);
    return true;
}

void GridModel::Clear() {
    m_columns.clear();
    m_rows.clear();
    m_nRows = 0;
}

bool GridModel::SetCell(const sg_cell& cell, int column, int row) {
    if (column < 0 || column >= ColumnCount() || row < 0 || row >= kMaxRows) return false;
    if (row >= m_nRows) {
        if (static_cast<size_t>(row) >= m_rows.size()) m_rows.resize(static_cast<size_t>(row) + 1);
        // After ClearRows these rows may still hold an earlier fill. With m_nRows at 0 and row 2,
        // rows 0 to 2 lose their set marks, so old cells stay hidden until they are stored again.
        for (int reused = m_nRows; reused <= row; ++reused)
            for (StoredCell& stored : m_rows[static_cast<size_t>(reused)]) stored.bSet = false;
        m_nRows = row + 1;
    }
    std::vector<StoredCell>& cells = m_rows[static_cast<size_t>(row)];
    // A row starts empty, and one filled before a later AddColumn is shorter than m_columns.
    if (column >= static_cast<int>(cells.size())) cells.resize(m_columns.size());
    StoredCell& stored = cells[static_cast<size_t>(column)];
    stored.cell = cell;
    stored.bSet = true;
    return true;
}

const GridColumn* GridModel::Column(int column) const {
    if (column < 0 || column >= ColumnCount()) return nullptr;
    return &m_columns[static_cast<size_t>(column)];
}

const sg_cell* GridModel::Cell(int column, int row) const {
    if (row < 0 || row >= RowCount() || column < 0) return nullptr;
    const std::vector<StoredCell>& cells = m_rows[static_cast<size_t>(row)];
    if (column >= static_cast<int>(cells.size())) return nullptr;
    const StoredCell& stored = cells[static_cast<size_t>(column)];
    return stored.bSet ? &stored.cell : nullptr;
}

std::wstring FormatNumber(double value) {
    // Two decimals; below 0.01 three significant digits, so a small figure
    // is not shown as zero, down to a dozen decimals; never a negative zero.
    // The module writes its figures by the same rule (hostapi/figure_text.h,
    // which this library, below the host's API, does not include); a test
    // holds the two alike.
    constexpr int kMostDecimals = 12;
    if (!std::isfinite(value)) return L"0.00";
    const double magnitude = std::fabs(value);
    int decimals = 2;
    if (magnitude > 0 && magnitude < 0.01)
        decimals = -static_cast<int>(std::floor(std::log10(magnitude))) + 2;
    if (decimals > kMostDecimals) return L"0.00";
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.*f", decimals, value);
    bool zero = true;
    for (const char* c = buffer; *c && zero; ++c) zero = !(*c >= '1' && *c <= '9');
    if (zero) return L"0.00";
    return std::wstring(buffer, buffer + std::strlen(buffer));
}

std::wstring GridModel::DisplayText(int column, int row) const {
    const sg_cell* cell = Cell(column, row);
    const GridColumn* head = Column(column);
    if (!cell || !head) return std::wstring();
    switch (head->head.nKind) {
        case kGridKindNumber:
            return FormatNumber(cell->dValue);
        case kGridKindRowNumber:
            return cell->nValue > 0 ? std::to_wstring(cell->nValue) : std::wstring();
        default:
            return GbkFieldToWide(cell->strText.c_str(), std::strlen(cell->strText.c_str()));
    }
}

}  // namespace vek
