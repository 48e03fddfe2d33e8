// What the window makes of the user's own settings file through
// quillmark.dll: a file another program holds while the window opens, a
// file edited by hand in another encoding, a file that is no text, a
// placement whose title bar lies off screen, and widths and sorts kept from
// one start to the next.
#include <gtest/gtest.h>
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "dialog/resource.h"
#include "engine/window_settings.h"
#include "tests/win32/debug_output_capture.h"
#include "tests/win32/harden_support.h"
#include "tests/win32/settings_dll_fixture.h"

namespace {

using namespace settingstest;

// A user's file: a comment, each key of a choice, and a key of another
// version of the module.
const std::string kUsersFile =
    "; my window\n[Window]\ndisplay=0\nleft=200\ntop=150\nright=1100\nbottom=800\n"
    "maximised=0\nzoom=3\n\n[Query]\nperiod=3\nindicator=1\n";

// The module's window as the user's file says it is.
void ExpectUsersChoices(HWND w) {
    EXPECT_EQ(ComboSelection(w, IDC_PERIOD_COMBO), 3);
    EXPECT_EQ(ComboSelection(w, IDC_INDICATOR_COMBO), 1);
    EXPECT_TRUE(Checked(w, IDC_LIST_RADIO));
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class SettingsFile : public SettingsDll {
protected:
    void WriteUsersFile(const std::string& bytes) {
        CreateDirectoryW(m_folder.c_str(), nullptr);
        WriteBytes(File(), bytes);
    }
    // The file held open with no sharing, as an editor or a backup does.
    HANDLE Hold() const {
        return CreateFileW(File().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    }
};

TEST_F(SettingsFile, AFileHeldWhileTheWindowOpensIsNeverWrittenOver) {
    WriteUsersFile(kUsersFile);
    HANDLE held = Hold();
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    DebugOutputCapture reports;
    ASSERT_TRUE(Load());
    HWND w = Window();
    // The defaults, and not a byte written.
    EXPECT_EQ(ComboSelection(w, IDC_PERIOD_COMBO), 0);
    EXPECT_TRUE(Checked(w, IDC_CHART_RADIO));
    EXPECT_EQ(reports.CountContaining({L"LoadSettings"}), 1) << reports.Dump();
    CloseHandle(held);
    EXPECT_EQ(ReadBytes(File()), kUsersFile);
    // A move that ends with the window where it is changes nothing.
    SendMessageW(w, WM_EXITSIZEMOVE, 0, 0);
    PumpPending();
    EXPECT_EQ(ReadBytes(File()), kUsersFile);

    // The user's change: its key alone, over the file as it reads now.
    ChooseComboItem(w, IDC_INDICATOR_COMBO, 2);
    const std::string changed = Replaced(kUsersFile, "indicator=1", "indicator=2");
    EXPECT_EQ(ReadBytes(File()), changed);
    Unload();
    EXPECT_EQ(ReadBytes(File()), changed);
    ASSERT_TRUE(Load());
    EXPECT_EQ(ComboSelection(Window(), IDC_PERIOD_COMBO), 3);
    EXPECT_EQ(ComboSelection(Window(), IDC_INDICATOR_COMBO), 2);
    EXPECT_TRUE(Checked(Window(), IDC_LIST_RADIO));
}

DWORD WINAPI ReleaseSoon(void* handle) {
    Sleep(100);
    CloseHandle(static_cast<HANDLE>(handle));
    return 0;
}

TEST_F(SettingsFile, AFileHeldForAMomentIsReadWhenItIsLetGo) {
    WriteUsersFile(kUsersFile);
    HANDLE held = Hold();
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    HANDLE releaser = CreateThread(nullptr, 0, &ReleaseSoon, held, 0, nullptr);
    ASSERT_NE(releaser, nullptr);
    DebugOutputCapture reports;
    ASSERT_TRUE(Load());
    WaitForSingleObject(releaser, INFINITE);
    CloseHandle(releaser);
    ExpectUsersChoices(Window());
    EXPECT_EQ(reports.CountContaining({L"LoadSettings"}), 0) << reports.Dump();
}

// UTF-8 text in UTF-16, with its byte-order mark.
std::string Utf16(const std::string& utf8, bool bigEndian) {
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(),
                                                        static_cast<int>(utf8.size()), &wide[0],
                                                        static_cast<int>(wide.size()))));
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (wchar_t c : wide) {
        const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

struct EditedFile {
    const char* name;
    std::string bytes;
    std::string kept;  // bytes of the user's own that must stay in the file
};

void PrintTo(const EditedFile& f, std::ostream* os) { *os << f.name; }

class SettingsFileEdited : public SettingsFile, public ::testing::WithParamInterface<EditedFile> {};

TEST_P(SettingsFileEdited, IsReadKeyByKeyAndKeptAsItIs) {
    const EditedFile& edited = GetParam();
    WriteUsersFile(edited.bytes);
    DebugOutputCapture reports;
    ASSERT_TRUE(Load());
    ExpectUsersChoices(Window());
    // Neither moved aside nor rewritten: the user's lines stay.
    EXPECT_EQ(GetFileAttributesW((File() + L".bad").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(ReadBytes(File()).find(edited.kept), std::string::npos);
    EXPECT_EQ(reports.CountContaining({L"LoadSettings"}), 0) << reports.Dump();

    ChooseComboItem(Window(), IDC_PERIOD_COMBO, 5);
    const std::string now = ReadBytes(File());
    EXPECT_NE(now.find(edited.kept), std::string::npos);
    EXPECT_EQ(now.substr(0, 2), edited.bytes.substr(0, 2));  // the same encoding
    Unload();
    ASSERT_TRUE(Load());
    EXPECT_EQ(ComboSelection(Window(), IDC_PERIOD_COMBO), 5);
    EXPECT_EQ(ComboSelection(Window(), IDC_INDICATOR_COMBO), 1);
    EXPECT_TRUE(Checked(Window(), IDC_LIST_RADIO));
}

const std::string kEdited = "[Window]\r\ndisplay=0\r\n[Query]\r\nperiod=3\r\nindicator=1\r\n";

INSTANTIATE_TEST_SUITE_P(Files, SettingsFileEdited,
                         ::testing::Values(
                             // 大资金 in GBK, as an ANSI save of a Chinese editor writes it.
                             EditedFile{"GBK comment", "; \xB4\xF3\xD7\xCA\xBD\xF0\r\n" + kEdited,
                                        "; \xB4\xF3\xD7\xCA\xBD\xF0\r\n"},
                             EditedFile{"Latin-1 byte", "; caf\xE9\n" + kEdited, "; caf\xE9\n"},
                             EditedFile{"UTF-8 mark right before the first section",
                                        "\xEF\xBB\xBF" + kEdited, "\xEF\xBB\xBF[Window]"},
                             EditedFile{"UTF-16 little-endian",
                                        Utf16("; 大资金\r\n" + kEdited, false),
                                        Utf16("; 大资金", false).substr(2)},
                             EditedFile{"UTF-16 big-endian", Utf16("; 大资金\r\n" + kEdited, true),
                                        Utf16("; 大资金", true).substr(2)}));

const std::wstring kMovedAsideNotice = L"设置文件无法读取，已改用默认值并备份";

TEST_F(SettingsFile, AFileOfNoTextIsMovedAsideAndTheUserToldOnce) {
    // What a crash in the middle of a write leaves: the keys, then zeros.
    const std::string damaged = "[Query]\nperiod=4\n" + std::string(40, '\0');
    WriteUsersFile(damaged);
    DebugOutputCapture reports;
    ASSERT_TRUE(Load());
    HWND w = Window();
    // What could be read is read; the rest is kept beside the clean file.
    EXPECT_EQ(ComboSelection(w, IDC_PERIOD_COMBO), 4);
    EXPECT_EQ(ReadBytes(File() + L".bad"), damaged);
    const std::string clean = ReadBytes(File());
    EXPECT_EQ(SerializeWindowSettings(ParseWindowSettings(clean)), clean);
    EXPECT_EQ(ParseWindowSettings(clean).period, 4);
    EXPECT_EQ(StatusLine(w), kMovedAsideNotice);
    EXPECT_EQ(reports.CountContaining({L"LoadSettings", L"quillmark.ini.bad"}), 1)
        << reports.Dump();
    Unload();
    // The clean file reads: nothing more to tell.
    ASSERT_TRUE(Load());
    EXPECT_NE(StatusLine(Window()), kMovedAsideNotice);
    EXPECT_EQ(ComboSelection(Window(), IDC_PERIOD_COMBO), 4);
}

struct CorruptFile {
    const char* name;
    std::string bytes;
};

void PrintTo(const CorruptFile& f, std::ostream* os) { *os << f.name; }

class SettingsFileCorrupt : public SettingsFile,
                            public ::testing::WithParamInterface<CorruptFile> {};

TEST_P(SettingsFileCorrupt, AChoiceMadeAfterwardsSurvivesAReload) {
    WriteUsersFile(GetParam().bytes);
    ASSERT_TRUE(Load());
    ChooseComboItem(Window(), IDC_PERIOD_COMBO, 5);
    ChooseComboItem(Window(), IDC_INDICATOR_COMBO, 0);
    Unload();
    ASSERT_TRUE(Load());
    EXPECT_EQ(ComboSelection(Window(), IDC_PERIOD_COMBO), 5);
    EXPECT_EQ(ComboSelection(Window(), IDC_INDICATOR_COMBO), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFileCorrupt,
    ::testing::Values(
        CorruptFile{"bad values",
                    "\xEF\xBB\xBF[Query]\r\nperiod=17\r\nindicator=x\r\n[Window]\r\ndisplay=9\r\n"
                    "left=1\r\ntop=1\r\nright=0\r\nbottom=0\r\n"},
        CorruptFile{"zeros", std::string(300, '\0')},
        CorruptFile{"junk", std::string("\xFF\xFE\x00\xD8[Query", 11)}));

struct KeptPlacement {
    const char* name;
    RECT rect;
    bool kept;  // shown where it was; otherwise centred on the work area
};

void PrintTo(const KeptPlacement& p, std::ostream* os) { *os << p.name; }

class SettingsFilePlacement : public SettingsFile,
                              public ::testing::WithParamInterface<KeptPlacement> {};

TEST_P(SettingsFilePlacement, IsKeptOnlyWithItsTitleBarOnScreen) {
    const RECT wanted = GetParam().rect;
    WindowSettings kept;
    kept.placement =
        PlacementSettings{true, wanted.left, wanted.top, wanted.right, wanted.bottom, false};
    WriteUsersFile(SerializeWindowSettings(kept));
    ASSERT_TRUE(Load());
    HWND w = Window();
    const RECT r = WindowRect(w);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST), &info));
    const RECT work = info.rcWork;
    MINMAXINFO limits{};
    SendMessageW(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    const LONG width = std::max(wanted.right - wanted.left, limits.ptMinTrackSize.x);
    const LONG height = std::max(wanted.bottom - wanted.top, limits.ptMinTrackSize.y);
    if (GetParam().kept) {
        EXPECT_EQ(Text(r),
                  Text(RECT{wanted.left, wanted.top, wanted.left + width, wanted.top + height}));
        return;
    }
    const LONG workWidth = work.right - work.left, workHeight = work.bottom - work.top;
    EXPECT_EQ(r.right - r.left, std::min(width, workWidth)) << Text(r);
    EXPECT_EQ(r.bottom - r.top, std::min(height, workHeight)) << Text(r);
    EXPECT_LE(std::abs((r.left - work.left) - (work.right - r.right)), 1) << Text(r);
    EXPECT_LE(std::abs((r.top - work.top) - (work.bottom - r.bottom)), 1) << Text(r);
    // What is kept now is where the window is.
    const PlacementSettings now = ParseWindowSettings(ReadBytes(File())).placement;
    EXPECT_EQ(Text(RECT{now.left, now.top, now.right, now.bottom}), Text(r));
}

// The screen of the tests is 1600 x 1200, one monitor without a task bar.
INSTANTIATE_TEST_SUITE_P(
    Places, SettingsFilePlacement,
    ::testing::Values(
        KeptPlacement{"a strip of 1 pixel at the bottom", {700, 1199, 1600, 1839}, false},
        KeptPlacement{"title bar above the screen", {300, -20, 1200, 620}, false},
        KeptPlacement{"huge, title bar on screen", {-100000, 0, 100000, 100000}, false},
        KeptPlacement{"99 pixels of title bar at the right", {1501, 200, 2401, 840}, false},
        KeptPlacement{"100 pixels of title bar at the right", {1500, 200, 2400, 840}, true},
        KeptPlacement{"100 pixels of title bar at the left", {-800, 300, 100, 940}, true},
        KeptPlacement{"on screen", {120, 80, 1020, 720}, true}));

int HeadWidth(HWND dialog, int column) {
    return static_cast<int>(
        SendMessageW(VisibleGridList(dialog), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

// The right edge of head `column` of the list shown, in the list's client
// coordinates.
LONG HeadRight(HWND dialog, int column) {
    HWND header =
        reinterpret_cast<HWND>(SendMessageW(VisibleGridList(dialog), LVM_GETHEADER, 0, 0));
    RECT item{};
    SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&item));
    return item.right;
}

void PlaceAndQuery(HWND w, int width) {
    SetWindowPos(w, nullptr, 40, 40, width, 700, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(w, WM_EXITSIZEMOVE, 0, 0);
    ShowList(w);
    PressButton(w, IDC_QUERY_BUTTON);
    PaintNow(w);
}

TEST_F(SettingsFile, WidthsKeptInAWideWindowFitANarrowerOne) {
    constexpr int kNet = 8, kStatistic = 9, kColumns = 10;
    for (const bool dragged : {false, true}) {
        SCOPED_TRACE(dragged ? "a column dragged" : "no drag");
        DeleteFileW(File().c_str());
        ASSERT_TRUE(Load());
        HWND w = Window();
        PlaceAndQuery(w, 1550);
        // Narrower than its default, in a window that stretched it wider.
        if (dragged) SendMessageW(VisibleGridList(w), LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(60, 0));
        int wide = 0;
        for (int k = 0; k < kColumns; ++k) wide += HeadWidth(w, k);
        Unload();

        ASSERT_TRUE(Load());
        w = Window();
        PlaceAndQuery(w, 1100);
        HWND list = VisibleGridList(w);
        RECT client{};
        GetClientRect(list, &client);
        int shown = 0;
        for (int k = 0; k < kColumns; ++k) shown += HeadWidth(w, k);
        EXPECT_LT(shown, wide);
        // No sideways scroll: 净额 and the statistic are on screen.
        EXPECT_LE(shown, client.right);
        EXPECT_LE(HeadRight(w, kNet), client.right);
        EXPECT_LE(HeadRight(w, kStatistic), client.right);
        EXPECT_EQ(GetScrollPos(list, SB_HORZ), 0);
        if (dragged) {
            // The drag kept: the name column is narrower than its default
            // would be in this window.
            EXPECT_GE(HeadWidth(w, 1), 60);
            EXPECT_LT(HeadWidth(w, 1), HeadWidth(w, 2) * 90 / 100);
        }
        Unload();
    }
}

TEST_F(SettingsFile, ADescendingSortReopensDescending) {
    constexpr int kColumn = 5;
    ASSERT_TRUE(Load());
    HWND w = Window();
    ShowList(w);
    PressButton(w, IDC_QUERY_BUTTON);
    PaintNow(w);
    // One click: that column, descending.
    HWND header = reinterpret_cast<HWND>(SendMessageW(VisibleGridList(w), LVM_GETHEADER, 0, 0));
    RECT item{};
    ASSERT_TRUE(SendMessageW(header, HDM_GETITEMRECT, kColumn, reinterpret_cast<LPARAM>(&item)));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    PostMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(header, WM_LBUTTONUP, 0, at);
    PumpPending();
    const WindowSettings written = ParseWindowSettings(ReadBytes(File()));
    EXPECT_EQ(written.blockGrid.sortColumn, kColumn);
    EXPECT_FALSE(written.blockGrid.sortAscending);
    Unload();
    ASSERT_TRUE(Load());
    w = Window();
    PressButton(w, IDC_QUERY_BUTTON);
    PaintNow(w);
    wchar_t text[64] = {};
    HDITEMW head{};
    head.mask = HDI_TEXT | HDI_FORMAT;
    head.pszText = text;
    head.cchTextMax = 64;
    header = reinterpret_cast<HWND>(SendMessageW(VisibleGridList(w), LVM_GETHEADER, 0, 0));
    SendMessageW(header, HDM_GETITEMW, kColumn, reinterpret_cast<LPARAM>(&head));
    const std::wstring shown = text;
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(head.fmt & (HDF_SORTUP | HDF_SORTDOWN), HDF_SORTDOWN);  // the descending arrow
}

TEST_F(SettingsFile, AWindowOpenedMaximisedAndRestoredIsKeptRestored) {
    WindowSettings kept;
    kept.placement = PlacementSettings{true, 100, 100, 1000, 740, true};
    WriteUsersFile(SerializeWindowSettings(kept));
    ASSERT_TRUE(Load());
    HWND w = Window();
    ASSERT_TRUE(IsZoomed(w));
    ShowWindow(w, SW_RESTORE);
    PumpPending();
    ASSERT_FALSE(IsZoomed(w));
    EXPECT_FALSE(ParseWindowSettings(ReadBytes(File())).placement.maximised);
}

TEST_F(SettingsFile, AFirstStartWithoutTheFolderReportsNothing) {
    // SetUp leaves the folder missing, as on a new user account.
    ASSERT_EQ(GetFileAttributesW(m_folder.c_str()), INVALID_FILE_ATTRIBUTES);
    DebugOutputCapture reports;
    ASSERT_TRUE(Load());
    EXPECT_EQ(reports.CountContaining({L"LoadSettings"}), 0) << reports.Dump();
    EXPECT_EQ(reports.CountContaining({L"WriteSettings"}), 0) << reports.Dump();
    EXPECT_TRUE(ParseWindowSettings(ReadBytes(File())).placement.set);
}

}  // namespace
