// The module's exported entry points as the terminal calls them: extern "C",
// cdecl (the caller removes the arguments), plain names.
#pragma once

#include "hostapi/host_types.h"
#include "hostapi/scheme.h"

#if defined(_WIN32) && defined(__i386__)
#define QUILL_CDECL __cdecl
#else
#define QUILL_CDECL
#endif

// The module's identity record is at least 345 bytes; the terminal passes a
// larger zeroed buffer and reads it by offset.
constexpr int kModuleInfoBytes = 345;
constexpr int kModuleInfoTitleOffset = 45;
constexpr int kModuleInfoTitleBytes = 41;

using KxGetModuleInfo = void(QUILL_CDECL*)(void* info);
using KxInitModule = int(QUILL_CDECL*)(const char*, const char*);
using KxRegisterCallBack = void(QUILL_CDECL*)(HostDataFunc, HostJumpFunc);
using KxSetScheme = void(QUILL_CDECL*)(ColorScheme, FontScheme);
using KxShowFunc = int(QUILL_CDECL*)(void* parent);
using KxUnInitModule = void(QUILL_CDECL*)();
using KxIntNoArgs = int(QUILL_CDECL*)();    // ShowModule, ProcMsg, SetCurrentGPCode
using KxVoidNoArgs = void(QUILL_CDECL*)();  // ArrangeWnd, ExitModule, GetCurrentGPInfo

// The twelve export names.
constexpr const char* kModuleExportNames[] = {
    "KX_GetModuleInfo", "KX_InitModule", "KX_UnInitModule",     "KX_RegisterCallBack",
    "KX_SetScheme",     "KX_ShowFunc",   "KX_ShowModule",       "KX_ArrangeWnd",
    "KX_ProcMsg",       "KX_ExitModule", "KX_GetCurrentGPInfo", "KX_SetCurrentGPCode",
};
