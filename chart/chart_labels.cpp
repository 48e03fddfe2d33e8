#include "chart/chart_labels.h"

#include "chart/chart_format.h"

namespace chart {

const char* const kOutflowText = "流出";
const char* const kInflowText = "流入";

ValueLabels MakeValueLabels(int indicator, double scale) {
    ValueLabels labels;
    if (indicator == 0 || indicator == 1) {
        for (int i = 0; i < kValueLabelCount; ++i)
            labels[i] = FormatFixed2(i * (scale * 0.1) * 0.0001);
    } else if (indicator == 2 || indicator == 3) {
        // Small shares round to the same text several times; each text is
        // written once, at its lowest position.
        ValueLabels raw;
        for (int i = 0; i < kValueLabelCount; ++i) {
            raw[i] = FormatFixed2(i * (scale * 0.1));
            bool repeated = false;
            for (int j = 0; j < i && !repeated; ++j) repeated = raw[j] == raw[i];
            if (!repeated) labels[i] = raw[i];
        }
    }
    return labels;
}

int ValueLabelWidth(const ValueLabels& labels, const TextWidthFn& textWidth) {
    const std::string& widest = labels[10].empty() ? labels[0] : labels[10];
    return widest.empty() ? 0 : textWidth(widest);
}

std::string ChartTitleText(int indicator) {
    std::string title = "大资金流向";
    if (indicator == 0 || indicator == 1)
        title += "(万)";
    else if (indicator == 2 || indicator == 3)
        title += "(%)";
    return title;
}

Rect ChartTitleRect(const Rect& display, int textWidth, int lineHeight) {
    Rect r;
    r.left = display.left + (display.right - display.left) / 2 - textWidth / 2;
    r.right = r.left + textWidth;
    r.top = display.top + 5;
    r.bottom = display.top + lineHeight + 5;
    return r;
}

}  // namespace chart
