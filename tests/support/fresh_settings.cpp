/*
 * The first call names a temp folder after the process id and publishes it in the environment; a
 * non-empty Folder() marks that as done.
 */
#include "tests/support/fresh_settings.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace testsupport {
namespace {

constexpr wchar_t kVariable[] = L"QUILLMARK_SETTINGS_DIR";

std::wstring& Folder() {
    static std::wstring folder;
    return folder;
}

std::wstring File() { return Folder() + L"\\quillmark.ini"; }

void RemoveAtExit() {
    DeleteFileW(File().c_str());
    // Only an empty folder can be removed, so the file goes first.
    RemoveDirectoryW(Folder().c_str());
}

}  // namespace

void ForgetRememberedChoices() {
    if (Folder().empty()) {
        wchar_t base[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, base);
        Folder() = std::wstring(base) + L"quillmark-test-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(Folder().c_str(), nullptr);
        SetEnvironmentVariableW(kVariable, Folder().c_str());
        // Registered after Folder()'s static was built, so the handler runs before that string is
        // destroyed.
        std::atexit(&RemoveAtExit);
    }
    DeleteFileW(File().c_str());
}

}  // namespace testsupport
