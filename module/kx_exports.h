// The twelve entry points the host calls: plain C names, caller-cleaned
// (cdecl), exported from quillmark.dll under these names.
#pragma once

#include "hostapi/host_types.h"
#include "hostapi/scheme.h"
#include "module/module_info.h"

extern "C" {
void KX_GetModuleInfo(ModuleInfo* info);
int KX_InitModule(const char* first, const char* second);
void KX_UnInitModule();
void KX_RegisterCallBack(HostDataFunc dataFunc, HostJumpFunc jumpFunc);
void KX_SetScheme(ColorScheme colors, FontScheme fonts);
int KX_ShowFunc(void* parent);
int KX_ShowModule();
void KX_ArrangeWnd();
int KX_ProcMsg();
void KX_ExitModule();
void KX_GetCurrentGPInfo();
int KX_SetCurrentGPCode();
}
