// The names under the bars, one character a line, drawn as DrawTextW with
// DT_CENTER | DT_WORDBREAK draws them in their box, in one ExtTextOutW call
// each: every character centred on its own line, placed from the widths of
// the bar-name font's characters, which are measured once per font and kept.
// DrawTextW measures every line of every name again at each layout, and the
// names were the dearest part of the chart's drawing.
#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace chart {

// The advance widths of the characters of one font, as a one-character
// line's extent measures them.
class CharWidths {
public:
    // Another font: nothing measured.
    void Clear() { m_widths.clear(); }
    // Every character of `texts` that is not measured yet, in the font
    // selected into the DC `measure` gives; `measure` is called only when a
    // character is missing, and at most once.
    template <typename MeasureDC>
    void MeasureMissing(const std::vector<std::wstring>& texts, MeasureDC measure) {
        HDC dc = nullptr;
        for (const std::wstring& text : texts)
            for (wchar_t c : text) {
                if (c == L'\n' || m_widths.count(c)) continue;
                if (!dc) dc = measure();
                if (!dc) return;
                m_widths[c] = Measure(dc, c);
            }
    }
    // The width of `c`; -1 when it was not measured.
    int Width(wchar_t c) const {
        const auto found = m_widths.find(c);
        return found == m_widths.end() ? -1 : found->second;
    }

private:
    static int Measure(HDC dc, wchar_t c);
    std::unordered_map<wchar_t, int> m_widths;
};

// A name placed in its box for one ExtTextOutW with ETO_PDY, or left to
// DrawTextW where that would not draw the same (a character wider than the
// box, one that is not a plain character on its own line, or one not
// measured).
struct PlacedName {
    RECT box{};
    std::wstring text;       // as FitVerticalName gives it, in UTF-16
    bool placed = false;     // false: drawn by DrawTextW
    std::wstring glyphs;     // the characters, without the line feeds
    POINT origin{};          // of the first character
    std::vector<INT> steps;  // from each character to the next: x, y
};

// `text` (one character a line, each line ended by a line feed) in `box`,
// `lineHeight` the font's tmHeight.
PlacedName PlaceVerticalName(std::wstring text, const RECT& box, int lineHeight,
                             const CharWidths& widths);

// Draws the name in the DC's font, colour and background mode.
void DrawPlacedName(HDC dc, const PlacedName& name);

}  // namespace chart
