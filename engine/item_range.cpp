#include "engine/item_range.h"

#include <algorithm>
#include <climits>

ItemRange ClampRange(ItemRange range) {
    ItemRange r = range;
    r.total = std::max(r.total, 0);
    r.first = std::clamp(r.first, 0, std::max(r.total - 1, 0));
    const int room = r.total - r.first;
    r.count = r.total == 0 ? 0 : std::clamp(r.count, 1, room);
    return r;
}

ItemRange MovedTo(const ItemRange& range, int first) {
    ItemRange r = ClampRange(range);
    if (r.total == 0) return r;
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
    const int offset = static_cast<int>(std::clamp<long long>(scaled, 0, n - 1));
    return ItemRange{std::clamp(i - offset, 0, r.total - n), n, r.total};
}

int NarrowerCount(int count) {
    const long long narrower = static_cast<long long>(count) * 3 / 4;
    return static_cast<int>(std::max<long long>(1, std::min<long long>(count - 1LL, narrower)));
}

int WiderCount(int count) {
    const long long wider = static_cast<long long>(count) * 4 / 3;
    return static_cast<int>(std::min<long long>(std::max<long long>(wider, count + 1LL), INT_MAX));
}
