// The remembered choices through quillmark.dll as a host loads it: what the
// window writes to its settings file, what it shows after the module is
// unloaded and loaded again, and what it makes of a damaged file, a
// placement off every monitor and a folder it cannot write to.
#include <gtest/gtest.h>
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "dialog/resource.h"
#include "engine/window_settings.h"
#include "host/data_function.h"
#include "host/terminal/host_schemes.h"
#include "host/terminal/module_library.h"
#include "tests/win32/debug_output_capture.h"
#include "tests/win32/harden_support.h"

namespace {

constexpr wchar_t kSettingsVariable[] = L"QUILLMARK_SETTINGS_DIR";

// A folder of its own for each test of this process.
std::wstring TempFolder() {
    static int tests = 0;
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    return std::wstring(base) + L"quillmark-settings-" + std::to_wstring(GetCurrentProcessId()) +
           L"-" + std::to_wstring(++tests);
}

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

std::string ReadBytes(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

int PickerYmd(HWND dialog, int id) {
    SYSTEMTIME st{};
    SendDlgItemMessageW(dialog, id, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

// A date picked as a user picks it: the control's new date, then its
// notification to the dialog.
void PickDate(HWND dialog, int id, int ymd) {
    NMDATETIMECHANGE change{};
    change.nmhdr.hwndFrom = GetDlgItem(dialog, id);
    change.nmhdr.idFrom = static_cast<UINT_PTR>(id);
    change.nmhdr.code = DTN_DATETIMECHANGE;
    change.dwFlags = GDT_VALID;
    change.st.wYear = static_cast<WORD>(ymd / 10000);
    change.st.wMonth = static_cast<WORD>(ymd / 100 % 100);
    change.st.wDay = static_cast<WORD>(ymd % 100);
    SendDlgItemMessageW(dialog, id, DTM_SETSYSTEMTIME, GDT_VALID,
                        reinterpret_cast<LPARAM>(&change.st));
    SendMessageW(dialog, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&change));
}

int ComboSelection(HWND dialog, int id) {
    return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
}

bool Checked(HWND dialog, int id) {
    return SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

RECT WindowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

class SettingsDll : public ::testing::Test {
protected:
    void SetUp() override {
        m_market = MakeSmallMarket(TodayYmd());
        ServeMarket(&m_market);
        m_folder = TempFolder();
        RemoveTree(m_folder);
        UseFolder(m_folder);
    }
    void TearDown() override {
        Unload();
        ServeMarket(nullptr);
        SetEnvironmentVariableW(kSettingsVariable, nullptr);
        RemoveTree(m_folder);
    }

    // The module reads the variable once per load, on its first window.
    static void UseFolder(const std::wstring& folder) {
        SetEnvironmentVariableW(kSettingsVariable, folder.c_str());
    }
    std::wstring File() const { return m_folder + L"\\quillmark.ini"; }

    // Loads the module and shows its window as the terminal does; false
    // with the reason.
    ::testing::AssertionResult Load() {
        std::string error;
        m_module = ModuleLibrary::Load(ProgramFolder() + L"quillmark.dll", error);
        if (!m_module) return ::testing::AssertionFailure() << error;
        m_module->initModule("", "");
        m_module->registerCallBack(&MarketDataFunc, &RecordingJumpFunc);
        m_module->setScheme(MakeColorScheme(SchemeKind::Dark), MakeFontScheme());
        m_module->showFunc(nullptr);
        PumpPending();
        m_window = FindFundFlowWindow();
        if (!m_window) return ::testing::AssertionFailure() << "no window titled 大资金流向";
        return ::testing::AssertionSuccess();
    }
    // Lets go of the window and unloads the module, as the host does on exit.
    void Unload() {
        if (m_module) m_module->unInitModule();
        PumpPending();
        m_module.reset();
        m_window = nullptr;
    }
    HWND Window() const { return m_window; }

    Market m_market;
    std::wstring m_folder;
    std::unique_ptr<ModuleLibrary> m_module;
    HWND m_window = nullptr;
};

TEST_F(SettingsDll, ChoicesComeBackAfterTheModuleIsLoadedAgain) {
    ASSERT_TRUE(Load());
    HWND w = Window();
    ChooseComboItem(w, IDC_PERIOD_COMBO, 6);
    PickDate(w, IDC_START_PICKER, 20240109);
    PickDate(w, IDC_END_PICKER, 20240311);
    ChooseComboItem(w, IDC_INDICATOR_COMBO, 1);
    ShowList(w);
    SetWindowPos(w, nullptr, 130, 90, 900, 640, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(w, WM_EXITSIZEMOVE, 0, 0);
    PumpPending();
    const RECT placed = WindowRect(w);

    // Written when they changed, not only when the window goes.
    const WindowSettings written = ParseWindowSettings(ReadBytes(File()));
    EXPECT_EQ(written.period, 6);
    EXPECT_EQ(written.customStart, 20240109);
    EXPECT_EQ(written.customEnd, 20240311);
    EXPECT_EQ(written.indicator, 1);
    EXPECT_EQ(written.displayMode, kDisplayModeList);
    EXPECT_TRUE(written.placement.set);
    EXPECT_EQ(written.placement.left, placed.left);
    EXPECT_EQ(written.placement.bottom, placed.bottom);

    Unload();
    ASSERT_EQ(FindFundFlowWindow(), nullptr);
    ASSERT_TRUE(Load());
    w = Window();
    EXPECT_EQ(ComboSelection(w, IDC_PERIOD_COMBO), 6);
    EXPECT_EQ(PickerYmd(w, IDC_START_PICKER), 20240109);
    EXPECT_EQ(PickerYmd(w, IDC_END_PICKER), 20240311);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_START_PICKER)));
    EXPECT_EQ(ComboSelection(w, IDC_INDICATOR_COMBO), 1);
    EXPECT_TRUE(Checked(w, IDC_LIST_RADIO));
    EXPECT_FALSE(Checked(w, IDC_CHART_RADIO));
    EXPECT_EQ(Text(WindowRect(w)), Text(placed));

    // The restored range is the one a query runs on.
    PressButton(w, IDC_QUERY_BUTTON);
    PumpPending();
    const WindowSnapshot seen = Inspect(w);
    EXPECT_EQ(seen.periodStart, 20240109);
    EXPECT_EQ(seen.periodEnd, 20240311);
}

TEST_F(SettingsDll, FixedPeriodAndMaximisedWindowComeBack) {
    ASSERT_TRUE(Load());
    HWND w = Window();
    ChooseComboItem(w, IDC_PERIOD_COMBO, 3);
    ShowWindow(w, SW_MAXIMIZE);
    PumpPending();
    ASSERT_TRUE(IsZoomed(w));
    EXPECT_TRUE(ParseWindowSettings(ReadBytes(File())).placement.maximised);
    Unload();
    ASSERT_TRUE(Load());
    w = Window();
    EXPECT_EQ(ComboSelection(w, IDC_PERIOD_COMBO), 3);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_START_PICKER)));
    EXPECT_TRUE(IsZoomed(w));
    EXPECT_TRUE(Checked(w, IDC_CHART_RADIO));
}

TEST_F(SettingsDll, TheDailyDisplayComesBack) {
    ASSERT_TRUE(Load());
    HWND w = Window();
    SendMessageW(GetDlgItem(w, IDC_DAILY_RADIO), BM_CLICK, 0, 0);
    PumpPending();
    EXPECT_EQ(ParseWindowSettings(ReadBytes(File())).displayMode, kDisplayModeDaily);
    Unload();
    ASSERT_TRUE(Load());
    w = Window();
    EXPECT_TRUE(Checked(w, IDC_DAILY_RADIO));
    EXPECT_FALSE(Checked(w, IDC_CHART_RADIO));
    EXPECT_FALSE(Checked(w, IDC_LIST_RADIO));
}

// A press and release of the mouse on the middle of head `column` of the
// grid list display shows, as a user clicks it.
void ClickHead(HWND dialog, int column) {
    HWND header =
        reinterpret_cast<HWND>(SendMessageW(VisibleGridList(dialog), LVM_GETHEADER, 0, 0));
    RECT item{};
    ASSERT_TRUE(SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column),
                             reinterpret_cast<LPARAM>(&item)));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    PostMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(header, WM_LBUTTONUP, 0, at);
    PumpPending();
}

std::wstring HeadText(HWND dialog, int column) {
    HWND header =
        reinterpret_cast<HWND>(SendMessageW(VisibleGridList(dialog), LVM_GETHEADER, 0, 0));
    wchar_t text[64] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&item));
    return text;
}

// The sort arrow of a head's header item: HDF_SORTUP, HDF_SORTDOWN or 0.
int HeadArrow(HWND dialog, int column) {
    HWND header =
        reinterpret_cast<HWND>(SendMessageW(VisibleGridList(dialog), LVM_GETHEADER, 0, 0));
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&item));
    return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
}

TEST_F(SettingsDll, GridSortComesBack) {
    constexpr int kColumn = 5;
    ASSERT_TRUE(Load());
    HWND w = Window();
    ShowList(w);
    PressButton(w, IDC_QUERY_BUTTON);
    PaintNow(w);
    ClickHead(w, kColumn);  // descending
    ClickHead(w, kColumn);  // ascending
    const WindowSettings written = ParseWindowSettings(ReadBytes(File()));
    EXPECT_EQ(written.blockGrid.sortColumn, kColumn);
    EXPECT_TRUE(written.blockGrid.sortAscending);
    EXPECT_EQ(written.stockGrid.sortColumn, -1);
    const std::wstring marked = HeadText(w, kColumn);
    ASSERT_FALSE(marked.empty());
    Unload();

    ASSERT_TRUE(Load());
    w = Window();
    EXPECT_TRUE(Checked(w, IDC_LIST_RADIO));
    PressButton(w, IDC_QUERY_BUTTON);
    PaintNow(w);
    EXPECT_EQ(HeadText(w, kColumn), marked);
    EXPECT_EQ(HeadArrow(w, kColumn), HDF_SORTUP);  // the ascending arrow
    const WindowSettings reopened = ParseWindowSettings(ReadBytes(File()));
    EXPECT_EQ(reopened.blockGrid.sortColumn, kColumn);
    EXPECT_TRUE(reopened.blockGrid.sortAscending);
}

int HeadWidth(HWND dialog, int column) {
    return static_cast<int>(
        SendMessageW(VisibleGridList(dialog), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

TEST_F(SettingsDll, ColumnWidthsTheUserDraggedComeBack) {
    constexpr int kDragged = 260;
    ASSERT_TRUE(Load());
    HWND w = Window();
    ShowList(w);
    PressButton(w, IDC_QUERY_BUTTON);
    PaintNow(w);
    // A drag of the name column's divider, as the head sets it.
    SendMessageW(VisibleGridList(w), LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(kDragged, 0));
    std::vector<int> shown;
    for (int k = 0; k < 10; ++k) shown.push_back(HeadWidth(w, k));
    Unload();  // the window's end writes what it shows
    const WindowSettings written = ParseWindowSettings(ReadBytes(File()));
    EXPECT_EQ(written.blockGrid.columnWidths, shown);

    ASSERT_TRUE(Load());
    w = Window();
    PressButton(w, IDC_QUERY_BUTTON);
    PaintNow(w);
    // The same window size: the chosen widths fill it already and come back
    // as they were.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(HeadWidth(w, k), shown[k]) << "column " << k;
    EXPECT_EQ(HeadWidth(w, 1), kDragged);
}

// What the window of a fresh terminal shows.
void ExpectDefaults(HWND w, int today) {
    EXPECT_EQ(ComboSelection(w, IDC_PERIOD_COMBO), 0);
    EXPECT_EQ(ComboSelection(w, IDC_INDICATOR_COMBO), 3);
    EXPECT_TRUE(Checked(w, IDC_CHART_RADIO));
    EXPECT_EQ(PickerYmd(w, IDC_START_PICKER), today);
}

struct DamagedFile {
    const char* name;
    std::string bytes;
    bool present;
};

void PrintTo(const DamagedFile& f, std::ostream* os) { *os << f.name; }

class SettingsDllDamage : public SettingsDll, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(SettingsDllDamage, GivesDefaultsAndIsRewrittenClean) {
    const DamagedFile& damage = GetParam();
    if (damage.present) {
        CreateDirectoryW(m_folder.c_str(), nullptr);
        WriteBytes(File(), damage.bytes);
    }
    ASSERT_TRUE(Load());
    ExpectDefaults(Window(), TodayYmd());
    // Rewritten at once, while the window is open, in its clean form.
    const std::string now = ReadBytes(File());
    const WindowSettings read = ParseWindowSettings(now);
    EXPECT_NE(now, damage.bytes);
    EXPECT_EQ(SerializeWindowSettings(read), now);
    EXPECT_EQ(read.period, 0);
    EXPECT_EQ(read.indicator, 3);
    EXPECT_EQ(read.displayMode, kDisplayModeChart);
    EXPECT_TRUE(read.placement.set);  // the window's own place
}

std::string BigFile() {
    std::string s = "[Query]\nperiod=4\n";
    s.append(kSettingsFileMaxBytes, ';');
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsDllDamage,
    ::testing::Values(
        DamagedFile{"missing", "", false}, DamagedFile{"empty", "", true},
        DamagedFile{"binary", std::string("\x00\xFF\xFE[Query]\nperiod=4\n\x9C", 19), true},
        DamagedFile{"gbk text", "[Query]\nperiod=4\n; \xB4\xF3\xD7\xCA\n", true},
        DamagedFile{"over 64 KiB", BigFile(), true},
        DamagedFile{"bad values",
                    "\xEF\xBB\xBF[Query]\r\nperiod=17\r\nindicator=x\r\n[Window]\r\ndisplay=9\r\n"
                    "left=1\r\ntop=1\r\nright=0\r\nbottom=0\r\n",
                    true}));

struct FarPlacement {
    const char* name;
    RECT rect;
};

void PrintTo(const FarPlacement& f, std::ostream* os) { *os << f.name; }

class SettingsDllFar : public SettingsDll, public ::testing::WithParamInterface<FarPlacement> {};

TEST_P(SettingsDllFar, PlacementOffEveryMonitorComesBackOnScreen) {
    const RECT wanted = GetParam().rect;
    WindowSettings kept;
    kept.period = 2;
    kept.placement =
        PlacementSettings{true, wanted.left, wanted.top, wanted.right, wanted.bottom, false};
    CreateDirectoryW(m_folder.c_str(), nullptr);
    WriteBytes(File(), SerializeWindowSettings(kept));
    ASSERT_TRUE(Load());
    HWND w = Window();
    const RECT r = WindowRect(w);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST), &info));
    const RECT work = info.rcWork;
    EXPECT_GE(r.left, work.left) << Text(r);
    EXPECT_GE(r.top, work.top) << Text(r);
    EXPECT_LE(r.right, work.right) << Text(r);
    EXPECT_LE(r.bottom, work.bottom) << Text(r);
    // Kept at its size where that fits, grown to the window's minimum
    // where it is smaller, shrunk to the work area where it is larger.
    MINMAXINFO limits{};
    SendMessageW(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    ASSERT_GT(limits.ptMinTrackSize.x, 0);
    const LONG workWidth = work.right - work.left, workHeight = work.bottom - work.top;
    EXPECT_EQ(r.right - r.left,
              std::min(std::max(wanted.right - wanted.left, limits.ptMinTrackSize.x), workWidth));
    EXPECT_EQ(r.bottom - r.top,
              std::min(std::max(wanted.bottom - wanted.top, limits.ptMinTrackSize.y), workHeight));
    EXPECT_EQ(ComboSelection(w, IDC_PERIOD_COMBO), 2);
    // What is kept now is where the window is.
    const PlacementSettings now = ParseWindowSettings(ReadBytes(File())).placement;
    EXPECT_EQ(Text(RECT{now.left, now.top, now.right, now.bottom}), Text(r));
}

INSTANTIATE_TEST_SUITE_P(
    Places, SettingsDllFar,
    ::testing::Values(FarPlacement{"far right", {50000, 300, 50900, 940}},
                      FarPlacement{"far above left", {-99000, -99000, -98200, -98400}},
                      FarPlacement{"larger than the screen", {-90000, 10, -86000, 5010}}));

TEST_F(SettingsDll, UnreadableFileGivesDefaultsAndIsReported) {
    // A folder where the file should be: it can be neither read nor replaced.
    CreateDirectoryW(m_folder.c_str(), nullptr);
    ASSERT_TRUE(CreateDirectoryW(File().c_str(), nullptr));
    DebugOutputCapture reports;
    ASSERT_TRUE(Load());
    ExpectDefaults(Window(), TodayYmd());
    EXPECT_EQ(reports.CountContaining({L"LoadSettings"}), 1) << reports.Dump();
    EXPECT_GE(reports.CountContaining({L"WriteSettings"}), 1) << reports.Dump();
    ChooseComboItem(Window(), IDC_PERIOD_COMBO, 4);
    EXPECT_EQ(ComboSelection(Window(), IDC_PERIOD_COMBO), 4);
}

TEST_F(SettingsDll, UnwritableFolderDoesNotStopTheWindow) {
    // The folder's parent is a file: the folder can be neither made nor
    // written to.
    CreateDirectoryW(m_folder.c_str(), nullptr);
    const std::wstring blocker = m_folder + L"\\blocker";
    WriteBytes(blocker, "not a folder");
    UseFolder(blocker + L"\\settings");
    DebugOutputCapture reports;
    ASSERT_TRUE(Load());
    HWND w = Window();
    ASSERT_TRUE(IsWindowVisible(w));
    ExpectDefaults(w, TodayYmd());
    ChooseComboItem(w, IDC_PERIOD_COMBO, 2);
    PressButton(w, IDC_QUERY_BUTTON);
    PumpPending();
    EXPECT_TRUE(Inspect(w).hasResults);
    EXPECT_EQ(ComboSelection(w, IDC_PERIOD_COMBO), 2);
    EXPECT_GE(reports.CountContaining({L"WriteSettings"}), 2) << reports.Dump();
    Unload();
    EXPECT_EQ(FindFundFlowWindow(), nullptr);
    EXPECT_EQ(GetFileAttributesW((blocker + L"\\settings").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
