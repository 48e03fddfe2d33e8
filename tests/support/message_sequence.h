// Messages as they reach windows of this thread, and a comparison with the
// sequence a case expects, after the manner of Wine's comctl32 tests: each
// case names its sequence in a table (message, how it came, what of it is
// compared), the recorded messages are compared with it in order, and a
// mismatch prints both side by side.
//
// The recorder watches through the thread's hooks (WH_CALLWNDPROC for sent
// messages, WH_GETMESSAGE for those taken from the queue), so no window's
// procedure or fields change while it records; or, where a test times what
// its windows do (a hook costs Wine a round trip to its server at every
// message of the thread), in front of the watched windows' own procedures,
// which sees every message they handle but cannot tell sent from posted.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

enum MessageFlag : unsigned {
    kSent = 1u << 0,      // through SendMessage to the window procedure
    kPosted = 1u << 1,    // taken from the queue
    kOptional = 1u << 2,  // expected only: may be missing
    kWParam = 1u << 3,    // expected only: wParam is compared
    kLParam = 1u << 4,    // expected only: lParam is compared
};

struct ExpectedMessage {
    UINT message;
    unsigned flags = 0;  // kSent or kPosted compared when given
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
using MessageSequence = std::vector<ExpectedMessage>;

struct SeenMessage {
    HWND window = nullptr;
    UINT message = 0;
    unsigned flags = 0;  // kSent or kPosted
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::wstring text;  // the text a WM_SETTEXT carried
    double ms = 0;      // since the recorder began
};

class MessageRecorder {
public:
    enum class Watch { Hooks, Procedures };

    // Records the messages that reach `windows` (none given: every window of
    // the thread; Procedures needs them given), only those of `messages`
    // when given. One recorder at a time on a thread. Through Procedures a
    // message's kind is not known (flags 0): its tables leave kSent and
    // kPosted out.
    explicit MessageRecorder(std::vector<HWND> windows = {}, std::vector<UINT> messages = {},
                             Watch watch = Watch::Hooks);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Both hooks, or every watched window's procedure, are in place.
    bool Recording() const { return m_recording; }
    // Leaves out the messages of `window` from now on.
    void Ignore(HWND window) { m_ignored.push_back(window); }
    // Runs for each message recorded, as it arrives (before its window
    // procedure, for a sent one).
    void OnMessage(std::function<void(const SeenMessage&)> watch) { m_watch = std::move(watch); }

    const std::vector<SeenMessage>& Seen() const { return m_seen; }
    // The messages of one window, in order.
    std::vector<SeenMessage> SeenBy(HWND window) const;
    void Clear() { m_seen.clear(); }
    // Milliseconds since the recorder began, by the performance counter, or
    // by `clock` once one is given (a test that steps its own time); the
    // recorded messages carry this time.
    double Now() const;
    void UseClock(std::function<double()> clock) { m_clock = std::move(clock); }

private:
    static LRESULT CALLBACK SentHook(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PostedHook(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Record(HWND window, UINT message, unsigned how, WPARAM wParam, LPARAM lParam);

    std::vector<HWND> m_windows;
    std::vector<UINT> m_messages;
    std::vector<HWND> m_ignored;
    std::function<void(const SeenMessage&)> m_watch;
    std::function<double()> m_clock;
    std::vector<SeenMessage> m_seen;
    HHOOK m_sentHook = nullptr;
    HHOOK m_postedHook = nullptr;
    std::vector<WNDPROC> m_procedures;  // the watched windows' own, through Procedures
    bool m_recording = false;
    LARGE_INTEGER m_start{};
    LARGE_INTEGER m_frequency{};
};

// "WM_SETTEXT" for the messages the tests meet, else "0x8001".
std::string MessageName(UINT message);

// Whether `seen` is `expected` in order: every recorded message must be the
// next expected one (an optional one may be skipped), and every expected
// one but the optional ones must come. On failure the message lists the two
// sequences side by side with the first mismatch marked.
::testing::AssertionResult MatchesSequence(const std::vector<SeenMessage>& seen,
                                           const MessageSequence& expected);

}  // namespace testsupport
