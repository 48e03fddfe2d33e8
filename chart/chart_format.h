// printf-style formatting into a std::string, sized to fit.
#pragma once

#include <string>

namespace chart {

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
std::string
Format(const char* format, ...);

// A value with two decimals, as "%.2lf" writes it, but never "-0.00": a
// value that rounds to zero is "0.00".
std::string FormatFixed2(double value);

}  // namespace chart
