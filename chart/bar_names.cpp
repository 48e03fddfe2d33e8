/*
 * Turns fixed-size name fields into text with one character a line, and lays out the slots under
 * the bars that hold it. NameRects takes its slots from NameSlotWidth, whose zero means no names
 * at all. A name is first bounded by NameOfField, then split by VerticalStockName; FitVerticalName
 * shortens the result by counting the line feed that ends each character.
 */
#include "chart/bar_names.h"

#include <algorithm>
#include <cstring>

#include "chart/chart_geometry.h"

namespace chart {

std::string NameOfField(const char* field, size_t fieldSize) {
    if (field == nullptr || fieldSize == 0) return std::string();
    const void* end = std::memchr(field, 0, fieldSize);
    const size_t n = end ? static_cast<size_t>(static_cast<const char*>(end) - field) : fieldSize;
    return std::string(field, n);
}

double NameSlotWidth(const Rect& band, int count) {
    if (count <= 0) return 0.0;
    const double s = static_cast<double>(band.right - band.left) / count;
    if (s < kMinNameSlotWidth) return 0.0;
    return std::min(s, kMaxSlotWidth);
}

std::vector<Rect> NameRects(const Rect& band, int count) {
    // A zero width also covers a count of zero or less, so the cast in reserve never sees a
    // negative number.
    std::vector<Rect> rects;
    const double s = NameSlotWidth(band, count);
    if (s <= 0.0) return rects;
    rects.reserve(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        // Each left edge comes from k * s, so truncation does not add up: a 100-pixel band with 3
        // names starts slots at 0, 33 and 66.
        const int x = band.left + Trunc(k * s);
        rects.push_back(Rect{x, band.top + 5, x + Trunc(s), band.bottom});
    }
    return rects;
}

std::string VerticalStockName(const char* field, size_t fieldSize) {
    const std::string name = NameOfField(field, fieldSize);
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(name[i]);
        if (byte & 0x80) {
            if (i + 1 >= name.size()) break;
            out += name[i];
            out += name[++i];
        } else if (byte == ' ') {
            continue;
        } else {
            out += name[i];
        }
        out += '\n';
    }
    return out;
}

std::string VerticalBlockName(const char* field, size_t fieldSize) {
    return VerticalStockName(field, fieldSize);
}

const char* const kNameEllipsis = "…";

std::string FitVerticalName(const std::string& vertical, int lines) {
    if (lines <= 0) return std::string();
    // The end of each line, its line feed included.
    std::vector<size_t> ends;
    for (size_t i = 0; i < vertical.size(); ++i)
        if (vertical[i] == '\n') ends.push_back(i + 1);
    if (static_cast<int>(ends.size()) <= lines) return vertical;
    if (lines == 1) return vertical.substr(0, ends[0]);
    // With lines = 3, ends[1] closes the second character, so two characters and the ellipsis fill
    // three lines; the return for one line keeps this index from going below zero.
    return vertical.substr(0, ends[static_cast<size_t>(lines) - 2]) + kNameEllipsis + "\n";
}

}  // namespace chart
