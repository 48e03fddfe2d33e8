// The contents of one grid: its columns and its data rows of cells, and the
// text each cell shows. Rows are plain vectors so that filling thousands of
// cells stays a vector write; the list view asks for text on demand.
#pragma once

#include <string>
#include <vector>

#include "vekctrl/grid_library.h"

namespace vek {

struct GridColumn {
    sg_head head{};      // as inserted, text always terminated
    std::wstring title;  // the head text in UTF-16
};

class GridModel {
public:
    // Rows beyond this are refused: a runaway row index must not exhaust memory.
    static constexpr int kMaxRows = 1 << 20;

    void AddColumn(const sg_head& head);
    // The head of an existing column, its cells kept; false for no such column.
    bool ReplaceColumn(int column, const sg_head& head);
    void Clear();
    // The rows' storage is kept: a grid refilled with as many rows on every
    // paint then writes into cells it already has.
    void ClearRows() { m_nRows = 0; }

    // Stores a cell, adding rows up to `row`. False when the address is outside
    // the columns or the row limit.
    bool SetCell(const sg_cell& cell, int column, int row);

    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    int RowCount() const { return m_nRows; }
    const GridColumn* Column(int column) const;
    // Null for a cell that was never set or lies outside the grid.
    const sg_cell* Cell(int column, int row) const;

    // What the cell shows: its text, its value with two decimals, or its row
    // number ("" for a row number of 0 or below, which names no row).
    std::wstring DisplayText(int column, int row) const;

private:
    struct StoredCell {
        sg_cell cell;
        bool bSet = false;
    };
    std::vector<GridColumn> m_columns;
    // Rows at and beyond m_nRows are storage only; they read as absent and
    // start with no cell set when a fill reaches them again.
    std::vector<std::vector<StoredCell>> m_rows;
    int m_nRows = 0;
};

// Formats a number cell's value the way the grid shows it.
std::wstring FormatNumber(double value);

}  // namespace vek
