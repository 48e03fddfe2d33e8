// The four factory functions of the library.
#include <windows.h>
// commctrl.h needs windows.h first
#include <commctrl.h>

#include "vekctrl/grid_impl.h"
#include "vekctrl/grid_library.h"
#include "vekctrl/scroll_frame.h"
#include "win/error_report.h"

namespace {
// InitCommonControlsEx requires dwSize to be filled in. Calling it again for each grid is
// harmless.
void InitListViewClasses() {
    INITCOMMONCONTROLSEX init{};
    init.dwSize = sizeof(init);
    init.dwICC = ICC_LISTVIEW_CLASSES;
    InitCommonControlsEx(&init);
}
}  // namespace

// No exception leaves this function: it is reported and the caller gets null. The last parameter
// is ignored.
IGridCustomScrollFrame* CreateGridCustomScrollFrame(HWND parent, RECT* rect, DWORD style, int) {
    try {
        return vek::FrameImpl::Create(parent, rect, style);
    } catch (...) {
        ReportCaughtException(L"CreateGridCustomScrollFrame");
        return nullptr;
    }
}

VList* CreateGridInFrame(HWND parent, IGridCustomScrollFrame* frame, int, RECT*, DWORD style,
                         UINT id) {
    // The grid needs our own frame: the frame routes its notifications.
    auto* ours = dynamic_cast<vek::FrameImpl*>(frame);
    // Covers a null frame, for which dynamic_cast gives null, another implementation of the
    // interface, and a frame that has no window to hold the grid.
    if (!ours || !ours->Window()) return nullptr;
    try {
        // Comes first so that the list view class is registered before the grid is created.
        InitListViewClasses();
        return vek::GridImpl::Create(parent, ours->Window(), style, id);
    } catch (...) {
        ReportCaughtException(L"CreateGridInFrame");
        return nullptr;
    }
}

void DeleteGrid(VList* grid) { delete grid; }

void DeleteGridCustomScrollFrame(IGridCustomScrollFrame* frame) { delete frame; }
