// Points, while it lives, one module's import of a system function at a
// replacement: a fault the system would give rarely (a hook refused, say)
// given on purpose, to the code linked into that module, without any seam in
// that code.
#pragma once

#include <windows.h>

class ScopedImportPatch {
public:
    // `module`'s import of `function` from `dll` (names without case for the
    // DLL); Active() tells whether it was found and replaced.
    ScopedImportPatch(HMODULE module, const char* dll, const char* function, void* replacement);
    ~ScopedImportPatch();
    ScopedImportPatch(const ScopedImportPatch&) = delete;
    ScopedImportPatch& operator=(const ScopedImportPatch&) = delete;

    bool Active() const { return m_slot != nullptr; }

private:
    void Write(void* value);

    void** m_slot = nullptr;
    void* m_original = nullptr;
};
