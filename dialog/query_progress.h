// The dialog's side of a generation run: the progress static 7017 and the
// progress bar 7018, and the message pump that keeps the window alive while
// the run is on the stack.
#pragma once

#include <windows.h>

#include "engine/generate_progress.h"

class QueryProgress : public IGenerateProgress {
public:
    // The dialog whose progress controls are driven.
    void Attach(HWND dialog) { m_dialog = dialog; }

    void SetText(const char* text) override;
    void ShowBar(bool show) override;
    void SetRange(int low, int high) override;
    void SetPos(int pos) override;
    void Pump() override;

    // A quit message removed by Pump is posted again here, after the run, so
    // the host's own message loop still sees it.
    void RepostQuit();

private:
    HWND ProgressText() const;
    HWND ProgressBar() const;

    HWND m_dialog = nullptr;
    bool m_quitSeen = false;
    int m_quitCode = 0;
};
