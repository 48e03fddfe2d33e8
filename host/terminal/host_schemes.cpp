#include "host/terminal/host_schemes.h"

#include <cstring>

namespace {

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

void SetFace(FontSchemeEntry& entry, const char* gbkFace, int16_t height) {
    std::memset(entry.szFace, 0, sizeof entry.szFace);
    std::strncpy(entry.szFace, gbkFace, sizeof entry.szFace - 1);
    entry.nHeight = height;
}

}  // namespace

bool ParseSchemeName(const std::string& name, SchemeKind& kind) {
    if (name == "dark") {
        kind = SchemeKind::Dark;
        return true;
    }
    if (name == "light") {
        kind = SchemeKind::Light;
        return true;
    }
    return false;
}

ColorScheme MakeColorScheme(SchemeKind kind) {
    const bool dark = kind == SchemeKind::Dark;
    ColorScheme scheme{};
    // Slots the module never reads still get the plain text colour, so
    // nothing is left black on black should a later module read them.
    const uint32_t text = dark ? Rgb(220, 220, 220) : Rgb(0, 0, 0);
    for (uint32_t& c : scheme.colors) c = text;
    scheme.colors[BackColor] = dark ? Rgb(0, 0, 0) : Rgb(255, 255, 255);
    scheme.colors[TextColor] = text;
    scheme.colors[AxisColor] = dark ? Rgb(160, 160, 160) : Rgb(96, 96, 96);
    scheme.colors[UpColor] = dark ? Rgb(255, 60, 60) : Rgb(220, 0, 0);
    scheme.colors[DownColor] = dark ? Rgb(0, 220, 0) : Rgb(0, 150, 0);
    scheme.colors[DownTextColor] = dark ? Rgb(0, 220, 0) : Rgb(0, 150, 0);
    scheme.colors[LevelColor] = dark ? Rgb(200, 200, 200) : Rgb(80, 80, 80);
    scheme.colors[VolumeColor] = dark ? Rgb(255, 255, 0) : Rgb(150, 100, 0);
    scheme.colors[TitleColor] = dark ? Rgb(255, 255, 255) : Rgb(0, 0, 128);
    scheme.colors[SelectBackColor] = dark ? Rgb(0, 0, 128) : Rgb(200, 225, 255);
    scheme.colors[NameColor] = dark ? Rgb(255, 255, 100) : Rgb(0, 0, 160);
    scheme.colors[HeadTextColor] = dark ? Rgb(192, 192, 192) : Rgb(0, 0, 0);
    return scheme;
}

FontScheme MakeFontScheme() {
    FontScheme fonts{};
    // A negative height asks for the character height: 12 pixels is SimSun's
    // 9 point at 96 dpi, the size the host's own lists use.
    SetFace(fonts.entries[ListFont], "宋体", -12);
    SetFace(fonts.entries[ChartFont], "宋体", -12);
    SetFace(fonts.entries[HeadFont], "宋体", -12);
    return fonts;
}
