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

// A name read byte by byte: a byte with its high bit set starts a two-byte
// character, a space is left out, any other byte is a character of its own;
// each character is followed by a line feed. `field` is the record's name
// field; the name ends at its terminator or at the field's end, whichever
// comes first. A lead byte without its second byte within the name is
// dropped rather than read past the name. Block names are read so too: cut
// into two-byte pieces from the start, a name with a Latin letter or a digit
// ("3D打印", "B股") split every character after it.
std::string VerticalStockName(const char* field, size_t fieldSize);
std::string VerticalBlockName(const char* field, size_t fieldSize);

// A vertical name (one character a line) that must fit `lines` lines: as it
// is when it does, else its first lines - 1 characters and "…" (only its
// first character when one line fits, nothing when none does). No line is
// ever half a character.
std::string FitVerticalName(const std::string& vertical, int lines);

// The ellipsis that ends a name cut short (GBK).
extern const char* const kNameEllipsis;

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
