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
#include "chart/chart_resources.h"
#include "chart/chart_units.h"
#include "chart/compare_marks.h"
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

    // Copies the scene, drawn into the kept off-screen image when it was laid
    // out, to `target` in one transfer of the display area, then draws the
    // tip of the hovered item at `pointer`, in the statistic and unit the
    // scene was laid out with.
    // The handles, pitch and plot width that presses and drags read are those
    // of the scene as last drawn: the user drags what the screen shows, and
    // moves that arrive before the next paint each step from the same place.
    // `haveResults` false draws only the background and the title (a run is
    // rebuilding the lists).
    void Paint(HDC target, const RECT& client, const RECT& display, const ChartTheme& theme,
               const LevelList& list, const ViewState& view, POINT pointer, bool haveResults);

    // A sentence (GBK) drawn centred where the plot would stand whenever no
    // level is laid out, saying why nothing shows; empty draws none.
    void SetNotice(const std::string& notice) { m_notice = notice; }
    const std::string& Notice() const { return m_notice; }

    // The position in view of the item whose slot (bar, the plot above it,
    // its name) holds `p` at `level`, -1 for none.
    int HitItem(ViewLevel level, POINT p, int count) const;
    // One hover step of a pointer move over the display area: true when the
    // tip changes.
    bool TrackHover(ViewState& view, POINT p);
    // The pointer has left the display area or the window: no item is
    // hovered. True when a tip was showing.
    bool LeaveHover(ViewState& view);

    // A press on the range bar as last drawn: on a handle or the thumb it
    // takes hold of it; in the track beside the thumb it moves the view by a
    // page toward the press. Returns the new range (the view's own when the
    // press moves nothing).
    ItemRange Press(const ItemRange& range, POINT p);
    // One drag step of a move to `p` inside `display`: the held handle or
    // thumb follows the pointer from where it was pressed, however far it
    // moved in one message. The view's own range when nothing is held.
    ItemRange Drag(const ItemRange& range, POINT p, const RECT& display);
    void Release();
    bool Dragging() const { return m_grip != Grip::None; }
    bool DraggingLeft() const { return m_grip == Grip::Left; }
    bool DraggingRight() const { return m_grip == Grip::Right; }
    bool DraggingThumb() const { return m_grip == Grip::Thumb; }
    bool ButtonDown() const { return m_buttonDown; }
    // `p` lies on the range bar's track as last drawn.
    bool OnRangeBar(POINT p) const;

    // The keyboard's highlight (the view's hover) gets the hit area of its
    // item as laid out last, as a hover by the pointer would; returns where
    // its tip stands (over its bar, in the middle of its slot). {0, 0} and no
    // area when nothing is highlighted.
    POINT ShowHighlight(const ViewState& view);

    // Whether the chart shows the focus cue, a dotted rectangle around the
    // plot: the chart has the keyboard focus. The cue is part of the kept
    // image, so a paint only copies it.
    void SetFocusCue(bool shown);
    bool FocusCue() const { return m_focusCue; }
    // The plot area as laid out last; empty when no level is laid out.
    RECT PlotRect() const;

    // The bar rectangles and hit areas of both levels go (a new query, or
    // back to blocks).
    void ForgetBars();

    // The bar rectangles and the items' hit areas as laid out last; the
    // handles, pitch and plot width as drawn last.
    const std::vector<RECT>& BarRects(ViewLevel level) const {
        return level == ViewLevel::Stocks ? m_stockBars : m_blockBars;
    }
    const std::vector<RECT>& HitAreas(ViewLevel level) const {
        return level == ViewLevel::Stocks ? m_stockHits : m_blockHits;
    }
    const RECT& LeftHandle() const { return m_leftHandle; }
    const RECT& RightHandle() const { return m_rightHandle; }
    // The range bar's track as drawn last.
    const RECT& Track() const { return m_track; }
    // The hit area of the hovered item; empty for none.
    const RECT& HoverArea() const { return m_hoverArea; }
    // The frame (plot, value labels) as laid out last.
    const ChartFrame& Frame() const { return m_scene.frame; }
    // The title as laid out last.
    const std::string& Title() const { return m_scene.title; }
    // The marks of the blocks in view picked for the comparison, as laid
    // out last.
    const std::vector<CompareMark>& CompareMarks() const { return m_scene.marks; }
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
        int indicator = -1;     // the statistic laid out
        ChartUnit unit;         // of the values in view
        bool hasLevel = false;  // a ranked list with items was laid out
        double pitch = 0.0;
        int plotWidth = 0;
        ChartFrame frame;
        std::vector<NameText> names;
        std::vector<BarPaint> bars;
        std::vector<CompareMark> marks;
        RangeBar rangeBar;
    };

    // The background and the title of the display area.
    void DrawBase(HDC dc, const RECT& display, const ChartTheme& theme) const;
    void DrawLevel(HDC dc, const ChartTheme& theme) const;
    // The laid-out scene drawn into the kept image.
    void RenderImage(const RECT& display, const ChartTheme& theme);
    // The kept image shows the scene for this display area and colours.
    bool ImageShows(const RECT& display, const ChartTheme& theme) const;
    void DrawTip(HDC dc, const RECT& display, const ChartTheme& theme, const LevelList& list,
                 const ViewState& view, POINT pointer) const;

    void DrawNotice(HDC dc, const RECT& display, const ChartTheme& theme) const;
    // The cue inverts what is under it: drawn once it shows, drawn again it
    // goes.
    void InvertFocusCue(HDC dc) const;

    ChartResources m_resources;
    bool m_imageValid = false;
    RECT m_imageDisplay{};
    ColorScheme m_imageColors{};
    Scene m_scene;
    std::string m_notice;
    std::vector<RECT> m_blockBars;
    std::vector<RECT> m_stockBars;
    std::vector<RECT> m_blockHits;
    std::vector<RECT> m_stockHits;
    RECT m_leftHandle{};
    RECT m_rightHandle{};
    RECT m_hoverArea{};
    double m_pitch = 0.0;
    int m_plotWidth = 0;
    RECT m_track{};
    // What a press holds, where it was pressed and the view then.
    enum class Grip { None, Left, Right, Thumb };
    Grip m_grip = Grip::None;
    int m_pressX = 0;
    ItemRange m_rangeAtPress;
    bool m_buttonDown = false;
    bool m_focusCue = false;
};

}  // namespace chart
