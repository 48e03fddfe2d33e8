#include "dialog/query_progress.h"

#include <commctrl.h>

#include "dialog/resource.h"
#include "win/child_window.h"
#include "win/gbk_text.h"

namespace {

constexpr int64_t kMicrosecondsPerMs = 1000;

// Esc as the pump meets it: a key message, or a system key message when no
// window has the focus (the run disables the focused control), without Alt,
// whose Esc switches windows.
bool IsEscapeKey(const MSG& msg) {
    constexpr LPARAM kAltDown = LPARAM{1} << 29;
    return (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE &&
           (msg.lParam & kAltDown) == 0;
}

}  // namespace

// The performance counter: a read costs well under a microsecond, where a
// look at the queue is a round trip to the window system; the tick count is
// cheaper still but advances in steps of up to 16 ms, too coarse for a
// 10 ms interval.
int64_t QueryProgress::PerformanceCounterMicroseconds() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    const int64_t f = frequency.QuadPart > 0 ? frequency.QuadPart : 1;
    // In two parts, so that a long uptime does not overflow the product.
    return now.QuadPart / f * 1000000 + now.QuadPart % f * 1000000 / f;
}

QueryProgress::QueryProgress(Clock clock) : m_clock(std::move(clock)) {
    if (!m_clock) m_clock = &PerformanceCounterMicroseconds;
}

QueryProgress::~QueryProgress() = default;

void QueryProgress::Attach(HWND dialog) {
    m_dialog = dialog;
    m_text = m_bar = nullptr;
    m_shown = Display();
    if (dialog) {
        // The block grid carries the same id as the progress static, so the
        // static is looked up by id and class among the dialog's own children.
        m_text = FindChildWindow(dialog, IDC_PROGRESS_STATIC, L"Static");
        m_bar = GetDlgItem(dialog, IDC_PROGRESS_BAR);
    }
    if (m_text) m_shown.text = GetWindowTextGbk(m_text);
    if (m_bar) {
        m_shown.barShown = (GetWindowLongPtrW(m_bar, GWL_STYLE) & WS_VISIBLE) != 0;
        PBRANGE range{};
        SendMessageW(m_bar, PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
        m_shown.low = range.iLow;
        m_shown.high = range.iHigh;
        m_shown.pos = static_cast<int>(SendMessageW(m_bar, PBM_GETPOS, 0, 0));
    }
    m_reported = m_shown;
    m_running = false;
}

void QueryProgress::SetText(const char* text) {
    m_reported.text = text ? text : "";
    if (!m_running) Update();
}

void QueryProgress::ShowBar(bool show) {
    m_reported.barShown = show;
    m_running = show;
    if (show) {
        // A run's bar starts empty: it still holds where the last run left
        // it, which would show as progress made at "0%".
        m_reported.pos = m_reported.low;
        // The run's first pump is due a pump interval after its start, and
        // the bar an update interval after it: a shorter run shows no bar,
        // which would only flash.
        const int64_t now = m_clock();
        m_nextPump = now + kPumpIntervalMs * kMicrosecondsPerMs;
        m_nextUpdate = now + kProgressIntervalMs * kMicrosecondsPerMs;
    } else {
        // The end of the run: the display is brought up to date, and what
        // arrived since the last pump is handled while the run still guards
        // the window against it, as a pump after every member would have.
        Update();
        DrainQueue();
    }
}

void QueryProgress::SetRange(int low, int high) {
    m_reported.low = low;
    m_reported.high = high;
    if (!m_running) Update();
}

void QueryProgress::SetPos(int pos) {
    m_reported.pos = pos;
    if (!m_running) Update();
}

bool QueryProgress::Update() {
    bool sent = false;
    // Range and position go to a bar that stays or comes before it is shown,
    // so it paints once, in place; a bar that goes keeps them until it is
    // shown again.
    if (m_bar && m_reported.barShown) {
        if (m_reported.low != m_shown.low || m_reported.high != m_shown.high) {
            SendMessageW(m_bar, PBM_SETRANGE32, static_cast<WPARAM>(m_reported.low),
                         static_cast<LPARAM>(m_reported.high));
            m_shown.low = m_reported.low;
            m_shown.high = m_reported.high;
            // The bar keeps its position, within the new range.
            m_shown.pos = static_cast<int>(SendMessageW(m_bar, PBM_GETPOS, 0, 0));
            sent = true;
        }
        if (m_reported.pos != m_shown.pos) {
            SendMessageW(m_bar, PBM_SETPOS, static_cast<WPARAM>(m_reported.pos), 0);
            m_shown.pos = static_cast<int>(SendMessageW(m_bar, PBM_GETPOS, 0, 0));
            sent = true;
        }
    }
    if (m_text && m_reported.text != m_shown.text) {
        SetWindowTextGbk(m_text, m_reported.text);
        m_shown.text = m_reported.text;
        sent = true;
    }
    if (m_bar && m_reported.barShown != m_shown.barShown) {
        ShowWindow(m_bar, m_reported.barShown ? SW_SHOW : SW_HIDE);
        m_shown.barShown = m_reported.barShown;
        sent = true;
    }
    return sent;
}

void QueryProgress::Pump() {
    const int64_t now = m_clock();
    if (now < m_nextPump) return;
    m_nextPump = now + kPumpIntervalMs * kMicrosecondsPerMs;
    if (m_running && now >= m_nextUpdate && Update())
        m_nextUpdate = now + kProgressIntervalMs * kMicrosecondsPerMs;
    DrainQueue();
}

void QueryProgress::DrainQueue() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            m_quitSeen = true;
            m_quitCode = static_cast<int>(msg.wParam);
            continue;
        }
        // The host's dialog manager, which would make Esc the cancel
        // command, does not run while the run is on the stack.
        if (m_running && m_dialog && IsEscapeKey(msg) &&
            (msg.hwnd == m_dialog || IsChild(m_dialog, msg.hwnd))) {
            RequestStop();
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void QueryProgress::RepostQuit() {
    if (!m_quitSeen) return;
    m_quitSeen = false;
    PostQuitMessage(m_quitCode);
}
