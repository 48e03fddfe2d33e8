/*
 * Formats printf-style text by running vsnprintf twice, first to measure and then to write into a
 * buffer of that size.
 */
#include "chart/chart_format.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace chart {

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The measuring pass uses up its va_list, so it runs on a copy and `args` stays intact for the
    // second pass.
    va_list measure;
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string out;
    // An empty result or a formatting error (negative count) returns an empty string.
    if (needed > 0) {
        std::vector<char> buffer(static_cast<size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        out.assign(buffer.data(), static_cast<size_t>(needed));
    }
    va_end(args);
    return out;
}

std::string FormatFixed2(double value) {
    const std::string text = Format("%.2lf", value);
    // A value that rounds to zero shows no sign: "-0.00" reads as a loss.
    return text == "-0.00" ? std::string("0.00") : text;
}

}  // namespace chart
