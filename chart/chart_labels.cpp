#include "chart/chart_labels.h"

#include <algorithm>

#include "chart/chart_format.h"
#include "chart/chart_units.h"
#include "engine/display_units.h"

namespace chart {

const char* const kOutflowText = "流出";
const char* const kInflowText = "流入";

ValueLabels MakeValueLabels(int indicator, double scale) {
    ValueLabels labels;
    const ShownUnit unit = ChartUnitFor(indicator, scale);
    if (indicator == 0 || indicator == 1) {
        for (int i = 0; i < kValueLabelCount; ++i)
            labels[i] = FormatFixed2(ShownValue(unit, i * (scale * 0.1)));
    } else if (unit.percent) {
        // Every label with the decimals its step needs, so a scale of small
        // shares is not all 0.00; a text the rounding still repeats is
        // written once, at its lowest position.
        const int decimals = PercentDecimals(ShownValue(unit, scale * 0.1));
        ValueLabels raw;
        for (int i = 0; i < kValueLabelCount; ++i) {
            raw[i] = FormatPercentFigure(ShownValue(unit, i * (scale * 0.1)), decimals);
            bool repeated = false;
            for (int j = 0; j < i && !repeated; ++j) repeated = raw[j] == raw[i];
            if (!repeated) labels[i] = raw[i];
        }
    }
    return labels;
}

std::array<bool, kValueLabelCount> FittingValueLabels(const ValueLabels& labels,
                                                      const std::array<int, kValueLabelCount>& tops,
                                                      int lineHeight) {
    std::array<bool, kValueLabelCount> kept{};
    for (const int step : {1, 2, 5, 10}) {
        kept.fill(false);
        bool fits = true;
        int lastTop = 0;
        bool any = false;
        for (int i = 0; i < kValueLabelCount; i += step) {
            if (labels[i].empty()) continue;
            // Label i stands above the last kept one: its lines end at or
            // above that label's top.
            if (any && lastTop - tops[i] < lineHeight) {
                fits = false;
                break;
            }
            kept[i] = true;
            lastTop = tops[i];
            any = true;
        }
        // A step that keeps one label says no more than the top label alone.
        if (fits && std::count(kept.begin(), kept.end(), true) >= 2) return kept;
    }
    kept.fill(false);
    for (int i = kValueLabelCount - 1; i >= 0; --i) {
        if (!labels[i].empty()) {
            kept[i] = true;
            break;
        }
    }
    return kept;
}

std::string ValueAxisCaption(int indicator, double scale) {
    const ShownUnit unit = ChartUnitFor(indicator, scale);
    return unit.label.empty() ? std::string() : "(" + unit.label + ")";
}

int ValueLabelWidth(const ValueLabels& labels, const std::string& caption,
                    const TextWidthFn& textWidth) {
    const std::string& widest = labels[10].empty() ? labels[0] : labels[10];
    const int labelWidth = widest.empty() ? 0 : textWidth(widest);
    return caption.empty() ? labelWidth : std::max(labelWidth, textWidth(caption));
}

Rect ChartTitleRect(const Rect& display, int textWidth, int lineHeight) {
    Rect r;
    // A title wider than the display keeps its start (the window's name and
    // the level) in view.
    r.left =
        std::max(display.left, display.left + (display.right - display.left) / 2 - textWidth / 2);
    r.right = r.left + textWidth;
    r.top = display.top + 5;
    r.bottom = display.top + lineHeight + 5;
    return r;
}

}  // namespace chart
