// A read-only look into the window for programs that drive quillmark.dll from
// outside and must check state the screen does not show (the reliability
// tests): sent to the dialog as the registered message kInspectionMessage with
// the address of a WindowSnapshot in lParam, in the dialog's own thread. The
// dialog fills it and returns 1. Plain data only, so nothing depends on the
// layout of the dialog's classes.
#pragma once

#include <windows.h>

#include <cstdint>

#include "engine/item_range.h"

class CFlowStatistics;

constexpr const wchar_t* kInspectionMessage = L"Quillmark.WindowSnapshot";

struct WindowSnapshot {
    uint32_t size = sizeof(WindowSnapshot);  // set by the caller
    int32_t atStocks = 0;
    ItemRange blockRange;
    ItemRange stockRange;
    int32_t blockRow = 0;
    char selectedBlockName[24] = {};  // GBK, terminated
    const void* selectedBlock = nullptr;
    int32_t periodStart = 0;  // YYYYMMDD of the period's dates
    int32_t periodEnd = 0;
    int32_t acceptsInput = 0;
    int32_t hasResults = 0;
    // Valid until the next message the dialog handles.
    const CFlowStatistics* statistics = nullptr;
    const RECT* bars = nullptr;  // the bar rectangles of the level shown
    int32_t barCount = 0;
    RECT leftHandle{};
    RECT rightHandle{};
    RECT display{};
    // The range bar's handle drag, and the chart's plot width and bar pitch
    // that turn a drag into a range.
    int32_t draggingLeft = 0;
    int32_t draggingRight = 0;
    int32_t plotWidth = 0;
    double pitch = 0.0;
};
