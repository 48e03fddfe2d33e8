// The base of every window whose messages our code handles, and the one way
// this module subclasses a window. Each message goes to the one virtual
// HandleMessage of the derived class, a switch over the messages; an
// exception thrown there is caught and reported here, in one place, and never
// unwinds through the system's dispatch code. The object leaves its window at
// WM_NCDESTROY, or when the object goes first: a window that outlives it gets
// its own procedure back.
//
// A window is attached in one of two ways:
// - a window class of our own registers ClassProcedure and makes its window
//   with CreateOwnWindow; the object receives WM_NCCREATE and all after it,
//   and is kept in the window's user data, which the class owns;
// - an existing window (a control, a dialog, a grid library's list view) is
//   subclassed through its window procedure: ours goes in front, and the
//   window's own handles what CallDefault passes on. The object is found in a
//   small table of this module's subclassed windows, never in a field of the
//   window (its class may use them all) nor in a window property (a round
//   trip to the window server at every message on some systems). The handle
//   is kept once, in the object.
#pragma once

#include <windows.h>

class WindowBase {
public:
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;

    HWND Window() const { return m_window; }

    // The object attached to `window` by this module's code; null for every
    // other window (a window of our class is known by its procedure, so one
    // whose user data holds something else is never mistaken).
    static WindowBase* FromWindow(HWND window);

    // The window procedure to register for a window class of our own, whose
    // windows CreateOwnWindow makes.
    static LRESULT CALLBACK ClassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // `handleField`, when given, is a handle field of the derived class's own
    // interface (the grid library's classes and the dialog expose one): the
    // base keeps it equal to the attached window, and nothing else writes it.
    explicit WindowBase(HWND* handleField = nullptr) : m_handleField(handleField) {}
    virtual ~WindowBase();

    // Makes a window of a class registered with ClassProcedure, attached to
    // this object from WM_NCCREATE on; null when it could not be made.
    HWND CreateOwnWindow(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style,
                         const RECT& place, HWND parent, HMENU menu, HINSTANCE instance);
    // Attaches this object to an existing window, whatever its fields hold.
    // False when there is no window, this object has one already, or this
    // module subclassed the window already (one object per window: our one
    // procedure could not tell two of ours on one window apart).
    bool Subclass(HWND window);

    // Takes the object off its window at once, leaving the window to its own
    // procedure: for a destructor of a class whose derived part is gone,
    // which must not destroy the window through a handler of that part.
    void DetachWindow() { Detach(true); }

    // The message map of the derived class. What it does not handle goes to
    // CallDefault.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The window's own processing: the procedure it had before it was
    // subclassed, or DefWindowProcW for a window of our own class.
    LRESULT CallDefault(UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Subclassed;
    static LRESULT CALLBACK SubclassProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam);
    static LRESULT Deliver(WindowBase* self, HWND window, UINT message, WPARAM wParam,
                           LPARAM lParam);
    void Attach(HWND window);
    // Takes the object off its window; the handle field is cleared too unless
    // the derived part is already gone. A window that stays, with a later
    // subclass in front of ours, keeps our procedure passing its messages on.
    void Detach(bool clearHandleField, bool windowGoing = false);

    HWND* m_handleField;
    HWND m_window = nullptr;
    bool m_subclassed = false;     // attached through SubclassProcedure
    WNDPROC m_previous = nullptr;  // the window's own; null: DefWindowProcW
};
