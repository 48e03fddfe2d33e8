// The fonts every chart paint draws with, kept from one paint to the next and
// made again only when the host's font scheme changes. Brought up to date in
// the update step, so a paint creates no font.
#pragma once

#include <windows.h>

#include "chart/vertical_names.h"
#include "hostapi/scheme.h"
#include "win/scoped_gdi.h"

namespace chart {

class ChartResources {
public:
    ChartResources() = default;
    ChartResources(const ChartResources&) = delete;
    ChartResources& operator=(const ChartResources&) = delete;

    // Makes the fonts of `fonts` unless they were made from the same scheme.
    void UseFonts(const FontScheme& fonts);

    HFONT ListFont() const { return m_listFont.get(); }
    HFONT ChartFont() const { return m_chartFont.get(); }
    HFONT BarNameFont() const { return m_barNameFont.get(); }
    // The widths of the bar names' characters in BarNameFont, kept with it.
    CharWidths& BarNameWidths() { return m_barNameWidths; }
    // The rows of one line of the bar names, as their font was measured
    // when it was made; at least 1.
    int BarNameLineHeight() const { return m_barNameLineHeight; }

private:
    FontScheme m_fonts{};
    bool m_haveFonts = false;
    ScopedFont m_listFont;
    ScopedFont m_chartFont;
    ScopedFont m_barNameFont;
    CharWidths m_barNameWidths;
    int m_barNameLineHeight = 1;
};

}  // namespace chart
