// Colour arithmetic on the host scheme's colours, Windows colour values
// 0x00BBGGRR (red in the low byte; the top byte is ignored): whether a colour
// is dark, and its lighter and darker tones for the grids' alternate rows and
// the chart's light backgrounds. Portable.
#pragma once

#include <cstdint>

// Multiply then divide with the nearest integer as result, halves away from
// zero, as Win32 MulDiv: -1 for a zero divisor or a result beyond 32 bits.
int32_t MulDivRounded(int32_t number, int32_t numerator, int32_t denominator);

// True when red, green and blue are all below 100.
bool IsDarkColor(uint32_t color);

// Each channel x becomes x + MulDiv(255 - x, amount, 255).
uint32_t LightenColor(int amount, uint32_t color);

// Each channel x becomes MulDiv(x, 255 - amount, 255).
uint32_t DarkenColor(int amount, uint32_t color);
