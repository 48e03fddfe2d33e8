/*
 * Moves a window's restored rectangle between the kept screen coordinates and the workspace
 * coordinates that WINDOWPLACEMENT uses, and brings one that can no longer be reached back onto a
 * monitor. PlaceWindow grows the rectangle, passes it through PlacementOnScreen and only then
 * subtracts the workspace origin; ReadWindowPlacement adds that origin back before it checks the
 * limits. The monitors are asked for on each call, so a changed screen layout is taken into
 * account.
 */
#include "dialog/window_placement.h"

#include <algorithm>

#include "engine/screen_fit.h"

namespace {

// A window placement's normal rectangle is in workspace coordinates: those
// of the primary monitor's work area. The file keeps screen coordinates, so
// that a placement reads the same whatever the taskbar's place.
POINT WorkspaceOrigin() {
    // With a 40 pixel taskbar at the top of the primary monitor the origin is {0, 40}, so screen
    // top 100 becomes workspace top 60. On failure {0, 0} leaves rectangles unshifted.
    MONITORINFO info{};
    info.cbSize = sizeof info;
    HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (!primary || !GetMonitorInfoW(primary, &info)) return POINT{0, 0};
    return POINT{info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top};
}

bool WithinFileLimits(const RECT& r) {
    for (LONG v : {r.left, r.top, r.right, r.bottom})
        if (v < -kSettingsMaxCoordinate || v > kSettingsMaxCoordinate) return false;
    // An empty or inverted rectangle is refused too.
    return r.right > r.left && r.bottom > r.top;
}

ScreenRect Screen(const RECT& r) { return ScreenRect{r.left, r.top, r.right, r.bottom}; }

struct TitleBarSearch {
    ScreenRect window;
    bool shows = false;
};

BOOL CALLBACK CheckMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    auto* search = reinterpret_cast<TitleBarSearch*>(data);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info) && TitleBarShows(search->window, Screen(info.rcWork)))
        search->shows = true;
    // FALSE ends the enumeration at the first monitor that shows the title bar; the caller reads
    // `shows`, not the enumeration's result.
    return search->shows ? FALSE : TRUE;
}

}  // namespace

RECT PlacementOnScreen(const RECT& kept) {
    TitleBarSearch search{Screen(kept)};
    EnumDisplayMonitors(nullptr, nullptr, &CheckMonitor, reinterpret_cast<LPARAM>(&search));
    // A rectangle wider than every monitor together is one Wine moves to
    // -32768, whatever its title bar.
    const bool fits = kept.right - kept.left <= GetSystemMetrics(SM_CXVIRTUALSCREEN) &&
                      kept.bottom - kept.top <= GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (search.shows && fits) return kept;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    HMONITOR nearest = MonitorFromRect(&kept, MONITOR_DEFAULTTONEAREST);
    // Without monitor data there is nothing to centre on, so the rectangle goes back unchanged.
    if (!nearest || !GetMonitorInfoW(nearest, &info)) return kept;
    const ScreenRect centred = CentreInArea(Screen(kept), Screen(info.rcWork));
    return RECT{centred.left, centred.top, centred.right, centred.bottom};
}

bool PlaceWindow(HWND window, const PlacementSettings& p, SIZE minimum) {
    // Never smaller than the window's minimum, which the system would
    // enforce only after the rectangle was brought on screen.
    RECT kept{p.left, p.top, p.right, p.bottom};
    // The top left corner stays: left 100, right 300 and a minimum of 640 give right 740.
    kept.right = std::max(kept.right, kept.left + minimum.cx);
    kept.bottom = std::max(kept.bottom, kept.top + minimum.cy);
    RECT rect = PlacementOnScreen(kept);
    const POINT origin = WorkspaceOrigin();
    OffsetRect(&rect, -origin.x, -origin.y);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    placement.rcNormalPosition = rect;
    placement.showCmd = p.maximised               ? SW_SHOWMAXIMIZED
                        : IsWindowVisible(window) ? SW_SHOWNORMAL
                                                  : SW_HIDE;
    return SetWindowPlacement(window, &placement) != FALSE;
}

bool ReadWindowPlacement(HWND window, PlacementSettings& out) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(window, &placement)) return false;
    RECT rect = placement.rcNormalPosition;
    const POINT origin = WorkspaceOrigin();
    OffsetRect(&rect, origin.x, origin.y);
    // Checked before the first write, so `out` is untouched on failure.
    if (!WithinFileLimits(rect)) return false;
    out.set = true;
    out.left = rect.left;
    out.top = rect.top;
    out.right = rect.right;
    out.bottom = rect.bottom;
    // A window minimised from the maximised state reports SW_SHOWMINIMIZED; the flag tells that
    // restoring it would maximise it.
    out.maximised = placement.showCmd == SW_SHOWMAXIMIZED ||
                    (placement.showCmd == SW_SHOWMINIMIZED &&
                     (placement.flags & WPF_RESTORETOMAXIMIZED) != 0) ||
                    IsZoomed(window);
    return true;
}
