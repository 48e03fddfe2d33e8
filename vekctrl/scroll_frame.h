// The scroll frame: a plain child window that holds grids, keeps them the size
// of its client area, paints its background and hands the grids' list-view
// notifications back to them. A window of the window base.
#pragma once

#include <windows.h>

#include "vekctrl/grid_library.h"
#include "win/window_base.h"

namespace vek {

class FrameImpl final : public GridCustomScrollFrame, public WindowBase {
public:
    static FrameImpl* Create(HWND parent, const RECT* rect, DWORD style);
    ~FrameImpl() override;

    void SetBackground(COLORREF color);

private:
    FrameImpl() : WindowBase(&m_hWnd) {}
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(int width, int height);
    void PaintBackground(HDC dc);
};

}  // namespace vek
