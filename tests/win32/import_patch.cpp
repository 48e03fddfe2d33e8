/*
 * Redirects one imported function of a loaded module by overwriting its pointer in the import
 * address table, and puts the old pointer back when the object dies. The constructor finds the
 * slot through the module's PE headers and saves its value; both it and the destructor store
 * through Write. Calls that do not go through this slot, such as those of other modules, are
 * unaffected. Patches that overlap on one slot must end in reverse order, since each restores what
 * it found.
 */
#include "tests/win32/import_patch.h"

#include <cstring>

namespace {

// The import address table entry of `function` from `dll` in `module`.
void** FindImportSlot(HMODULE module, const char* dll, const char* function) {
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (!base || dos->e_magic != IMAGE_DOS_SIGNATURE) return nullptr;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE) return nullptr;
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress) return nullptr;
    for (auto* entry =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         entry->Name; ++entry) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), dll) != 0) continue;
        if (!entry->OriginalFirstThunk) continue;  // names are needed to find the entry
        // The two arrays run in parallel: the loader put addresses into the slots, while the names
        // stayed readable, so both pointers advance together.
        auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // An import by ordinal holds a number here, not the offset of a name.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

}  // namespace

ScopedImportPatch::ScopedImportPatch(HMODULE module, const char* dll, const char* function,
                                     void* replacement) {
    void** slot = FindImportSlot(module, dll, function);
    if (!slot) return;
    m_slot = slot;
    m_original = *slot;
    Write(replacement);
}

ScopedImportPatch::~ScopedImportPatch() {
    if (m_slot) Write(m_original);
}

void ScopedImportPatch::Write(void* value) {
    DWORD old = 0;
    if (!VirtualProtect(m_slot, sizeof(void*), PAGE_READWRITE, &old)) return;
    *m_slot = value;
    // The call fails without a place for the previous protection, so `old` is passed again.
    VirtualProtect(m_slot, sizeof(void*), old, &old);
    FlushInstructionCache(GetCurrentProcess(), m_slot, sizeof(void*));
}
