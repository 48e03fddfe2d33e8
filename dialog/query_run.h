// A generation run on the dialog's stack: its progress and pump, the query
// button that reads "停止" while it runs and stops it, and the keyboard focus
// the run takes away (it disables the query controls) and gives back. The
// run fills statistics of its own, so what the window shows stays whole
// until the caller swaps them in; a stopped run's statistics are dropped.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "dialog/query_progress.h"
#include "engine/flow_statistics.h"
#include "hostapi/host_session.h"

class QueryRun {
public:
    // `clock` times the run and paces its progress (the performance counter
    // when empty).
    explicit QueryRun(QueryProgress::Clock clock = {});

    // The dialog whose progress controls and query button the run drives;
    // null lets go of them (the window goes while a run is on the stack).
    void Attach(HWND dialog);
    QueryProgress& Progress() { return m_progress; }

    // A run is on the stack.
    bool Running() const { return m_running; }
    // The query button or Esc during a run: true when a run was told to end
    // after the stock in hand.
    bool Stop();

    struct Outcome {
        // Null when the run was stopped or ran out of memory: a run is shown
        // whole or not at all.
        std::unique_ptr<CFlowStatistics> results;
        bool outOfMemory = false;
        double seconds = 0.0;
    };
    // Generates every block of `host` into `run`. `gate(false)` closes the
    // window's input before the run; the caller opens it again once it has
    // dealt with the outcome, then calls RestoreFocus.
    Outcome Run(std::unique_ptr<CFlowStatistics> run, const HostSession& host,
                const std::function<void(bool open)>& gate);

    // The focus back where it was before the run, or on `fallback` when that
    // window can no longer take it (or none had it), else on the dialog
    // itself; only while the dialog is the active window and no window
    // outside it took the focus.
    void RestoreFocus(HWND fallback);

private:
    void ShowRunning(bool running);

    QueryProgress::Clock m_clock;
    QueryProgress m_progress;
    HWND m_dialog = nullptr;
    bool m_running = false;
    HWND m_focusBefore = nullptr;
    std::string m_queryText;  // GBK; the query button's text while it reads "停止"
};
