/*
 * Moves computed heads and rows into the grid control through the control's own record types,
 * sg_head and sg_cell. PushGridHeads clears the grid before it inserts, so it has to run before
 * any rows are pushed. PushRow then reuses a single sg_cell for cell after cell, and m_text
 * remembers which string that record holds.
 */
#include "listview/grid_push.h"

#include <algorithm>
#include <cstring>

void PushGridHeads(VList* grid, const std::vector<GridHead>& heads) {
    if (!grid) return;
    grid->Clean();
    for (const GridHead& head : heads) {
        sg_head record;
        std::memset(&record, 0, sizeof record);
        // Always leaves a terminator inside the text field.
        const size_t n = std::min(head.text.size(), sizeof record.szText - 1);
        std::memcpy(record.szText, head.text.data(), n);
        record.nWidth = head.nWidth;
        record.nSetting = head.nSetting;
        record.bSwitchA = head.bSwitchA;
        record.bSwitchB = head.bSwitchB;
        record.nKind = head.nKind;
        record.nSetting2 = head.nSetting2;
        grid->InsertHead(&record, 0);
    }
}

void GridCellPusher::PushRow(const GridRow& row) {
    for (int column = 0; column < kMaxGridColumns; ++column) {
        const GridCell& cell = row.cells[column];
        if (!cell.set) continue;
        switch (cell.kind) {
            case CellKind::Integer:
                m_record.nValue = cell.nValue;
                break;
            case CellKind::Double:
                m_record.dValue = cell.dValue;
                break;
            case CellKind::Text:
                break;
        }
        // Runs for number cells too, so strText follows cell.text whatever the kind. The two
        // copies must change together: an assignment to strText alone would make this comparison
        // skip a needed copy.
        if (cell.text != m_text) {
            m_text = cell.text;
            m_record.strText.Assign(m_text.c_str());
        }
        m_record.crText = cell.color;
        m_grid.SetCellData(m_record, column, row.dataRow);
    }
}
