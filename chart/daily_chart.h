// The 逐日 (day by day) display: the daily series of one item (bars of the
// net amount, its cumulative line, the close or the mean change on a
// right-hand axis) or the cumulative lines of the compared blocks, laid out
// when what it shows changes and drawn into a kept image, which a paint
// copies before it draws the tip of the hovered day. Its range is an
// ItemRange over days and its hover a day's position in view, so the chart's
// drag and hover rules apply to days as to items. It owns its scene, hit
// areas and image; it never reads the dialog.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "chart/chart_resources.h"
#include "chart/chart_view.h"
#include "chart/daily_layout.h"
#include "engine/daily_series.h"
#include "engine/daily_view.h"

namespace chart {

// The item whose days are shown: its name (GBK) and series, null for none.
struct DailySubject {
    std::string name;
    const DailySeries* series = nullptr;
    bool stock = false;  // the right-hand axis holds its close
};

// The blocks compared: their names and cumulative lines on one calendar.
struct DailyComparison {
    std::vector<std::string> names;
    AlignedCumulative aligned;
    bool Active() const { return !names.empty(); }
};

class DailyChartView {
public:
    // The days the display would show: the comparison's dates when one is
    // active, else the subject's days.
    static int DayTotal(const DailySubject& subject, const DailyComparison& comparison);

    // Lays out the display for area `display`; `view` holds the range over
    // DayTotal's days. Without results, or with no days, only the title (and
    // the notice) are drawn.
    void Layout(const RECT& display, const ChartTheme& theme, const DailySubject& subject,
                const DailyComparison& comparison, const DailyView& view, bool haveResults);
    // Copies the kept image to `target` and draws the hovered day's tip at
    // `pointer`; the handles, pitch and plot width that drags read are those
    // of the scene painted.
    void Paint(HDC target, const RECT& client, const RECT& display, const ChartTheme& theme,
               const DailyView& view, POINT pointer, bool haveResults);

    // A sentence (GBK) drawn where the plot would stand when nothing is laid
    // out; empty draws none (then the no-data text shows for an item
    // without days).
    void SetNotice(const std::string& notice) { m_notice = notice; }
    const std::string& Notice() const { return m_notice; }

    bool TrackHover(DailyView& view, POINT p);
    bool LeaveHover(DailyView& view);
    // The position in view of the day whose slot holds `p`, -1 for none.
    int HitDay(POINT p) const;

    // The keyboard's highlight (the view's hover) gets the hit area of its
    // day, as a hover by the pointer would; returns where its tip stands (in
    // the middle of its slot, over its bar). {0, 0} for none.
    POINT ShowHighlight(const DailyView& view);

    // A held handle follows the pointer from where it was pressed, as the
    // ranking chart's does (chart/range_rules.h); a press in the track
    // beside the thumb returns `range` moved by a page toward it, any other
    // press `range` itself.
    ItemRange Press(const ItemRange& range, POINT p);
    // `p` lies on the range bar's track as last drawn.
    bool OnRangeBar(POINT p) const;
    ItemRange Drag(const ItemRange& range, POINT p, const RECT& display);
    void Release();
    bool Dragging() const { return m_dragLeft || m_dragRight || m_dragThumb; }
    bool DraggingThumb() const { return m_dragThumb; }
    bool ButtonDown() const { return m_buttonDown; }

    // The scene as laid out last, for the tests and the snapshot.
    bool HasPicture() const { return m_hasPicture; }
    const DailyScene& Scene() const { return m_scene; }
    const std::string& Title() const { return m_title; }
    // The tip text of day `position` in view, empty for none.
    std::string TipText(int position) const;
    const RECT& LeftHandle() const { return m_leftHandle; }
    const RECT& RightHandle() const { return m_rightHandle; }
    // The range bar's track as drawn last.
    const RECT& Track() const { return m_track; }
    double Pitch() const { return m_pitch; }
    int PlotWidth() const { return m_plotWidth; }

private:
    void DrawBase(HDC dc, const RECT& display, const ChartTheme& theme) const;
    void DrawPicture(HDC dc, const ChartTheme& theme) const;
    void DrawNotice(HDC dc, const RECT& display, const ChartTheme& theme) const;
    void DrawTip(HDC dc, const RECT& display, const ChartTheme& theme, const DailyView& view,
                 POINT pointer) const;
    void RenderImage(const RECT& display, const ChartTheme& theme);
    bool ImageShows(const RECT& display, const ChartTheme& theme) const;

    ChartResources m_resources;
    bool m_imageValid = false;
    RECT m_imageDisplay{};
    ColorScheme m_imageColors{};

    std::string m_notice;
    std::string m_title;
    RECT m_titleRect{};
    bool m_hasPicture = false;
    bool m_noDays = false;  // results, but the item has no days
    DailyScene m_scene;
    // What the tips read: the days in view and their cumulative sums, or
    // the comparison's dates and lines in view.
    DailySeries m_days;
    std::vector<double> m_cumulative;
    bool m_stock = false;
    std::vector<std::string> m_comparedNames;
    std::vector<int32_t> m_comparedDates;
    std::vector<std::vector<double>> m_comparedInView;

    RECT m_hoverArea{};
    RECT m_leftHandle{};
    RECT m_rightHandle{};
    RECT m_track{};
    double m_pitch = 0.0;
    int m_plotWidth = 0;
    bool m_dragLeft = false;
    bool m_dragRight = false;
    bool m_dragThumb = false;  // the band between the handles: the whole view moves
    bool m_buttonDown = false;
    // Where the held handle was pressed, and the days in view then (taken
    // at the first move: nothing changes them in between).
    int m_pressX = 0;
    bool m_haveRangeAtPress = false;
    ItemRange m_rangeAtPress;
};

}  // namespace chart
