// The 逐日 (day by day) display: the daily series of one item (bars of the
// net amount, its cumulative line, the close or the mean change on a
// right-hand axis) or the cumulative lines of the compared blocks, laid out
// when what it shows changes and drawn into a kept image, which a paint
// copies before it draws the tip of the hovered day. Its range is an
// ItemRange over days and its hover a day's position in view, so its
// ChartCore answers the mouse on days as the ranking chart's does on items.
// It owns its scene; it never reads the dialog.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "chart/chart_core.h"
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

class DailyChartView : public ChartCore {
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
    // `pointer`; presses and drags read the range bar as laid out.
    void Paint(HDC target, const RECT& client, const RECT& display, const ChartTheme& theme,
               const DailyView& view, POINT pointer, bool haveResults) const;

    // A sentence (GBK) drawn where the plot would stand when nothing is laid
    // out; empty draws none (then the no-data text shows for an item
    // without days).
    void SetNotice(const std::string& notice) { m_notice = notice; }
    const std::string& Notice() const { return m_notice; }

    // The position in view of the day whose slot holds `p`, -1 for none.
    int HitDay(POINT p) const;

    // The scene as laid out last, for the tests and the snapshot.
    const DailyScene& Scene() const { return m_scene; }
    // The tip text of day `position` in view, empty for none.
    std::string TipText(int position) const;

private:
    void DrawPicture(HDC dc, const ChartTheme& theme) const;

    std::string m_notice;
    DailyScene m_scene;
    // What the tips read: the days in view and their cumulative sums, or
    // the comparison's dates and lines in view.
    DailySeries m_days;
    std::vector<double> m_cumulative;
    bool m_stock = false;
    std::vector<std::string> m_comparedNames;
    std::vector<int32_t> m_comparedDates;
    std::vector<std::vector<double>> m_comparedInView;
};

}  // namespace chart
