/*
 * Loads the module DLL, binds its exports to typed function pointers and holds the handle until
 * destruction, after which those pointers must not be called. Title calls through one of them, so
 * it needs an object that Load returned. ProgramFolder uses none of this state.
 */
#include "host/terminal/module_library.h"

#include <cstring>
#include <vector>

#include "win/gbk_text.h"

namespace {

template <typename F>
bool Resolve(HMODULE module, const char* name, F& function, std::string& error) {
    function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    if (!function) error = std::string("the module lacks the entry point ") + name;
    return function != nullptr;
}

}  // namespace

std::unique_ptr<ModuleLibrary> ModuleLibrary::Load(const std::wstring& path, std::string& error) {
    HMODULE module = LoadLibraryW(path.c_str());
    if (!module) {
        error =
            "cannot load " + WideToUtf8(path) + " (error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    // The object owns the handle from here on, so a failed Resolve below also unloads the DLL.
    std::unique_ptr<ModuleLibrary> library(new ModuleLibrary(module));
    if (!Resolve(module, "KX_GetModuleInfo", library->getModuleInfo, error) ||
        !Resolve(module, "KX_InitModule", library->initModule, error) ||
        !Resolve(module, "KX_RegisterCallBack", library->registerCallBack, error) ||
        !Resolve(module, "KX_SetScheme", library->setScheme, error) ||
        !Resolve(module, "KX_ShowFunc", library->showFunc, error) ||
        !Resolve(module, "KX_UnInitModule", library->unInitModule, error))
        return nullptr;
    return library;
}

ModuleLibrary::~ModuleLibrary() { FreeLibrary(m_module); }

std::wstring ModuleLibrary::Title() const {
    // Room beyond the record's 345 bytes, in case the module writes more.
    std::vector<char> info(1024, 0);
    getModuleInfo(info.data());
    const char* title = info.data() + kModuleInfoTitleOffset;
    // The bound matters when a title fills all 41 bytes and leaves no terminator.
    return GbkToWide(std::string(title, strnlen(title, kModuleInfoTitleBytes)));
}

std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (n == 0) return L"";
        // A truncated path returns n equal to the buffer size, so only a smaller n is complete;
        // otherwise the buffer doubles, from 260 to 520 characters, and the call repeats.
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
}
