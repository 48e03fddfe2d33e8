#include "chart/chart_view.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "chart/bar_names.h"
#include "chart/chart_draw.h"
#include "chart/chart_gdi.h"
#include "chart/chart_hover.h"
#include "chart/chart_labels.h"
#include "chart/chart_tips.h"
#include "chart/chart_units.h"
#include "win/gbk_text.h"
#include "win/scoped_gdi.h"

namespace chart {

namespace {

// The rows above a highlighted item's anchor that its tip takes.
constexpr int kTipAnchorRise = 20;
// The focus cue's distance from the plot.
constexpr int kFocusCueMargin = 3;

std::vector<Rect> ToRects(const std::vector<RECT>& bars) {
    std::vector<Rect> rects;
    rects.reserve(bars.size());
    for (const RECT& bar : bars) rects.push_back(FromRECT(bar));
    return rects;
}

std::string VerticalName(const LevelList& list, int i) {
    if (const BlockFlowItem* block = list.Block(i)) return VerticalBlockName(block->szName);
    if (const StockFlowItem* stock = list.Stock(i)) return VerticalStockName(stock->szName);
    return std::string();
}

// The tip text of list entry i with its value in `unit`, or nothing when the
// entry is not there.
std::string TipText(const LevelList& list, int i, int indicator, const ChartUnit& unit) {
    const std::string statistic = StatisticName(indicator);
    if (const BlockFlowItem* block = list.Block(i))
        return BlockTipText(block->szName, statistic,
                            TipFigure(indicator, unit, IndicatorValue(*block, indicator)));
    if (const StockFlowItem* stock = list.Stock(i))
        return StockTipText(stock->szName, stock->szCode, statistic,
                            TipFigure(indicator, unit, IndicatorValue(*stock, indicator)));
    return std::string();
}

std::vector<RECT> ToRECTs(const std::vector<Rect>& rects) {
    std::vector<RECT> out;
    out.reserve(rects.size());
    for (const Rect& r : rects) out.push_back(ToRECT(r));
    return out;
}

}  // namespace

void ChartView::Layout(const RECT& display, const ChartTheme& theme, const LevelList& list,
                       int indicator, const ViewState& view, bool haveResults) {
    Scene scene;
    scene.indicator = indicator;
    const ItemRange range = view.Range();
    scene.hasLevel = haveResults && list.Size() > 0 && range.count > 0;
    // Ranked, so the first and the last item hold the largest absolute value;
    // without an indicator every value is 0.
    const double scale = scene.hasLevel
                             ? ChartScale(list.Value(range.first, indicator),
                                          list.Value(range.first + range.count - 1, indicator))
                             : 0.0;
    scene.unit = ChartUnitFor(indicator, scale);

    m_resources.UseFonts(theme.fonts);
    m_resources.UseImage(display.right, display.bottom);
    ScopedGetDC screen(nullptr);
    HFONT listFont = m_resources.ListFont();
    SIZE outflow{};
    {
        ScopedSelectObject selectList(screen, listFont);
        scene.title = ChartTitleText(indicator, scene.unit,
                                     view.AtStocks() ? view.SelectedBlockName() : kAllBlocksText);
        // The title's box is as wide as its ink: the host's SimSun face (AR
        // PL SungtiL GB here) draws the text wider than its measured extent,
        // and a box of the extent's width cut the title's end off, bracket
        // and all. Drawn unclipped besides, so no face can cut it.
        const int width = GbkTextDrawnWidth(screen, scene.title);
        RECT measured = display;
        DrawGbkText(screen, scene.title, measured, DT_CALCRECT | DT_SINGLELINE);
        scene.titleRect =
            ToRECT(ChartTitleRect(FromRECT(display), width, measured.bottom - measured.top));
        if (scene.hasLevel) outflow = GbkTextExtent(screen, kOutflowText);
    }
    if (!scene.hasLevel) {
        m_scene = std::move(scene);
        m_imageValid = false;
        return;
    }

    const ChartPalette palette = PaletteFromScheme(theme.colors);
    {
        ScopedSelectObject selectChart(screen, m_resources.ChartFont());
        HDC dc = screen;
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        scene.frame = ComputeChartFrame(
            FromRECT(display), indicator, scale,
            [dc](const std::string& text) { return GbkTextExtent(dc, text).cx; }, metrics.tmHeight,
            Size{outflow.cx, outflow.cy}, palette);
    }
    const Rect plot = scene.frame.plot;
    const Rect band = NameBand(FromRECT(display), plot);
    scene.pitch = RangePitch(Width(plot), range.total);
    scene.plotWidth = Width(plot);

    const std::vector<Rect> slots = NameRects(band, range.count);
    for (int k = 0; k < range.count && k < static_cast<int>(slots.size()); ++k) {
        std::string text = VerticalName(list, range.first + k);
        if (!text.empty())
            scene.names.push_back(NameText{ToRECT(slots[static_cast<size_t>(k)]), std::move(text)});
    }

    const std::vector<double> values = LevelValues(list, range, indicator);
    scene.bars = view.AtStocks()
                     ? StockBarPaints(plot, scale, values, palette)
                     : BlockBarPaints(plot, scale, values, LevelBlockCounts(list, range), palette);
    // No bars (a scale of 0 or less): the rectangles of the last layout stay.
    if (!scene.bars.empty()) {
        std::vector<RECT>& kept = view.AtStocks() ? m_stockBars : m_blockBars;
        kept.clear();
        for (const BarPaint& bar : scene.bars) kept.push_back(ToRECT(bar.rect));
    }

    if (!view.AtStocks() && !scene.bars.empty()) {
        std::vector<Rect> bars;
        std::vector<std::string> names;
        for (int k = 0; k < range.count && k < static_cast<int>(scene.bars.size()); ++k) {
            const BlockFlowItem* block = list.Block(range.first + k);
            bars.push_back(scene.bars[static_cast<size_t>(k)].rect);
            names.push_back(block ? NameOfField(block->szName, sizeof block->szName) : "");
        }
        scene.marks = chart::CompareMarks(plot, bars, names, view.Daily().Compared().Names());
    }

    // Every item in view can be hovered and double-clicked, also with no bars
    // drawn.
    (view.AtStocks() ? m_stockHits : m_blockHits) =
        ToRECTs(ItemHitAreas(plot, FromRECT(display), range.count));

    scene.rangeBar = RangeBarGeometry(band, scene.pitch, range.first, range.count, palette);
    m_scene = std::move(scene);
    // What the scene shows changes only here: it is drawn once, and paints
    // copy it.
    RenderImage(display, theme);
}

void ChartView::DrawBase(HDC dc, const RECT& display, const ChartTheme& theme) const {
    FillSolid(dc, display.left, display.top, display.right - display.left,
              display.bottom - display.top, theme.colors[BackColor]);
    ScopedTextSettings style(dc, theme.colors[TitleColor], m_resources.ListFont());
    RECT r = m_scene.titleRect;
    DrawGbkText(dc, m_scene.title, r, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
}

void ChartView::RenderImage(const RECT& display, const ChartTheme& theme) {
    m_imageValid = false;
    HDC image = m_resources.Image();
    if (!image || m_resources.ImageWidth() < display.right ||
        m_resources.ImageHeight() < display.bottom)
        return;
    DrawBase(image, display, theme);
    if (m_scene.hasLevel) DrawLevel(image, theme);
    if (m_focusCue) InvertFocusCue(image);
    m_imageColors = theme.colors;
    m_imageDisplay = display;
    m_imageValid = true;
}

bool ChartView::ImageShows(const RECT& display, const ChartTheme& theme) const {
    return m_imageValid && EqualRect(&m_imageDisplay, &display) &&
           std::memcmp(&m_imageColors, &theme.colors, sizeof m_imageColors) == 0;
}

void ChartView::Paint(HDC target, const RECT& client, const RECT& display, const ChartTheme& theme,
                      const LevelList& list, const ViewState& view, POINT pointer,
                      bool haveResults) {
    if (client.right - client.left <= 0 || client.bottom - client.top <= 0) return;
    if (!haveResults || !m_scene.hasLevel) {
        // Only the background and the title (no results yet, or a run is
        // rebuilding them), and the notice when no level is laid out:
        // straight into the target.
        DrawBase(target, display, theme);
        if (!m_scene.hasLevel) DrawNotice(target, display, theme);
        return;
    }
    // The scene was drawn into the kept image when it was laid out; it is
    // drawn again here only when the scheme's colours changed since (a
    // scheme set without a new layout) or the image could not be kept.
    if (!ImageShows(display, theme)) RenderImage(display, theme);
    if (ImageShows(display, theme)) {
        BitBlt(target, display.left, display.top, display.right - display.left,
               display.bottom - display.top, m_resources.Image(), display.left, display.top,
               SRCCOPY);
    } else {
        ScopedMemDC ownDc(target);
        ScopedBitmap ownImage(CreateCompatibleBitmap(target, client.right, client.bottom));
        if (!ownDc || !ownImage) return;
        ScopedSelectObject selected(ownDc.get(), ownImage.get());
        DrawBase(ownDc.get(), display, theme);
        DrawLevel(ownDc.get(), theme);
        if (m_focusCue) InvertFocusCue(ownDc.get());
        BitBlt(target, display.left, display.top, display.right - display.left,
               display.bottom - display.top, ownDc.get(), display.left, display.top, SRCCOPY);
    }
    DrawTip(target, display, theme, list, view, pointer);
    m_leftHandle = ToRECT(m_scene.rangeBar.leftHandleLine);
    m_rightHandle = ToRECT(m_scene.rangeBar.rightHandleLine);
    m_track = ToRECT(m_scene.rangeBar.track);
    m_pitch = m_scene.pitch;
    m_plotWidth = m_scene.plotWidth;
}

void ChartView::DrawLevel(HDC dc, const ChartTheme& theme) const {
    const ChartPalette palette = PaletteFromScheme(theme.colors);
    const ChartFrame& frame = m_scene.frame;
    const RECT plot = ToRECT(frame.plot);
    {
        ScopedSelectObject selectChart(dc, m_resources.ChartFont());
        ScopedTextSettings style(dc, palette.axis);
        DrawLine(dc, frame.verticalAxis, palette.axis);
        DrawLine(dc, frame.baseline, palette.axis);
        FillGradient(dc, ToRECT(frame.trackUpper.rect), frame.trackUpper.top,
                     frame.trackUpper.bottom);
        FillGradient(dc, ToRECT(frame.trackLower.rect), frame.trackLower.top,
                     frame.trackLower.bottom);
        FillGradient(dc, plot, frame.plotBackground.top, frame.plotBackground.bottom);
        DrawLine(dc, frame.trackDivider, palette.trackEdge);
        for (int y : frame.dotRows)
            for (int x : frame.dotColumns) SetPixelV(dc, x, y, palette.axis);
        for (const LabelPlacement& label : frame.valueLabels)
            if (!label.text.empty()) TextOutGbk(dc, label.topLeft.x, label.topLeft.y, label.text);
        const LabelPlacement& caption = frame.unitCaption;
        if (!caption.text.empty())
            TextOutGbk(dc, caption.topLeft.x, caption.topLeft.y, caption.text);

        ScopedSelectObject selectList(dc, m_resources.ListFont());
        const Legend& legend = frame.legend;
        DrawArrow(dc, ToRECT(legend.outflowArrow.rect), legend.outflowArrow.color,
                  legend.outflowArrow.direction);
        style.SetColor(palette.down);
        TextOutGbk(dc, legend.outflowText.x, legend.outflowText.y, kOutflowText);
        style.SetColor(palette.up);
        DrawArrow(dc, ToRECT(legend.inflowArrow.rect), legend.inflowArrow.color,
                  legend.inflowArrow.direction);
        TextOutGbk(dc, legend.inflowText.x, legend.inflowText.y, kInflowText);
    }

    if (!m_scene.names.empty()) {
        ScopedTextSettings style(dc, palette.name, m_resources.BarNameFont());
        for (const NameText& name : m_scene.names) {
            RECT rc = name.slot;
            DrawGbkText(dc, name.text, rc, DT_CENTER | DT_WORDBREAK);
        }
    }

    for (const BarPaint& bar : m_scene.bars) {
        FillSolid(dc, bar.rect.left, bar.rect.top, Width(bar.rect), Height(bar.rect), bar.fill);
        for (const Gradient& part : bar.gradients)
            FillGradient(dc, ToRECT(part.rect), part.top, part.bottom);
    }

    for (const CompareMark& mark : m_scene.marks)
        FillSolid(dc, mark.rect.left, mark.rect.top, Width(mark.rect), Height(mark.rect),
                  mark.fill);

    const RangeBar& rangeBar = m_scene.rangeBar;
    FillGradient(dc, ToRECT(rangeBar.thumbUpper.rect), rangeBar.thumbUpper.top,
                 rangeBar.thumbUpper.bottom);
    FillGradient(dc, ToRECT(rangeBar.thumbLower.rect), rangeBar.thumbLower.top,
                 rangeBar.thumbLower.bottom);
    DrawArrow(dc, ToRECT(rangeBar.rightHandle.rect), rangeBar.rightHandle.color,
              rangeBar.rightHandle.direction);
    DrawArrow(dc, ToRECT(rangeBar.leftHandle.rect), rangeBar.leftHandle.color,
              rangeBar.leftHandle.direction);
}

void ChartView::DrawNotice(HDC dc, const RECT& display, const ChartTheme& theme) const {
    if (m_notice.empty()) return;
    // The plot's place: the display area below the title.
    RECT place = display;
    if (m_scene.titleRect.bottom > place.top && m_scene.titleRect.bottom < place.bottom)
        place.top = m_scene.titleRect.bottom;
    ScopedTextSettings style(dc, theme.colors[TitleColor], m_resources.ListFont());
    DrawGbkText(dc, m_notice, place, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void ChartView::DrawTip(HDC dc, const RECT& display, const ChartTheme& theme, const LevelList& list,
                        const ViewState& view, POINT pointer) const {
    const ItemRange& range = view.Range();
    const int item = TipItemIndex(view.Hover(), range.count, range.first, list.Size());
    if (item < 0) return;
    const std::string text = TipText(list, item, m_scene.indicator, m_scene.unit);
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

int ChartView::HitItem(ViewLevel level, POINT p, int count) const {
    return chart::HitBar(ToRects(HitAreas(level)), count, FromPOINT(p));
}

bool ChartView::TrackHover(ViewState& view, POINT p) {
    // A hover the view has dropped (its item left the view) has no area: the
    // pointer over that place again is a new hover.
    const Rect hovered = view.Hover() < 0 ? Rect{} : FromRECT(m_hoverArea);
    const HoverUpdate update =
        chart::TrackHover(HoverState{view.Hover(), hovered}, ToRects(HitAreas(view.Level())),
                          view.Range().count, FromPOINT(p));
    view.SetHover(update.state.index);
    m_hoverArea = ToRECT(update.state.bar);
    return update.repaint;
}

bool ChartView::LeaveHover(ViewState& view) {
    const HoverUpdate update = chart::LeaveHover(HoverState{view.Hover(), FromRECT(m_hoverArea)});
    view.SetHover(update.state.index);
    m_hoverArea = ToRECT(update.state.bar);
    return update.repaint;
}

ItemRange ChartView::Press(const ItemRange& range, POINT p) {
    m_buttonDown = true;
    const RangeBarPart part = RangeBarPartAt(FromRECT(m_leftHandle), FromRECT(m_rightHandle),
                                             FromRECT(m_track), FromPOINT(p));
    switch (part) {
        case RangeBarPart::LeftHandle:
            m_grip = Grip::Left;
            break;
        case RangeBarPart::RightHandle:
            m_grip = Grip::Right;
            break;
        case RangeBarPart::Thumb:
            m_grip = Grip::Thumb;
            break;
        case RangeBarPart::TrackBefore:
            return MovedByPages(range, -1);
        case RangeBarPart::TrackAfter:
            return MovedByPages(range, 1);
        case RangeBarPart::None:
            break;
    }
    m_pressX = p.x;
    m_rangeAtPress = range;
    return range;
}

ItemRange ChartView::Drag(const ItemRange& range, POINT p, const RECT& display) {
    if (Dragging() && !Contains(DragZone(FromRECT(display)), FromPOINT(p))) {
        m_grip = Grip::None;
        m_buttonDown = false;
    }
    if (!Dragging()) return range;
    // From the press, with the pitch of the scene as last drawn: the grip
    // stays under the pointer, and the items it passed in one move count.
    const int items = ItemsMoved(p.x - m_pressX, m_pitch);
    if (m_grip == Grip::Thumb) return DragThumbBy(m_rangeAtPress, items);
    const DragHandle handle = m_grip == Grip::Left ? DragHandle::Left : DragHandle::Right;
    return DragHandleBy(m_rangeAtPress, handle, items, m_plotWidth);
}

void ChartView::Release() {
    m_buttonDown = false;
    m_grip = Grip::None;
}

bool ChartView::OnRangeBar(POINT p) const {
    return Contains(FromRECT(m_track), FromPOINT(p)) && !IsRectEmpty(&m_track);
}

POINT ChartView::ShowHighlight(const ViewState& view) {
    const int k = view.Hover();
    const std::vector<RECT>& areas = HitAreas(view.Level());
    if (k < 0 || k >= static_cast<int>(areas.size())) {
        m_hoverArea = RECT{};
        return POINT{};
    }
    const RECT& slot = areas[static_cast<size_t>(k)];
    m_hoverArea = slot;
    // Over the bar where one is drawn; the tip's box is 20 rows high above
    // that point, kept within the slot.
    const std::vector<RECT>& bars = BarRects(view.Level());
    int y = (slot.top + slot.bottom) / 2;
    if (k < static_cast<int>(bars.size())) y = bars[static_cast<size_t>(k)].top;
    y = std::max(static_cast<int>(slot.top) + kTipAnchorRise,
                 std::min(y, static_cast<int>(slot.bottom)));
    return POINT{(slot.left + slot.right) / 2, y};
}

RECT ChartView::PlotRect() const { return m_scene.hasLevel ? ToRECT(m_scene.frame.plot) : RECT{}; }

void ChartView::SetFocusCue(bool shown) {
    if (shown == m_focusCue) return;
    m_focusCue = shown;
    // The kept image shows the cue as it was when the image was drawn; one
    // more inversion brings it to the new state.
    if (m_imageValid) InvertFocusCue(m_resources.Image());
}

void ChartView::InvertFocusCue(HDC dc) const {
    if (!m_scene.hasLevel) return;
    // Around the plot, in the rows and columns that its frame leaves free:
    // its first column (bars start one further), and beyond its top, right
    // and bottom edges, clear of the value labels, the legend, the baseline
    // and the names.
    const RECT plot = ToRECT(m_scene.frame.plot);
    RECT cue{plot.left, plot.top - kFocusCueMargin, plot.right + kFocusCueMargin,
             plot.bottom + kFocusCueMargin};
    // DrawFocusRect inverts the pixels under its dots (an exclusive or), so
    // drawing it twice leaves the picture as it was.
    DrawFocusRect(dc, &cue);
}

void ChartView::ForgetBars() {
    m_blockBars.clear();
    m_stockBars.clear();
    m_blockHits.clear();
    m_stockHits.clear();
}

}  // namespace chart
