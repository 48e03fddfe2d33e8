/*
 * Places the range bar's thumb, handles and track from the items in view, and tells which of them
 * a press takes hold of. Nothing is kept here between calls. The press side sees only the handle
 * lines and track that RangeBarGeometry filled in, so the pixel offsets around those lines have to
 * agree on both sides.
 */
#include "chart/range_bar.h"

namespace chart {

namespace {
// The rows of the band that the thumb and its track hold.
constexpr int kTrackHeight = 20;
// The thumb reaches this far beyond each handle line.
constexpr int kThumbOverhang = 10;
}  // namespace

RangeBar RangeBarGeometry(const Rect& band, double pitch, int first, int count,
                          const ChartPalette& palette) {
    RangeBar r;
    // Start and width are truncated separately, so the width depends on count and pitch alone and
    // does not flicker as the view moves. With band.left 0, pitch 12.5, first 3 and count 4, leftX
    // is 10 + 37 = 47 and rightX is 47 + 50 = 97.
    r.leftX = band.left + 10 + Trunc(first * pitch);
    r.rightX = r.leftX + Trunc(count * pitch);
    const int xL = r.leftX;
    const int xR = r.rightX;
    r.leftHandleLine = Rect{xL, band.top, xL, band.bottom};
    r.rightHandleLine = Rect{xR, band.top, xR, band.bottom};
    r.track = Rect{band.left, band.bottom - kTrackHeight, band.right, band.bottom};
    r.thumbUpper = Gradient{Rect{xL - 10, band.bottom - 20, xR + 10, band.bottom - 10}, kBlack,
                            kThumbMidColor};
    r.thumbLower =
        Gradient{Rect{xL - 10, band.bottom - 10, xR + 10, band.bottom}, kThumbMidColor, kBlack};
    // Both markers point into the thumb.
    r.rightHandle = Arrow{Rect{xR - 2, band.bottom - 15, xR + 9, band.bottom - 5}, palette.up, 'L'};
    r.leftHandle =
        Arrow{Rect{xL - 9, band.bottom - 15, xL + 1, band.bottom - 5}, palette.down, 'R'};
    return r;
}

Rect LeftHandleHitArea(const Rect& line) {
    return Rect{line.left - 9, line.bottom - 17, line.left + 1, line.bottom - 3};
}

Rect RightHandleHitArea(const Rect& line) {
    return Rect{line.left - 1, line.bottom - 17, line.left + 9, line.bottom - 3};
}

RangeBarPart RangeBarPartAt(const Rect& leftLine, const Rect& rightLine, const Rect& track,
                            Point p) {
    if (!Contains(track, p)) return RangeBarPart::None;
    const bool left = Contains(LeftHandleHitArea(leftLine), p);
    const bool right = Contains(RightHandleHitArea(rightLine), p);
    // The areas overlap only when the lines nearly meet. With both at x 47, a press at 47 takes
    // the left handle.
    if (left && right)
        return p.x > rightLine.left ? RangeBarPart::RightHandle : RangeBarPart::LeftHandle;
    if (left) return RangeBarPart::LeftHandle;
    if (right) return RangeBarPart::RightHandle;
    if (p.x < leftLine.left - kThumbOverhang) return RangeBarPart::TrackBefore;
    if (p.x >= rightLine.left + kThumbOverhang) return RangeBarPart::TrackAfter;
    return RangeBarPart::Thumb;
}

Rect DragZone(const Rect& display) { return Shrink(display, 2); }

}  // namespace chart
