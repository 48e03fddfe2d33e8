// quillmark.dll: keeps its own instance so the dialog template is loaded from
// the DLL's resources.
#include <windows.h>

#include "module/module_state.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        SetResourceInstance(instance);
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
