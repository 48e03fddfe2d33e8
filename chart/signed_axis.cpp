/*
 * Turns signed amounts into plot rows, scale steps and the labels written beside them.
 * SignedSpan's result feeds SpanScale and SignedRow, and SignedSteps uses both to place its steps.
 * SignedLabelText and FittingSignedLabels settle which steps carry text. The functions keep no
 * state, but FittingSignedLabels needs its steps in the ascending order SignedSteps gives.
 */
#include "chart/signed_axis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace chart {

ValueSpan SignedSpan(const std::vector<double>& values) {
    ValueSpan span;
    for (double v : values) {
        // One infinity would make the range infinite and leave no usable rows.
        if (!std::isfinite(v)) continue;
        span.low = std::min(span.low, v);
        span.high = std::max(span.high, v);
    }
    return span;
}

double SpanScale(const ValueSpan& span) { return std::max(std::fabs(span.low), span.high); }

int SignedRow(const Rect& plot, const ValueSpan& span, double v) {
    const double range = span.high - span.low;
    const int height = plot.bottom - plot.top;
    if (!(range > 0.0)) return plot.top;
    const int zero = plot.top + Trunc(span.high * height / range);
    // Truncated apart from the zero row, so equal amounts in and out stand equally far from it.
    // With 100 rows from 0 and a span of -10 to 30, zero is row 75 and -10 is row 100.
    return zero - Trunc(v * height / range);
}

std::vector<SignedStep> SignedSteps(const Rect& plot, const ValueSpan& span) {
    std::vector<SignedStep> steps;
    const double step = SpanScale(span) * 0.1;
    if (!(step > 0.0)) return steps;
    // A step's value is a product of the scale: allow for its rounding at
    // the ends of the span.
    const double tolerance = step * 1e-9;
    for (int i = -10; i <= 10; ++i) {
        const double v = i * step;
        // A span of -10 to 30 has steps of 3: index -3 (-9) is kept, -4 (-12) skipped.
        if (v < span.low - tolerance || v > span.high + tolerance) continue;
        steps.push_back(SignedStep{i, SignedRow(plot, span, v)});
    }
    return steps;
}

std::string SignedLabelText(const ValueLabels& magnitudes, int index) {
    const int i = std::abs(index);
    if (i >= kValueLabelCount || magnitudes[static_cast<size_t>(i)].empty()) return std::string();
    const std::string& text = magnitudes[static_cast<size_t>(i)];
    // A text that rounds to one nearer zero (all "0.00" for tiny amounts)
    // is written there only, so no step below zero reads "-0.00".
    for (int j = 0; j < i; ++j)
        if (magnitudes[static_cast<size_t>(j)] == text) return std::string();
    return index < 0 ? "-" + text : text;
}

std::vector<bool> FittingSignedLabels(const std::vector<SignedStep>& steps,
                                      const std::vector<std::string>& texts, int lineHeight) {
    std::vector<bool> kept(steps.size(), false);
    const auto hasText = [&](size_t k) { return k < texts.size() && !texts[k].empty(); };
    // With steps 8 rows apart and 14-row labels, 1 fails and 2 fits at 16 rows.
    for (const int every : {1, 2, 5, 10}) {
        std::fill(kept.begin(), kept.end(), false);
        bool fits = true;
        bool any = false;
        int lastRow = 0;
        int count = 0;
        for (size_t k = 0; k < steps.size(); ++k) {
            if (steps[k].index % every != 0 || !hasText(k)) continue;
            // Lowest first: each kept label stands above the one before.
            if (any && lastRow - steps[k].row < lineHeight) {
                fits = false;
                break;
            }
            kept[k] = true;
            lastRow = steps[k].row;
            any = true;
            ++count;
        }
        if (fits && count >= 2) return kept;
    }
    // The last try may have left marks behind.
    std::fill(kept.begin(), kept.end(), false);
    for (size_t k = 0; k < steps.size(); ++k)
        if (steps[k].index == 0 && hasText(k)) kept[k] = true;
    return kept;
}

}  // namespace chart
