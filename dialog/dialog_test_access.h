// What only tests and benchmarks reach in the dialog: results put together
// by hand (the view to change, the grid panel, whether results are shown and
// the update that follows), its message map as data and the row a message is
// routed to. Included by tests and benchmarks
// only; the window's own code and the module never use it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "dialog/fund_flow_dialog.h"

class DialogTestAccess {
public:
    // What the window shows, read-only.
    static const ViewState& View(const FundFlowDialog& d) { return d.View(); }
    static const chart::ChartView& Chart(const FundFlowDialog& d) { return d.Chart(); }
    static const chart::DailyChartView& DailyChart(const FundFlowDialog& d) {
        return d.DailyChart();
    }
    static const GridPanel& Grids(const FundFlowDialog& d) { return d.Grids(); }
    static const StockBlocksPanel& StockBlocks(const FundFlowDialog& d) { return d.m_stockBlocks; }
    static const StockFlowItem* ListedStock(const FundFlowDialog& d) { return d.m_listedStock; }
    static CFlowStatistics* Statistics(const FundFlowDialog& d) { return d.Statistics(); }
    static const RECT& DisplayArea(const FundFlowDialog& d) { return d.DisplayArea(); }
    static const ToolbarLayout& Toolbar(const FundFlowDialog& d) { return d.Toolbar(); }
    static bool HasResults(const FundFlowDialog& d) { return d.HasResults(); }
    static const std::string& Notice(const FundFlowDialog& d) { return d.Notice(); }
    static const HostTime& PeriodStart(const FundFlowDialog& d) { return d.PeriodStart(); }
    static const HostTime& PeriodEnd(const FundFlowDialog& d) { return d.PeriodEnd(); }
    static POINT Pointer(const FundFlowDialog& d) { return d.Pointer(); }
    static int Today(const FundFlowDialog& d) { return d.Today(); }
    static const HostTime& DataEnd(const FundFlowDialog& d) { return d.DataEnd(); }
    static void* GetParentObject(const FundFlowDialog& d) { return d.GetParentObject(); }
    static bool AcceptsInput(const FundFlowDialog& d) { return d.AcceptsInput(); }
    static void EnableQueryControls(FundFlowDialog& d, bool enable) {
        d.EnableQueryControls(enable);
    }

    // Copy and export without the menus, and the menus and messages replaced.
    static bool ExportGrid(FundFlowDialog& d, ViewLevel level, const std::wstring& path) {
        return d.ExportGrid(level, path);
    }
    static bool CopyGrid(FundFlowDialog& d, ViewLevel level) { return d.CopyGrid(level); }
    using MessageReporter = FundFlowDialog::MessageReporter;
    static void SetMessageReporter(FundFlowDialog& d, MessageReporter reporter) {
        d.SetMessageReporter(std::move(reporter));
    }
    using MenuChooser = FundFlowDialog::MenuChooser;
    static void SetMenuChooser(FundFlowDialog& d, MenuChooser chooser) {
        d.SetMenuChooser(std::move(chooser));
    }

    static ViewState& EditView(FundFlowDialog& dialog) { return dialog.m_view; }
    // The grid panel, for widths restored from the user's settings.
    static GridPanel& EditGrids(FundFlowDialog& dialog) { return dialog.m_grids; }
    static void SetHasResults(FundFlowDialog& dialog, bool has) { dialog.m_hasResults = has; }
    // Ranks, lays out and fills what the display shows, then invalidates it.
    static void Refresh(FundFlowDialog& dialog) { dialog.Refresh(); }
    // The chart's 正负柱, as its menu item sets it.
    static void SetSignedBars(FundFlowDialog& dialog, bool on) { dialog.SetSignedBars(on); }

    // A row of the message map without its handler.
    struct Row {
        UINT message;
        int control;  // kAnyControl for every control
        UINT code;    // kAnyCode for every code
        bool gated;
        bool remembered;
        size_t index;  // its place in the map
    };
    static constexpr int kAnyControl = FundFlowDialog::kAnyControl;
    static constexpr UINT kAnyCode = FundFlowDialog::kAnyCode;

    static std::vector<Row> Rows() {
        size_t count = 0;
        const FundFlowDialog::Route* routes = FundFlowDialog::Routes(count);
        std::vector<Row> rows;
        for (size_t i = 0; i < count; ++i) {
            const FundFlowDialog::Route& r = routes[i];
            rows.push_back(Row{r.message, r.control, r.code, r.gated, r.remembered, i});
        }
        return rows;
    }

    // The place in the map of the row the message is routed to, or -1.
    static int RowFor(UINT msg, WPARAM wParam, LPARAM lParam) {
        size_t count = 0;
        const FundFlowDialog::Route* routes = FundFlowDialog::Routes(count);
        const FundFlowDialog::Route* found = FundFlowDialog::FindRoute(msg, wParam, lParam);
        return found ? static_cast<int>(found - routes) : -1;
    }
};
