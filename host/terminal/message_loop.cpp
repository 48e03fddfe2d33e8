#include "host/terminal/message_loop.h"

void DispatchTerminalMessage(ModuleWindowTracker& moduleWindow, MSG& msg) {
    HWND dialog = moduleWindow.Current();
    // A true result means the message is already processed; dispatching it again would deliver it
    // twice.
    if (dialog && IsDialogMessageW(dialog, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

void RunMessageLoop() {
    ModuleWindowTracker moduleWindow;
    // GetMessageW returns -1 on an error, which also ends the loop.
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchTerminalMessage(moduleWindow, msg);
}
