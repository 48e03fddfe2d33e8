// The settings file's bytes as the window reads them from a real file: the
// size limit on both sides of it, a missing file and a missing folder (a
// first start), and a file moved aside.
#include "win/settings_location.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>

#include "engine/window_settings.h"
#include "tests/win32/scratch_folder.h"

namespace {

// Drives ReadSettingsBytes and MoveSettingsAside against files made in a scratch folder of each
// test's own. The bytes go out in binary, so sizes and contents compare exactly, and each write
// replaces what the file held. Outcomes are told apart by the SettingsRead value, by the bytes
// handed back and by whether the error text is empty.
void WriteBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

TEST(SettingsLocation, AFileOfExactlyTheLimitIsReadOneByteMoreIsNot) {
    ScratchFolder folder(L"quill-settings-size");
    ASSERT_TRUE(folder.Made());
    const std::wstring file = folder.Path() + L"\\quillmark.ini";
    std::string bytes;
    std::wstring error;
    // The two lines of keys take 8 + 9 = 17 bytes, so the padding brings the file to the limit
    // exactly.
    const std::string full = "[Query]\nperiod=4\n" + std::string(kSettingsFileMaxBytes - 17, ';');
    ASSERT_EQ(full.size(), kSettingsFileMaxBytes);
    WriteBytes(file, full);
    EXPECT_EQ(ReadSettingsBytes(file, kSettingsFileMaxBytes, bytes, error), SettingsRead::Read)
        << std::string(error.begin(), error.end());
    EXPECT_EQ(bytes, full);
    WriteBytes(file, full + ";");
    EXPECT_EQ(ReadSettingsBytes(file, kSettingsFileMaxBytes, bytes, error), SettingsRead::TooLarge);
    // The same string still held the full file from the read before, so a refused read must empty
    // it and not leave old bytes behind.
    EXPECT_TRUE(bytes.empty());
}

TEST(SettingsLocation, AMissingFileOrFolderIsMissingNotAFailure) {
    ScratchFolder folder(L"quill-settings-missing");
    ASSERT_TRUE(folder.Made());
    std::string bytes;
    std::wstring error;
    // The second path lacks its parent folder too, which Windows reports with a different error
    // code than a missing file; both must come out as Missing.
    for (const std::wstring& file :
         {folder.Path() + L"\\quillmark.ini", folder.Path() + L"\\Quillmark\\quillmark.ini"}) {
        EXPECT_EQ(ReadSettingsBytes(file, kSettingsFileMaxBytes, bytes, error),
                  SettingsRead::Missing);
        EXPECT_TRUE(error.empty());
    }
    // A folder in the file's place is no missing file.
    const std::wstring taken = folder.Path() + L"\\taken.ini";
    ASSERT_TRUE(CreateDirectoryW(taken.c_str(), nullptr));
    EXPECT_EQ(ReadSettingsBytes(taken, kSettingsFileMaxBytes, bytes, error), SettingsRead::Failed);
    RemoveDirectoryW(taken.c_str());
}

TEST(SettingsLocation, AFileMovedAsideReplacesTheOneBeforeIt) {
    ScratchFolder folder(L"quill-settings-aside");
    ASSERT_TRUE(folder.Made());
    const std::wstring file = folder.Path() + L"\\quillmark.ini";
    // An older copy is in place first: a plain rename would fail on the taken name.
    WriteBytes(file + L".bad", "older");
    WriteBytes(file, "newer");
    std::wstring error;
    ASSERT_TRUE(MoveSettingsAside(file, L".bad", error));
    EXPECT_EQ(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);
    std::string bytes;
    ASSERT_EQ(ReadSettingsBytes(file + L".bad", 100, bytes, error), SettingsRead::Read);
    EXPECT_EQ(bytes, "newer");
    // The first move left nothing at the path, so a second has no source and must say why it
    // failed.
    EXPECT_FALSE(MoveSettingsAside(file, L".bad", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
