// quillhost.exe: our host terminal. Loads quillmark.dll from its own folder,
// hands it the market data and jump functions and a colour scheme, and
// opens its window from a menu item or a button; --tour plays a scripted
// tour with screenshots and exits. The window opens on the terminal's date:
// --today or the local date, stated in the process environment.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/civil_date.h"
#include "host/data_function.h"
#include "host/file_path.h"
#include "host/market_dir.h"
#include "host/synthetic_market.h"
#include "host/terminal/error_report.h"
#include "host/terminal/host_schemes.h"
#include "host/terminal/message_loop.h"
#include "host/terminal/module_library.h"
#include "host/terminal/terminal_options.h"
#include "host/terminal/terminal_window.h"
#include "host/terminal/tour.h"
#include "hostapi/opening_date.h"
#include "win/gbk_text.h"

namespace {

constexpr int kExitBadInput = 2;
constexpr int kExitFailure = 1;

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "quillhost: %s\n", message.c_str());
    std::fflush(stderr);
    return code;
}

std::vector<std::string> Arguments() {
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv) return args;
    for (int i = 1; i < count; ++i) args.push_back(WideToUtf8(argv[i]));
    LocalFree(argv);
    return args;
}

int LocalToday() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now.wYear * 10000 + now.wMonth * 100 + now.wDay;
}

bool PrepareTourFolder(const std::string& dir, std::string& error) {
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::u8path(dir);
    std::filesystem::create_directories(path, ec);
    if (!std::filesystem::is_directory(path, ec)) {
        error = "cannot create the tour folder '" + NormalisePath(dir) + "'";
        return false;
    }
    return true;
}

int RunTerminal(const TerminalOptions& options) {
    // One date for the synthetic market's end and the window, taken once: a
    // start just before midnight gives no window a day past its data.
    const int today = options.today ? options.today : LocalToday();
    Market market;
    std::wstring marketLine;
    if (!options.marketDir.empty()) {
        std::string error;
        // The loader takes UTF-8 paths, as the options are.
        if (!LoadMarketDirectory(options.marketDir, market, error)) {
            const int code = Fail(kExitBadInput, error);
            if (options.tourDir.empty() && !StandardErrorIsCaptured())
                ShowErrorBox(u8"行情目录无法读取:\n" + error);
            return code;
        }
        marketLine = L"行情: " + Utf8ToWide(options.marketDir);
        if (options.today) marketLine += L", 今日 " + Utf8ToWide(FormatIsoDate(today));
    } else {
        market = MakeSyntheticMarket(kDefaultSyntheticSeed, today);
        marketLine = L"行情: 合成市场, 截至 " + Utf8ToWide(FormatIsoDate(today));
    }
    // The module reads the date when it opens its window.
    SetEnvironmentVariableA(kOpeningDateVariable, FormatIsoDate(today).c_str());
    marketLine += L"; " + std::to_wstring(market.blocks.size()) + L" 个板块, " +
                  std::to_wstring(market.stocks.size()) + L" 只股票";
    if (!options.tourDir.empty()) {
        std::string error;
        if (!PrepareTourFolder(options.tourDir, error)) return Fail(kExitBadInput, error);
    }

    std::string error;
    std::unique_ptr<ModuleLibrary> module =
        ModuleLibrary::Load(ProgramFolder() + L"quillmark.dll", error);
    if (!module) return Fail(kExitFailure, error);

    ServeMarket(&market);
    const std::wstring title = module->Title();
    module->initModule("", "");
    module->registerCallBack(MarketDataFunc, TerminalWindow::JumpFunc);
    module->setScheme(MakeColorScheme(options.scheme), MakeFontScheme());

    int exitCode = 0;
    {
        TerminalWindow window(*module, title.empty() ? L"大资金流向" : title, marketLine);
        if (!window.Create()) {
            module->unInitModule();
            ServeMarket(nullptr);
            return Fail(kExitFailure, "cannot create the terminal window");
        }
        if (!options.tourDir.empty()) {
            window.StartTour(
                std::make_unique<TourRunner>(options.tourDir, DefaultTourSteps(), window.Handle()));
        }
        RunMessageLoop();
        exitCode = window.TourExitCode();
    }
    // The window's destruction called KX_UnInitModule; only then the DLL goes.
    module.reset();
    ServeMarket(nullptr);
    return exitCode;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    TerminalOptions options;
    std::string error;
    if (!ParseTerminalOptions(Arguments(), options, error)) return Fail(kExitBadInput, error);
    if (options.help) {
        std::fputs(TerminalUsage(), stdout);
        return 0;
    }
    return RunTerminal(options);
}
