// A grid as the user sees it, as text to copy or export: the heads with
// their units and every row in the order shown, each cell in the form the
// grid draws it. Cells are GBK bytes, as the grids hold them; the Win32 side
// converts the result to UTF-16 for the clipboard or to UTF-8 for a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "listview/grid_cell.h"
#include "listview/grid_heads.h"

struct ShownTable {
    std::vector<std::string> heads;
    std::vector<std::vector<std::string>> rows;  // each as wide as the heads
    // Columns a spreadsheet must keep as text (codes such as 000001, which it
    // would read as the number 1); none when shorter than the heads.
    std::vector<bool> textColumns;
};

// A head without the sort mark (" ↓" or " ↑") a sorted column carries: the
// mark says how the rows stand, it is no part of the column's name.
std::string HeadAsShown(const std::string& head);

// What the grid draws for a cell under a head of kind `kind`: a number with
// two decimals, a row number above 0 (nothing for 0 or below), or the text.
std::string CellAsShown(int32_t kind, int32_t rowNumber, double value, const std::string& text);

// The table of portable heads and rows (a fill's, or one row of it): cells a
// row leaves unset show nothing.
ShownTable TableOfRows(const std::vector<GridHead>& heads, const std::vector<GridRow>& rows);

// True for a plain decimal number: an optional sign, digits with at most one
// point, at least one digit.
bool IsPlainNumber(const std::string& cell);

// A cell that a spreadsheet would run as a formula (text starting with =, +,
// @, or a - that begins no number) gets a leading apostrophe, which makes
// the spreadsheet take it as text; numbers stay as they are.
std::string GuardFormula(const std::string& cell);

// Tab-separated lines, each ending in CR LF, heads first. Tabs and line
// breaks inside a cell become spaces; formula-like cells are guarded.
std::string TableToTsv(const ShownTable& table);

// Comma-separated lines after RFC 4180, each ending in CR LF, heads first: a
// cell holding a comma, a quote or a line break is quoted, its quotes
// doubled; formula-like cells are guarded. A row cell of letters and digits
// in a text column is written as ="000001" (quoted: "=""000001"""), the form
// Excel opens as that text; LibreOffice reads it alike.
std::string TableToCsv(const ShownTable& table);
