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

#include "tests/win32/scratch_folder.h"

namespace {

class ReplaceFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_scratch.Made()); }

    std::wstring Path(const wchar_t* name) const { return m_folder + L"\\" + name; }
    std::vector<std::wstring> Names() const { return m_scratch.Names(); }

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

    ScratchFolder m_scratch{L"quill-replace-"};
    const std::wstring m_folder = m_scratch.Path();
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
