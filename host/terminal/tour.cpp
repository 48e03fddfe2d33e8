#include "host/terminal/tour.h"

#include <cstdio>

#include "host/terminal/module_window.h"
#include "host/terminal/screenshot.h"
#include "host/terminal/terminal_ids.h"

namespace {

// Control numbers of the module's dialog template.
constexpr int kPeriodCombo = 7001;
constexpr int kQueryButton = 7007;
constexpr int kListRadio = 7009;
constexpr int kChartRadio = 7010;

constexpr int kPeriodOneMonth = 2;

}  // namespace

HWND TourContext::Module() const { return FindModuleWindow(); }

HWND TourContext::Control(int id) {
    HWND dialog = Module();
    HWND control = dialog ? GetDlgItem(dialog, id) : nullptr;
    if (!control) error = "the module's window has no control " + std::to_string(id);
    return control;
}

bool TourContext::TerminalCommand(int id) {
    SendMessageW(m_terminal, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return true;
}

bool TourContext::SelectComboItem(int id, int index) {
    HWND combo = Control(id);
    if (!combo) return false;
    if (SendMessageW(combo, CB_SETCURSEL, index, 0) != index) {
        error = "combo " + std::to_string(id) + " has no item " + std::to_string(index);
        return false;
    }
    SendMessageW(Module(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    return true;
}

bool TourContext::ClickButton(int id) {
    HWND button = Control(id);
    if (!button) return false;
    if (!IsWindowEnabled(button)) {
        error = "button " + std::to_string(id) + " is disabled";
        return false;
    }
    SendMessageW(Module(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
    return true;
}

bool TourContext::ChooseRadio(int first, int last, int id) {
    HWND radio = Control(id);
    if (!radio) return false;
    CheckRadioButton(Module(), first, last, id);
    SendMessageW(Module(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(radio));
    return true;
}

void TourContext::Settle() {
    // A few rounds: painting one window may queue work for another (the
    // grids repaint after the dialog moves them), and Wine hands the
    // surfaces to the X server asynchronously.
    for (int round = 0; round < 4; ++round) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (HWND dialog = Module())
            RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
        Sleep(60);
    }
}

std::vector<TourStep> DefaultTourSteps() {
    std::vector<TourStep> steps;
    steps.push_back({"opened", [](TourContext& tour) {
                         tour.TerminalCommand(kShowModuleCommand);
                         if (!tour.Module()) tour.error = "the module opened no window";
                         return tour.Module() != nullptr;
                     }});
    steps.push_back({"period-one-month", [](TourContext& tour) {
                         return tour.SelectComboItem(kPeriodCombo, kPeriodOneMonth);
                     }});
    // The query runs inside the click, so the step returns with the results.
    steps.push_back(
        {"block-chart", [](TourContext& tour) { return tour.ClickButton(kQueryButton); }});
    steps.push_back({"block-list", [](TourContext& tour) {
                         return tour.ChooseRadio(kListRadio, kChartRadio, kListRadio);
                     }});
    steps.push_back({"block-chart-again", [](TourContext& tour) {
                         return tour.ChooseRadio(kListRadio, kChartRadio, kChartRadio);
                     }});
    return steps;
}

TourRunner::TourRunner(std::string outDir, std::vector<TourStep> steps, HWND terminal)
    : m_outDir(std::move(outDir)), m_steps(std::move(steps)), m_context(terminal) {}

bool TourRunner::RunNext() {
    if (Done()) return true;
    const TourStep& step = m_steps[m_next];
    char number[8];
    std::snprintf(number, sizeof number, "%02u", static_cast<unsigned>(m_next + 1));
    ++m_next;
    if (!step.action(m_context)) {
        if (m_context.error.empty()) m_context.error = "tour step '" + step.name + "' failed";
        return false;
    }
    m_context.Settle();
    const std::string path = m_outDir + "/" + number + "-" + step.name + ".png";
    HWND window = m_context.Module();
    if (!window || !SaveWindowPng(window, path)) {
        m_context.error = "cannot write the screenshot " + path;
        return false;
    }
    m_written.push_back(path);
    return true;
}
