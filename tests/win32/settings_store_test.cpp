// The settings store on real files, without a window: what it reads, when
// it writes and what, and the file's lifetime from missing to moved aside.
#include "dialog/settings_store.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/win32/debug_output_capture.h"
#include "tests/win32/scratch_folder.h"

namespace {

// Runs a SettingsStore through its order of calls: Load reads the file and may itself write a
// fresh one, StartWriting takes the choices the window shows as the starting point, and Save then
// writes what differs from the last choices. The tests change, hold or delete the file between
// those calls and compare its bytes. A missing file reads as an empty string here, so tests that
// care about the difference ask Exists.
std::string ReadBytes(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class Store : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without its folder.
    void SetUp() override { ASSERT_TRUE(m_folder.Made()); }
    std::wstring File() const { return m_folder.Path() + L"\\quillmark.ini"; }

    ScratchFolder m_folder{L"quill-store-"};
};

TEST_F(Store, RemembersNothingWithoutAFile) {
    SettingsStore store;
    EXPECT_FALSE(store.Remembers());
    store.Load();
    store.StartWriting(WindowSettings{});
    EXPECT_FALSE(store.Writing());
    EXPECT_TRUE(m_folder.Names().empty());
}

// Load alone writes the defaults; StartWriting is not needed for that.
TEST_F(Store, AMissingFileIsWrittenWholeAtOnce) {
    SettingsStore store(File());
    store.Load();
    EXPECT_EQ(store.Read(), WindowSettings{});
    EXPECT_EQ(ReadBytes(File()), SerializeWindowSettings(WindowSettings{}));
}

TEST_F(Store, ReadsTheFileRangeChecked) {
    WriteBytes(File(), "[Query]\nperiod=6\nindicator=9\nstart=20240230\nend=20240301\n");
    SettingsStore store(File());
    store.Load();
    EXPECT_EQ(store.Read().period, 6);
    // 9 is out of range and gives 3. Each key is judged alone: 30 February turns the start into 0,
    // while the end date beside it is kept.
    EXPECT_EQ(store.Read().indicator, 3);
    EXPECT_EQ(store.Read().customStart, 0);
    EXPECT_EQ(store.Read().customEnd, 20240301);
    EXPECT_EQ(store.Last(), store.Read());
}

TEST_F(Store, WritesOnlyWhenAChoiceChanged) {
    const std::string mine = "; mine\n[Query]\nperiod=2\n";
    WriteBytes(File(), mine);
    SettingsStore store(File());
    store.Load();
    WindowSettings shown = store.Read();
    store.StartWriting(shown);
    EXPECT_EQ(ReadBytes(File()), mine);
    // Another program rewrites the file: a save of nothing changed leaves it.
    const std::string theirs = "; theirs\n[Query]\nperiod=4\n";
    WriteBytes(File(), theirs);
    // Save compares with the last choices and not with the file: shown still has period 2 where
    // the file now says 4, and that is no change.
    store.Save(shown);
    EXPECT_EQ(ReadBytes(File()), theirs);
    // A change is written over the file as it reads now.
    shown.indicator = 0;
    store.Save(shown);
    // Only the changed key is merged in. The other program's period=4 stays, although shown.period
    // is 2.
    EXPECT_EQ(ReadBytes(File()), theirs + "indicator=0\n");
    EXPECT_EQ(store.Last(), shown);
    // The same choice again: nothing more, not even in place of a file
    // removed meanwhile.
    WriteBytes(File(), theirs);
    store.Save(shown);
    EXPECT_EQ(ReadBytes(File()), theirs);
    ASSERT_TRUE(DeleteFileW(File().c_str()));
    store.Save(shown);
    EXPECT_FALSE(Exists(File()));
}

TEST_F(Store, NothingIsWrittenBeforeTheWindowShowsItsChoices) {
    WriteBytes(File(), "[Query]\nperiod=2\n");
    SettingsStore store(File());
    store.Load();
    WindowSettings shown = store.Read();
    shown.period = 5;
    // Without StartWriting there is nothing to compare against, so even a real change of period
    // stays out of the file.
    store.Save(shown);
    EXPECT_FALSE(store.Writing());
    EXPECT_EQ(ReadBytes(File()), "[Query]\nperiod=2\n");
}

TEST_F(Store, AHeldFileIsWrittenOnlyWithTheUsersChangeOnceItReads) {
    const std::string mine = "[Query]\nperiod=2\nindicator=1\n";
    WriteBytes(File(), mine);
    // A share mode of 0 makes every other open of the file fail until this handle is closed.
    HANDLE held = CreateFileW(File().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    DebugOutputCapture reports;
    SettingsStore store(File());
    store.Load();
    EXPECT_EQ(store.Read(), WindowSettings{});
    WindowSettings shown = store.Read();
    shown.placement = PlacementSettings{true, 10, 10, 900, 700, false};  // the window's own
    // The placement becomes part of the starting point here, so it does not count as a user's
    // change later and is missing from the bytes expected at the end.
    store.StartWriting(shown);
    // Still held at the change: nothing written, and said so.
    shown.displayMode = kDisplayModeList;
    store.Save(shown);
    EXPECT_EQ(reports.CountContaining({L"LoadSettings"}), 1) << reports.Dump();
    EXPECT_EQ(reports.CountContaining({L"WriteSettings"}), 1) << reports.Dump();
    CloseHandle(held);
    EXPECT_EQ(ReadBytes(File()), mine);
    // Let go: the change, and only it, at the next save.
    store.Save(shown);
    EXPECT_EQ(ReadBytes(File()), "[Query]\nperiod=2\nindicator=1\n\n[Window]\ndisplay=0\n");
}

TEST_F(Store, AFileOfNoTextIsMovedAsideOnceAndTheUserTold) {
    // The length is given because a plain C string would end at the first zero: 17 bytes of text
    // and 2 zeros make 19.
    const std::string damaged = std::string("[Query]\nperiod=3\n\0\0", 19);
    WriteBytes(File(), damaged);
    SettingsStore store(File());
    store.Load();
    EXPECT_EQ(store.Read().period, 3);
    EXPECT_EQ(ReadBytes(File() + L".bad"), damaged);
    // The new file carries the period of 3 that could still be read, not bare defaults.
    EXPECT_EQ(ReadBytes(File()), SerializeWindowSettings(store.Read()));
    EXPECT_EQ(store.TakeNotice(), "设置文件无法读取，已改用默认值并备份");
    EXPECT_EQ(store.TakeNotice(), "");
    // Damaged again while the window is open: moved aside again, told no more.
    store.StartWriting(store.Read());
    // The extra byte tells this damaged copy from the first one, so the check below proves that
    // the older .bad file was replaced.
    WriteBytes(File(), damaged + "x");
    WindowSettings shown = store.Read();
    shown.period = 1;
    store.Save(shown);
    EXPECT_EQ(ReadBytes(File() + L".bad"), damaged + "x");
    // With the damaged file moved away there is nothing to merge into, so the new file must hold
    // the full set of choices.
    EXPECT_EQ(ParseWindowSettings(ReadBytes(File())), shown);
    EXPECT_EQ(store.TakeNotice(), "");
}

TEST_F(Store, AFileTooLargeIsMovedAsideWhole) {
    // The padding alone fills the limit and the keys push it 17 bytes over. Unlike the file with
    // zeros, nothing is salvaged: period=3 is readable text, yet the defaults apply.
    const std::string big = "[Query]\nperiod=3\n" + std::string(kSettingsFileMaxBytes, ';');
    WriteBytes(File(), big);
    SettingsStore store(File());
    store.Load();
    EXPECT_EQ(store.Read(), WindowSettings{});
    EXPECT_EQ(ReadBytes(File() + L".bad"), big);
    EXPECT_EQ(ReadBytes(File()), SerializeWindowSettings(WindowSettings{}));
}

TEST_F(Store, AnEmptyFileIsWrittenWholeAndNotMovedAside) {
    // Blanks and line ends alone count as empty: there is nothing of the user's to keep, so no
    // .bad copy and no notice.
    WriteBytes(File(), " \r\n\n");
    SettingsStore store(File());
    store.Load();
    EXPECT_EQ(ReadBytes(File()), SerializeWindowSettings(WindowSettings{}));
    EXPECT_FALSE(Exists(File() + L".bad"));
    EXPECT_EQ(store.TakeNotice(), "");
}

}  // namespace
