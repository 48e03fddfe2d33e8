#include "chart/vertical_names.h"

namespace chart {

int CharWidths::Measure(HDC dc, wchar_t c) {
    SIZE size{};
    if (!GetTextExtentPoint32W(dc, &c, 1, &size)) return -1;
    return size.cx;
}

PlacedName PlaceVerticalName(std::wstring text, const RECT& box, int lineHeight,
                             const CharWidths& widths) {
    PlacedName name;
    name.box = box;
    name.text = std::move(text);
    const int boxWidth = box.right - box.left;
    std::vector<int> lefts;
    for (size_t i = 0; i < name.text.size(); i += 2) {
        // A character and its line feed; anything else (a prefix or a tab
        // that DrawTextW reads, a line of two characters) is left to it.
        const wchar_t c = name.text[i];
        if (i + 1 >= name.text.size() || name.text[i + 1] != L'\n') return name;
        if (c < L' ' || c == L'&' || (c >= 0xD800 && c <= 0xDFFF)) return name;
        const int width = widths.Width(c);
        // A character wider than its box is a line DrawTextW may break.
        if (width < 0 || width > boxWidth) return name;
        name.glyphs += c;
        // Centred as DrawTextW centres a line.
        lefts.push_back((box.left + box.right - width) / 2);
    }
    // Lines below the box: DrawTextW stops at the first that crosses it.
    if (name.glyphs.empty() ||
        static_cast<long long>(lefts.size()) * lineHeight > box.bottom - box.top)
        return name;
    name.origin = POINT{lefts.front(), box.top};
    for (size_t k = 0; k < lefts.size(); ++k) {
        const bool last = k + 1 == lefts.size();
        name.steps.push_back(last ? 0 : lefts[k + 1] - lefts[k]);
        // ETO_PDY's vertical steps run up the page.
        name.steps.push_back(last ? 0 : -lineHeight);
    }
    name.placed = true;
    return name;
}

void DrawPlacedName(HDC dc, const PlacedName& name) {
    RECT box = name.box;
    if (!name.placed) {
        DrawTextW(dc, name.text.c_str(), static_cast<int>(name.text.size()), &box,
                  DT_CENTER | DT_WORDBREAK);
        return;
    }
    ExtTextOutW(dc, name.origin.x, name.origin.y, ETO_CLIPPED | ETO_PDY, &box, name.glyphs.c_str(),
                static_cast<UINT>(name.glyphs.size()), name.steps.data());
}

}  // namespace chart
