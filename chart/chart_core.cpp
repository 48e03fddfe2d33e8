#include "chart/chart_core.h"

#include <utility>

#include "chart/chart_draw.h"
#include "chart/chart_gdi.h"
#include "chart/chart_geometry.h"
#include "chart/chart_palette.h"
#include "chart/chart_tips.h"
#include "win/scoped_gdi.h"

namespace chart {

namespace {
// The focus cue's distance from the plot.
constexpr int kFocusCueMargin = 3;
}  // namespace

void ChartCore::UseTheme(const RECT& display, const ChartTheme& theme) {
    m_resources.UseFonts(theme.fonts);
    m_image.Use(display.right, display.bottom);
}

void ChartCore::SetTitle(const std::string& title, const RECT& display) {
    m_title = title;
    ScopedGetDC screen(nullptr);
    ScopedSelectObject selectList(screen, m_resources.ListFont());
    // The title's box is as wide as its ink: the host's SimSun face (AR PL
    // SungtiL GB here) draws the text wider than its measured extent, and a
    // box of the extent's width cut the title's end off, bracket and all.
    // Drawn unclipped besides, so no face can cut it.
    const int width = GbkTextDrawnWidth(screen, m_title);
    RECT measured = display;
    DrawGbkText(screen, m_title, measured, DT_CALCRECT | DT_SINGLELINE);
    m_titleRect = ToRECT(ChartTitleRect(FromRECT(display), width, measured.bottom - measured.top));
}

void ChartCore::SetPicture(std::vector<Rect> slots, std::vector<Rect> bars,
                           const RangeBar& rangeBar, double pitch, int plotWidth,
                           const Rect& plot) {
    m_hasPicture = true;
    m_slots = std::move(slots);
    m_bars = std::move(bars);
    m_plot = plot;
    m_grip.Place(rangeBar, pitch, plotWidth);
}

void ChartCore::ClearPicture() {
    m_hasPicture = false;
    m_plot = Rect{};
    m_slots.clear();
    m_bars.clear();
    m_grip.Clear();
}

void ChartCore::ForgetSlots() {
    m_slots.clear();
    m_bars.clear();
}

RECT ChartCore::CueRect() const {
    if (!m_hasPicture) return RECT{};
    // Around the plot, in the rows and columns that its frame leaves free:
    // its first column (bars start one further), and beyond its top, right
    // and bottom edges, clear of the value labels, the legend, the baseline
    // and the names.
    return RECT{m_plot.left, m_plot.top - kFocusCueMargin, m_plot.right + kFocusCueMargin,
                m_plot.bottom + kFocusCueMargin};
}

void ChartCore::Render(const RECT& display, const ChartTheme& theme, const SceneDrawer& drawScene) {
    m_image.Render(display, theme.colors, CueRect(), [&](HDC dc) {
        DrawBase(dc, display, theme);
        drawScene(dc);
    });
}

void ChartCore::DrawBase(HDC dc, const RECT& display, const ChartTheme& theme) const {
    FillSolid(dc, display.left, display.top, display.right - display.left,
              display.bottom - display.top, theme.colors[BackColor]);
    ScopedTextSettings style(dc, theme.colors[TitleColor], m_resources.ListFont());
    RECT r = m_titleRect;
    DrawGbkText(dc, m_title, r, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
}

void ChartCore::DrawNotice(HDC dc, const RECT& display, const ChartTheme& theme) const {
    if (m_notice.empty()) return;
    // The plot's place: the display area below the title.
    RECT place = display;
    if (m_titleRect.bottom > place.top && m_titleRect.bottom < place.bottom)
        place.top = m_titleRect.bottom;
    ScopedTextSettings style(dc, theme.colors[TitleColor], m_resources.ListFont());
    DrawGbkText(dc, m_notice, place, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void ChartCore::DrawTip(HDC dc, const RECT& display, const ChartTheme& theme,
                        const std::string& text, POINT pointer) const {
    if (text.empty()) return;
    ScopedSelectObject selectFont(dc, m_resources.ChartFont());
    const Tip tip = LayoutTip(text, FromPOINT(pointer), FromRECT(display),
                              [dc](const std::string& t) { return GbkTextDrawnWidth(dc, t); });
    RECT box = ToRECT(tip.box);
    FillSolid(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, kWhite);
    // The tip's text stands on its white box.
    ScopedTextSettings style(dc, PaletteFromScheme(theme.colors).tipText, OpaqueTextBack{kWhite});
    DrawGbkText(dc, tip.text, box, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

void ChartCore::PaintScene(HDC target, const RECT& client, const RECT& display,
                           const ChartTheme& theme, bool haveResults, const SceneDrawer& drawScene,
                           const std::string& tipText, POINT pointer) const {
    if (client.right - client.left <= 0 || client.bottom - client.top <= 0) return;
    if (!haveResults || !m_hasPicture) {
        // Straight into the target: the background and the title, and why
        // nothing shows.
        DrawBase(target, display, theme);
        if (!m_hasPicture) DrawNotice(target, display, theme);
        return;
    }
    m_image.CopyTo(target, client, display, theme.colors, [&](HDC dc) {
        DrawBase(dc, display, theme);
        drawScene(dc);
    });
    DrawTip(target, display, theme, tipText, pointer);
}

int ChartCore::HitSlot(POINT p, int count) const { return HitBar(m_slots, count, FromPOINT(p)); }

POINT ChartCore::ShowHighlightAt(int hover) {
    const bool barDrawn = hover >= 0 && hover < static_cast<int>(m_bars.size());
    const Point anchor =
        m_hover.Highlight(hover, m_slots, barDrawn ? &m_bars[static_cast<size_t>(hover)] : nullptr);
    return POINT{anchor.x, anchor.y};
}

RECT ChartCore::HoverArea() const { return ToRECT(m_hover.Area()); }

ItemRange ChartCore::Drag(const ItemRange& range, POINT p, const RECT& display) {
    return m_grip.Drag(range, Pt(p), FromRECT(display));
}

RECT ChartCore::LeftHandle() const { return ToRECT(m_grip.LeftHandle()); }
RECT ChartCore::RightHandle() const { return ToRECT(m_grip.RightHandle()); }
RECT ChartCore::Track() const { return ToRECT(m_grip.Track()); }

RECT ChartCore::PlotRect() const { return m_hasPicture ? ToRECT(m_plot) : RECT{}; }

}  // namespace chart
