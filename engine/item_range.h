// The items in view of a ranked list: entries first .. first + count - 1 of
// total. Shared by the view state, the chart and the grids.
#pragma once

struct ItemRange {
    int first = 0;
    int count = 0;
    int total = 0;
    friend bool operator==(const ItemRange& a, const ItemRange& b) {
        return a.first == b.first && a.count == b.count && a.total == b.total;
    }
    friend bool operator!=(const ItemRange& a, const ItemRange& b) { return !(a == b); }
};

// The range made sound: 0 <= first, 1 <= count, first + count <= total (an
// empty list gives first 0 and count 0). Readers of the first and the last
// item in view rely on it.
ItemRange ClampRange(ItemRange range);

// Every item of a list of `total` in view.
inline ItemRange WholeRange(int total) { return ClampRange(ItemRange{0, total, total}); }
