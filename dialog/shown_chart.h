// The chart the display area shows, the ranking chart at the level shown or
// the 逐日 display, with the view state it is drawn from: the one target the
// dialog hands the chart's keys, wheel and mouse to, whichever it is. Both
// views answer through their ChartCore, and both states move by the rules of
// engine/item_range.h.
#pragma once

#include "chart/chart_core.h"
#include "engine/daily_view.h"
#include "engine/view_state.h"

class ShownChart {
public:
    // None: the list display.
    ShownChart() = default;
    ShownChart(chart::ChartCore& chart, ViewState& levels) : m_chart(&chart), m_levels(&levels) {}
    ShownChart(chart::ChartCore& chart, DailyView& days) : m_chart(&chart), m_days(&days) {}

    explicit operator bool() const { return m_chart != nullptr; }
    chart::ChartCore& Chart() const { return *m_chart; }

    const ItemRange& Range() const { return m_days ? m_days->Range() : m_levels->Range(); }
    int Hover() const { return m_days ? m_days->Hover() : m_levels->Hover(); }
    void SetHover(int position) {
        if (m_days) {
            m_days->SetHover(position);
        } else {
            m_levels->SetHover(position);
        }
    }
    void SetRange(const ItemRange& range) {
        if (m_days) {
            m_days->SetRange(range);
        } else {
            m_levels->SetRange(range);
        }
    }
    HighlightedRange Highlighted() const {
        return m_days ? m_days->Highlighted() : m_levels->Highlighted();
    }
    void Apply(const HighlightedRange& view) {
        if (m_days) {
            m_days->Apply(view);
        } else {
            m_levels->Apply(view);
        }
    }

private:
    chart::ChartCore* m_chart = nullptr;
    ViewState* m_levels = nullptr;
    DailyView* m_days = nullptr;
};
