#include "win/settings_location.h"

#include <windows.h>
// The shell's folder functions need the base types first.
#include <knownfolders.h>
#include <shlobj.h>

#include <cwchar>
#include <vector>

namespace {

// Call it straight after the failed system call: another call in between may overwrite the
// thread's last error.
std::wstring LastErrorText(const wchar_t* what) {
    wchar_t text[96];
    std::swprintf(text, 96, L"%ls (error %lu)", what, static_cast<unsigned long>(GetLastError()));
    return text;
}

// The variable's value, or empty when it is not set or empty.
std::wstring VariableValue(const wchar_t* name) {
    const DWORD needed = GetEnvironmentVariableW(name, nullptr, 0);
    if (needed == 0) return std::wstring();
    std::vector<wchar_t> value(needed);
    const DWORD length = GetEnvironmentVariableW(name, value.data(), needed);
    // The first call counts the terminating null and this one does not: a value of 6 characters
    // gives needed 7, length 6. A length of needed or more means the value grew between the calls,
    // and it is treated as unset.
    if (length == 0 || length >= needed) return std::wstring();
    return std::wstring(value.data(), length);
}

// A relative folder is taken from the current folder of this moment.
std::wstring FullPath(const std::wstring& path) {
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::vector<wchar_t> full(needed);
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    return length && length < needed ? std::wstring(full.data(), length) : path;
}

std::wstring RoamingAppData() {
    PWSTR folder = nullptr;
    std::wstring path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder)) && folder)
        path = folder;
    // The shell's buffer is the caller's to free even when the call fails; null is allowed here.
    CoTaskMemFree(folder);
    return path;
}

// An empty folder stays empty, since a lone separator would point at the root of the current
// drive.
std::wstring WithSeparator(std::wstring folder) {
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
    return folder;
}

class ScopedFile {
public:
    explicit ScopedFile(HANDLE handle) : m_handle(handle) {}
    ~ScopedFile() {
        if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
    }
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

}  // namespace

std::wstring FindSettingsFile(std::wstring& error) {
    const std::wstring chosen = VariableValue(kSettingsDirVariable);
    if (!chosen.empty()) return WithSeparator(FullPath(chosen)) + kSettingsFileName;
    const std::wstring roaming = RoamingAppData();
    if (roaming.empty()) {
        error = L"the user's application-data folder is not known";
        return std::wstring();
    }
    return WithSeparator(roaming) + L"Quillmark\\" + kSettingsFileName;
}

bool MakeSettingsFolder(const std::wstring& file, std::wstring& error) {
    const std::size_t slash = file.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return true;
    const std::wstring folder = file.substr(0, slash);
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return true;
    // Also reached when a plain file has the folder's name; creation then fails and the error is
    // reported.
    if (CreateDirectoryW(folder.c_str(), nullptr)) return true;
    error = LastErrorText(L"the settings folder cannot be made");
    return false;
}

// Bytes are cleared first and filled only on Read, so every other result leaves them empty.
SettingsRead ReadSettingsBytes(const std::wstring& file, std::size_t maxBytes, std::string& bytes,
                               std::wstring& error) {
    bytes.clear();
    ScopedFile handle(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (handle.Get() == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        // A missing folder counts as a missing file, and error is left untouched.
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            return SettingsRead::Missing;
        error = LastErrorText(L"the settings file cannot be opened");
        return SettingsRead::Failed;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle.Get(), &size)) {
        error = LastErrorText(L"the settings file's size cannot be read");
        return SettingsRead::Failed;
    }
    // Checked before the buffer is allocated, which bounds it to maxBytes + 1. The sign test comes
    // first because a negative size would turn huge in the unsigned cast.
    if (size.QuadPart < 0 || static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
        error = L"the settings file is larger than a settings file can be";
        return SettingsRead::TooLarge;
    }
    // One byte more than the size told, so a file that grew meanwhile shows.
    std::string buffer(static_cast<std::size_t>(size.QuadPart) + 1, '\0');
    DWORD got = 0;
    if (!ReadFile(handle.Get(), &buffer[0], static_cast<DWORD>(buffer.size()), &got, nullptr)) {
        error = LastErrorText(L"the settings file cannot be read");
        return SettingsRead::Failed;
    }
    // With maxBytes 100 and a told size of 100, the buffer holds 101 bytes, so a got of 101 is
    // refused.
    if (got > maxBytes) {
        error = L"the settings file is larger than a settings file can be";
        return SettingsRead::TooLarge;
    }
    buffer.resize(got);
    bytes = std::move(buffer);
    return SettingsRead::Read;
}

bool MoveSettingsAside(const std::wstring& file, const wchar_t* suffix, std::wstring& error) {
    const std::wstring aside = file + suffix;
    if (MoveFileExW(file.c_str(), aside.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    error = LastErrorText(L"the settings file cannot be moved aside");
    return false;
}
