/*
 * Turns the days of one item, or the lines of several compared blocks, into a kept picture and
 * answers for it afterwards. Layout measures text, has the layout functions build a DailyScene,
 * copies the figures in view for the tips and renders. DrawPicture reads m_scene, so the scene
 * must be stored before Render runs it. Paint and TipText work from those stored copies, so the
 * caller's series need not outlive Layout. Positions count from the first day in view, not from
 * the start of the series.
 */
#include "chart/daily_chart.h"

#include <algorithm>

#include "chart/chart_draw.h"
#include "chart/chart_gdi.h"
#include "win/gbk_text.h"
#include "win/scoped_gdi.h"

namespace chart {

namespace {

// Fewer than two points draw nothing, so a range of a single day shows no line.
void DrawPolyline(HDC dc, const ColoredLine& line) {
    if (line.points.size() < 2) return;
    std::vector<POINT> points;
    points.reserve(line.points.size());
    for (const Point& p : line.points) points.push_back(POINT{p.x, p.y});
    // The stock DC_PEN takes its colour from the DC, so no pen is created or freed; the old colour
    // is put back at the end.
    ScopedSelectObject selectPen(dc, GetStockObject(DC_PEN));
    const COLORREF old = SetDCPenColor(dc, line.color);
    Polyline(dc, points.data(), static_cast<int>(points.size()));
    // Polyline leaves out the last point; it belongs to the last day.
    const Point& last = line.points.back();
    SetPixelV(dc, last.x, last.y, line.color);
    SetDCPenColor(dc, old);
}

void DrawTexts(HDC dc, const std::vector<TextAt>& texts) {
    for (const TextAt& t : texts)
        if (!t.text.empty()) TextOutGbk(dc, t.topLeft.x, t.topLeft.y, t.text);
}

void DrawGradient(HDC dc, const Gradient& g) { FillGradient(dc, ToRECT(g.rect), g.top, g.bottom); }

}  // namespace

// A comparison wins over the subject, and a null series counts as 0 days; Layout relies on that 0
// to keep from dereferencing the null pointer.
int DailyChartView::DayTotal(const DailySubject& subject, const DailyComparison& comparison) {
    if (comparison.Active()) return static_cast<int>(comparison.aligned.dates.size());
    return subject.series ? static_cast<int>(subject.series->size()) : 0;
}

void DailyChartView::Layout(const RECT& display, const ChartTheme& theme,
                            const DailySubject& subject, const DailyComparison& comparison,
                            const DailyView& view, bool haveResults) {
    const int total = DayTotal(subject, comparison);
    // While results are missing both flags are false, so a running query shows neither a picture
    // nor the no-data sentence.
    const bool hasPicture = haveResults && total > 0;
    const bool noDays = haveResults && total == 0;
    UseTheme(display, theme);
    DailyScene scene;
    // What the tips read goes with the picture it belongs to.
    m_days.clear();
    m_cumulative.clear();
    m_comparedNames.clear();
    m_comparedDates.clear();
    m_comparedInView.clear();
    if (hasPicture) {
        // Text is measured with the chart font selected, the one DrawPicture writes with, so label
        // widths agree. The measure captures this DC and must not be used after the block.
        ScopedGetDC screen(nullptr);
        HDC dc = screen;
        ScopedSelectObject selectChart(dc, Resources().ChartFont());
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        const DailyMeasure measure{[dc](const std::string& t) { return GbkTextExtent(dc, t).cx; },
                                   metrics.tmHeight};
        const ChartPalette palette = PaletteFromScheme(theme.colors);
        // The view's own total is replaced by the count just taken before clamping: the iterator
        // arithmetic below needs first + count to stay within the days.
        ItemRange range = view.Range();
        range.total = total;
        range = ClampRange(range);
        if (comparison.Active()) {
            scene = LayoutDailyCompare(FromRECT(display), comparison.names, comparison.aligned,
                                       range, measure, palette);
        } else {
            scene = LayoutDailySeries(FromRECT(display), *subject.series, subject.stock, range,
                                      measure, palette);
        }
        // What the tips read, for the days in view only.
        m_stock = subject.stock;
        if (comparison.Active()) {
            m_comparedNames = comparison.names;
            const auto& dates = comparison.aligned.dates;
            m_comparedDates.assign(dates.begin() + range.first,
                                   dates.begin() + range.first + range.count);
            for (const std::vector<double>& line : comparison.aligned.cumulative)
                m_comparedInView.emplace_back(line.begin() + range.first,
                                              line.begin() + range.first + range.count);
        } else {
            // Sums run over the whole series and are cut to the view afterwards, so the first day
            // in view includes what had built up before it.
            const DailySeries& days = *subject.series;
            const std::vector<double> sums = CumulativeNet(days);
            m_days.assign(days.begin() + range.first, days.begin() + range.first + range.count);
            m_cumulative.assign(sums.begin() + range.first,
                                sums.begin() + range.first + range.count);
        }
    }
    m_scene = std::move(scene);
    SetTitle(DailyTitleText(subject.name, m_scene.unit, comparison.Active()), display);
    // The qualified call reaches the base class; the SetNotice of this class just stores m_notice,
    // which therefore shows from the next Layout on.
    ChartCore::SetNotice(!m_notice.empty() ? m_notice
                         : noDays          ? std::string(kNoDailyDataText)
                                           : std::string());
    if (!hasPicture) {
        ClearPicture();
        return;
    }
    std::vector<Rect> bars;
    bars.reserve(m_scene.bars.size());
    for (const DayBar& bar : m_scene.bars) bars.push_back(bar.rect);
    SetPicture(m_scene.hitAreas, std::move(bars), m_scene.rangeBar, m_scene.pitch,
               Width(m_scene.plot), m_scene.plot);
    Render(display, theme, [this, &theme](HDC dc) { DrawPicture(dc, theme); });
}

// Later items cover earlier ones: backgrounds, then grid dots and axes, bars, lines over the bars,
// texts, and the range bar's thumb and arrows last.
void DailyChartView::DrawPicture(HDC dc, const ChartTheme& theme) const {
    const ChartPalette palette = PaletteFromScheme(theme.colors);
    const DailyScene& s = m_scene;
    DrawGradient(dc, s.trackUpper);
    DrawGradient(dc, s.trackLower);
    DrawGradient(dc, s.plotBackground);
    DrawLine(dc, s.trackDivider, palette.trackEdge);
    // Dotted rows at the left axis's ticks.
    for (double tick : AxisTicks(s.left, kAxisTickCount)) {
        const int y = ValueY(s.plot, s.left, tick);
        for (int x = s.plot.left; x < s.plot.right; x += 5) SetPixelV(dc, x, y, palette.axis);
    }
    DrawLine(dc, s.leftAxis, palette.axis);
    if (!s.compare) DrawLine(dc, s.rightAxis, palette.axis);
    DrawLine(dc, s.zeroLine, palette.axis);
    // Zero amounts, and amounts too small to fill a row, have rectangles of no height and are
    // skipped.
    for (const DayBar& bar : s.bars)
        if (Height(bar.rect) > 0)
            FillSolid(dc, bar.rect.left, bar.rect.top, Width(bar.rect), Height(bar.rect),
                      bar.color);
    DrawPolyline(dc, s.second);
    DrawPolyline(dc, s.cumulative);
    for (const ColoredLine& line : s.compared) DrawPolyline(dc, line);
    {
        ScopedTextSettings style(dc, palette.axis, Resources().ChartFont());
        DrawTexts(dc, s.leftLabels);
        DrawTexts(dc, s.rightLabels);
        DrawTexts(dc, {s.leftCaption, s.rightCaption});
        style.SetColor(palette.name);
        DrawTexts(dc, s.dateLabels);
        for (const LegendEntry& entry : s.legend) {
            FillSolid(dc, entry.swatch.left, entry.swatch.top, Width(entry.swatch),
                      Height(entry.swatch), entry.color);
            style.SetColor(entry.color);
            DrawTexts(dc, {entry.name});
        }
    }
    const RangeBar& rangeBar = s.rangeBar;
    DrawGradient(dc, rangeBar.thumbUpper);
    DrawGradient(dc, rangeBar.thumbLower);
    DrawArrow(dc, ToRECT(rangeBar.rightHandle.rect), rangeBar.rightHandle.color,
              rangeBar.rightHandle.direction);
    DrawArrow(dc, ToRECT(rangeBar.leftHandle.rect), rangeBar.leftHandle.color,
              rangeBar.leftHandle.direction);
}

void DailyChartView::Paint(HDC target, const RECT& client, const RECT& display,
                           const ChartTheme& theme, const DailyView& view, POINT pointer,
                           bool haveResults) const {
    PaintScene(
        target, client, display, theme, haveResults,
        [this, &theme](HDC dc) { DrawPicture(dc, theme); }, TipText(view.Hover()), pointer);
}

// Layout fills either the comparison's copies or the item's, so non-empty names tell which set to
// read. A position past the stored days gives an empty text, as does any position after a layout
// without a picture.
std::string DailyChartView::TipText(int position) const {
    if (position < 0) return std::string();
    const size_t k = static_cast<size_t>(position);
    if (!m_comparedNames.empty()) {
        if (k >= m_comparedDates.size()) return std::string();
        std::vector<double> values;
        for (const std::vector<double>& line : m_comparedInView)
            values.push_back(k < line.size() ? line[k] : 0.0);
        return CompareTipText(m_comparedDates[k], m_comparedNames, values, m_scene.unit);
    }
    if (k >= m_days.size() || k >= m_cumulative.size()) return std::string();
    return DailyTipText(m_days[k], m_cumulative[k], m_stock, m_scene.unit);
}

// The number of hit areas stands for the days in view, so the caller passes no count.
int DailyChartView::HitDay(POINT p) const {
    return HitSlot(p, static_cast<int>(m_scene.hitAreas.size()));
}

}  // namespace chart
