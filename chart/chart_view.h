// The ranking chart: the scene of the level shown (frame, names, bars, range
// bar) laid out when what it shows changes and drawn into the kept image of
// its ChartCore, which answers the mouse and paints. It keeps the bar and
// hit rectangles of each level; it never reads the dialog.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "chart/chart_bars.h"
#include "chart/chart_core.h"
#include "chart/chart_geometry.h"
#include "chart/chart_level.h"
#include "chart/chart_units.h"
#include "chart/compare_marks.h"
#include "chart/range_bar.h"
#include "chart/vertical_names.h"
#include "engine/view_state.h"

namespace chart {

class ChartView : public ChartCore {
public:
    // Lays out the level shown for display area `display`: the list is
    // ranked already and the view's range fits it. `haveResults` false (no
    // query yet, or one is running) lays out the title only.
    void Layout(const RECT& display, const ChartTheme& theme, const LevelList& list, int indicator,
                const ViewState& view, bool haveResults);

    // Copies the scene, drawn into the kept off-screen image when it was laid
    // out, to `target` in one transfer of the display area, then draws the
    // tip of the hovered item at `pointer`, in the statistic and unit the
    // scene was laid out with. Presses and drags read the range bar as laid
    // out. `haveResults` false draws only the background and the title (a
    // run is rebuilding the lists).
    void Paint(HDC target, const RECT& client, const RECT& display, const ChartTheme& theme,
               const LevelList& list, const ViewState& view, POINT pointer, bool haveResults) const;

    // The rows of the name band under the plot in the fonts of `fonts`: its
    // names' lines and the range bar.
    int NameBandRows(const FontScheme& fonts);

    // Signed bars: inflows up from a zero line, outflows down from it, on a
    // signed scale. Off, the bars all stand on the baseline. Takes effect at
    // the next layout.
    void SetSignedBars(bool on) { m_signedBars = on; }
    bool SignedBars() const { return m_signedBars; }

    // The position in view of the item whose slot (bar, the plot above it,
    // its name) holds `p` at `level`, -1 for none.
    int HitItem(ViewLevel level, POINT p, int count) const;

    // The bar rectangles and hit areas of both levels go (a new query, or
    // back to blocks).
    void ForgetBars();

    // The bar rectangles and the items' hit areas of each level as laid out
    // last.
    const std::vector<RECT>& BarRects(ViewLevel level) const {
        return level == ViewLevel::Stocks ? m_stockBars : m_blockBars;
    }
    const std::vector<RECT>& HitAreas(ViewLevel level) const {
        return level == ViewLevel::Stocks ? m_stockHits : m_blockHits;
    }
    // The frame (plot, value labels) as laid out last.
    const ChartFrame& Frame() const { return m_scene.frame; }
    // The marks of the blocks in view picked for the comparison, as laid
    // out last.
    const std::vector<CompareMark>& CompareMarks() const { return m_scene.marks; }

private:
    struct Scene {
        int indicator = -1;  // the statistic laid out
        ShownUnit unit;      // of the values in view
        ChartFrame frame;
        std::vector<PlacedName> names;
        std::vector<BarPaint> bars;
        std::vector<CompareMark> marks;
        RangeBar rangeBar;
    };

    // The names (one character a line) in their boxes, placed for drawing.
    std::vector<PlacedName> PlaceNames(std::vector<std::wstring> texts,
                                       const std::vector<RECT>& boxes, int lineHeight);
    void DrawLevel(HDC dc, const ChartTheme& theme) const;
    std::string HoverTip(const LevelList& list, const ViewState& view) const;

    Scene m_scene;
    bool m_signedBars = false;
    std::vector<RECT> m_blockBars;
    std::vector<RECT> m_stockBars;
    std::vector<RECT> m_blockHits;
    std::vector<RECT> m_stockHits;
};

}  // namespace chart
