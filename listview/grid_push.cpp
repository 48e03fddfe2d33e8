#include "listview/grid_push.h"

#include <algorithm>
#include <cstring>

namespace {

void MakeHeadRecord(const GridHead& head, sg_head& record) {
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
}

bool SameBesidesText(const GridHead& a, const GridHead& b) {
    GridHead texted = a;
    texted.text = b.text;
    return texted == b;
}

// Our stand-in's in-place head replacement, looked up in the module that
// holds the grid library's factory (whatever its file is called); null with
// the host's library.
GridReplaceHeadFunc FindHeadReplacement() {
    HMODULE library = nullptr;
    if (!GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCWSTR>(&CreateGridInFrame), &library))
        return nullptr;
    const FARPROC found = GetProcAddress(library, kGridReplaceHeadExport);
    // Through the generic function type, which any function type casts to.
    return reinterpret_cast<GridReplaceHeadFunc>(reinterpret_cast<void (*)()>(found));
}

}  // namespace

void PushGridHeads(VList* grid, const std::vector<GridHead>& heads) {
    if (!grid) return;
    grid->Clean();
    for (const GridHead& head : heads) {
        sg_head record;
        MakeHeadRecord(head, record);
        grid->InsertHead(&record, 0);
    }
}

bool ReplaceChangedHeadTexts(VList* grid, const std::vector<GridHead>& shown,
                             const std::vector<GridHead>& heads) {
    if (!grid || shown.empty() || shown.size() != heads.size()) return false;
    for (size_t k = 0; k < heads.size(); ++k)
        if (!SameBesidesText(shown[k], heads[k])) return false;
    // Asked on each change of order, not kept: it costs nothing beside the
    // rows' rewrite and follows a library loaded anew.
    const GridReplaceHeadFunc replace = FindHeadReplacement();
    if (!replace) return false;
    for (size_t k = 0; k < heads.size(); ++k) {
        if (heads[k].text == shown[k].text) continue;
        sg_head record;
        MakeHeadRecord(heads[k], record);
        if (!replace(grid, static_cast<int>(k), &record)) return false;
    }
    return true;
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
