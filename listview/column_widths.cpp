/*
 * Arithmetic on lists of column widths, with no window involved: bounding them, filling up a
 * shorter kept list, and spreading spare pixels over the growing columns. Each function returns a
 * new list and leaves the caller's own untouched.
 */
#include "listview/column_widths.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>

std::vector<int> ClampColumnWidths(std::vector<int> base) {
    for (int& width : base) width = std::clamp(width, kMinColumnWidth, kMaxColumnWidth);
    return base;
}

std::vector<int> CompleteColumnWidths(std::vector<int> kept, const std::vector<int>& defaults) {
    // An empty result means the kept list is refused. Otherwise kept {50, 60} with defaults {40,
    // 40, 40} gives {50, 60, 40}.
    if (kept.empty() || kept.size() > defaults.size()) return std::vector<int>();
    kept.insert(kept.end(), defaults.begin() + static_cast<std::ptrdiff_t>(kept.size()),
                defaults.end());
    return kept;
}

std::vector<int> ShareColumnWidths(const std::vector<int>& base, const std::vector<bool>& grows,
                                   int available) {
    std::vector<int> widths = base;
    // 64-bit sums: the base may hold anything a caller passed.
    int64_t total = 0;
    int64_t growing = 0;
    for (size_t k = 0; k < base.size(); ++k) {
        // A negative width counts as zero here and gets no share below, so the sums and the shares
        // agree.
        total += std::max(base[k], 0);
        if (k < grows.size() && grows[k]) growing += std::max(base[k], 0);
    }
    const int64_t extra = static_cast<int64_t>(available) - total;
    // Besides the case of no spare width, this keeps the divisions below from dividing by zero.
    if (extra <= 0 || growing <= 0) return widths;

    struct Remainder {
        size_t column;
        int64_t value;
    };
    std::vector<Remainder> remainders;
    int64_t given = 0;
    for (size_t k = 0; k < base.size(); ++k) {
        if (k >= grows.size() || !grows[k] || base[k] <= 0) continue;
        const int64_t numerator = extra * base[k];
        // Base {100, 50, 50} with the first two growing and 301 available has 101 extra over 150
        // growing: shares 67 and 33, remainders 50 and 100. The one pixel left goes to the second
        // column, giving {167, 84, 50}.
        const int64_t share = numerator / growing;
        widths[k] = static_cast<int>(base[k] + share);
        given += share;
        remainders.push_back(Remainder{k, numerator % growing});
    }
    // The sort must be stable: equal remainders then stay in column order and the leftmost gets
    // the pixel.
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const Remainder& a, const Remainder& b) { return a.value > b.value; });
    // Fewer pixels are left over than there are growing columns.
    for (size_t i = 0; given < extra && i < remainders.size(); ++i, ++given)
        ++widths[remainders[i].column];
    return widths;
}
