// The toolbar of the fund-flow window as the window is resized: the controls
// of the template's left-hand group stay where the template put them, the
// right-hand group keeps its distance to the right edge, and the window is
// never made smaller than the size at which every control lies inside the
// client area with no two overlapping.
#pragma once

#include <windows.h>

#include <vector>

class ToolbarLayout {
public:
    // Records where the dialog manager put each child of `dialog` but those
    // in `skip` (windows made at run time), the client width they were
    // placed for, and from them the minimum client size; the display area
    // below the band is at least `minDisplayHeight` rows high.
    void Capture(HWND dialog, const std::vector<HWND>& skip, int bandHeight, int minDisplayHeight);
    bool Captured() const { return m_captured; }

    // Moves the right-hand group for a client area `width` pixels wide, in
    // one batch and only when its place changes. Narrower than the minimum
    // (a minimised window), it stays at its place for the minimum.
    void Follow(int width);

    // The minimum track size of the window: the minimum client size plus
    // the window's frame as it is now.
    void ApplyMinimum(HWND dialog, MINMAXINFO& info) const;

    SIZE MinimumClientSize() const { return m_minClient; }

private:
    struct Placed {
        HWND window;
        RECT rect;  // client coordinates, at the captured width
        bool right;
    };

    std::vector<Placed> m_controls;
    int m_capturedWidth = 0;
    int m_appliedShift = 0;
    SIZE m_minClient{};
    bool m_captured = false;
};
