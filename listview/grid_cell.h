// The portable description of one grid cell, and the reused cell record that
// produces it. The Win32 side copies a description into an sg_cell and passes
// it to VList::SetCellData; nothing else is needed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "hostapi/scheme.h"

// The block grid has thirteen columns; the stock grid thirteen too, its code
// column standing right after the name (grid_columns.h).
constexpr int kBlockGridColumns = 13;
constexpr int kStockGridColumns = 13;
constexpr int kMaxGridColumns = kStockGridColumns;

// The field a step writes, which is also the field the column shows.
enum class CellKind {
    Integer,  // row number: 32-bit integer in the value's first four bytes
    Double,   // number: the 8-byte value
    Text,     // text: the string
};

// A cell as the record stands when it is passed to the grid. The fills reuse
// one record and change only the fields a step names, so the fields that the
// kind does not name hold what the previous cell left (for example a number
// cell still carries the last text). The grid shows only the kind's field.
struct GridCell {
    bool set = false;  // false: the cell is not passed to the grid at all
    CellKind kind = CellKind::Double;
    int32_t nValue = 0;  // Integer cells
    double dValue = 0;   // Double cells; otherwise the last number the record held
    std::string text;    // Text cells; otherwise the text the record still holds
    ColorSlot slot = TextColor;
    uint32_t color = 0;  // the scheme's colour of `slot`, 0x00BBGGRR
};

struct GridRow {
    int dataRow = 0;  // SetCellData row: 0 is the first row below the head
    std::array<GridCell, kMaxGridColumns> cells;  // columns past the grid's stay unset
};

// One cell record reused across cells: each Pass writes the named fields,
// keeps the others, and returns the record as it then stands.
class ReusedCellRecord {
public:
    explicit ReusedCellRecord(const ColorScheme& scheme) : m_scheme(scheme) {}

    GridCell PassInteger(int32_t value, ColorSlot slot);
    GridCell PassDouble(double value, ColorSlot slot);
    GridCell PassText(const std::string& text, ColorSlot slot);
    // Text only: the colour stays what the previous cell set.
    GridCell PassText(const std::string& text);

private:
    GridCell Snapshot(CellKind kind) const;

    const ColorScheme& m_scheme;
    int32_t m_nValue = 0;
    double m_dValue = 0;
    std::string m_text;
    ColorSlot m_slot = TextColor;
    uint32_t m_color = 0;  // a fresh record's colour is 0 until a step sets one
};
