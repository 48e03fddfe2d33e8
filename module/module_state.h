// Module-wide state: the host's two service functions, the colour and font
// scheme, the one window object, and the instance whose resources hold the
// dialog template. Alive from load to unload; used on the host's UI thread.
#pragma once

#include <windows.h>

#include "hostapi/host_session.h"

class FundFlowDialog;

struct ModuleState : HostSession {
    FundFlowDialog* dialog = nullptr;
};

ModuleState& GetModuleState();

// The instance whose resources the dialog is made from: the DLL's own
// instance (set from DllMain); a program linking the static libraries uses
// its own executable, where its copy of the template is linked.
HINSTANCE ResourceInstance();
void SetResourceInstance(HINSTANCE instance);
