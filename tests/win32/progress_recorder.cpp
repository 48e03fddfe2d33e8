/*
 * Turns the raw messages seen by the shared recorder into short event strings on demand, telling
 * text from bar by window handle and storing no events of its own.
 */
#include "tests/win32/progress_recorder.h"

#include <commctrl.h>

#include "win/gbk_text.h"

ProgressRecorder::ProgressRecorder(HWND text, HWND bar)
    : m_text(text),
      m_bar(bar),
      // In front of the two procedures: the tests time what the controls get.
      m_messages({text, bar}, {WM_SETTEXT, PBM_SETRANGE32, PBM_SETPOS, WM_SHOWWINDOW, WM_PAINT},
                 testsupport::MessageRecorder::Watch::Procedures) {}

// Each message matches at most one branch. One that matches none, such as a paint, leaves `what`
// empty and is dropped, so paints appear only in `BarPaints`.
std::vector<ProgressRecorder::Event> ProgressRecorder::Timed() const {
    std::vector<Event> events;
    for (const testsupport::SeenMessage& m : m_messages.Seen()) {
        const bool isText = m.window == m_text;
        std::string what;
        if (isText && m.message == WM_SETTEXT) what = "T:" + WideToGbk(m.text);
        if (!isText && m.message == PBM_SETRANGE32)
            what = "R:" + std::to_string(static_cast<int>(m.wParam)) + "-" +
                   std::to_string(static_cast<int>(m.lParam));
        if (!isText && m.message == PBM_SETPOS)
            what = "P:" + std::to_string(static_cast<int>(m.wParam));
        if (!isText && m.message == WM_SHOWWINDOW) what = m.wParam ? "show" : "hide";
        if (!what.empty()) events.push_back(Event{what, m.ms});
    }
    return events;
}

std::vector<std::string> ProgressRecorder::Events() const {
    std::vector<std::string> texts;
    for (const Event& e : Timed()) texts.push_back(e.what);
    return texts;
}

int ProgressRecorder::BarPaints() const {
    int paints = 0;
    // The condition adds 1 or 0; paints of the text control are recorded too but not counted.
    for (const testsupport::SeenMessage& m : m_messages.Seen())
        paints += m.window == m_bar && m.message == WM_PAINT;
    return paints;
}
