/*
 * Does the arithmetic of views over a list, in functions that take a range and return a new one.
 * Ranges are made sound by ClampRange first, so later steps can rely on a count that fits the
 * list. The highlight moves mostly turn the position in view into a list entry, move the range,
 * then let WithEntry turn the entry back into a position, or -1 once it is out of view.
 */
#include "engine/item_range.h"

#include <algorithm>
#include <climits>

ItemRange ClampRange(ItemRange range) {
    ItemRange r = range;
    // Total is settled before first, and first before count, because each bound uses the one
    // before: first 8, count 5, total 10 gives count 2.
    r.total = std::max(r.total, 0);
    r.first = std::clamp(r.first, 0, std::max(r.total - 1, 0));
    const int room = r.total - r.first;
    // An empty list has room 0, which would give std::clamp a low bound above its high one.
    r.count = r.total == 0 ? 0 : std::clamp(r.count, 1, room);
    return r;
}

ItemRange MovedTo(const ItemRange& range, int first) {
    ItemRange r = ClampRange(range);
    if (r.total == 0) return r;
    // Near the end the start gives way, not the count: 9 asked with count 4 of 10 gives 6.
    r.first = std::clamp(first, 0, r.total - r.count);
    return r;
}

ItemRange MovedByPages(const ItemRange& range, int pages) {
    const ItemRange r = ClampRange(range);
    // In 64 bits: a page count from a held key times a long list.
    const long long first =
        static_cast<long long>(r.first) + static_cast<long long>(pages) * r.count;
    return MovedTo(r, static_cast<int>(std::clamp<long long>(first, 0, r.total)));
}

ItemRange Showing(const ItemRange& range, int item) {
    const ItemRange r = ClampRange(range);
    if (r.total == 0) return r;
    const int i = std::clamp(item, 0, r.total - 1);
    if (i < r.first) return MovedTo(r, i);
    // The item lands on the last place: item 12 with count 5 starts the view at 8.
    if (i >= r.first + r.count) return MovedTo(r, i - r.count + 1);
    return r;
}

ItemRange ZoomedAround(const ItemRange& range, int item, int count) {
    const ItemRange r = ClampRange(range);
    if (r.total == 0) return r;
    const int i = std::clamp(item, 0, r.total - 1);
    const int n = std::clamp(count, 1, r.total);
    // The item's offset in the view, scaled to the new count (in integers:
    // a third of 12 is 4, not 3.999...).
    const long long scaled = r.count > 0 ? static_cast<long long>(i - r.first) * n / r.count : 0;
    // An item left of the old view scales below zero and takes the first place; one beyond it
    // takes the last.
    const int offset = static_cast<int>(std::clamp<long long>(scaled, 0, n - 1));
    return ItemRange{std::clamp(i - offset, 0, r.total - n), n, r.total};
}

int NarrowerCount(int count) {
    const long long narrower = static_cast<long long>(count) * 3 / 4;
    return static_cast<int>(std::max<long long>(1, std::min<long long>(count - 1LL, narrower)));
}

int WiderCount(int count) {
    const long long wider = static_cast<long long>(count) * 4 / 3;
    // The count + 1 matters for small counts: 2 * 4 / 3 is 2 again, and widening would stick
    // there.
    return static_cast<int>(std::min<long long>(std::max<long long>(wider, count + 1LL), INT_MAX));
}

namespace {

// `range` made sound and list entry `item` highlighted when it is in view.
HighlightedRange WithEntry(const ItemRange& range, int item) {
    const ItemRange r = ClampRange(range);
    const int position = item - r.first;
    return HighlightedRange{r, item >= 0 && position >= 0 && position < r.count ? position : -1};
}

}  // namespace

int HighlightedEntry(const HighlightedRange& view) {
    const ItemRange r = ClampRange(view.range);
    if (view.highlight < 0 || view.highlight >= r.count) return -1;
    return r.first + view.highlight;
}

HighlightedRange HighlightMoved(const HighlightedRange& view, int steps) {
    const ItemRange r = ClampRange(view.range);
    if (r.total <= 0 || steps == 0) return WithEntry(r, HighlightedEntry(view));
    const int current = HighlightedEntry(view);
    int item = 0;
    if (current < 0) {
        // With no highlight the size of steps is ignored; only its sign picks the edge.
        item = steps > 0 ? r.first : r.first + r.count - 1;
    } else {
        const long long moved = static_cast<long long>(current) + steps;
        item = static_cast<int>(std::clamp<long long>(moved, 0, r.total - 1));
    }
    return WithEntry(Showing(r, item), item);
}

HighlightedRange HighlightedFirst(const HighlightedRange& view) {
    const ItemRange r = ClampRange(view.range);
    if (r.total <= 0) return WithEntry(r, -1);
    return WithEntry(Showing(r, 0), 0);
}

HighlightedRange HighlightedLast(const HighlightedRange& view) {
    const ItemRange r = ClampRange(view.range);
    if (r.total <= 0) return WithEntry(r, -1);
    return WithEntry(Showing(r, r.total - 1), r.total - 1);
}

HighlightedRange PagedKeepingPlace(const HighlightedRange& view, int pages) {
    const ItemRange moved = MovedByPages(view.range, pages);
    // The position stays, so the entry changes: position 2 with count 5 goes from entry 12 to 17
    // on a full page.
    const bool within = view.highlight >= 0 && view.highlight < moved.count;
    return HighlightedRange{moved, within ? view.highlight : -1};
}

HighlightedRange ZoomedAroundHighlight(const HighlightedRange& view, int count) {
    const ItemRange r = ClampRange(view.range);
    if (r.total <= 0) return WithEntry(r, -1);
    const int current = HighlightedEntry(view);
    const int item = current >= 0 ? current : r.first + r.count / 2;
    return WithEntry(ZoomedAround(r, item, count), item);
}

HighlightedRange ZoomedKeepingHighlight(const HighlightedRange& view, int item, int count) {
    return WithEntry(ZoomedAround(view.range, item, count), HighlightedEntry(view));
}

HighlightedRange AllKeepingHighlight(const HighlightedRange& view) {
    // The whole range starts at 0, so position and entry become the same number.
    return WithEntry(WholeRange(ClampRange(view.range).total), HighlightedEntry(view));
}
