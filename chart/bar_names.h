// The item names written vertically under the bars: one character a line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "chart/chart_types.h"

namespace chart {

// Names need slots of at least 15 pixels.
constexpr double kMinNameSlotWidth = 15.0;

// The name slot (A.right - A.left) / count, capped at 50; 0 when it is below
// 15 pixels (or there are no items), and then no names are drawn.
double NameSlotWidth(const Rect& band, int count);

// Slot k: {A.left + trunc(k * s), A.top + 5, A.left + trunc(k * s) + trunc(s),
// A.bottom}, drawn DT_CENTER | DT_WORDBREAK. Empty when no names are drawn.
std::vector<Rect> NameRects(const Rect& band, int count);

// A block name in two-byte pieces, each followed by a line feed. `field` is
// the record's name field; the name ends at its terminator or at the field's
// end, whichever comes first, and an odd last byte is a piece of its own.
std::string VerticalBlockName(const char* field, size_t fieldSize);

// A stock name byte by byte: a byte with its high bit set starts a two-byte
// character, a space is left out, any other byte is a character of its own;
// each character is followed by a line feed. A lead byte without its second
// byte within the name is dropped rather than read past the name.
std::string VerticalStockName(const char* field, size_t fieldSize);

template <size_t N>
std::string VerticalBlockName(const char (&field)[N]) {
    return VerticalBlockName(field, N);
}
template <size_t N>
std::string VerticalStockName(const char (&field)[N]) {
    return VerticalStockName(field, N);
}

// The bytes of a fixed name field up to its terminator, never past the field.
std::string NameOfField(const char* field, size_t fieldSize);

}  // namespace chart
