#include "win/replace_file.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>

#include "win/system_message.h"

namespace {
// The folder part of `path`, with its separator; empty for a bare name.
std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool Valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }
    bool Close() {
        if (!Valid()) return true;
        const bool closed = CloseHandle(m_handle) != FALSE;
        m_handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE m_handle;
};

// Writes `bytes` into the new file at `temp`; false with `code` set on failure.
bool WriteWhole(const std::wstring& temp, const std::string& bytes, DWORD& code) {
    FileHandle file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        code = GetLastError();
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file.Get(), bytes.data() + done, chunk, &written, nullptr) || written == 0) {
            code = GetLastError();
            return false;
        }
        done += written;
    }
    if (!FlushFileBuffers(file.Get()) || !file.Close()) {
        code = GetLastError();
        return false;
    }
    return true;
}

// A rename over a file another program holds open without sharing its
// deletion is refused as "access denied", which reads as a matter of rights;
// asking for the same access alone tells the two apart.
bool HeldOpenElsewhere(const std::wstring& path) {
    FileHandle probe(CreateFileW(path.c_str(), DELETE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return !probe.Valid() && GetLastError() == ERROR_SHARING_VIOLATION;
}
}  // namespace

bool WriteFileReplacing(const std::wstring& path, const std::string& bytes, std::wstring& error,
                        unsigned long* failure) {
    error.clear();
    if (failure) *failure = 0;
    const auto fail = [&](DWORD code) {
        error = SystemMessage(code);
        if (failure) *failure = code;
        return false;
    };
    if (path.empty()) return fail(ERROR_INVALID_NAME);
    // A read-only target is not replaced, whether or not the file system
    // would let a rename over it through (some do for a privileged user).
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return fail(ERROR_ACCESS_DENIED);
    const std::wstring folder = FolderOf(path);
    // A short name of our own beside the target, so the rename stays on one
    // volume and a target name near the file system's limit still leaves
    // room for it; CREATE_NEW never reuses a file someone else made.
    DWORD code = ERROR_FILE_EXISTS;
    for (unsigned attempt = 0; attempt < 16; ++attempt) {
        wchar_t name[48];
        std::swprintf(name, 48, L"~qm%lx-%lx-%x.tmp",
                      static_cast<unsigned long>(GetCurrentProcessId()),
                      static_cast<unsigned long>(GetTickCount()), attempt);
        const std::wstring temp = folder + name;
        if (WriteWhole(temp, bytes, code)) {
            if (MoveFileExW(temp.c_str(), path.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                return true;
            code = GetLastError();
            DeleteFileW(temp.c_str());
            if (code == ERROR_ACCESS_DENIED && HeldOpenElsewhere(path))
                code = ERROR_SHARING_VIOLATION;
            break;
        }
        // A partly written file goes; a name taken by another file is tried
        // again with the next suffix.
        DeleteFileW(temp.c_str());
        if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) break;
    }
    return fail(code);
}
