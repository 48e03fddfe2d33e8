/*
 * Works out a whole chart paint as data, each step feeding the next: the values give the scale,
 * the scale the frame, and the frame's plot the name band, pitch, bars and range bar.
 */
#include "chart/chart_scene.h"

#include "chart/bar_names.h"

namespace chart {

ChartScene ComposeChartScene(const ChartSceneInput& in) {
    ChartScene scene;
    // Relies on ranked values, where one of the two ends has the largest magnitude; without values
    // the scale stays 0.
    if (!in.values.empty()) scene.scale = ChartScale(in.values.front(), in.values.back());
    scene.frame = ComputeChartFrame(in.display, in.indicator, scene.scale, in.labelTextWidth,
                                    in.outflowTextSize, in.palette);
    const Rect& P = scene.frame.plot;
    scene.nameBand = NameBand(in.display, P);
    scene.pitch = RangePitch(P.right - P.left, in.range.total);
    scene.chartWidth = P.right - P.left;

    const std::vector<Rect> nameRects = NameRects(scene.nameBand, in.range.count);
    for (size_t k = 0; k < nameRects.size() && k < in.names.size(); ++k)
        scene.names.push_back(NameLabel{in.names[k], nameRects[k]});

    scene.bars = in.blockLevel
                     ? BlockBarPaints(P, scene.scale, in.values, in.blockCounts, in.palette)
                     : StockBarPaints(P, scene.scale, in.values, in.palette);
    scene.rangeBar =
        RangeBarGeometry(scene.nameBand, scene.pitch, in.range.first, in.range.count, in.palette);
    return scene;
}

}  // namespace chart
