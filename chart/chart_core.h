// What the ranking chart and the 逐日 display have in common, once: the
// fonts and the kept image, the title and the notice drawn on the display
// area's background, the slots that hovers and double-clicks hit with the
// hover kept over them, the keyboard highlight's tip anchor, the range bar's
// grip and the focus cue. Each view lays out its own scene and hands the
// core what it placed; the core answers the mouse and paints.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "chart/chart_hover.h"
#include "chart/chart_resources.h"
#include "chart/kept_image.h"
#include "chart/range_grip.h"
#include "hostapi/scheme.h"

namespace chart {

// What a chart is drawn with: the host's scheme.
struct ChartTheme {
    const ColorScheme& colors;
    const FontScheme& fonts;
};

class ChartCore {
public:
    // The sentence drawn where the plot would stand when no picture is laid
    // out; empty draws none.
    void SetNotice(const std::string& notice) { m_notice = notice; }
    const std::string& Notice() const { return m_notice; }
    // The title as laid out last.
    const std::string& Title() const { return m_title; }
    bool HasPicture() const { return m_hasPicture; }
    // The scheme or the fonts changed: the kept image shows them no more,
    // and the next layout draws it again.
    void InvalidateImage() { m_image.Invalidate(); }

    // The mouse and the keyboard, on the picture as laid out last. `View`
    // is the view state of what the chart shows (the level's ViewState or
    // the days' DailyView): its hover and range.
    // The position in view of the slot that holds `p`, -1 for none.
    int HitSlot(POINT p, int count) const;
    // One hover step of a pointer move over the display area: true when
    // the tip changes.
    template <typename View>
    bool TrackHover(View& view, POINT p) {
        return Hovered(view, m_hover.Track(view.Hover(), m_slots, view.Range().count, Pt(p)));
    }
    // The pointer has left the display area or the window: true when a tip
    // was showing.
    template <typename View>
    bool LeaveHover(View& view) {
        return Hovered(view, m_hover.Leave(view.Hover()));
    }
    // The keyboard's highlight (the view's hover) gets the hit area of its
    // slot, as a hover by the pointer would; returns where its tip stands
    // (over the middle of its slot, at the top of its bar where one is
    // drawn). {0, 0} and no area when nothing is highlighted.
    template <typename View>
    POINT ShowHighlight(const View& view) {
        return ShowHighlightAt(view.Hover());
    }
    // The hit area of the hovered slot; empty for none.
    RECT HoverArea() const;

    // A press on the range bar as laid out: on a handle or the thumb it
    // takes hold of it; in the track beside the thumb it moves the view by
    // a page toward the press. Returns the new range (`range` itself when
    // the press moves nothing).
    ItemRange Press(const ItemRange& range, POINT p) { return m_grip.Press(range, Pt(p)); }
    // One drag step of a move to `p` inside `display` (see RangeGrip).
    ItemRange Drag(const ItemRange& range, POINT p, const RECT& display);
    void Release() { m_grip.Release(); }
    bool Dragging() const { return m_grip.Dragging(); }
    bool DraggingLeft() const { return m_grip.DraggingLeft(); }
    bool DraggingRight() const { return m_grip.DraggingRight(); }
    bool DraggingThumb() const { return m_grip.DraggingThumb(); }
    bool ButtonDown() const { return m_grip.ButtonDown(); }
    // `p` lies on the range bar's track as laid out.
    bool OnRangeBar(POINT p) const { return m_grip.OnRangeBar(Pt(p)); }
    RECT LeftHandle() const;
    RECT RightHandle() const;
    RECT Track() const;
    double Pitch() const { return m_grip.Pitch(); }
    int PlotWidth() const { return m_grip.PlotWidth(); }

    // The focus cue, a dotted rectangle around the plot: the chart has the
    // keyboard focus. Part of the kept image, so a paint only copies it.
    void SetFocusCue(bool shown) { m_image.SetFocusCue(shown); }
    bool FocusCue() const { return m_image.FocusCue(); }
    // The plot as laid out last; empty without a picture.
    RECT PlotRect() const;

protected:
    ChartCore() = default;
    ~ChartCore() = default;
    ChartCore(const ChartCore&) = delete;
    ChartCore& operator=(const ChartCore&) = delete;

    // Layout, in the update step. The scheme's fonts, and an image of the
    // client area's size.
    void UseTheme(const RECT& display, const ChartTheme& theme);
    const ChartResources& Resources() const { return m_resources; }
    ChartResources& EditResources() { return m_resources; }
    // The scheme's fonts alone, for measuring before a layout.
    void UseFonts(const FontScheme& fonts) { m_resources.UseFonts(fonts); }
    // The title (GBK), placed at the top of `display` in the list font.
    void SetTitle(const std::string& title, const RECT& display);
    // The picture laid out: the slots in view (one per item or day), the
    // bars in them (fewer or none where none is drawn), the range bar, and
    // the plot the focus cue goes around.
    void SetPicture(std::vector<Rect> slots, std::vector<Rect> bars, const RangeBar& rangeBar,
                    double pitch, int plotWidth, const Rect& plot);
    // No picture: nothing to hover, press or highlight.
    void ClearPicture();
    // The slots and bars go, the range bar stays (a new query, back to
    // blocks).
    void ForgetSlots();
    // The scene drawn into the kept image: the background and the title,
    // then `drawScene`.
    void Render(const RECT& display, const ChartTheme& theme, const SceneDrawer& drawScene);
    // Without results (a run is rebuilding them) or without a picture, the
    // background and the title only, with the notice when there is no
    // picture; else the kept image, then the tip `tipText` at `pointer`.
    // Stores nothing.
    void PaintScene(HDC target, const RECT& client, const RECT& display, const ChartTheme& theme,
                    bool haveResults, const SceneDrawer& drawScene, const std::string& tipText,
                    POINT pointer) const;

private:
    static Point Pt(POINT p) { return Point{p.x, p.y}; }
    template <typename View>
    static bool Hovered(View& view, const HoverUpdate& update) {
        view.SetHover(update.state.index);
        return update.repaint;
    }
    POINT ShowHighlightAt(int hover);
    void DrawBase(HDC dc, const RECT& display, const ChartTheme& theme) const;
    void DrawNotice(HDC dc, const RECT& display, const ChartTheme& theme) const;
    void DrawTip(HDC dc, const RECT& display, const ChartTheme& theme, const std::string& text,
                 POINT pointer) const;
    // The cue's rectangle around the plot, clear of its frame.
    RECT CueRect() const;

    ChartResources m_resources;
    KeptImage m_image;
    std::string m_title;
    RECT m_titleRect{};
    std::string m_notice;
    bool m_hasPicture = false;
    Rect m_plot;
    std::vector<Rect> m_slots;
    std::vector<Rect> m_bars;
    HoverTracker m_hover;
    RangeGrip m_grip;
};

}  // namespace chart
