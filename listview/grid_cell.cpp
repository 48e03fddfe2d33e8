/*
 * Each Pass method changes part of one lasting record and returns a full copy of it, so the order
 * of calls shows in the cells. The colour is looked up when the slot is passed, so cells already
 * returned keep theirs if the scheme changes later. The scheme is held by reference and must
 * outlive the record.
 */
#include "listview/grid_cell.h"

GridCell ReusedCellRecord::PassInteger(int32_t value, ColorSlot slot) {
    m_nValue = value;
    m_slot = slot;
    m_color = m_scheme[slot];
    return Snapshot(CellKind::Integer);
}

GridCell ReusedCellRecord::PassDouble(double value, ColorSlot slot) {
    m_dValue = value;
    m_slot = slot;
    m_color = m_scheme[slot];
    return Snapshot(CellKind::Double);
}

GridCell ReusedCellRecord::PassText(const std::string& text, ColorSlot slot) {
    m_slot = slot;
    m_color = m_scheme[slot];
    return PassText(text);
}

GridCell ReusedCellRecord::PassText(const std::string& text) {
    m_text = text;
    return Snapshot(CellKind::Text);
}

GridCell ReusedCellRecord::Snapshot(CellKind kind) const {
    GridCell cell;
    cell.set = true;
    cell.kind = kind;
    cell.nValue = m_nValue;
    cell.dValue = m_dValue;
    cell.text = m_text;
    cell.slot = m_slot;
    cell.color = m_color;
    return cell;
}
