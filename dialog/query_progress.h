// The dialog's side of a generation run: the progress static 7017 and the
// progress bar 7018, and the message pump that keeps the window alive while
// the run is on the stack.
//
// The run reports after every block and asks for a pump after every member
// entry; both are made to cost little, since a look at the queue is a round
// trip to the window system and a repaint of the bar can take milliseconds.
// Pump reads a monotonic clock and looks at the queue only once
// kPumpIntervalMs have passed since the run began or since it last looked.
// Between showing the bar and hiding it (the run), reports are kept, and a
// pump brings the controls up to date once kProgressIntervalMs have passed
// since the bar was asked for or since they were last brought up to date:
// nothing but a pump paints them during a run, so a report that a later one
// overtakes before then would never have reached the screen. Each control
// is sent only what differs from what it shows. Hiding the bar ends the run:
// the text goes out at once, and what arrived since the last pump is handled
// while the dialog still guards against it. Outside a run every report goes
// out at once.
//
// A stop is requested by the dialog (its 停止 button) or by Esc on the
// dialog or one of its controls, which the pump takes during a run; the run
// asks after every member entry.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/generate_progress.h"

class QueryProgress : public IGenerateProgress {
public:
    // A look every 10 ms keeps input waiting less than a screen frame; 25
    // progress updates a second look smooth.
    static constexpr int kPumpIntervalMs = 10;
    static constexpr int kProgressIntervalMs = 40;

    // A monotonic clock in microseconds. The run's is the performance
    // counter; tests step one of their own.
    using Clock = std::function<int64_t()>;
    static int64_t PerformanceCounterMicroseconds();

    explicit QueryProgress(Clock clock = &PerformanceCounterMicroseconds);
    ~QueryProgress() override;
    QueryProgress(const QueryProgress&) = delete;
    QueryProgress& operator=(const QueryProgress&) = delete;

    // The dialog whose progress controls are driven; null lets go of them.
    // What the controls show is read afresh, since the dialog may have
    // changed them itself (it hides the bar when it is made).
    void Attach(HWND dialog);

    void SetText(const char* text) override;
    void ShowBar(bool show) override;
    void SetRange(int low, int high) override;
    void SetPos(int pos) override;
    void Pump() override;
    bool StopRequested() override { return m_stopRequested; }

    // The run in progress ends after the member entry in hand; a new run
    // starts with no stop requested.
    void RequestStop() { m_stopRequested = true; }
    void ClearStop() { m_stopRequested = false; }

    // A quit message removed by Pump is posted again here, after the run, so
    // the host's own message loop still sees it.
    void RepostQuit();

private:
    struct Display {
        std::string text;  // GBK
        bool barShown = false;
        int low = 0;
        int high = 0;
        int pos = 0;
    };

    // Sends the controls what differs between the report and what they
    // show; true when anything was sent.
    bool Update();
    void DrainQueue();

    HWND m_dialog = nullptr;
    HWND m_text = nullptr;
    HWND m_bar = nullptr;
    Display m_shown;         // what the controls hold
    Display m_reported;      // what was last reported
    bool m_running = false;  // from showing the bar to hiding it
    // When the next pump and the next progress update are due, on m_clock.
    Clock m_clock;
    int64_t m_nextPump = 0;
    int64_t m_nextUpdate = 0;
    bool m_stopRequested = false;
    bool m_quitSeen = false;
    int m_quitCode = 0;
};
