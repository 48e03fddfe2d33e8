// The order a grid shows its rows in: by one of its columns, largest or
// smallest first, or (column -1) by the statistic chosen for the window,
// largest first. A click on a head steps through the three: a new column
// sorts by it descending, the same column again ascending, a third time back
// to the statistic's order.
#pragma once

struct GridSort {
    int column = -1;  // -1: by the chosen statistic, largest first
    bool ascending = false;

    bool ByStatistic() const { return column < 0; }
    bool operator==(const GridSort& o) const {
        return column == o.column && (column < 0 || ascending == o.ascending);
    }
    bool operator!=(const GridSort& o) const { return !(*this == o); }
};

// The sort after a click on the head of `column`; a negative column is no
// head and leaves the sort as it is.
GridSort NextSort(const GridSort& current, int column);
