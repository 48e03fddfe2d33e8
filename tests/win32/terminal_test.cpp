// quillhost.exe started as its own process from the test's folder (where the
// build puts quillmark.dll and VEKCtrl.dll too): the tour writes its twelve
// screenshots; --today opens the window on an older market's day; every
// wrong option and bad market is answered with one line and exit 2, and a
// bad market with a message box too when no program reads standard error.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "host/market_dir.h"
#include "host/synthetic_market.h"
#include "tests/support/fresh_settings.h"
#include "tests/support/png_reader.h"

namespace {

struct HostRun {
    DWORD exitCode = 0xFFFFFFFF;
    std::string out;
    std::string err;
};

// Reads a pipe to its end on a thread of its own, so that neither pipe can
// fill up and stall the program while the other is read.
DWORD WINAPI Drain(void* param) {
    auto* pipe = static_cast<std::pair<HANDLE, std::string*>*>(param);
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe->first, buffer, sizeof buffer, &got, nullptr) && got > 0)
        pipe->second->append(buffer, got);
    return 0;
}

// Far longer than any run of the terminal here takes.
constexpr DWORD kHostSeconds = 120;

// Runs quillhost.exe with `args` and waits for it to end.
HostRun RunHost(const std::wstring& args) {
    HostRun run;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
    if (!CreatePipe(&outRead, &outWrite, &inherit, 0) ||
        !CreatePipe(&errRead, &errWrite, &inherit, 0)) {
        ADD_FAILURE() << "no pipes";
        return run;
    }
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    std::wstring command = L"quillhost.exe " + args;
    // Each run opens the window as on a fresh user account.
    testsupport::ForgetRememberedChoices();
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(L"quillhost.exe", &command[0], nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    if (started) {
        std::pair<HANDLE, std::string*> outPipe{outRead, &run.out}, errPipe{errRead, &run.err};
        HANDLE readers[2] = {CreateThread(nullptr, 0, Drain, &outPipe, 0, nullptr),
                             CreateThread(nullptr, 0, Drain, &errPipe, 0, nullptr)};
        // A terminal that opened its window instead of ending waits for a
        // user: it is ended, and the test fails, instead of holding the run.
        if (WaitForSingleObject(process.hProcess, kHostSeconds * 1000) == WAIT_TIMEOUT) {
            ADD_FAILURE() << "quillhost.exe still runs after " << kHostSeconds << " s";
            TerminateProcess(process.hProcess, 99);
            WaitForSingleObject(process.hProcess, INFINITE);
        }
        WaitForMultipleObjects(2, readers, TRUE, INFINITE);
        for (HANDLE reader : readers) CloseHandle(reader);
        GetExitCodeProcess(process.hProcess, &run.exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        ADD_FAILURE() << "quillhost.exe did not start: " << GetLastError();
    }
    CloseHandle(outRead);
    CloseHandle(errRead);
    return run;
}

std::string Utf8(const std::wstring& wide) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &out[0], n, nullptr, nullptr);
    return out;
}

// Removes a folder of files.
void RemoveFolder(const std::wstring& dir) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((dir + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            DeleteFileW((dir + L"\\" + found.cFileName).c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(dir.c_str());
}

// A fresh, empty folder under the temporary folder.
std::wstring FreshFolder(const wchar_t* name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring dir = std::wstring(temp) + name + std::to_wstring(GetCurrentProcessId());
    RemoveFolder(dir);
    return dir;
}

// How many distinct colours an image shows.
size_t DistinctColours(const DecodedPng& png) {
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 2 < png.rgb.size(); i += 3)
        colours.insert(png.rgb[i] | (png.rgb[i + 1] << 8) | (png.rgb[i + 2] << 16));
    return colours.size();
}

// The share of pixels in which two images of one size differ.
double ChangedShare(const DecodedPng& a, const DecodedPng& b) {
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 1.0;
    size_t changed = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3)
        changed +=
            a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2];
    return static_cast<double>(changed) / (a.rgb.size() / 3);
}

const char* const kShots[] = {"01-opened.png",        "02-block-chart.png", "03-hover-tip.png",
                              "04-stock-chart.png",   "05-back.png",        "06-block-list.png",
                              "07-stock-list.png",    "08-daily-block.png", "09-compare-pick.png",
                              "10-daily-compare.png", "11-sorted-list.png", "12-grid-menu.png"};

TEST(TerminalTour, WritesTwelveScreenshotsOfTheModulesWindow) {
    const std::wstring dir = FreshFolder(L"quill-tour-");
    const HostRun run = RunHost(L"--tour \"" + dir + L"\"");
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(run.err, "");

    std::vector<DecodedPng> shots;
    for (const char* name : kShots) {
        const std::string path = Utf8(dir) + "\\" + name;
        EXPECT_NE(run.out.find(name), std::string::npos) << "not reported: " << name;
        DecodedPng png;
        std::string error;
        ASSERT_TRUE(DecodePng(ReadFileBytes(path), png, error)) << path << ": " << error;
        // The whole window: the template's controls need more than 600 x 400.
        EXPECT_GT(png.width, 600) << name;
        EXPECT_GT(png.height, 400) << name;
        EXPECT_LT(png.width, 4000) << name;
        EXPECT_LT(png.height, 4000) << name;
        shots.push_back(std::move(png));
    }
    for (const DecodedPng& shot : shots) {
        EXPECT_EQ(shot.width, shots[0].width);
        EXPECT_EQ(shot.height, shots[0].height);
    }
    // Not blank: the opened window shows its controls and their texts.
    EXPECT_GT(DistinctColours(shots[0]), 8u);
    // Each step changes what the window shows: the chart after the query, the
    // tip, the stock chart, the block list and the stock list.
    EXPECT_GT(ChangedShare(shots[0], shots[1]), 0.05);
    EXPECT_GT(ChangedShare(shots[1], shots[2]), 0.0);
    EXPECT_LT(ChangedShare(shots[1], shots[2]), 0.05);  // only the tip
    EXPECT_GT(ChangedShare(shots[1], shots[3]), 0.05);
    EXPECT_GT(ChangedShare(shots[3], shots[5]), 0.05);
    EXPECT_GT(ChangedShare(shots[5], shots[6]), 0.05);
    // Back from the stock chart shows the block chart again.
    EXPECT_LT(ChangedShare(shots[1], shots[4]), 0.01);
    // The 逐日 display of the block entered, the block list again, and the
    // comparison of two blocks picked there.
    EXPECT_GT(ChangedShare(shots[6], shots[7]), 0.05);
    EXPECT_GT(ChangedShare(shots[7], shots[8]), 0.05);
    EXPECT_GT(ChangedShare(shots[7], shots[9]), 0.05);
    // The block list again, its rows in another order than at first (by
    // 涨幅), then its right-click menu open over it: the menu and the
    // selection, which moves to the row clicked, change, the rows stay, and
    // the picture keeps the window's size (the menu lies inside it).
    EXPECT_GT(ChangedShare(shots[5], shots[10]), 0.05);
    EXPECT_GT(ChangedShare(shots[10], shots[11]), 0.002);
    EXPECT_LT(ChangedShare(shots[10], shots[11]), 0.15);
    // The shots stay for a look when something failed.
    if (HasFailure())
        std::printf("tour screenshots kept in %s\n", Utf8(dir).c_str());
    else
        RemoveFolder(dir);
}

struct BadOption {
    const wchar_t* args;
    const char* mention;  // what the error line names
};

class TerminalOptionsError : public ::testing::TestWithParam<BadOption> {};

TEST_P(TerminalOptionsError, IsOneLineAndExitCodeTwo) {
    const HostRun run = RunHost(GetParam().args);
    EXPECT_EQ(run.exitCode, 2u);
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.rfind("quillhost: ", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;  // one line, ended
    EXPECT_NE(run.err.find(GetParam().mention), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

// The tour's screenshots of one run, by step.
std::vector<DecodedPng> ReadShots(const std::wstring& dir) {
    std::vector<DecodedPng> shots;
    for (const char* name : kShots) {
        DecodedPng png;
        std::string error;
        if (!DecodePng(ReadFileBytes(Utf8(dir) + "\\" + name), png, error)) break;
        shots.push_back(std::move(png));
    }
    return shots;
}

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

// A market directory of the synthetic market that ends on a day long past,
// served from its files, against the synthetic market of that day built by
// the terminal itself: both windows open on that day with --today, so their
// queries and every screenshot of the tour agree; the same files opened a
// year later show a different, empty month.
TEST(TerminalToday, OpensAnOlderMarketOnItsDay) {
    constexpr int kDay = 20230630;
    const std::wstring market = FreshFolder(L"quill-old-market-");
    std::string error;
    ASSERT_TRUE(
        SaveMarketDirectory(Utf8(market), MakeSyntheticMarket(kDefaultSyntheticSeed, kDay), error))
        << error;
    const std::wstring fromFiles = FreshFolder(L"quill-today-files-");
    const std::wstring synthetic = FreshFolder(L"quill-today-synthetic-");
    const std::wstring yearLater = FreshFolder(L"quill-today-later-");

    HostRun run =
        RunHost(L"--market " + Quoted(market) + L" --today 2023-06-30 --tour " + Quoted(fromFiles));
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    run = RunHost(L"--today 2023-06-30 --tour " + Quoted(synthetic));
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    // No bar to hover a year after the data: the tour may stop after the query.
    RunHost(L"--market " + Quoted(market) + L" --today 2024-06-28 --tour " + Quoted(yearLater));

    const std::vector<DecodedPng> a = ReadShots(fromFiles), b = ReadShots(synthetic),
                                  later = ReadShots(yearLater);
    ASSERT_EQ(a.size(), std::size(kShots));
    ASSERT_EQ(b.size(), std::size(kShots));
    ASSERT_GE(later.size(), 2u);
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(kShots[i]);
        // The same market and day: the same figures, bars and dates. A
        // sliver is allowed for a figure the window may show of the run
        // itself, such as its duration.
        EXPECT_LT(ChangedShare(a[i], b[i]), 0.002);
    }
    EXPECT_GT(ChangedShare(a[1], a[0]), 0.05) << "the query showed the market's blocks";
    EXPECT_GT(ChangedShare(a[1], later[1]), 0.05) << "a year later the month holds no data";

    if (HasFailure()) {
        std::printf("screenshots kept in %s, %s and %s\n", Utf8(fromFiles).c_str(),
                    Utf8(synthetic).c_str(), Utf8(yearLater).c_str());
    } else {
        for (const std::wstring& dir : {fromFiles, synthetic, yearLater}) RemoveFolder(dir);
    }
    RemoveFolder(market);
}

// A small market whose days.csv gives one stock's day twice, in a folder
// whose name is no ANSI text in every locale.
std::wstring MarketWithRepeatedDay() {
    Market m;
    MarketStock s;
    s.market = 1;
    s.code = "600001";
    s.name = "A";
    s.price = 10;
    s.floatShares = 1e6f;
    s.days = {{20240108, 1, 1, 1, 1, 100, 100}, {20240109, 1, 1, 1, 1, 100, 100}};
    m.stocks.push_back(s);
    m.blocks.push_back({"B", {0}});
    m.Reindex();
    const std::wstring dir = FreshFolder(L"quill-重复日期-");
    std::string error;
    EXPECT_TRUE(SaveMarketDirectory(Utf8(dir), m, error)) << error;
    std::ofstream(std::filesystem::path(dir) / "days.csv", std::ios::binary | std::ios::app)
        << "1,600001,2024-01-09,2,2,2,2,200,200\n";
    return dir;
}

// The error output when it is one line, without its line break (the C
// runtime writes "\r\n"); empty otherwise.
std::string OneLine(const std::string& err) {
    const size_t end = err.find('\n');
    if (end == std::string::npos || end + 1 != err.size()) return "";
    return err.substr(0, end > 0 && err[end - 1] == '\r' ? end - 1 : end);
}

TEST(TerminalMarketErrors, NameTheStockTheDateAndOnePath) {
    const std::wstring repeated = MarketWithRepeatedDay();
    HostRun run = RunHost(L"--market " + Quoted(repeated));
    EXPECT_EQ(run.exitCode, 2u);
    EXPECT_EQ(OneLine(run.err),
              "quillhost: days.csv:4: duplicate date 2024-01-09 for stock 1 600001")
        << run.err;
    RemoveFolder(repeated);

    // Written with both separators and doubled ones; named with one.
    std::wstring missing = FreshFolder(L"quill-no-market-");
    std::wstring messy = missing;
    for (wchar_t& c : messy) {
        if (c == L'\\') c = L'/';
    }
    run = RunHost(L"--market " + Quoted(messy + L"//"));
    EXPECT_EQ(run.exitCode, 2u);
    EXPECT_EQ(OneLine(run.err),
              "quillhost: stocks.csv: cannot read " + Utf8(missing) + "\\stocks.csv")
        << run.err;
}

// A field holding a NUL and a raw CR is quoted escaped: the one line of the
// error reaches its end, as a box and a console show it.
TEST(TerminalMarketErrors, AFieldIsQuotedEscapedOnOneLine) {
    const std::wstring dir = MarketWithRepeatedDay();
    const char bad[] = "1,600001,2024-01-10,1\0\r2,1,1,1,100,100\n";
    // Over the repeated day's line, so that this bad row is the first error.
    std::ofstream(std::filesystem::path(dir) / "days.csv", std::ios::binary | std::ios::trunc)
        << "market,code,date,open,high,low,close,volume,amount\n"
        << "1,600001,2024-01-08,1,1,1,1,100,100\n"
        << std::string(bad, sizeof bad - 1);
    HostRun run = RunHost(L"--market " + Quoted(dir));
    EXPECT_EQ(run.exitCode, 2u);
    EXPECT_EQ(OneLine(run.err), "quillhost: days.csv:3: unparsable number '1\\x00\\r2'") << run.err;
    RemoveFolder(dir);
}

// quillhost.exe started with its standard error on the NUL device, as a
// program started without a console has none that anyone reads.
class UnreadHost {
public:
    explicit UnreadHost(const std::wstring& args) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        m_nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                            OPEN_EXISTING, 0, nullptr);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = m_nul;
        startup.hStdError = m_nul;
        std::wstring command = L"quillhost.exe " + args;
        testsupport::ForgetRememberedChoices();
        if (!CreateProcessW(L"quillhost.exe", &command[0], nullptr, nullptr, TRUE, 0, nullptr,
                            nullptr, &startup, &m_process))
            ADD_FAILURE() << "quillhost.exe did not start: " << GetLastError();
    }
    ~UnreadHost() {
        if (m_process.hProcess) {
            if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(m_process.hProcess, 99);
            CloseHandle(m_process.hThread);
            CloseHandle(m_process.hProcess);
        }
        if (m_nul != INVALID_HANDLE_VALUE) CloseHandle(m_nul);
    }

    // Waits up to `seconds` for the process to end; its exit code, or
    // STILL_ACTIVE when it has not ended.
    DWORD WaitForExit(DWORD seconds) {
        if (!m_process.hProcess) return STILL_ACTIVE;
        WaitForSingleObject(m_process.hProcess, seconds * 1000);
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(m_process.hProcess, &code);
        return code;
    }

    // The process's message box, looked for until it shows or the process
    // ends (at most `seconds`).
    HWND FindBox(DWORD seconds) {
        for (DWORD waited = 0; waited < seconds * 10; ++waited) {
            HWND box = FindWindowW(L"#32770", L"Quillmark 终端");
            DWORD owner = 0;
            if (box) GetWindowThreadProcessId(box, &owner);
            if (box && owner == m_process.dwProcessId) return box;
            if (WaitForSingleObject(m_process.hProcess, 100) == WAIT_OBJECT_0) return nullptr;
        }
        return nullptr;
    }

private:
    HANDLE m_nul = INVALID_HANDLE_VALUE;
    PROCESS_INFORMATION m_process{};
};

BOOL CALLBACK CollectText(HWND window, LPARAM param) {
    wchar_t text[512] = {};
    // WM_GETTEXT, which reaches a control of another process.
    SendMessageW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    *reinterpret_cast<std::wstring*>(param) += text;
    return TRUE;
}

TEST(TerminalMarketErrors, ShowABoxWhenNoProgramReadsStandardError) {
    const std::wstring repeated = MarketWithRepeatedDay();
    {
        UnreadHost host(L"--market " + Quoted(repeated));
        HWND box = host.FindBox(60);
        ASSERT_NE(box, nullptr) << "no message box; exit code " << host.WaitForExit(0);
        std::wstring text;
        EnumChildWindows(box, CollectText, reinterpret_cast<LPARAM>(&text));
        EXPECT_NE(text.find(L"days.csv:4: duplicate date 2024-01-09 for stock 1 600001"),
                  std::wstring::npos)
            << Utf8(text);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(host.WaitForExit(60), 2u) << "the box's OK ends the terminal";
    }
    {
        // The tour runs without anyone at the screen: no box.
        const std::wstring shots = FreshFolder(L"quill-box-tour-");
        UnreadHost host(L"--market " + Quoted(repeated) + L" --tour " + Quoted(shots));
        EXPECT_EQ(host.WaitForExit(60), 2u);
        EXPECT_EQ(host.FindBox(0), nullptr);
        RemoveFolder(shots);
    }
    RemoveFolder(repeated);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalOptionsError,
    ::testing::Values(BadOption{L"--bogus", "--bogus"}, BadOption{L"stray", "stray"},
                      BadOption{L"--scheme", "--scheme"}, BadOption{L"--scheme blue", "blue"},
                      BadOption{L"--market", "--market"}, BadOption{L"--tour", "--tour"},
                      BadOption{L"--scheme dark --scheme", "--scheme"},
                      BadOption{L"--market Z:\\no\\such\\market", "market"},
                      BadOption{L"--today", "--today"},
                      BadOption{L"--today 2024-13-01", "2024-13-01"},
                      BadOption{L"--today 3000-01-01 --market x", "3000-01-01"},
                      BadOption{L"--tour quillhost.exe\\shots", "quillhost.exe"}));

}  // namespace
