// Records, in order, what reaches a progress text and a progress bar, by
// subclassing both: "T:<text>" for a text set (GBK), "R:<low>-<high>",
// "P:<pos>", "show" and "hide", each with the time it arrived, and the
// bar's paints. One recorder at a time; the controls get their procedures
// back when it goes.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class ProgressRecorder {
public:
    ProgressRecorder(HWND text, HWND bar);
    ~ProgressRecorder();
    ProgressRecorder(const ProgressRecorder&) = delete;
    ProgressRecorder& operator=(const ProgressRecorder&) = delete;

    struct Event {
        std::string what;
        double ms;  // since the recorder was made
    };

    // The events' texts, in order.
    std::vector<std::string> Events() const;
    // Milliseconds since the recorder was made, by the performance counter,
    // or by `clock` once one is given (a test that steps its own time).
    double Now() const;
    void UseClock(std::function<double()> clock) { m_clock = std::move(clock); }

    std::vector<Event> events;
    int barPaints = 0;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    static ProgressRecorder* s_self;
    HWND m_text;
    HWND m_bar;
    WNDPROC m_textProc = nullptr;
    WNDPROC m_barProc = nullptr;
    LARGE_INTEGER m_start{};
    LARGE_INTEGER m_frequency{};
    std::function<double()> m_clock;
};
