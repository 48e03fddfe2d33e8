#include "engine/item_range.h"

#include <algorithm>

ItemRange ClampRange(ItemRange range) {
    ItemRange r = range;
    r.total = std::max(r.total, 0);
    r.first = std::clamp(r.first, 0, std::max(r.total - 1, 0));
    const int room = r.total - r.first;
    r.count = r.total == 0 ? 0 : std::clamp(r.count, 1, room);
    return r;
}
