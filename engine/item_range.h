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

// Moves of a view. Each takes any range, works on it made sound, and returns
// a sound range of the same list; an empty list stays empty.

// The view moved to start at `first`, keeping its count (as far as the list
// allows).
ItemRange MovedTo(const ItemRange& range, int first);
// The view moved by `pages` of its own count (negative: toward the start).
ItemRange MovedByPages(const ItemRange& range, int pages);
// The least move of the view, keeping its count, that brings list entry
// `item` into it (clamped to the list).
ItemRange Showing(const ItemRange& range, int item);
// A view of `count` items (at least one, at most the list) around list entry
// `item`: the item keeps its place in the view as nearly as the ends of the
// list allow.
ItemRange ZoomedAround(const ItemRange& range, int item, int count);

// The count one step narrower (about three quarters, at least one less) and
// one step wider (about four thirds, at least one more) than `count`; the
// list's ends are the caller's ZoomedAround's.
int NarrowerCount(int count);
int WiderCount(int count);
