/*
 * Lays out the day-by-day chart, keeps it as a rendered image and turns pointer input into hover
 * changes and new day ranges. Layout comes first: it builds the scene, copies what the tips read,
 * places the title and renders the image. Paint copies that image, or draws directly when there is
 * none, adds the tip and then records the handles, track, pitch and plot width. Press, OnRangeBar
 * and Drag read these recorded values, so they answer for what was last painted. A changed range
 * is returned to the caller, who keeps it.
 */
#include "chart/daily_chart.h"

#include <algorithm>
#include <cstring>

#include "chart/chart_draw.h"
#include "chart/chart_gdi.h"
#include "chart/chart_hover.h"
#include "chart/chart_labels.h"
#include "chart/chart_tips.h"
#include "chart/range_rules.h"
#include "win/gbk_text.h"
#include "win/scoped_gdi.h"

namespace chart {

namespace {

// Colours the stock DC pen, so there is no pen to create or delete. The colour is state of the
// device context and is put back at the end. A single day in view gives one point and therefore no
// line.
void DrawPolyline(HDC dc, const ColoredLine& line) {
    if (line.points.size() < 2) return;
    std::vector<POINT> points;
    points.reserve(line.points.size());
    for (const Point& p : line.points) points.push_back(POINT{p.x, p.y});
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

// A comparison is active by its names alone: with names but no aligned dates the total is 0 even
// if the subject has days. A null series counts as no days.
int DailyChartView::DayTotal(const DailySubject& subject, const DailyComparison& comparison) {
    if (comparison.Active()) return static_cast<int>(comparison.aligned.dates.size());
    return subject.series ? static_cast<int>(subject.series->size()) : 0;
}

// The order matters: fonts before measuring, the scene before the title, which shows the scene's
// unit, and the image last, as it draws both. Run it again when the days, range or fonts change,
// because Paint by itself notices just a changed area or changed colours.
void DailyChartView::Layout(const RECT& display, const ChartTheme& theme,
                            const DailySubject& subject, const DailyComparison& comparison,
                            const DailyView& view, bool haveResults) {
    const int total = DayTotal(subject, comparison);
    m_hasPicture = haveResults && total > 0;
    m_noDays = haveResults && total == 0;
    m_resources.UseFonts(theme.fonts);
    // The bitmap reaches from the origin to the display's right and bottom edges. The picture is
    // drawn at its window coordinates, and Paint copies from the same offsets it copies to.
    m_resources.UseImage(display.right, display.bottom);
    ScopedGetDC screen(nullptr);
    HDC dc = screen;
    DailyScene scene;
    // What the tips read goes with the picture it belongs to.
    m_days.clear();
    // TipText chooses between a comparison and a single item by whether m_comparedNames is empty,
    // so names left from an earlier layout would send it the wrong way.
    m_cumulative.clear();
    m_comparedNames.clear();
    m_comparedDates.clear();
    m_comparedInView.clear();
    if (m_hasPicture) {
        ScopedSelectObject selectChart(dc, m_resources.ChartFont());
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        const DailyMeasure measure{[dc](const std::string& t) { return GbkTextExtent(dc, t).cx; },
                                   metrics.tmHeight};
        const ChartPalette palette = PaletteFromScheme(theme.colors);
        // The view's range may have been set for another number of days. It gets the current total
        // and is clamped first, because the slices below add first and count to begin() and need
        // their sum to stay within the total.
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
            const DailySeries& days = *subject.series;
            // Summed over the whole series and cut afterwards, so the first day in view carries
            // the days before it: nets of 5, 3 and 2, viewed from the second day, give 8 and 10,
            // not 3 and 5.
            const std::vector<double> sums = CumulativeNet(days);
            m_days.assign(days.begin() + range.first, days.begin() + range.first + range.count);
            m_cumulative.assign(sums.begin() + range.first,
                                sums.begin() + range.first + range.count);
        }
    }
    m_scene = std::move(scene);
    {
        ScopedSelectObject selectList(dc, m_resources.ListFont());
        m_title = DailyTitleText(subject.name, m_scene.unit, comparison.Active());
        const int width = GbkTextDrawnWidth(dc, m_title);
        RECT measured = display;
        // DT_CALCRECT draws nothing and fits the rectangle to the text. Its height is used below;
        // the width was measured separately.
        DrawGbkText(dc, m_title, measured, DT_CALCRECT | DT_SINGLELINE);
        m_titleRect =
            ToRECT(ChartTitleRect(FromRECT(display), width, measured.bottom - measured.top));
    }
    m_imageValid = false;
    if (m_hasPicture) RenderImage(display, theme);
}

void DailyChartView::DrawBase(HDC dc, const RECT& display, const ChartTheme& theme) const {
    FillSolid(dc, display.left, display.top, display.right - display.left,
              display.bottom - display.top, theme.colors[BackColor]);
    ScopedTextSettings style(dc, theme.colors[TitleColor], m_resources.ListFont());
    RECT r = m_titleRect;
    DrawGbkText(dc, m_title, r, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
}

// Later steps cover earlier ones: backgrounds, dotted rows and axes, then the bars, the lines over
// the bars, and at the end the texts and the range bar's thumb and handles.
void DailyChartView::DrawPicture(HDC dc, const ChartTheme& theme) const {
    const ChartPalette palette = PaletteFromScheme(theme.colors);
    const DailyScene& s = m_scene;
    DrawGradient(dc, s.trackUpper);
    DrawGradient(dc, s.trackLower);
    DrawGradient(dc, s.plotBackground);
    DrawLine(dc, s.trackDivider, palette.trackEdge);
    // Dotted rows at the left axis's ticks.
    for (double tick : AxisTicks(s.left, kAxisTickCount)) {
        // The ticks are computed again with the count used for the labels, so rows and labels
        // meet. Dots stand 5 pixels apart: from a plot.left of 60 at 60, 65, 70.
        const int y = ValueY(s.plot, s.left, tick);
        for (int x = s.plot.left; x < s.plot.right; x += 5) SetPixelV(dc, x, y, palette.axis);
    }
    DrawLine(dc, s.leftAxis, palette.axis);
    if (!s.compare) DrawLine(dc, s.rightAxis, palette.axis);
    DrawLine(dc, s.zeroLine, palette.axis);
    // A day with zero net has a bar without height. It isn't filled, but it stays in the list,
    // since ShowHighlight finds a day's bar by its position in view.
    for (const DayBar& bar : s.bars)
        if (Height(bar.rect) > 0)
            FillSolid(dc, bar.rect.left, bar.rect.top, Width(bar.rect), Height(bar.rect),
                      bar.color);
    DrawPolyline(dc, s.second);
    DrawPolyline(dc, s.cumulative);
    for (const ColoredLine& line : s.compared) DrawPolyline(dc, line);
    {
        ScopedTextSettings style(dc, palette.axis, m_resources.ChartFont());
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

// Leaves m_imageValid false when there is no bitmap or it is too small, which tells Paint to draw
// directly. On success the area and colours are stored for ImageShows to compare.
void DailyChartView::RenderImage(const RECT& display, const ChartTheme& theme) {
    m_imageValid = false;
    HDC image = m_resources.Image();
    if (!image || m_resources.ImageWidth() < display.right ||
        m_resources.ImageHeight() < display.bottom)
        return;
    DrawBase(image, display, theme);
    DrawPicture(image, theme);
    m_imageColors = theme.colors;
    m_imageDisplay = display;
    m_imageValid = true;
}

// Days, range and fonts aren't compared here. Layout takes them in and clears m_imageValid itself.
bool DailyChartView::ImageShows(const RECT& display, const ChartTheme& theme) const {
    return m_imageValid && EqualRect(&m_imageDisplay, &display) &&
           std::memcmp(&m_imageColors, &theme.colors, sizeof m_imageColors) == 0;
}

void DailyChartView::Paint(HDC target, const RECT& client, const RECT& display,
                           const ChartTheme& theme, const DailyView& view, POINT pointer,
                           bool haveResults) {
    if (client.right - client.left <= 0 || client.bottom - client.top <= 0) return;
    if (!haveResults || !m_hasPicture) {
        DrawBase(target, display, theme);
        DrawNotice(target, display, theme);
        return;
    }
    // Changed colours need a new image but no new layout. ImageShows is asked again afterwards
    // because RenderImage can give up.
    if (!ImageShows(display, theme)) RenderImage(display, theme);
    if (ImageShows(display, theme)) {
        BitBlt(target, display.left, display.top, display.right - display.left,
               display.bottom - display.top, m_resources.Image(), display.left, display.top,
               SRCCOPY);
    } else {
        // No image could be kept: drawn straight into the target.
        DrawBase(target, display, theme);
        DrawPicture(target, theme);
    }
    // The tip goes onto the target and not into the kept image, so when it moves a fresh copy of
    // the image wipes the old one.
    DrawTip(target, display, theme, view, pointer);
    // Recorded after drawing, so a press or drag is measured against the painted scene even if
    // Layout has since built another.
    m_leftHandle = ToRECT(m_scene.rangeBar.leftHandleLine);
    m_rightHandle = ToRECT(m_scene.rangeBar.rightHandleLine);
    m_track = ToRECT(m_scene.rangeBar.track);
    m_pitch = m_scene.pitch;
    m_plotWidth = Width(m_scene.plot);
}

void DailyChartView::DrawNotice(HDC dc, const RECT& display, const ChartTheme& theme) const {
    const std::string notice = !m_notice.empty() ? m_notice
                               : m_noDays        ? std::string(kNoDailyDataText)
                                                 : std::string();
    if (notice.empty()) return;
    // The notice is centred in the room below the title: on a display from row 0 to 400 with the
    // title ending at 30, it centres on 215. If the title ends outside the display, the whole area
    // is used.
    RECT place = display;
    if (m_titleRect.bottom > place.top && m_titleRect.bottom < place.bottom)
        place.top = m_titleRect.bottom;
    ScopedTextSettings style(dc, theme.colors[TitleColor], m_resources.ListFont());
    DrawGbkText(dc, notice, place, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// position counts from the first day in view, like the slices Layout cut, and not from the start
// of the series. A position outside them gives an empty text, which DrawTip takes as no tip.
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

void DailyChartView::DrawTip(HDC dc, const RECT& display, const ChartTheme& theme,
                             const DailyView& view, POINT pointer) const {
    const std::string text = TipText(view.Hover());
    if (text.empty()) return;
    ScopedSelectObject selectFont(dc, m_resources.ChartFont());
    const Tip tip = LayoutTip(text, FromPOINT(pointer), FromRECT(display),
                              [dc](const std::string& t) { return GbkTextDrawnWidth(dc, t); });
    RECT box = ToRECT(tip.box);
    FillSolid(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, kWhite);
    ScopedTextSettings style(dc, PaletteFromScheme(theme.colors).tipText, OpaqueTextBack{kWhite});
    DrawGbkText(dc, tip.text, box, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

int DailyChartView::HitDay(POINT p) const {
    if (!m_hasPicture) return -1;
    return HitBar(m_scene.hitAreas, static_cast<int>(m_scene.hitAreas.size()), FromPOINT(p));
}

bool DailyChartView::TrackHover(DailyView& view, POINT p) {
    const std::vector<Rect> none;
    const std::vector<Rect>& areas = m_hasPicture ? m_scene.hitAreas : none;
    // Without a hover in the view, m_hoverArea may be left over from an earlier one, so an empty
    // rectangle is passed instead.
    const Rect hovered = view.Hover() < 0 ? Rect{} : FromRECT(m_hoverArea);
    const HoverUpdate update = chart::TrackHover(HoverState{view.Hover(), hovered}, areas,
                                                 view.Range().count, FromPOINT(p));
    view.SetHover(update.state.index);
    m_hoverArea = ToRECT(update.state.bar);
    return update.repaint;
}

bool DailyChartView::LeaveHover(DailyView& view) {
    const HoverUpdate update = chart::LeaveHover(HoverState{view.Hover(), FromRECT(m_hoverArea)});
    view.SetHover(update.state.index);
    m_hoverArea = ToRECT(update.state.bar);
    return update.repaint;
}

namespace {
// The tip's box is 20 rows high above its point, as the ranking chart's.
constexpr int kTipAnchorRise = 20;
}  // namespace

POINT DailyChartView::ShowHighlight(const DailyView& view) {
    const int k = view.Hover();
    if (!m_hasPicture || k < 0 || k >= static_cast<int>(m_scene.hitAreas.size())) {
        m_hoverArea = RECT{};
        return POINT{};
    }
    const RECT slot = ToRECT(m_scene.hitAreas[static_cast<size_t>(k)]);
    m_hoverArea = slot;
    // At the top of its bar where one is drawn (a comparison draws none),
    // kept low enough in the slot for the tip's box above it.
    int y = (slot.top + slot.bottom) / 2;
    if (k < static_cast<int>(m_scene.bars.size()))
        y = m_scene.bars[static_cast<size_t>(k)].rect.top;
    // In a slot from row 40 to 400, a bar top of 45 is moved down to 60 and one of 200 stays; a
    // comparison starts from the middle, 220.
    y = std::max(static_cast<int>(slot.top) + kTipAnchorRise,
                 std::min(y, static_cast<int>(slot.bottom)));
    return POINT{(slot.left + slot.right) / 2, y};
}

ItemRange DailyChartView::Press(const ItemRange& range, POINT p) {
    m_buttonDown = true;
    const Point at = FromPOINT(p);
    // Handles are tested before the thumb and the track. Where both hit areas hold the point, both
    // flags are set and Drag moves the left handle.
    if (Contains(LeftHandleHitArea(FromRECT(m_leftHandle)), at)) m_dragLeft = true;
    if (Contains(RightHandleHitArea(FromRECT(m_rightHandle)), at)) m_dragRight = true;
    m_pressX = p.x;
    m_haveRangeAtPress = false;
    if (Dragging() || IsRectEmpty(&m_track)) return range;
    switch (
        RangeBarPartAt(FromRECT(m_leftHandle), FromRECT(m_rightHandle), FromRECT(m_track), at)) {
        case RangeBarPart::Thumb:
            m_dragThumb = true;
            return range;
        case RangeBarPart::TrackBefore:
            return MovedByPages(range, -1);
        case RangeBarPart::TrackAfter:
            return MovedByPages(range, 1);
        default:
            return range;
    }
}

bool DailyChartView::OnRangeBar(POINT p) const {
    return !IsRectEmpty(&m_track) && Contains(FromRECT(m_track), FromPOINT(p));
}

ItemRange DailyChartView::Drag(const ItemRange& range, POINT p, const RECT& display) {
    const Point at = FromPOINT(p);
    // Leaving the drag zone ends the drag as Release would. The button counts as up too, so coming
    // back doesn't resume it.
    if (Dragging() && !Contains(DragZone(FromRECT(display)), at)) {
        m_dragLeft = m_dragRight = m_dragThumb = false;
        m_buttonDown = false;
    }
    if (!Dragging()) return range;
    // The whole distance since the press is applied to the range held then, not to the range
    // passed in, which earlier moves may have changed. Pressed at 100, moves to 112 and 120 count
    // as 12 and 20, not 12 and 8.
    if (!m_haveRangeAtPress) {
        m_rangeAtPress = range;
        m_haveRangeAtPress = true;
    }
    // From the press, with the pitch as last drawn: the grip stays under the
    // pointer, and the days it passed in one move count.
    const int days = ItemsMoved(p.x - m_pressX, m_pitch);
    if (m_dragThumb) return DragThumbBy(m_rangeAtPress, days);
    const DragHandle handle = m_dragLeft ? DragHandle::Left : DragHandle::Right;
    return DragHandleBy(m_rangeAtPress, handle, days, m_plotWidth);
}

void DailyChartView::Release() { m_buttonDown = m_dragLeft = m_dragRight = m_dragThumb = false; }

}  // namespace chart
