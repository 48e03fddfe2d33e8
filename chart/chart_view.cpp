/*
 * Lays out one chart level as a scene, keeps it with the rectangles the mouse is tested against,
 * and draws it. Layout does the measuring and choosing, stores the result in m_scene and renders
 * it. Paint adds the hover tip and hands DrawLevel to PaintScene, so both routes draw from the
 * same stored scene. Layout must therefore run again after the list, range, indicator or theme
 * changes.
 */
#include "chart/chart_view.h"

#include <algorithm>
#include <optional>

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
std::string TipText(const LevelList& list, int i, int indicator, const ShownUnit& unit) {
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
    // A count of 0 has to be ruled out first, since the last item's index, range.first +
    // range.count - 1, would then lie before the first.
    const bool hasLevel = haveResults && list.Size() > 0 && range.count > 0;
    // Ranked, so the first and the last item hold the largest absolute value;
    // without an indicator every value is 0.
    const double scale = hasLevel ? ChartScale(list.Value(range.first, indicator),
                                               list.Value(range.first + range.count - 1, indicator))
                                  : 0.0;
    // Computed even with nothing to show, because the title below is built with the unit; the
    // scale is then 0.
    scene.unit = ChartUnitFor(indicator, scale);

    UseTheme(display, theme);
    SetTitle(ChartTitleText(indicator, scene.unit,
                            view.AtStocks() ? view.SelectedBlockName() : kAllBlocksText),
             display);
    if (!hasLevel) {
        m_scene = std::move(scene);
        ClearPicture();
        return;
    }

    const ChartPalette palette = PaletteFromScheme(theme.colors);
    const std::vector<double> values = LevelValues(list, range, indicator);
    const ValueSpan span = SignedSpan(values);
    // Values such as 3, 1 and 0 have no negative low, so they get the ordinary chart even with
    // m_signedBars set. Frame and bars must both follow this flag, or they would be scaled
    // differently.
    const bool signedBars = m_signedBars && span.low < 0.0;
    // The band holds the names' lines in the font they are drawn in.
    const int nameLineHeight = Resources().BarNameLineHeight();
    const int bandHeight = NameBandHeight(nameLineHeight, kVerticalNameChars);
    {
        ScopedGetDC screen(nullptr);
        SIZE outflow{};
        {
            // The legend is drawn in ListFont and the value labels in ChartFont, so each is
            // measured in its own font; the inner scope ends the first selection before the second
            // begins.
            ScopedSelectObject selectList(screen, Resources().ListFont());
            outflow = GbkTextExtent(screen, kOutflowText);
        }
        ScopedSelectObject selectChart(screen, Resources().ChartFont());
        HDC dc = screen;
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        // Captures the bare handle, so it measures in ChartFont only while selectChart and screen
        // are alive; it must not be kept beyond this block.
        const TextWidthFn width = [dc](const std::string& text) {
            return GbkTextExtent(dc, text).cx;
        };
        scene.frame = signedBars ? ComputeSignedChartFrame(
                                       FromRECT(display), indicator, span, width, metrics.tmHeight,
                                       Size{outflow.cx, outflow.cy}, bandHeight, palette)
                                 : ComputeChartFrame(FromRECT(display), indicator, scale, width,
                                                     metrics.tmHeight, Size{outflow.cx, outflow.cy},
                                                     bandHeight, palette);
    }
    const Rect plot = scene.frame.plot;
    const Rect band = scene.frame.nameBand;
    const double pitch = RangePitch(Width(plot), range.total);

    // A name stops above the range bar, drawn over its lower part after it:
    // the lines that fit whole, the last of a longer name an ellipsis.
    const std::vector<Rect> slots = NameRects(band, range.count);
    // Whole lines between the slots' top and the range bar: 62 free rows at 15 rows a line give 62
    // / 15 = 4 lines, and the boxes below become 4 * 15 = 60 rows high. Without slots there is no
    // front() to read.
    const int nameLines =
        slots.empty() ? 0 : (band.bottom - kRangeBarHeight - slots.front().top) / nameLineHeight;
    std::vector<std::wstring> nameTexts;
    std::vector<RECT> nameBoxes;
    for (int k = 0; k < range.count && k < static_cast<int>(slots.size()); ++k) {
        std::string text = FitVerticalName(VerticalName(list, range.first + k), nameLines);
        // Skipping both pushes together keeps nameTexts and nameBoxes parallel; their index is no
        // longer k after a skip.
        if (text.empty()) continue;
        RECT slot = ToRECT(slots[static_cast<size_t>(k)]);
        slot.bottom = slot.top + nameLines * nameLineHeight;
        nameTexts.push_back(GbkToWide(text));
        nameBoxes.push_back(slot);
    }
    scene.names = PlaceNames(std::move(nameTexts), nameBoxes, nameLineHeight);

    const std::vector<BlockBarCounts> counts =
        view.AtStocks() ? std::vector<BlockBarCounts>() : LevelBlockCounts(list, range);
    if (signedBars)
        scene.bars = view.AtStocks() ? SignedStockBarPaints(plot, span, values, palette)
                                     : SignedBlockBarPaints(plot, span, values, counts, palette);
    else
        scene.bars = view.AtStocks() ? StockBarPaints(plot, scale, values, palette)
                                     : BlockBarPaints(plot, scale, values, counts, palette);
    // No bars (a scale of 0 or less): the rectangles of the last layout stay.
    std::vector<RECT>& kept = view.AtStocks() ? m_stockBars : m_blockBars;
    if (!scene.bars.empty()) {
        kept.clear();
        for (const BarPaint& bar : scene.bars) kept.push_back(ToRECT(bar.rect));
    }

    if (!view.AtStocks() && !scene.bars.empty()) {
        std::vector<Rect> bars;
        std::vector<std::string> names;
        for (int k = 0; k < range.count && k < static_cast<int>(scene.bars.size()); ++k) {
            const BlockFlowItem* block = list.Block(range.first + k);
            bars.push_back(scene.bars[static_cast<size_t>(k)].rect);
            // A missing block still adds an empty name, so that names[k] keeps belonging to
            // bars[k]: with range.first 20, k = 3 is list entry 23 in both.
            names.push_back(block ? NameOfField(block->szName, sizeof block->szName) : "");
        }
        scene.marks = chart::CompareMarks(plot, bars, names, view.Daily().Compared().Names());
    }

    // Every item in view can be hovered and double-clicked, also with no bars
    // drawn.
    const std::vector<Rect> hits = ItemHitAreas(plot, FromRECT(display), range.count);
    (view.AtStocks() ? m_stockHits : m_blockHits) = ToRECTs(hits);

    scene.rangeBar = RangeBarGeometry(band, pitch, range.first, range.count, palette);
    // Takes the kept rectangles rather than those of scene.bars, so after a layout without bars it
    // still receives the earlier ones. It reads scene.rangeBar and so has to precede the move.
    SetPicture(hits, ToRects(kept), scene.rangeBar, pitch, Width(plot), plot);
    // DrawLevel reads m_scene, so the new scene has to be in place before Render is given the
    // callback.
    m_scene = std::move(scene);
    // What the scene shows changes only here: it is drawn once, and paints
    // copy it.
    Render(display, theme, [this, &theme](HDC dc) { DrawLevel(dc, theme); });
}

// Leaves the layout as it is: the tip is worked out afresh from the current hover index, while the
// drawing callback works from the scene of the last Layout.
void ChartView::Paint(HDC target, const RECT& client, const RECT& display, const ChartTheme& theme,
                      const LevelList& list, const ViewState& view, POINT pointer,
                      bool haveResults) const {
    PaintScene(
        target, client, display, theme, haveResults,
        [this, &theme](HDC dc) { DrawLevel(dc, theme); }, HoverTip(list, view), pointer);
}

// Brings the fonts up to date first, so the line height belongs to the given scheme. Layout
// computes bandHeight by the same formula, and the two have to stay alike.
int ChartView::NameBandRows(const FontScheme& fonts) {
    UseFonts(fonts);
    return NameBandHeight(Resources().BarNameLineHeight(), kVerticalNameChars);
}

// Indicator and unit come from the stored scene, so the tip's figure agrees with the axis labels
// drawn, even if another indicator has been selected since.
std::string ChartView::HoverTip(const LevelList& list, const ViewState& view) const {
    const ItemRange& range = view.Range();
    const int item = TipItemIndex(view.Hover(), range.count, range.first, list.Size());
    if (item < 0) return std::string();
    return TipText(list, item, m_scene.indicator, m_scene.unit);
}

// Measures missing character widths first and then places each text in the box of the same index.
// The order matters because placing moves the strings out of texts.
std::vector<PlacedName> ChartView::PlaceNames(std::vector<std::wstring> texts,
                                              const std::vector<RECT>& boxes, int lineHeight) {
    // Each character is measured once per font; a layout measures only
    // those it has not met before.
    CharWidths& widths = EditResources().BarNameWidths();
    // Filled only when MeasureMissing asks for a DC. selectNames is declared after screen and so
    // destroyed first, which ends the font selection before the DC is released; both outlive the
    // measuring.
    std::optional<ScopedGetDC> screen;
    std::optional<ScopedSelectObject> selectNames;
    widths.MeasureMissing(texts, [&]() -> HDC {
        screen.emplace(nullptr);
        if (!screen->get()) return nullptr;
        selectNames.emplace(screen->get(), Resources().BarNameFont());
        return screen->get();
    });
    std::vector<PlacedName> names;
    names.reserve(texts.size());
    for (size_t k = 0; k < texts.size() && k < boxes.size(); ++k)
        names.push_back(PlaceVerticalName(std::move(texts[k]), boxes[k], lineHeight, widths));
    return names;
}

// Draws the stored scene from back to front: frame and legend, names, bars, compare marks, range
// bar. Later parts cover earlier ones, so another order would change what stays visible where they
// overlap.
void ChartView::DrawLevel(HDC dc, const ChartTheme& theme) const {
    const ChartPalette palette = PaletteFromScheme(theme.colors);
    const ChartFrame& frame = m_scene.frame;
    const RECT plot = ToRECT(frame.plot);
    {
        ScopedSelectObject selectChart(dc, Resources().ChartFont());
        ScopedTextSettings style(dc, palette.axis);
        DrawLine(dc, frame.verticalAxis, palette.axis);
        DrawLine(dc, frame.baseline, palette.axis);
        FillGradient(dc, ToRECT(frame.trackUpper.rect), frame.trackUpper.top,
                     frame.trackUpper.bottom);
        FillGradient(dc, ToRECT(frame.trackLower.rect), frame.trackLower.top,
                     frame.trackLower.bottom);
        FillGradient(dc, plot, frame.plotBackground.top, frame.plotBackground.bottom);
        DrawLine(dc, frame.trackDivider, palette.trackEdge);
        DrawDotGrid(dc, frame.dotRows, frame.dotColumns, palette.axis);
        if (frame.hasZeroLine) DrawLine(dc, frame.zeroLine, palette.axis);
        for (const LabelPlacement& label : frame.valueLabels)
            if (!label.text.empty()) TextOutGbk(dc, label.topLeft.x, label.topLeft.y, label.text);
        const LabelPlacement& caption = frame.unitCaption;
        if (!caption.text.empty())
            TextOutGbk(dc, caption.topLeft.x, caption.topLeft.y, caption.text);

        // Layout measured the legend in this font; with another one the text would no longer fit
        // the stored positions.
        ScopedSelectObject selectList(dc, Resources().ListFont());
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
        ScopedTextSettings style(dc, palette.name, Resources().BarNameFont());
        for (const PlacedName& name : m_scene.names) DrawPlacedName(dc, name);
    }

    DrawBars(dc, m_scene.bars);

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

// Goes by the hit areas, not the bar rectangles, so an item whose bar is short or not drawn can
// still be found.
int ChartView::HitItem(ViewLevel level, POINT p, int count) const {
    return chart::HitBar(ToRects(HitAreas(level)), count, FromPOINT(p));
}

// Needed because Layout keeps old rectangles when it draws no bars: without this, those of a
// former list would persist. Both levels are cleared, whichever is in view.
void ChartView::ForgetBars() {
    m_blockBars.clear();
    m_stockBars.clear();
    m_blockHits.clear();
    m_stockHits.clear();
    ForgetSlots();
}

}  // namespace chart
