/*
 * Picks the next sort from the current one alone, so no click history is kept.
 */
#include "engine/grid_sort.h"

GridSort NextSort(const GridSort& current, int column) {
    if (column < 0) return current;
    if (current.ByStatistic() || current.column != column) return GridSort{column, false};
    if (!current.ascending) return GridSort{column, true};
    return GridSort{};
}
