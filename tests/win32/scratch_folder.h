// A folder of a test's own under the temporary folder, made empty and
// removed with what it holds when the test is done.
#pragma once

#include <string>
#include <vector>

class ScratchFolder {
public:
    // A new folder named `prefix`, the process id and the tick count.
    explicit ScratchFolder(const std::wstring& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder was made.
    bool Made() const { return m_made; }
    const std::wstring& Path() const { return m_path; }
    // The names in the folder, without "." and "..".
    std::vector<std::wstring> Names() const;

private:
    std::wstring m_path;
    bool m_made = false;
};
