#include "listview/grid_sort_menu.h"

std::vector<SortMenuItem> SortMenuItems(const std::vector<GridHead>& heads, ListGrid grid,
                                        const SortedHead& sorted) {
    std::vector<SortMenuItem> items;
    for (size_t k = 0; k < heads.size(); ++k) {
        const int column = static_cast<int>(k);
        if (!IsSortableColumn(grid, column)) continue;
        SortMenuItem item;
        item.column = column;
        item.text = HeadTextWithoutMark(heads[k].text);
        // A head without a name (none has one today) still needs a name here.
        if (item.text.empty()) item.text = "列 " + std::to_string(column);
        item.checked = column == sorted.column;
        // The direction stands right of the name, as a menu shows a shortcut.
        if (item.checked) item.text += sorted.ascending ? "\t升序" : "\t降序";
        items.push_back(std::move(item));
    }
    return items;
}
