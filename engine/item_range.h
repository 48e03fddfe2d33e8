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

// A view and its highlighted entry (the keyboard's, which is the hover): its
// position in the view, -1 for none. The moves below take any such view and
// return a sound one: the range as ClampRange makes it, the highlight -1 or
// within the view. The ranking chart's levels and the 逐日 display's days
// move by these same rules.
struct HighlightedRange {
    ItemRange range;
    int highlight = -1;
};

// The highlight as a list entry; -1 for none.
int HighlightedEntry(const HighlightedRange& view);
// The highlight moved by `steps` entries (from none: the first entry in view
// going right, the last going left); the view follows, keeping its count.
HighlightedRange HighlightMoved(const HighlightedRange& view, int steps);
// The list's first or last entry highlighted and brought into view.
HighlightedRange HighlightedFirst(const HighlightedRange& view);
HighlightedRange HighlightedLast(const HighlightedRange& view);
// The view moved by `pages` of its count; the highlight keeps its place in
// the view.
HighlightedRange PagedKeepingPlace(const HighlightedRange& view, int pages);
// A view of `count` entries around the highlighted one (the middle of the
// view when none), which is highlighted after.
HighlightedRange ZoomedAroundHighlight(const HighlightedRange& view, int count);
// A view of `count` entries around list entry `item` (the wheel's, under the
// pointer); the highlight keeps its entry while that stays in view.
HighlightedRange ZoomedKeepingHighlight(const HighlightedRange& view, int item, int count);
// Every entry in view; the highlight keeps its entry.
HighlightedRange AllKeepingHighlight(const HighlightedRange& view);
