// What reaches a progress text and a progress bar, in order, read from the
// shared message recorder: "T:<text>" for a text set (GBK), "R:<low>-<high>",
// "P:<pos>", "show" and "hide", each with the time it arrived, and the bar's
// paints. One recorder at a time.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/message_sequence.h"

class ProgressRecorder {
public:
    ProgressRecorder(HWND text, HWND bar);

    struct Event {
        std::string what;
        double ms;  // since the recorder was made
    };

    // The events with their times, and their texts alone, in order.
    std::vector<Event> Timed() const;
    std::vector<std::string> Events() const;
    // The bar's paints since the recorder was made or cleared.
    int BarPaints() const;
    // Forgets what was recorded so far.
    void Clear() { m_messages.Clear(); }
    // Milliseconds since the recorder was made, by the performance counter,
    // or by `clock` once one is given (a test that steps its own time).
    double Now() const { return m_messages.Now(); }
    void UseClock(std::function<double()> clock) { m_messages.UseClock(std::move(clock)); }

private:
    HWND m_text;
    HWND m_bar;
    testsupport::MessageRecorder m_messages;
};
