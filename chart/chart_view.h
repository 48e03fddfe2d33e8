// The chart display: the scene of the level shown (frame, names, bars, range
// bar) laid out when what it shows changes, the paint that draws that scene,
// and the hit tests and handle drags of the mouse, read from the same scene.
// It owns its hit-test cache (bar and handle rectangles); it never reads the
// dialog.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "chart/chart_bars.h"
#include "chart/chart_geometry.h"
#include "chart/chart_level.h"
#include "chart/range_bar.h"
#include "chart/range_rules.h"
#include "engine/view_state.h"
#include "hostapi/scheme.h"

namespace chart {

// What the chart is drawn with: the host's scheme.
struct ChartTheme {
    const ColorScheme& colors;
    const FontScheme& fonts;
};

class ChartView {
public:
    // Lays out the level shown for display area `display`: the list is
    // ranked already and the view's range fits it. `haveResults` false (no
    // query yet, or one is running) lays out the title only.
    void Layout(const RECT& display, const ChartTheme& theme, const LevelList& list, int indicator,
                const ViewState& view, bool haveResults);

    // Draws the laid-out scene into `target` off screen and copies the
    // display area in one transfer; the tip of the hovered item at `pointer`.
    // The handles, pitch and plot width that presses and drags read are those
    // of the scene as last drawn: the user drags what the screen shows, and
    // moves that arrive before the next paint each step from the same place.
    // `haveResults` false draws only the background and the title (a run is
    // rebuilding the lists).
    void Paint(HDC target, const RECT& client, const RECT& display, const ChartTheme& theme,
               const LevelList& list, int indicator, const ViewState& view, POINT pointer,
               bool haveResults);

    // The position in view of the bar under `p` at `level`, -1 for none.
    int HitBar(ViewLevel level, POINT p, int count) const;
    // One hover step of a pointer move: true when the tip changes.
    bool TrackHover(ViewState& view, POINT p);

    // A press takes hold of a range handle; moves drag it; release lets go.
    void Press(POINT p);
    // One drag step of a move to `p` inside `display`: the new range, or the
    // view's own when nothing is held.
    ItemRange Drag(const ItemRange& range, POINT p, const RECT& display);
    void Release();
    bool Dragging() const { return m_dragLeft || m_dragRight; }
    bool DraggingLeft() const { return m_dragLeft; }
    bool DraggingRight() const { return m_dragRight; }
    bool ButtonDown() const { return m_buttonDown; }

    // The bar rectangles of both levels go (a new query, or back to blocks).
    void ForgetBars();

    // The bar rectangles as laid out last; the handles, pitch and plot width
    // as drawn last.
    const std::vector<RECT>& BarRects(ViewLevel level) const {
        return level == ViewLevel::Stocks ? m_stockBars : m_blockBars;
    }
    const RECT& LeftHandle() const { return m_leftHandle; }
    const RECT& RightHandle() const { return m_rightHandle; }
    const RECT& HoverBar() const { return m_hoverBar; }
    double Pitch() const { return m_pitch; }
    int PlotWidth() const { return m_plotWidth; }

private:
    struct NameText {
        RECT slot;
        std::string text;
    };
    struct Scene {
        std::string title;
        RECT titleRect{};
        bool hasLevel = false;  // a ranked list with items was laid out
        double pitch = 0.0;
        int plotWidth = 0;
        ChartFrame frame;
        std::vector<NameText> names;
        std::vector<BarPaint> bars;
        RangeBar rangeBar;
    };

    void DrawLevel(HDC dc, const ChartTheme& theme) const;
    void DrawTip(HDC dc, const RECT& display, const ChartTheme& theme, const LevelList& list,
                 int indicator, const ViewState& view, POINT pointer) const;

    Scene m_scene;
    std::vector<RECT> m_blockBars;
    std::vector<RECT> m_stockBars;
    RECT m_leftHandle{};
    RECT m_rightHandle{};
    RECT m_hoverBar{};
    double m_pitch = 0.0;
    int m_plotWidth = 0;
    bool m_dragLeft = false;
    bool m_dragRight = false;
    bool m_buttonDown = false;
};

}  // namespace chart
