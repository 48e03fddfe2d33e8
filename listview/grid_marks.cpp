#include "listview/grid_marks.h"

#include "listview/grid_columns.h"

void MarkBlockRows(GridFill& fill, const std::vector<BlockFlowItem*>& shown,
                   const std::vector<RowMark>& marks) {
    if (marks.empty()) return;
    for (size_t j = 1; j < fill.rows.size() && j - 1 < shown.size(); ++j) {
        const BlockFlowItem* block = shown[j - 1];
        if (!block) continue;
        const std::string name = RecordName(block->szName, sizeof block->szName);
        for (const RowMark& mark : marks) {
            if (mark.name != name) continue;
            fill.rows[j].cells[kNameColumn].color = mark.color;
            break;
        }
    }
}
