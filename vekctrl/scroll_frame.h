// The scroll frame: a plain child window that holds grids, keeps them the size
// of its client area, paints its background and hands the grids' list-view
// notifications back to them.
#pragma once

#include <windows.h>

#include "vekctrl/grid_library.h"

namespace vek {

class FrameImpl final : public GridCustomScrollFrame {
public:
    static FrameImpl* Create(HWND parent, const RECT* rect, DWORD style);
    ~FrameImpl() override;

    HWND Window() const { return m_hWnd; }
    void SetBackground(COLORREF color);

private:
    FrameImpl() = default;
    static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnSize(int width, int height);
    void PaintBackground(HDC dc);
};

}  // namespace vek
