// The scripted tour of --tour: a list of steps, each acting on the module's
// window as a user would, followed by a screenshot of that window. Steps
// are plain data, so more can be appended (hover tips, drill-downs, the
// stock list) without touching the runner.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/terminal/png_writer.h"

// What a step may do: reach the terminal and the module's window and drive
// their controls through the messages that a click or a choice sends.
class TourContext {
public:
    explicit TourContext(HWND terminal) : m_terminal(terminal) {}

    HWND Terminal() const { return m_terminal; }
    // The module's window, or null before it is opened.
    HWND Module() const;

    // WM_COMMAND from a menu item or button of the terminal.
    bool TerminalCommand(int id);
    // Chooses the item of combo `id` whose text is `item`: CB_SETCURSEL, then
    // the CBN_SELCHANGE that the combo sends its dialog on a user's choice.
    bool SelectComboText(int id, const wchar_t* item);
    // A mouse click on button or radio `id` (BM_CLICK), refused when disabled.
    bool ClickButton(int id);

    // Mouse input to the module's window at client point `at`.
    bool MoveMouse(POINT at);
    bool DoubleClick(HWND window, POINT at);
    // The centre of control `id` in the module window's client coordinates.
    POINT ControlCentre(int id);
    // A point on a bar in the right half of the chart, found in the window's
    // pixels just above the baseline; false with `error` set when none shows.
    bool FindChartBar(POINT& at);
    // The grid of the module's window with control id `id` (it lives inside
    // a scroll frame, so it is no direct child of the dialog).
    HWND FindGrid(int id);

    // Dispatches what the actions left queued and lets the windows repaint.
    void Settle();

    // Set by a failing action: one line for the terminal's error output.
    std::string error;
    // A picture the step took itself, of something the runner's screenshot
    // of the module's window would miss (a menu open only inside the step);
    // the runner saves it in place of its own.
    std::optional<RgbImage> picture;

private:
    HWND Control(int id);
    HWND m_terminal;
};

struct TourStep {
    std::string name;  // also the screenshot's file name: NN-name.png
    std::function<bool(TourContext&)> action;
};

// Opening the window, a one-month query with its block chart, a hover tip,
// a block's stock chart, back, the block list and a block's stock list.
std::vector<TourStep> DefaultTourSteps();

class TourRunner {
public:
    TourRunner(std::string outDir, std::vector<TourStep> steps, HWND terminal);

    bool Done() const { return m_next >= m_steps.size(); }
    // Runs the next step and saves its screenshot; false with `Error()` set
    // when the step or the screenshot fails.
    bool RunNext();
    const std::string& Error() const { return m_context.error; }
    // Paths of the screenshots written so far.
    const std::vector<std::string>& Screenshots() const { return m_written; }

private:
    std::string m_outDir;
    std::vector<TourStep> m_steps;
    TourContext m_context;
    size_t m_next = 0;
    std::vector<std::string> m_written;
};
