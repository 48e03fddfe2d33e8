// A modeless dialog made from a template in a module's resources. The window
// is subclassed as it is created (a thread-local "being created" pointer read
// by a creation hook), so WM_CREATE, which a dialog receives before
// WM_INITDIALOG, already reaches the object. Every message goes to the one
// virtual Dispatch of the derived class; the window base catches and reports
// what a handler throws.
#pragma once

#include <windows.h>

#include "win/window_base.h"

class ModelessDialog : public WindowBase {
public:
    ModelessDialog() : WindowBase(&m_hWnd) {}
    ~ModelessDialog() override;

    // Creates the window from dialog template `templateId` of `resources`,
    // without an owner. False when the window could not be made with this
    // object attached; no window is left then.
    bool CreateFromTemplate(HINSTANCE resources, int templateId);
    void DestroyWindow();

    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object of a dialog window made here (null once it is detached).
    static ModelessDialog* FromWindow(HWND hwnd) {
        return dynamic_cast<ModelessDialog*>(WindowBase::FromWindow(hwnd));
    }

protected:
    // The message map of the derived class: one switch over the messages.
    virtual LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    // The dialog manager's own processing of a message.
    LRESULT DefaultProc(UINT msg, WPARAM wParam, LPARAM lParam) {
        return CallDefault(msg, wParam, lParam);
    }

    // Kept by the window base: set while the window exists.
    HWND m_hWnd = nullptr;

private:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) final {
        return Dispatch(msg, wParam, lParam);
    }
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam);
};
