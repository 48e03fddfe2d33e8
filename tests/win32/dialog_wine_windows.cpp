// Under Wine on Xvfb there is no window manager, and Wine waits two seconds
// for one each time it hides a captioned top-level window (it treats such
// windows as "managed" and waits for the manager's withdrawn state). Every
// test that closes or destroys the fund-flow window would pay that wait.
// Wine reads, per program, whether to hand windows to a window manager when
// the program starts; so the first run in a new prefix sets the key and runs
// itself once more, with the same command line and standard handles.
// On Windows nothing is done.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

std::wstring ProgramFileName() {
    wchar_t path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return std::wstring();
    const wchar_t* slash = std::wcsrchr(path, L'\\');
    const wchar_t* other = std::wcsrchr(path, L'/');
    if (other > slash) slash = other;
    return slash ? std::wstring(slash + 1) : std::wstring(path);
}

const wchar_t kRelaunched[] = L"QUILL_UNMANAGED_RELAUNCHED";

bool RunningUnderWine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// True when the key already said so (or there is no Wine to tell); otherwise
// sets it and returns false.
bool UnmanagedWindowsForThisProgram() {
    if (!RunningUnderWine()) return true;
    const std::wstring exe = ProgramFileName();
    if (exe.empty()) return true;
    const std::wstring key = L"Software\\Wine\\AppDefaults\\" + exe + L"\\X11 Driver";
    HKEY hkey = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &hkey, nullptr) != ERROR_SUCCESS)
        return true;
    wchar_t current[8] = {};
    DWORD bytes = sizeof(current) - sizeof(wchar_t);
    DWORD type = 0;
    const bool already =
        RegQueryValueExW(hkey, L"Managed", nullptr, &type, reinterpret_cast<BYTE*>(current),
                         &bytes) == ERROR_SUCCESS &&
        type == REG_SZ && (current[0] == L'N' || current[0] == L'n');
    bool set = false;
    if (!already) {
        const wchar_t value[] = L"N";
        set = RegSetValueExW(hkey, L"Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                             sizeof(value)) == ERROR_SUCCESS;
    }
    RegCloseKey(hkey);
    return already || !set;
}

// Runs this program again and ends with its exit code; false if it could
// not be started (the tests then run here, only slower).
bool RunAgain() {
    if (GetEnvironmentVariableW(kRelaunched, nullptr, 0) != 0) return false;
    SetEnvironmentVariableW(kRelaunched, L"1");
    std::wstring commandLine = GetCommandLineW();
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                        &pi))
        return false;
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    ExitProcess(code);
}

const bool g_unmanaged = UnmanagedWindowsForThisProgram() || RunAgain();

}  // namespace
