/*
 * Runs the terminal's main window, from building its menu and controls to ending the message loop.
 * Create registers the class and makes the window, and the creation message builds the controls
 * before that call returns. Menu, button and tour commands all arrive as WM_COMMAND and lead to
 * the module's showFunc or to closing. Jump requests come back through a static callback that
 * finds the live window in g_jumpTarget and writes to its status bar. A tour advances by one
 * posted message per step, and every way of closing ends in OnDestroy, which shuts the module down
 * and then posts the quit message.
 */
#include "host/terminal/terminal_window.h"

#include <commctrl.h>

#include <cstdio>

#include "host/terminal/jump_status.h"
#include "host/terminal/module_library.h"
#include "host/terminal/terminal_ids.h"
#include "win/gbk_text.h"

namespace {

constexpr wchar_t kClassName[] = L"QuillhostTerminal";
constexpr UINT kTourStepMessage = WM_APP + 1;

// The jump function has no context argument: the window it reports to.
TerminalWindow* g_jumpTarget = nullptr;

// Attaching the popup with MF_POPUP makes it part of the bar, so destroying the bar, by hand or
// with its window, frees both menus.
HMENU BuildMenu(const std::wstring& moduleTitle) {
    HMENU functions = CreatePopupMenu();
    AppendMenuW(functions, MF_STRING, kShowModuleCommand, moduleTitle.c_str());
    AppendMenuW(functions, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(functions, MF_STRING, kExitCommand, L"退出(&X)");
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(functions), L"功能(&F)");
    return bar;  // owned by the window once set
}

}  // namespace

TerminalWindow::TerminalWindow(ModuleLibrary& module, std::wstring moduleTitle,
                               std::wstring marketLine)
    : m_module(module),
      m_moduleTitle(std::move(moduleTitle)),
      m_marketLine(std::move(marketLine)) {}

// DestroyWindow delivers WM_DESTROY before it returns, so OnDestroy runs while this class's
// override and members still exist; in the base destructor it would be too late for both.
TerminalWindow::~TerminalWindow() {
    if (Window()) DestroyWindow(Window());
    if (g_jumpTarget == this) g_jumpTarget = nullptr;
}

bool TerminalWindow::Create() {
    // ICC_BAR_CLASSES registers the status bar's class, which OnCreate needs while the window is
    // being made.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &WindowBase::ClassProcedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // A system colour used as a class brush is passed as its index plus one, so that index 0 is
    // not taken for no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
    // Top left and small, clear of the module's window, which centres itself.
    const std::wstring caption = L"Quillmark 终端";
    HMENU menu = BuildMenu(m_moduleTitle);
    if (!CreateOwnWindow(0, kClassName, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                         RECT{10, 10, 490, 200}, nullptr, menu, wc.hInstance)) {
        DestroyMenu(menu);  // a window that was not made does not own it
        return false;
    }
    g_jumpTarget = this;
    ShowWindow(Window(), SW_SHOW);
    UpdateWindow(Window());
    return true;
}

// Call after Create: the step message needs a window to go to. The tour is stored before posting
// because OnTourStep ignores the message without one.
void TerminalWindow::StartTour(std::unique_ptr<TourRunner> tour) {
    m_tour = std::move(tour);
    PostMessageW(Window(), kTourStepMessage, 0, 0);
}

void TerminalWindow::SetStatus(const std::wstring& text) {
    if (m_status) SendMessageW(m_status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int QUILL_STDCALL TerminalWindow::JumpFunc(const char* code, short market, int, int, int, int,
                                           int) {
    if (g_jumpTarget) g_jumpTarget->SetStatus(Utf8ToWide(JumpStatusText(code, market)));
    return 1;
}

// Returning -1 from WM_CREATE makes the window's creation fail, which Create reports as false.
LRESULT TerminalWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_CREATE:
            return OnCreate() ? 0 : -1;
        case WM_COMMAND:
            OnCommand(LOWORD(wp));
            return 0;
        case WM_SIZE:
            OnSize();
            return 0;
        case kTourStepMessage:
            OnTourStep();
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
    }
    return CallDefault(msg, wp, lp);
}

bool TerminalWindow::OnCreate() {
    // GB2312 charset: the font mapper then picks a face with Chinese glyphs
    // even where no font of that name is installed.
    LOGFONTW description{};
    // A negative height asks for 12 pixels of character height, not of the whole cell.
    description.lfHeight = -12;
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = GB2312_CHARSET;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    lstrcpynW(description.lfFaceName, L"宋体", LF_FACESIZE);
    m_font = MakeFont(description);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    HWND button = CreateWindowExW(
        0, L"BUTTON", m_moduleTitle.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 12,
        12, 140, 30, Window(), reinterpret_cast<HMENU>(kShowModuleCommand), instance, nullptr);
    HWND label =
        CreateWindowExW(0, L"STATIC", m_marketLine.c_str(), WS_CHILD | WS_VISIBLE, 12, 54, 440, 20,
                        Window(), reinterpret_cast<HMENU>(kMarketLabelId), instance, nullptr);
    // Created with no size because the bar places itself along the parent's bottom edge on
    // WM_SIZE.
    m_status =
        CreateWindowExW(0, STATUSCLASSNAMEW, L"就绪", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0,
                        0, 0, Window(), reinterpret_cast<HMENU>(kStatusBarId), instance, nullptr);
    if (!button || !label || !m_status) return false;
    for (HWND control : {button, label, m_status})
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.get()), FALSE);
    return true;
}

void TerminalWindow::OnCommand(int id) {
    if (id == kShowModuleCommand) {
        m_module.showFunc(this);  // the parent is opaque to the module
    } else if (id == kExitCommand) {
        DestroyWindow(Window());
    }
}

void TerminalWindow::OnSize() {
    // The bar measures its parent itself, so zero arguments suffice. WM_SIZE may come before the
    // bar exists, hence the test.
    if (m_status) SendMessageW(m_status, WM_SIZE, 0, 0);
}

void TerminalWindow::OnTourStep() {
    if (!m_tour) return;
    // RunNext dispatches queued messages while it settles. The next step is posted only after it
    // returns, so steps never nest.
    if (!m_tour->RunNext()) {
        m_tourFailed = true;
        std::fprintf(stderr, "quillhost: %s\n", m_tour->Error().c_str());
        DestroyWindow(Window());
        return;
    }
    std::printf("quillhost: wrote %s\n", m_tour->Screenshots().back().c_str());
    std::fflush(stdout);
    if (m_tour->Done()) {
        DestroyWindow(Window());
        return;
    }
    PostMessageW(Window(), kTourStepMessage, 0, 0);
}

void TerminalWindow::OnDestroy() {
    // The module's window goes before the terminal's loop ends, while the
    // DLL is still loaded.
    m_module.unInitModule();
    if (g_jumpTarget == this) g_jumpTarget = nullptr;
    PostQuitMessage(0);
}
