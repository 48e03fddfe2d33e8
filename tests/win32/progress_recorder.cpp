#include "tests/win32/progress_recorder.h"

#include <commctrl.h>

#include "win/gbk_text.h"

ProgressRecorder* ProgressRecorder::s_self = nullptr;

namespace {
WNDPROC Subclass(HWND hwnd, WNDPROC proc) {
    return reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
}
}  // namespace

ProgressRecorder::ProgressRecorder(HWND text, HWND bar) : m_text(text), m_bar(bar) {
    QueryPerformanceFrequency(&m_frequency);
    QueryPerformanceCounter(&m_start);
    s_self = this;
    m_textProc = Subclass(text, &Proc);
    m_barProc = Subclass(bar, &Proc);
}

ProgressRecorder::~ProgressRecorder() {
    Subclass(m_text, m_textProc);
    Subclass(m_bar, m_barProc);
    s_self = nullptr;
}

std::vector<std::string> ProgressRecorder::Events() const {
    std::vector<std::string> texts;
    for (const Event& e : events) texts.push_back(e.what);
    return texts;
}

double ProgressRecorder::Now() const {
    if (m_clock) return m_clock();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - m_start.QuadPart) * 1000.0 /
           static_cast<double>(m_frequency.QuadPart);
}

LRESULT CALLBACK ProgressRecorder::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ProgressRecorder* self = s_self;
    const bool isText = hwnd == self->m_text;
    std::string what;
    if (isText && msg == WM_SETTEXT)
        what = "T:" + WideToGbk(reinterpret_cast<const wchar_t*>(lParam));
    if (!isText && msg == PBM_SETRANGE32)
        what = "R:" + std::to_string(static_cast<int>(wParam)) + "-" +
               std::to_string(static_cast<int>(lParam));
    if (!isText && msg == PBM_SETPOS) what = "P:" + std::to_string(static_cast<int>(wParam));
    if (!isText && msg == WM_SHOWWINDOW) what = wParam ? "show" : "hide";
    if (!isText && msg == WM_PAINT) ++self->barPaints;
    if (!what.empty()) self->events.push_back(Event{what, self->Now()});
    return CallWindowProcW(isText ? self->m_textProc : self->m_barProc, hwnd, msg, wParam, lParam);
}
