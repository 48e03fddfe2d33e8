// One line per target of a benchmark: the measured figure, its bound and
// whether the figure meets it, so that a reader of any benchmark's output
// sees at once where the program stands.
#pragma once

#include <cstdio>

enum class Bound { AtMost, AtLeast };

// Prints "<label>: <value> (target <= <limit>): met" (or ">=", "not met") and
// returns whether the target is met. A figure that could not be measured
// (NaN) does not meet any target.
inline bool ReportTarget(const char* label, double value, Bound bound, double limit) {
    const bool met = bound == Bound::AtMost ? value <= limit : value >= limit;
    std::printf("%s: %.3f (target %s %.2f): %s\n", label, value,
                bound == Bound::AtMost ? "<=" : ">=", limit, met ? "met" : "not met");
    std::fflush(stdout);
    return met;
}
