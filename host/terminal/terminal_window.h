// The terminal's main window: a menu item and a button that open the
// module's function, a line about the served market, and a status bar that
// shows the module's jump requests. A window of the window base.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "host/terminal/tour.h"
#include "hostapi/host_types.h"
#include "win/scoped_gdi.h"
#include "win/window_base.h"

class ModuleLibrary;

class TerminalWindow final : public WindowBase {
public:
    // `module` must outlive the window.
    TerminalWindow(ModuleLibrary& module, std::wstring moduleTitle, std::wstring marketLine);
    ~TerminalWindow() override;

    bool Create();
    HWND Handle() const { return Window(); }

    // Plays the tour once the message loop runs; the window closes itself
    // after the last step or at the first failure.
    void StartTour(std::unique_ptr<TourRunner> tour);
    // 0 without a tour or after a complete one, 1 after a failed step.
    int TourExitCode() const { return m_tourFailed ? 1 : 0; }

    void SetStatus(const std::wstring& text);

    // The registered HostJumpFunc: shows the stock's code and market.
    static int QUILL_STDCALL JumpFunc(const char* code, short market, int a0, int a1, int a2,
                                      int a3, int a4);

private:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    bool OnCreate();
    void OnCommand(int id);
    void OnSize();
    void OnTourStep();
    void OnDestroy();

    ModuleLibrary& m_module;
    std::wstring m_moduleTitle;
    std::wstring m_marketLine;
    HWND m_status = nullptr;
    ScopedFont m_font;  // the controls' Chinese font; outlives the window
    std::unique_ptr<TourRunner> m_tour;
    bool m_tourFailed = false;
};
