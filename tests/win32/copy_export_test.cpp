// Copy and export on their own, without the dialog: a table on the clipboard
// as another program may hold it for a moment or for good, and a table
// written as a file under names near the file system's limit and over a file
// another program holds open. Each failure must leave the clipboard or the
// file as it was and say why.
#include "dialog/copy_export.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/win32/scratch_folder.h"
#include "win/clipboard.h"
#include "win/gbk_text.h"

namespace {

std::wstring Wide(const char* gbk) { return GbkToWide(gbk); }

// Two columns of a stock grid: the row numbers' empty head is named in the
// export and no column is a code, so the CSV holds the table's cells.
ShownTable SmallTable() {
    ShownTable t;
    t.heads = {"", "名称"};
    t.rows = {{"1", "银行"}, {"2", "地产,物业"}};
    return t;
}

// The table's text as the clipboard and the file must hold it.
const wchar_t* const kTsv =
    L"\t\x540D\x79F0\r\n"
    L"1\t\x94F6\x884C\r\n"
    L"2\t\x5730\x4EA7,\x7269\x4E1A\r\n";
const char* const kCsvUtf8 =
    "\xEF\xBB\xBF"
    "\xE5\xBA\x8F\xE5\x8F\xB7,\xE5\x90\x8D\xE7\xA7\xB0\r\n"
    "1,\xE9\x93\xB6\xE8\xA1\x8C\r\n"
    "2,\"\xE5\x9C\xB0\xE4\xBA\xA7,\xE7\x89\xA9\xE4\xB8\x9A\"\r\n";

std::string ReadBytes(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::wstring Clipboard() {
    std::wstring text;
    return ReadClipboardText(nullptr, text) ? text : L"<no text>";
}

// Another thread of the process holds the clipboard open as another program
// would, from when the object is made for `holdMs` (or until Release).
class ClipboardHolder {
public:
    explicit ClipboardHolder(DWORD holdMs)
        : m_opened(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          m_release(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          m_thread([this, holdMs] {
              const BOOL open = OpenClipboard(nullptr);
              SetEvent(m_opened);
              WaitForSingleObject(m_release, holdMs);
              if (open) CloseClipboard();
          }) {
        WaitForSingleObject(m_opened, 10000);
    }
    ~ClipboardHolder() {
        Release();
        CloseHandle(m_opened);
        CloseHandle(m_release);
    }
    void Release() {
        SetEvent(m_release);
        if (m_thread.joinable()) m_thread.join();
    }

private:
    HANDLE m_opened;
    HANDLE m_release;
    std::thread m_thread;
};

class CopyExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clipboard's text belongs to a window, as the dialog's does; a
        // copy without one would share the holder's open clipboard.
        owner = CreateWindowExW(0, L"Static", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(owner);
        copier.SetOwner(owner);
        copier.SetMessageReporter([this](const std::wstring& text) { messages.push_back(text); });
        std::wstring error;
        ASSERT_TRUE(PutClipboardText(owner, L"marker", error));
        ASSERT_TRUE(m_scratch.Made());
    }

    void TearDown() override {
        if (owner) DestroyWindow(owner);
    }

    HWND owner = nullptr;
    CopyExport copier;
    std::vector<std::wstring> messages;
    ScratchFolder m_scratch{L"quill-copy-export-"};
    const std::wstring m_folder = m_scratch.Path();
};

TEST_F(CopyExportTest, CopyPutsTheTableOnTheClipboardAsTabSeparatedLines) {
    EXPECT_TRUE(copier.Copy(SmallTable()));
    EXPECT_EQ(Clipboard(), kTsv);
    EXPECT_TRUE(messages.empty());
}

// Another program (a clipboard viewer, a remote desktop) often holds the
// clipboard for some tens of milliseconds: the copy waits for it.
TEST_F(CopyExportTest, ACopyWhileAnotherHoldsTheClipboardForAMomentGoesThrough) {
    ClipboardHolder holder(60);
    EXPECT_TRUE(copier.Copy(SmallTable()));
    holder.Release();
    EXPECT_EQ(Clipboard(), kTsv);
    EXPECT_TRUE(messages.empty());
}

TEST_F(CopyExportTest, ACopyWhileAnotherKeepsTheClipboardFailsAndSaysWhy) {
    ClipboardHolder holder(10000);
    EXPECT_FALSE(copier.Copy(SmallTable()));
    holder.Release();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].find(Wide("复制失败：")), 0u);
    EXPECT_GT(messages[0].size(), Wide("复制失败：").size());
    EXPECT_EQ(Clipboard(), L"marker");
}

TEST_F(CopyExportTest, ExportWritesTheTableAsUtf8CsvWithAMark) {
    const std::wstring path = m_folder + L"\\" + Wide("大资金流向-板块.csv");
    ASSERT_TRUE(copier.Export(SmallTable(), ListGrid::Stock, path));
    EXPECT_EQ(ReadBytes(path), kCsvUtf8);
    EXPECT_EQ(m_scratch.Names(), std::vector<std::wstring>{Wide("大资金流向-板块.csv")});
    EXPECT_TRUE(messages.empty());
}

// A name up to the file system's 255 characters can be chosen in the save
// dialog; the temporary file beside it must not need more.
class LongNameTest : public CopyExportTest, public ::testing::WithParamInterface<int> {};

TEST_P(LongNameTest, ANameNearTheLimitIsWrittenAndNoTemporaryFileStays) {
    const std::wstring name = std::wstring(static_cast<size_t>(GetParam()) - 4, L'x') + L".csv";
    const std::wstring path = m_folder + L"\\" + name;
    EXPECT_TRUE(copier.Export(SmallTable(), ListGrid::Stock, path))
        << (messages.empty() ? "" : "a message");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ReadBytes(path), kCsvUtf8);
    EXPECT_EQ(m_scratch.Names(), std::vector<std::wstring>{name});
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongNameTest, ::testing::Values(200, 232, 240, 255));

// A spreadsheet keeps the file it shows open without sharing it: the export
// says the file is in use, not that access is denied, and leaves it whole.
TEST_F(CopyExportTest, AnExportOverAFileHeldOpenSaysItIsInUseAndKeepsIt) {
    const std::wstring path = m_folder + L"\\held.csv";
    ASSERT_TRUE(copier.Export(SmallTable(), ListGrid::Stock, path));
    const std::string before = ReadBytes(path);
    HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ShownTable other = SmallTable();
    other.rows.pop_back();
    EXPECT_FALSE(copier.Export(other, ListGrid::Stock, path));
    CloseHandle(held);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Wide("导出失败：") + path + L"\n" + Wide("文件正被其他程序使用"));
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(m_scratch.Names(), std::vector<std::wstring>{L"held.csv"});

    // Let go, the same export goes through.
    messages.clear();
    EXPECT_TRUE(copier.Export(other, ListGrid::Stock, path));
    EXPECT_TRUE(messages.empty());
}

}  // namespace
