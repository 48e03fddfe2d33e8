// The query benchmark's floor: the dialog's progress with every call a no-op,
// so a run neither pumps messages nor touches the progress text and bar.
// Linked into quillmark_floor.dll ahead of the dialog library, this object
// defines every symbol of dialog/query_progress.cpp that the dialog uses, so
// the linker never takes that member from the archive (should it need one
// more, it would pull the member in and fail on duplicate symbols rather
// than mix the two).
#include "dialog/query_progress.h"

int64_t QueryProgress::PerformanceCounterMicroseconds() { return 0; }
QueryProgress::QueryProgress(Clock clock) : m_clock(std::move(clock)) {}
QueryProgress::~QueryProgress() = default;
void QueryProgress::Attach(HWND) {}
void QueryProgress::SetText(const char*) {}
void QueryProgress::ShowBar(bool) {}
void QueryProgress::SetRange(int, int) {}
void QueryProgress::SetPos(int) {}
void QueryProgress::Pump() {}
void QueryProgress::RepostQuit() {}
