// quillmark.dll loaded for the terminal: the library handle and the entry
// points it calls, freed on destruction.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "host/terminal/module_entry_points.h"

class ModuleLibrary {
public:
    // Loads the DLL and resolves every entry point; null with a one-line
    // `error` when the file or an export is missing.
    static std::unique_ptr<ModuleLibrary> Load(const std::wstring& path, std::string& error);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    // The module title of the identity record (GBK at offset 45, converted
    // through code page 936), read within its 41-byte field.
    std::wstring Title() const;

    KxGetModuleInfo getModuleInfo = nullptr;
    KxInitModule initModule = nullptr;
    KxRegisterCallBack registerCallBack = nullptr;
    KxSetScheme setScheme = nullptr;
    KxShowFunc showFunc = nullptr;
    KxUnInitModule unInitModule = nullptr;

private:
    explicit ModuleLibrary(HMODULE module) : m_module(module) {}
    HMODULE m_module;
};

// The folder of the running program, with a trailing backslash.
std::wstring ProgramFolder();
