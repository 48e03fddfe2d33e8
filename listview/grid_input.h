// The hook on one grid window: its keys go to the grids' parent as
// kGridKeyMessage (grid_keys.h) before the grid sees them, and a click or a
// key that moves the selection is reported to its owner, which then drops a
// selection of all rows. The grid library's list view keeps its own
// procedure and fields; the hook goes in front of it through the window
// base's subclass.
#pragma once

#include <windows.h>

#include <functional>

#include "engine/view_state.h"
#include "win/window_base.h"

class GridInputHook : public WindowBase {
public:
    GridInputHook() = default;
    ~GridInputHook() override { Detach(); }

    // Hooks `grid`; keys go to `parent` as the grid of `level`, and
    // `onSelectionInput` runs on every click and selection move. False when
    // there is no window or this hook holds one already.
    bool Attach(HWND grid, HWND parent, ViewLevel level, std::function<void()> onSelectionInput);
    // Takes the hook off its window (before the grid is deleted).
    void Detach();

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // True: the message is handled and goes no further.
    bool Handle(UINT message, WPARAM wParam);

    HWND m_parent = nullptr;
    ViewLevel m_level = ViewLevel::Blocks;
    std::function<void()> m_onSelectionInput;
    WPARAM m_swallowRelease = 0;  // the menu key whose release is taken
};
