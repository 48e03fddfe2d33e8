// The shared message recorder through a real window, and the sequence
// comparison on a table of cases: what passes, what fails, and what a
// failure prints.
#include "tests/support/message_sequence.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/window_input.h"

namespace {

using namespace testsupport;

constexpr UINT kFirst = WM_APP + 11;
constexpr UINT kSecond = WM_APP + 12;
constexpr UINT kThird = WM_APP + 13;

HWND CreateStatic() {
    return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

TEST(MessageRecorder, RecordsSentAndPostedMessagesOfItsWindowsInOrder) {
    HWND watched = CreateStatic();
    HWND other = CreateStatic();
    ASSERT_TRUE(watched && other);
    {
        MessageRecorder recorder({watched}, {kFirst, kSecond, kThird, WM_SETTEXT});
        ASSERT_TRUE(recorder.Recording());
        SendMessageW(watched, kFirst, 1, 2);
        SendMessageW(other, kFirst, 0, 0);  // not watched
        PostMessageW(watched, kSecond, 3, 4);
        PumpPending();
        SetWindowTextW(watched, L"text");
        SendMessageW(watched, WM_GETTEXTLENGTH, 0, 0);  // not among the messages
        EXPECT_TRUE(MatchesSequence(recorder.Seen(), {{kFirst, kSent | kWParam | kLParam, 1, 2},
                                                      {kSecond, kPosted | kWParam, 3},
                                                      {WM_SETTEXT, kSent}}));
        ASSERT_EQ(recorder.Seen().size(), 3u);
        EXPECT_EQ(recorder.Seen()[2].text, L"text");
        EXPECT_LE(recorder.Seen()[0].ms, recorder.Seen()[2].ms);
        // A second recorder on the thread records nothing.
        MessageRecorder second;
        EXPECT_FALSE(second.Recording());
    }
    // Gone with its hooks: a later recorder works.
    MessageRecorder later({other});
    EXPECT_TRUE(later.Recording());
    SendMessageW(other, kThird, 0, 0);
    EXPECT_TRUE(MatchesSequence(later.Seen(), {{kThird, kSent}}));
    DestroyWindow(watched);
    DestroyWindow(other);
}

TEST(MessageRecorder, InFrontOfTheProceduresSeesEveryMessageTheWindowHandles) {
    HWND watched = CreateStatic();
    ASSERT_TRUE(watched);
    const LONG_PTR own = GetWindowLongPtrW(watched, GWLP_WNDPROC);
    {
        MessageRecorder recorder({watched}, {kFirst, kSecond, WM_SETTEXT},
                                 MessageRecorder::Watch::Procedures);
        ASSERT_TRUE(recorder.Recording());
        SendMessageW(watched, kFirst, 1, 0);
        PostMessageW(watched, kSecond, 2, 0);
        PumpPending();
        SetWindowTextW(watched, L"seen");
        EXPECT_TRUE(MatchesSequence(recorder.Seen(),
                                    {{kFirst, kWParam, 1}, {kSecond, kWParam, 2}, {WM_SETTEXT}}));
        ASSERT_EQ(recorder.Seen().size(), 3u);
        EXPECT_EQ(recorder.Seen()[2].text, L"seen");
        wchar_t text[16] = {};
        GetWindowTextW(watched, text, 16);
        EXPECT_STREQ(text, L"seen");  // the window's own procedure still ran
    }
    EXPECT_EQ(GetWindowLongPtrW(watched, GWLP_WNDPROC), own);
    DestroyWindow(watched);
}

struct SequenceCase {
    const char* name;
    MessageSequence expected;
    bool matches;
};

std::vector<SeenMessage> Recorded() {
    return {SeenMessage{nullptr, kFirst, kSent, 1, 0, L"", 0},
            SeenMessage{nullptr, kSecond, kPosted, 2, 0, L"", 0}};
}

class MessageSequenceCase : public testing::TestWithParam<SequenceCase> {};

TEST_P(MessageSequenceCase, ComparesInOrder) {
    const SequenceCase& c = GetParam();
    EXPECT_EQ(static_cast<bool>(MatchesSequence(Recorded(), c.expected)), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageSequenceCase,
    testing::Values(
        SequenceCase{"exact", {{kFirst, kSent}, {kSecond, kPosted}}, true},
        SequenceCase{"kinds not asked", {{kFirst}, {kSecond}}, true},
        SequenceCase{
            "optional ones missing",
            {{kThird, kOptional}, {kFirst}, {kThird, kOptional}, {kSecond}, {kThird, kOptional}},
            true},
        SequenceCase{"parameters compared", {{kFirst, kWParam, 1}, {kSecond, kWParam, 2}}, true},
        SequenceCase{"a wrong parameter", {{kFirst, kWParam, 9}, {kSecond}}, false},
        SequenceCase{"a wrong parameter not compared", {{kFirst, 0, 9}, {kSecond}}, true},
        SequenceCase{"sent where posted", {{kFirst, kSent}, {kSecond, kSent}}, false},
        SequenceCase{"one missing", {{kFirst}, {kSecond}, {kThird}}, false},
        SequenceCase{"one more recorded", {{kFirst}}, false},
        SequenceCase{"out of order", {{kSecond}, {kFirst}}, false},
        SequenceCase{"nothing expected", {}, false}),
    [](const testing::TestParamInfo<SequenceCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(MessageSequence, AFailureShowsBothSequencesSideBySide) {
    const testing::AssertionResult result =
        MatchesSequence(Recorded(), {{kFirst, kSent}, {WM_SETTEXT, kSent}});
    ASSERT_FALSE(result);
    const std::string text = result.message();
    EXPECT_NE(text.find("recorded #1, expected #1"), std::string::npos) << text;
    EXPECT_NE(text.find("0x800B"), std::string::npos) << text;  // kFirst, which has no name
    EXPECT_NE(text.find("posted"), std::string::npos) << text;
    EXPECT_NE(text.find("WM_SETTEXT"), std::string::npos) << text;
    EXPECT_NE(text.find("> "), std::string::npos) << text;
}

}  // namespace
