/*
 * Lightens, darkens and classifies packed colours one channel at a time. Both tone functions clamp
 * the amount, split out the three channels, scale each with MulDivRounded and pack the results
 * again. With the amount clamped each result stays within 0 to 255, so no channel spills into its
 * neighbour.
 */
#include "engine/scheme_colors.h"

#include <algorithm>

namespace {

uint32_t Channel(uint32_t color, int shift) { return (color >> shift) & 0xFFu; }

// Amounts are fractions of 255; one outside 0..255 would push a channel out
// of its byte (and 255 - amount could overflow), so it is held to that range.
int ClampAmount(int amount) { return std::min(255, std::max(0, amount)); }

uint32_t Compose(uint32_t red, uint32_t green, uint32_t blue) {
    return red | (green << 8) | (blue << 16);
}

}  // namespace

int32_t MulDivRounded(int32_t number, int32_t numerator, int32_t denominator) {
    if (denominator == 0) return -1;
    const int64_t product = static_cast<int64_t>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    // |product| < 2^62, so the magnitudes fit in 64 bits.
    const uint64_t magnitude =
        product < 0 ? static_cast<uint64_t>(-product) : static_cast<uint64_t>(product);
    // Widened before the sign is changed, because the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    const uint64_t divisor = denominator < 0
                                 ? static_cast<uint64_t>(-static_cast<int64_t>(denominator))
                                 : static_cast<uint64_t>(denominator);
    // Half the divisor is added to the magnitude and the sign put back afterwards, which sends
    // halves away from zero: -5 * 1 / 2 gives (5 + 1) / 2 = 3, then -3.
    const uint64_t rounded = (magnitude + divisor / 2) / divisor;
    if (rounded > 2147483647u) return -1;
    const int64_t result = static_cast<int64_t>(rounded);
    return static_cast<int32_t>(negative ? -result : result);
}

bool IsDarkColor(uint32_t color) {
    return Channel(color, 0) < 100 && Channel(color, 8) < 100 && Channel(color, 16) < 100;
}

uint32_t LightenColor(int amount, uint32_t color) {
    amount = ClampAmount(amount);
    // Moves a channel towards 255: 100 with amount 51 gains 155 * 51 / 255 = 31 and becomes 131.
    auto lighten = [amount](uint32_t x) {
        const int32_t v = static_cast<int32_t>(x);
        return static_cast<uint32_t>(v + MulDivRounded(255 - v, amount, 255));
    };
    return Compose(lighten(Channel(color, 0)), lighten(Channel(color, 8)),
                   lighten(Channel(color, 16)));
}

uint32_t DarkenColor(int amount, uint32_t color) {
    amount = ClampAmount(amount);
    // Scales a channel towards 0: 100 with amount 51 becomes 100 * 204 / 255 = 80.
    auto darken = [amount](uint32_t x) {
        return static_cast<uint32_t>(MulDivRounded(static_cast<int32_t>(x), 255 - amount, 255));
    };
    return Compose(darken(Channel(color, 0)), darken(Channel(color, 8)),
                   darken(Channel(color, 16)));
}
