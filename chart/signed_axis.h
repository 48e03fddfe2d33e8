// The value scale of signed bars: inflows stand up from a zero line and
// outflows hang down from it, over steps of a tenth of the larger of the
// largest inflow and the largest outflow in view, labelled with their sign.
#pragma once

#include <string>
#include <vector>

#include "chart/chart_labels.h"
#include "chart/chart_types.h"

namespace chart {

// The values a signed plot spans, zero always among them: low <= 0 <= high.
struct ValueSpan {
    double low = 0.0;
    double high = 0.0;
};

// The span of `values` and zero; values that are not finite are left out.
ValueSpan SignedSpan(const std::vector<double>& values);

// The larger of |low| and |high|: a tenth of it is one step of the scale.
double SpanScale(const ValueSpan& span);

// The row of value `v` in `plot`: the zero row is plot.top + trunc(high * H
// / (high - low)) with H the plot's height, and v stands trunc(v * H /
// (high - low)) rows above it (below it when negative). The zero row for an
// empty span.
int SignedRow(const Rect& plot, const ValueSpan& span, double v);

// One step of the scale: value index * SpanScale / 10, index -10..10.
struct SignedStep {
    int index = 0;
    int row = 0;
};

// The steps within the span, the lowest value first.
std::vector<SignedStep> SignedSteps(const Rect& plot, const ValueSpan& span);

// The label of step `index` from the labels of the magnitudes (label i of
// MakeValueLabels for the span's scale): as it is for 0 and above, with a
// minus sign below. Empty when the magnitude's label is, or when its text
// repeats that of a step nearer zero (amounts too small for two decimals),
// so no "-0.00" is ever written.
std::string SignedLabelText(const ValueLabels& magnitudes, int index);

// Which steps keep their labels, so that no two written labels overlap
// (`texts[k]` is step k's, `lineHeight` the rows a label covers): the steps
// with text whose index is a multiple of k, for the smallest k of 1, 2, 5
// and 10 at which none overlap and two or more are kept; else zero's alone.
std::vector<bool> FittingSignedLabels(const std::vector<SignedStep>& steps,
                                      const std::vector<std::string>& texts, int lineHeight);

}  // namespace chart
