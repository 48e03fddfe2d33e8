#include "dialog/dialog_layout.h"

#include <algorithm>
#include <iterator>

#include "dialog/resource.h"
#include "win/error_report.h"

namespace {

// The right-hand group: the display radios. Whatever stands right of them in
// their row of the template belongs to it too.
constexpr int kRightGroupIds[] = {IDC_DAILY_RADIO, IDC_LIST_RADIO, IDC_CHART_RADIO};

// In dialog units, so the minimum holds in the font of either locale: the
// space kept between a control and the client area's right or bottom edge
// (the template's own left margin), and between the two groups of a row.
constexpr int kEdgeMarginUnits = 2;
constexpr int kGroupGapUnits = 4;

RECT ChildRect(HWND dialog, HWND child) {
    RECT rc{};
    GetWindowRect(child, &rc);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

bool SameRow(const RECT& a, const RECT& b) { return a.top < b.bottom && b.top < a.bottom; }

bool InRightGroupList(HWND child) {
    const int id = GetDlgCtrlID(child);
    return std::find(std::begin(kRightGroupIds), std::end(kRightGroupIds), id) !=
           std::end(kRightGroupIds);
}

}  // namespace

void ToolbarLayout::Capture(HWND dialog, const std::vector<HWND>& skip, int bandHeight,
                            int minDisplayHeight) {
    m_controls.clear();
    RECT client{};
    GetClientRect(dialog, &client);
    m_capturedWidth = client.right;
    m_appliedShift = 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (std::find(skip.begin(), skip.end(), child) != skip.end()) continue;
        m_controls.push_back(Placed{child, ChildRect(dialog, child), InRightGroupList(child)});
    }
    // A control standing right of a listed one in its row joins the group.
    for (Placed& c : m_controls) {
        if (c.right) continue;
        for (const Placed& r : m_controls)
            if (InRightGroupList(r.window) && SameRow(c.rect, r.rect) && c.rect.left >= r.rect.left)
                c.right = true;
    }

    RECT margins{0, 0, kEdgeMarginUnits, kEdgeMarginUnits};
    MapDialogRect(dialog, &margins);
    const int marginX = margins.right;
    const int marginY = margins.bottom;
    RECT gaps{0, 0, kGroupGapUnits, 0};
    MapDialogRect(dialog, &gaps);
    const int rowGap = gaps.right;

    int width = 0;
    int height = bandHeight + std::max(minDisplayHeight, 0);
    for (const Placed& c : m_controls) {
        height = std::max(height, static_cast<int>(c.rect.bottom) + marginY);
        if (!c.right) {
            width = std::max(width, static_cast<int>(c.rect.right) + marginX);
            continue;
        }
        // Shifted by (W - captured width), the control keeps the margin on
        // the left and the gap to every control of the left group before it
        // in its row.
        width = std::max(width, m_capturedWidth - static_cast<int>(c.rect.left) + marginX);
        for (const Placed& l : m_controls) {
            if (l.right || !SameRow(l.rect, c.rect) || l.rect.left >= c.rect.left) continue;
            width = std::max(width, m_capturedWidth - static_cast<int>(c.rect.left) +
                                        static_cast<int>(l.rect.right) + rowGap);
        }
    }
    m_minClient = SIZE{width, height};
    m_captured = true;
}

void ToolbarLayout::Follow(int width) {
    if (!m_captured) return;
    const int shift = std::max(width, static_cast<int>(m_minClient.cx)) - m_capturedWidth;
    if (shift == m_appliedShift) return;
    int count = 0;
    // Where the group stood and where it goes, in the dialog's client area.
    RECT swept{};
    HWND dialog = nullptr;
    for (const Placed& c : m_controls) {
        if (!c.right) continue;
        ++count;
        dialog = GetParent(c.window);
        RECT before = c.rect;
        OffsetRect(&before, m_appliedShift, 0);
        RECT after = c.rect;
        OffsetRect(&after, shift, 0);
        UnionRect(&swept, &swept, &before);
        UnionRect(&swept, &swept, &after);
    }
    HDWP batch = BeginDeferWindowPos(count);
    for (const Placed& c : m_controls) {
        if (!c.right || !batch) continue;
        // The system would copy each control's old pixels to its new place
        // and leave the band where it stood as it was: a checked or focused
        // radio's copies stayed there, and parts of the copied picture (its
        // focus frame) no paint of the control redrew.
        batch = DeferWindowPos(batch, c.window, nullptr, c.rect.left + shift, c.rect.top, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }
    if (!batch || !EndDeferWindowPos(batch)) {
        ReportError(L"ToolbarLayout::Follow", L"the right-hand group could not be moved");
        return;
    }
    m_appliedShift = shift;
    // The band under the old and the new places is erased, and the controls
    // moved there paint whole.
    if (dialog) RedrawWindow(dialog, &swept, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void ToolbarLayout::ApplyMinimum(HWND dialog, MINMAXINFO& info) const {
    if (!m_captured) return;
    RECT window{}, client{};
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    const int frameX = (window.right - window.left) - client.right;
    const int frameY = (window.bottom - window.top) - client.bottom;
    info.ptMinTrackSize.x = std::max(info.ptMinTrackSize.x, m_minClient.cx + frameX);
    info.ptMinTrackSize.y = std::max(info.ptMinTrackSize.y, m_minClient.cy + frameY);
}
