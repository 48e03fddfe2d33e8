// The off-screen image a chart view draws its scene into when it is laid
// out, and that a paint copies in one transfer: what it was drawn for (the
// display area and the scheme's colours) and the focus cue over it. Shared
// by the ranking chart and the 逐日 display; made again only when the client
// area's size changes.
#pragma once

#include <windows.h>

#include <functional>

#include "hostapi/scheme.h"
#include "win/scoped_gdi.h"

namespace chart {

// Draws a scene into the DC given, all of it (background included).
using SceneDrawer = std::function<void(HDC)>;

class KeptImage {
public:
    KeptImage() = default;
    ~KeptImage();
    KeptImage(const KeptImage&) = delete;
    KeptImage& operator=(const KeptImage&) = delete;

    // An image of `width` x `height`, compatible with the screen, unless the
    // one held has that size; a new one shows nothing yet.
    void Use(int width, int height);
    // `draw` into the image for `display` in `colors`; the focus cue, where
    // it shows, around `cue` (empty: no cue). Nothing kept when the image is
    // smaller than the display area.
    void Render(const RECT& display, const ColorScheme& colors, const RECT& cue,
                const SceneDrawer& draw);
    // The scheme or the fonts changed: nothing kept shows them.
    void Invalidate() { m_valid = false; }
    // The image shows the scene for this display area and these colours.
    bool Shows(const RECT& display, const ColorScheme& colors) const;
    // The display area of `target`: the image where it shows it, else the
    // scene drawn anew by `draw` (with the cue) through an image of the
    // paint's own, so nothing kept changes.
    void CopyTo(HDC target, const RECT& client, const RECT& display, const ColorScheme& colors,
                const SceneDrawer& draw) const;

    // The focus cue, a dotted rectangle that inverts what is under it: one
    // more inversion of the kept image brings it to the new state.
    void SetFocusCue(bool shown);
    bool FocusCue() const { return m_cueShown; }

    HDC Dc() const { return m_dc.get(); }

private:
    void Drop();
    void InvertCue(HDC dc) const;

    ScopedMemDC m_dc;
    ScopedBitmap m_bitmap;
    HGDIOBJ m_replaced = nullptr;  // the DC's own bitmap while the image is selected
    int m_width = 0;
    int m_height = 0;
    bool m_valid = false;
    RECT m_display{};
    ColorScheme m_colors{};
    RECT m_cue{};
    bool m_cueShown = false;
};

}  // namespace chart
