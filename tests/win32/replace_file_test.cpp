// Whole-file replacement: a good write reads back byte for byte and replaces
// what was there; a write that cannot happen leaves the target as it was and
// no temporary file in its folder, and says why.
#include "win/replace_file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class ReplaceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t base[MAX_PATH] = {};
        ASSERT_NE(GetTempPathW(MAX_PATH, base), 0u);
        m_folder = std::wstring(base) + L"quill-replace-" + std::to_wstring(GetCurrentProcessId()) +
                   L"-" + std::to_wstring(GetTickCount());
        ASSERT_TRUE(CreateDirectoryW(m_folder.c_str(), nullptr));
    }
    void TearDown() override {
        for (const std::wstring& name : Names()) {
            const std::wstring path = m_folder + L"\\" + name;
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (!DeleteFileW(path.c_str())) RemoveDirectoryW(path.c_str());
        }
        RemoveDirectoryW(m_folder.c_str());
    }

    std::wstring Path(const wchar_t* name) const { return m_folder + L"\\" + name; }

    // The names in the test folder, without "." and "..".
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found{};
        const HANDLE search = FindFirstFileW((m_folder + L"\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return names;
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..") names.push_back(name);
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return names;
    }

    static std::string Read(const std::wstring& path) {
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return "<missing>";
        std::string bytes;
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got)
            bytes.append(buffer, got);
        CloseHandle(file);
        return bytes;
    }

    std::wstring m_folder;
};

TEST_F(ReplaceFileTest, WritesANewFileAndReplacesAnOldOneWhole) {
    const std::wstring target = Path(L"导出.csv");
    std::wstring error;
    std::string first(
        "\xEF\xBB\xBF"
        "a,b\r\n1,2\r\n",
        13);
    ASSERT_TRUE(WriteFileReplacing(target, first, error))
        << std::string(error.begin(), error.end());
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(Read(target), first);

    // Larger than one write chunk, with NUL bytes inside.
    std::string second(3u << 20, 'x');
    second[17] = '\0';
    second.back() = 'y';
    ASSERT_TRUE(WriteFileReplacing(target, second, error));
    EXPECT_EQ(Read(target), second);
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"导出.csv"});

    ASSERT_TRUE(WriteFileReplacing(target, std::string(), error));
    EXPECT_EQ(Read(target), "");
}

TEST_F(ReplaceFileTest, AFailedWriteLeavesTheTargetAndNoTemporaryFile) {
    const std::wstring kept = Path(L"kept.csv");
    std::wstring error;
    ASSERT_TRUE(WriteFileReplacing(kept, "old", error));

    struct Case {
        const char* name;
        std::wstring target;
    };
    // A folder that is not there; a target that is a folder; a target whose
    // read-only attribute forbids replacing it.
    ASSERT_TRUE(CreateDirectoryW(Path(L"sub").c_str(), nullptr));
    const std::wstring readOnly = Path(L"readonly.csv");
    ASSERT_TRUE(WriteFileReplacing(readOnly, "locked", error));
    ASSERT_TRUE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    const Case cases[] = {
        {"missing folder", Path(L"nowhere\\out.csv")},
        {"target is a folder", Path(L"sub")},
        {"read-only target", readOnly},
        {"empty path", std::wstring()},
    };
    const std::vector<std::wstring> before = Names();
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(WriteFileReplacing(c.target, "new bytes", error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(Names(), before) << c.name;
    }
    EXPECT_EQ(Read(kept), "old");
    EXPECT_EQ(Read(readOnly), "locked");
}

}  // namespace
