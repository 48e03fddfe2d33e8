// The host's colour and font scheme, as KX_SetScheme passes it (portable).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// Colour slots the module reads; every other slot is stored and never read.
enum ColorSlot {
    BackColor = 0,
    TextColor = 2,
    AxisColor = 3,
    UpColor = 5,
    DownColor = 6,
    DownTextColor = 7,
    LevelColor = 8,
    VolumeColor = 9,
    TitleColor = 10,
    SelectBackColor = 11,
    NameColor = 12,
    HeadTextColor = 38,
};

constexpr int kColorSlots = 40;

struct ColorScheme {
    uint32_t colors[kColorSlots];  // 0x00BBGGRR each
    uint32_t operator[](ColorSlot slot) const { return colors[slot]; }
};
static_assert(sizeof(ColorScheme) == 160, "ColorScheme size");

enum FontEntry { ListFont = 0, ChartFont = 1, HeadFont = 2 };

#pragma pack(push, 1)
struct FontSchemeEntry {
    char szFace[40];  // GBK; the host may leave it without a terminator
    int16_t nHeight;  // font-creation height: > 0 cell, < 0 character, 0 default
};
struct FontScheme {
    FontSchemeEntry entries[3];
};
#pragma pack(pop)
static_assert(sizeof(FontSchemeEntry) == 42, "font entry size");
static_assert(sizeof(FontScheme) == 126, "FontScheme size");
static_assert(offsetof(FontScheme, entries[1]) == 42, "ChartFont at 42");
static_assert(offsetof(FontScheme, entries[2].nHeight) == 124, "HeadFont height at 124");

// The face name of an entry, read within its 40 bytes whether or not the
// host terminated it.
inline std::string FontFace(const FontScheme& fonts, FontEntry entry) {
    const char* face = fonts.entries[entry].szFace;
    const void* end = std::memchr(face, 0, sizeof(fonts.entries[entry].szFace));
    const size_t n = end ? static_cast<size_t>(static_cast<const char*>(end) - face)
                         : sizeof(fonts.entries[entry].szFace);
    return std::string(face, n);
}

// The heights the module creates fonts with, in pixels. A scheme's height
// is outside input: one of thousands of pixels made a font whose every text
// took the window system seconds to measure and draw.
constexpr int kFontHeightMin = 6;
constexpr int kFontHeightMax = 72;

// The entry's font-creation height bounded to kFontHeightMin..kFontHeightMax
// pixels, keeping its sign (> 0 cell, < 0 character height); 0 stays the
// system's default.
inline int FontHeight(const FontScheme& fonts, FontEntry entry) {
    const int height = fonts.entries[entry].nHeight;
    if (height == 0) return 0;
    const int size = height < 0 ? -height : height;
    const int bounded = size < kFontHeightMin   ? kFontHeightMin
                        : size > kFontHeightMax ? kFontHeightMax
                                                : size;
    return height < 0 ? -bounded : bounded;
}
