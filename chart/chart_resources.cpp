/*
 * Rebuilds the chart's three fonts only when the scheme differs byte for byte from the last one,
 * dropping the character widths measured in the old name font.
 */
#include "chart/chart_resources.h"

#include <cstring>

#include "chart/chart_gdi.h"

namespace chart {

void ChartResources::UseFonts(const FontScheme& fonts) {
    if (m_haveFonts && std::memcmp(&m_fonts, &fonts, sizeof fonts) == 0) return;
    m_fonts = fonts;
    m_haveFonts = true;
    m_listFont.reset(CreateSchemeFont(fonts, ::ListFont));
    m_chartFont.reset(CreateSchemeFont(fonts, ::ChartFont));
    m_barNameFont.reset(CreateBarNameFont(fonts));
    m_barNameWidths.Clear();
    m_barNameLineHeight = FontLineHeight(m_barNameFont.get());
}

}  // namespace chart
