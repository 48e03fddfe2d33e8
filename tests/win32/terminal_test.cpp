// quillhost.exe started as its own process from the test's folder (where the
// build puts quillmark.dll and VEKCtrl.dll too): the tour writes its seven
// screenshots, and every wrong option is answered with one line and exit 2.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tests/native/png_reader.h"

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
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(L"quillhost.exe", &command[0], nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    if (started) {
        std::pair<HANDLE, std::string*> outPipe{outRead, &run.out}, errPipe{errRead, &run.err};
        HANDLE readers[2] = {CreateThread(nullptr, 0, Drain, &outPipe, 0, nullptr),
                             CreateThread(nullptr, 0, Drain, &errPipe, 0, nullptr)};
        WaitForSingleObject(process.hProcess, INFINITE);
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

const char* const kShots[] = {"01-opened.png",      "02-block-chart.png", "03-hover-tip.png",
                              "04-stock-chart.png", "05-back.png",        "06-block-list.png",
                              "07-stock-list.png"};

TEST(TerminalTour, WritesSevenScreenshotsOfTheModulesWindow) {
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

INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalOptionsError,
    ::testing::Values(BadOption{L"--bogus", "--bogus"}, BadOption{L"stray", "stray"},
                      BadOption{L"--scheme", "--scheme"}, BadOption{L"--scheme blue", "blue"},
                      BadOption{L"--market", "--market"}, BadOption{L"--tour", "--tour"},
                      BadOption{L"--scheme dark --scheme", "--scheme"},
                      BadOption{L"--market Z:\\no\\such\\market", "market"},
                      BadOption{L"--tour quillhost.exe\\shots", "quillhost.exe"}));

}  // namespace
