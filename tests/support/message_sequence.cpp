/*
 * Records the window messages that reach this thread's windows and checks them against a table of
 * expected ones. The hook callbacks, or the procedure put in front of the watched windows, find
 * the live recorder through one global pointer and hand each message to a common filter, which
 * stamps it with the time and stores it. A test asks whether recording really began, drives its
 * windows, then passes the stored messages to the comparison. The comparison walks both lists once
 * and, at a mismatch, formats them into columns. Destroying the recorder takes the hooks out and
 * gives the windows their own procedures back.
 */
#include "tests/support/message_sequence.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>

namespace testsupport {
namespace {

// Hook and window procedures get no user pointer, so this is how they reach the recorder. Null
// means that nobody records.
MessageRecorder* g_recorder = nullptr;

bool Contains(const std::vector<HWND>& windows, HWND window) {
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

std::string Describe(const SeenMessage& m) {
    char line[128];
    std::snprintf(line, sizeof line, "%-16s %-6s id %-5d w 0x%lX l 0x%lX",
                  MessageName(m.message).c_str(), (m.flags & kPosted) ? "posted" : "sent",
                  GetDlgCtrlID(m.window), static_cast<unsigned long>(m.wParam),
                  static_cast<unsigned long>(m.lParam));
    return line;
}

// Each of the three kinds is seven characters wide, so the columns after it line up even when the
// table leaves the kind open.
std::string Describe(const ExpectedMessage& m) {
    std::string text = MessageName(m.message);
    text.resize(std::max<size_t>(text.size(), 16), ' ');
    text += (m.flags & kPosted) ? " posted" : (m.flags & kSent) ? " sent  " : "       ";
    char values[64] = "";
    if (m.flags & kWParam)
        std::snprintf(values, sizeof values, " w 0x%lX", static_cast<unsigned long>(m.wParam));
    text += values;
    if (m.flags & kLParam) {
        std::snprintf(values, sizeof values, " l 0x%lX", static_cast<unsigned long>(m.lParam));
        text += values;
    }
    if (m.flags & kOptional) text += " (optional)";
    return text;
}

// A kind left out of the table matches any message. A kind that is given needs its flag on the
// recorded side, so it cannot match one recorded with flags 0.
bool Fits(const SeenMessage& seen, const ExpectedMessage& expected) {
    if (seen.message != expected.message) return false;
    const unsigned how = expected.flags & (kSent | kPosted);
    if (how && !(seen.flags & how)) return false;
    if ((expected.flags & kWParam) && seen.wParam != expected.wParam) return false;
    if ((expected.flags & kLParam) && seen.lParam != expected.lParam) return false;
    return true;
}

}  // namespace

MessageRecorder::MessageRecorder(std::vector<HWND> windows, std::vector<UINT> messages, Watch watch)
    : m_windows(std::move(windows)), m_messages(std::move(messages)) {
    QueryPerformanceFrequency(&m_frequency);
    QueryPerformanceCounter(&m_start);
    if (g_recorder) return;  // one at a time: this one records nothing
    if (watch == Watch::Procedures) {
        if (m_windows.empty()) return;
        // Set before the first procedure is replaced, because Procedure looks up the window's own
        // procedure through this pointer.
        g_recorder = this;
        for (HWND window : m_windows)
            m_procedures.push_back(reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure))));
        // A null entry marks a window whose procedure could not be replaced. It stays in the list
        // so that m_procedures[i] keeps belonging to m_windows[i].
        m_recording =
            std::find(m_procedures.begin(), m_procedures.end(), nullptr) == m_procedures.end();
        return;
    }
    g_recorder = this;
    // The thread id limits the hook to this thread, and so the callback can live in the test
    // program itself with no module handle.
    m_sentHook = SetWindowsHookExW(WH_CALLWNDPROC, &SentHook, nullptr, GetCurrentThreadId());
    m_postedHook = SetWindowsHookExW(WH_GETMESSAGE, &PostedHook, nullptr, GetCurrentThreadId());
    m_recording = m_sentHook && m_postedHook;
}

// Hooks and procedures go first and the pointer last: a replaced procedure that finds no recorder
// falls back to DefWindowProcW and would bypass the window's own handling. A recorder that came
// second has nothing to undo, and the comparison with `this` keeps it from clearing the first
// one's pointer.
MessageRecorder::~MessageRecorder() {
    if (m_sentHook) UnhookWindowsHookEx(m_sentHook);
    if (m_postedHook) UnhookWindowsHookEx(m_postedHook);
    for (size_t i = 0; i < m_procedures.size(); ++i)
        if (m_procedures[i])
            SetWindowLongPtrW(m_windows[i], GWLP_WNDPROC,
                              reinterpret_cast<LONG_PTR>(m_procedures[i]));
    if (g_recorder == this) g_recorder = nullptr;
}

LRESULT CALLBACK MessageRecorder::Procedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    MessageRecorder* self = g_recorder;
    WNDPROC own = nullptr;
    for (size_t i = 0; self && i < self->m_windows.size(); ++i)
        if (self->m_windows[i] == window) own = self->m_procedures[i];
    if (!own) return DefWindowProcW(window, message, wParam, lParam);
    // Recorded before the window handles it, so messages sent during the handling are listed after
    // the one that caused them.
    self->Record(window, message, 0, wParam, lParam);
    // A stored procedure may be a handle rather than a plain address when ANSI and Unicode windows
    // mix, so it has to be called through CallWindowProcW.
    return CallWindowProcW(own, window, message, wParam, lParam);
}

std::vector<SeenMessage> MessageRecorder::SeenBy(HWND window) const {
    std::vector<SeenMessage> seen;
    for (const SeenMessage& m : m_seen)
        if (m.window == window) seen.push_back(m);
    return seen;
}

double MessageRecorder::Now() const {
    if (m_clock) return m_clock();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Ticks are scaled to milliseconds before the division: 25000 ticks at 10000000 per second
    // give 2.5.
    return static_cast<double>(now.QuadPart - m_start.QuadPart) * 1000.0 /
           static_cast<double>(m_frequency.QuadPart);
}

// The filters run before the time is read, so a clock given by the test is not asked for messages
// that are left out. An ignored window stays out even if it is also in the watched list.
void MessageRecorder::Record(HWND window, UINT message, unsigned how, WPARAM wParam,
                             LPARAM lParam) {
    if (!m_windows.empty() && !Contains(m_windows, window)) return;
    if (Contains(m_ignored, window)) return;
    if (!m_messages.empty() &&
        std::find(m_messages.begin(), m_messages.end(), message) == m_messages.end())
        return;
    SeenMessage seen{window, message, how, wParam, lParam, std::wstring(), Now()};
    // The text lives only as long as the call.
    if (message == WM_SETTEXT && lParam) seen.text = reinterpret_cast<const wchar_t*>(lParam);
    m_seen.push_back(seen);
    if (m_watch) m_watch(m_seen.back());
}

LRESULT CALLBACK MessageRecorder::SentHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && g_recorder && lParam) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        g_recorder->Record(sent->hwnd, sent->message, kSent, sent->wParam, sent->lParam);
    }
    // Passed on in every case, since the recorder only observes and other hooks of the thread must
    // still run.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK MessageRecorder::PostedHook(int code, WPARAM wParam, LPARAM lParam) {
    // A message only looked at (PM_NOREMOVE) is not taken yet.
    if (code == HC_ACTION && wParam == PM_REMOVE && g_recorder && lParam) {
        const auto* taken = reinterpret_cast<const MSG*>(lParam);
        // Messages posted to the thread itself, such as WM_QUIT, have no window and are left out.
        if (taken->hwnd)
            g_recorder->Record(taken->hwnd, taken->message, kPosted, taken->wParam, taken->lParam);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The number alone picks the name. Control messages from WM_USER upwards overlap between control
// classes, so WM_USER + 2 prints as PBM_SETPOS whichever control received it.
std::string MessageName(UINT message) {
    static const struct {
        UINT message;
        const char* name;
    } kNames[] = {
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_ENABLE, "WM_ENABLE"},
        {WM_SETTEXT, "WM_SETTEXT"},
        {WM_GETTEXT, "WM_GETTEXT"},
        {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
        {WM_PAINT, "WM_PAINT"},
        {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_SETFONT, "WM_SETFONT"},
        {WM_GETFONT, "WM_GETFONT"},
        {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
        {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
        {WM_NOTIFY, "WM_NOTIFY"},
        {WM_NCCREATE, "WM_NCCREATE"},
        {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
        {WM_NCPAINT, "WM_NCPAINT"},
        {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_TIMER, "WM_TIMER"},
        {WM_CTLCOLORSTATIC, "WM_CTLCOLORSTATIC"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_CONTEXTMENU, "WM_CONTEXTMENU"},
        {CB_GETCURSEL, "CB_GETCURSEL"},
        {LB_GETCURSEL, "LB_GETCURSEL"},
        {PBM_SETRANGE32, "PBM_SETRANGE32"},
        {PBM_SETPOS, "PBM_SETPOS"},
    };
    for (const auto& entry : kNames)
        if (entry.message == message) return entry.name;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", message);
    return hex;
}

::testing::AssertionResult MatchesSequence(const std::vector<SeenMessage>& seen,
                                           const MessageSequence& expected) {
    size_t s = 0;
    size_t e = 0;
    bool fits = true;
    while (fits && (s < seen.size() || e < expected.size())) {
        // An expected entry that fits takes the message at once, optional or not, and the walk
        // never goes back. Expected A, optional B, C against recorded A, C: A pairs, B is skipped,
        // C pairs. Expected optional A, then A against a single A fails, because the optional
        // entry has used it up.
        if (e < expected.size() && s < seen.size() && Fits(seen[s], expected[e])) {
            ++s;
            ++e;
        } else if (e < expected.size() && (expected[e].flags & kOptional)) {
            ++e;
        } else {
            fits = false;
        }
    }
    if (fits) return ::testing::AssertionSuccess();
    // Both sequences, the first mismatch marked.
    auto failure = ::testing::AssertionFailure();
    failure << "the messages differ from the expected sequence at recorded #" << s << ", expected #"
            << e << "\n  recorded                                        "
            << "| expected\n";
    const size_t rows = std::max(seen.size(), expected.size());
    for (size_t i = 0; i < rows; ++i) {
        std::string left = i < seen.size() ? Describe(seen[i]) : std::string();
        left.resize(std::max<size_t>(left.size(), 46), ' ');
        const std::string right = i < expected.size() ? Describe(expected[i]) : std::string();
        // The two positions can differ after optional entries were skipped, so both rows get the
        // mark.
        failure << ((i == s || i == e) ? "> " : "  ") << left << "| " << right << "\n";
    }
    return failure;
}

}  // namespace testsupport
