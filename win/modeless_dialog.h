// A modeless dialog made from a template in a module's resources. The window
// is subclassed as it is created (a thread-local "being created" pointer read
// by a creation hook), so WM_CREATE, which a dialog receives before
// WM_INITDIALOG, already reaches the object. Every message goes to the one
// virtual Dispatch of the derived class; no exception leaves the window
// procedure.
#pragma once

#include <windows.h>

class ModelessDialog {
public:
    ModelessDialog() = default;
    virtual ~ModelessDialog();
    ModelessDialog(const ModelessDialog&) = delete;
    ModelessDialog& operator=(const ModelessDialog&) = delete;

    // Creates the window from dialog template `templateId` of `resources`,
    // without an owner. False when the window could not be made.
    bool CreateFromTemplate(HINSTANCE resources, int templateId);
    void DestroyWindow();

    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object of a dialog window made here (null once it is detached). It
    // is kept in the dialog's user field rather than in a window property,
    // whose lookup at every message is a round trip to the window system on
    // some systems.
    static ModelessDialog* FromWindow(HWND hwnd) {
        return hwnd ? reinterpret_cast<ModelessDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER))
                    : nullptr;
    }

protected:
    // The message map of the derived class: one switch over the messages.
    virtual LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    // The dialog manager's own processing of a message.
    LRESULT DefaultProc(UINT msg, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam);
    void Attach(HWND hwnd);
    void Detach();

    WNDPROC m_defaultProc = nullptr;
};
