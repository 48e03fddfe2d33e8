// Set-up of the list display's tests under Wine, on top of the dialog tests'
// support (the dialog from the template, pumping, combo and button input,
// screenshots): a handmade market served through the host's data function,
// display switches and double-clicks on grid rows.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "dialog/fund_flow_dialog.h"
#include "host/market.h"
#include "tests/win32/dialog_test_support.h"
#include "tests/win32/grid_panel_probe.h"

// A stock with day and flow records over the 400 calendar days up to endYmd;
// `seed` varies its figures.
MarketStock MakeListStock(int market, const char* code, const char* name, int endYmd, int seed);

// Called on every request of the served data function before it is answered.
using ListRequestHook = std::function<void(int type)>;
// Serves `market` (null: nothing) and registers the data function.
void ServeListMarket(const Market* market, ListRequestHook hook = nullptr);

// Chooses list or chart display as the radio buttons would, then paints.
void ShowList(HWND dialog);
void ShowChart(HWND dialog);
// Paints the dialog and its children now.
void PaintNow(HWND dialog);

// Double-clicks a grid as the user would: data row `dataRow` through the
// list view (at the middle of the row), or the head row (dataRow -1)
// through its header.
void DoubleClickGridRow(const VList* grid, int dataRow);

// Double-clicks the cell of column `column` in data row `dataRow`, scrolling
// the list view sideways first when the cell lies out of view.
void DoubleClickGridCell(const VList* grid, int dataRow, int column);
