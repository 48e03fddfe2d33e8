// printf-style formatting into a std::string, sized to fit.
#pragma once

#include <string>

namespace chart {

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
std::string
Format(const char* format, ...);

// A value with two decimals, as "%.2lf" writes it.
std::string FormatFixed2(double value);

}  // namespace chart
