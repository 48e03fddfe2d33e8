// Module-wide state: the host's two service functions, the colour and font
// scheme, the one window object, and the instance whose resources hold the
// dialog template. Made on first use and never destroyed: at an unload
// without KX_UnInitModule the grid library may be gone before static
// destructors run, and a window object ended then would call into it. Used
// on the host's UI thread.
#pragma once

#include <windows.h>

#include "hostapi/host_session.h"
#include "module/dialog_holder.h"

struct ModuleState : HostSession {
    DialogHolder dialog;
};

ModuleState& GetModuleState();

// The instance whose resources the dialog is made from: the DLL's own
// instance (set from DllMain); a program linking the static libraries uses
// its own executable, where its copy of the template is linked.
HINSTANCE ResourceInstance();
void SetResourceInstance(HINSTANCE instance);
