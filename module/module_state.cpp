/*
 * Hands every caller one heap-made state object, and keeps the resource handle, null until set.
 */
#include "module/module_state.h"

namespace {
HINSTANCE g_resources = nullptr;
}

ModuleState& GetModuleState() {
    static ModuleState* const state = new ModuleState;
    return *state;
}

HINSTANCE ResourceInstance() { return g_resources ? g_resources : GetModuleHandleW(nullptr); }

void SetResourceInstance(HINSTANCE instance) { g_resources = instance; }
