// Bodies of the entry points. None lets an exception reach the host.
#include "module/kx_exports.h"

#include <windows.h>

#include <memory>

#include "dialog/fund_flow_dialog.h"
#include "module/module_state.h"
#include "module/opening_date.h"
#include "module/settings_path.h"
#include "win/error_report.h"

extern "C" {

void KX_GetModuleInfo(ModuleInfo* info) { FillModuleInfo(info); }

int KX_InitModule(const char*, const char*) { return 1; }

void KX_UnInitModule() {
    try {
        GetModuleState().dialog.Reset();
    } catch (...) {
        ReportCaughtException(L"KX_UnInitModule");
    }
}

void KX_RegisterCallBack(HostDataFunc dataFunc, HostJumpFunc jumpFunc) {
    ModuleState& state = GetModuleState();
    state.dataFunc = dataFunc;
    state.jumpFunc = jumpFunc;
}

void KX_SetScheme(ColorScheme colors, FontScheme fonts) {
    try {
        ModuleState& state = GetModuleState();
        state.colors = colors;
        state.fonts = fonts;
        // An open window shows the new scheme at once.
        if (state.dialog) state.dialog->SchemeChanged();
    } catch (...) {
        ReportCaughtException(L"KX_SetScheme");
    }
}

int KX_ShowFunc(void* parent) {
    try {
        ModuleState& state = GetModuleState();
        if (!state.dialog) {
            auto dialog =
                std::make_shared<FundFlowDialog>(state, ResourceInstance(), parent, OpeningDate());
            dialog->SetSettingsFile(SettingsPath());
            // No template or no window: nothing to show, no object kept.
            if (!dialog->Create()) return 1;
            state.dialog.Reset(std::move(dialog));
        }
        // A null window here would make the invalidation repaint every window
        // of the desktop.
        if (HWND hwnd = state.dialog->GetSafeHwnd()) {
            ShowWindow(hwnd, SW_SHOW);
            InvalidateRect(hwnd, nullptr, TRUE);
        }
    } catch (...) {
        ReportCaughtException(L"KX_ShowFunc");
    }
    return 1;
}

int KX_ShowModule() { return 1; }
void KX_ArrangeWnd() {}
int KX_ProcMsg() { return -1; }
void KX_ExitModule() {}
void KX_GetCurrentGPInfo() {}
int KX_SetCurrentGPCode() { return 1; }

}  // extern "C"
