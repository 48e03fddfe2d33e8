// What a generation run needs from its window: a progress text, a progress bar
// and a message pump. The dialog implements it on its controls; tests record it.
#pragma once

class IGenerateProgress {
public:
    virtual ~IGenerateProgress() = default;
    // GBK text of the progress static.
    virtual void SetText(const char* text) = 0;
    virtual void ShowBar(bool show) = 0;
    virtual void SetRange(int low, int high) = 0;
    virtual void SetPos(int pos) = 0;
    // Removes and dispatches the thread's pending messages until none is left.
    virtual void Pump() = 0;
    // Asked after each member entry's pump: true ends the run there, with
    // the statistics marked as cancelled. A window without a stop control
    // never asks for one.
    virtual bool StopRequested() { return false; }
};
