// The hook on one grid window: its keys go to the grids' parent as
// kGridKeyMessage (grid_keys.h) before the grid sees them, and a click or a
// key that moves the selection is reported to its owner, which then drops a
// selection of all rows.
//
// The grid library's list view is already subclassed by the library itself,
// through its window procedure. This hook goes on top the same way (no
// window property is read per message, which on some systems is a round trip
// to the window server) and finds itself in a small table of hooked windows.
#pragma once

#include <windows.h>

#include <functional>

#include "engine/view_state.h"

class GridInputHook {
public:
    GridInputHook() = default;
    ~GridInputHook() { Detach(); }
    GridInputHook(const GridInputHook&) = delete;
    GridInputHook& operator=(const GridInputHook&) = delete;

    // Hooks `grid`; keys go to `parent` as the grid of `level`, and
    // `onSelectionInput` runs on every click and selection move. False when
    // there is no window or this hook holds one already.
    bool Attach(HWND grid, HWND parent, ViewLevel level, std::function<void()> onSelectionInput);
    // Takes the hook off its window (before the grid is deleted). A later
    // subclass on top of ours keeps its place: ours then only passes messages
    // on until the window goes.
    void Detach();

    HWND Window() const { return m_window; }

private:
    friend LRESULT CALLBACK GridInputProcedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
    HWND m_parent = nullptr;
    ViewLevel m_level = ViewLevel::Blocks;
    std::function<void()> m_onSelectionInput;
    WPARAM m_swallowRelease = 0;  // the menu key whose release is taken
};
