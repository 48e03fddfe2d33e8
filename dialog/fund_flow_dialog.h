// The module's one window, a modeless dialog on template 208. It routes each
// message to a handler, changes the view state through its transitions,
// brings the chart or the grids up to date when what they show changes, and
// runs the query. It owns the statistics, the view state, the chart view, the
// grid panel and the query's progress; the host session it reads belongs to
// the module.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_view.h"
#include "chart/daily_chart.h"
#include "dialog/control_key_forwarder.h"
#include "dialog/copy_export.h"
#include "dialog/dialog_layout.h"
#include "dialog/query_run.h"
#include "dialog/shown_chart.h"
#include "dialog/status_line.h"
#include "dialog/stock_blocks_panel.h"
#include "engine/flow_statistics.h"
#include "engine/view_state.h"
#include "engine/window_settings.h"
#include "hostapi/host_session.h"
#include "listview/grid_panel.h"
#include "win/modeless_dialog.h"

class SettingsStore;

// Owned by the module through a shared pointer, which a run on the stack
// shares for its time (see Close).
class FundFlowDialog : public ModelessDialog, public std::enable_shared_from_this<FundFlowDialog> {
public:
    // `parent`: the host's window object, kept and never dereferenced.
    // `resources` holds template 208; `today` (YYYYMMDD) is the data end.
    FundFlowDialog(const HostSession& host, HINSTANCE resources, void* parent, int today);
    ~FundFlowDialog() override;

    // Creates the window from template 208.
    bool Create();
    // Destroys the window and stops a run on the stack. The owner then lets
    // go; while a query is on the stack (its pump may dispatch the host's own
    // close) the run keeps the object until it has returned.
    void Close();

    // The per-user settings file the window reads when it is made and writes
    // when a remembered choice changes; empty (the default) remembers nothing.
    void SetSettingsFile(std::wstring path);

    // The host set a colour or font scheme: every kept image is dropped and
    // the window laid out and painted again in it.
    void SchemeChanged();

protected:
    // Tests and benchmarks reach in through dialog/dialog_test_access.h.
    friend class DialogTestAccess;

    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // Reached by tests and benchmarks through DialogTestAccess only.
    void* GetParentObject() const { return m_parent; }

    // Closes or opens the query controls and, with them, the input gate:
    // while closed (a run is in progress) no input reaches a handler that
    // would read or change the results.
    void EnableQueryControls(bool enable);
    bool AcceptsInput() const { return m_acceptsInput; }

    // What the window shows, read-only.
    const ViewState& View() const { return m_view; }
    const chart::ChartView& Chart() const { return m_chart; }
    const chart::DailyChartView& DailyChart() const { return m_dailyChart; }
    const GridPanel& Grids() const { return m_grids; }
    CFlowStatistics* Statistics() const { return m_statistics.get(); }
    const RECT& DisplayArea() const { return m_display; }
    const ToolbarLayout& Toolbar() const { return m_toolbar; }
    bool HasResults() const { return m_hasResults; }
    // Why the display shows nothing of the last query (GBK), or empty.
    const std::string& Notice() const { return m_notice; }
    const HostTime& PeriodStart() const { return m_periodStart; }
    const HostTime& PeriodEnd() const { return m_periodEnd; }
    POINT Pointer() const { return m_pointer; }
    // The day the window was opened on (YYYYMMDD), and the data end it gives.
    int Today() const { return m_today; }
    const HostTime& DataEnd() const { return m_dataEnd; }

    // Copy and export (dialog_copy.cpp, dialog_menu.cpp). Writes the grid of
    // `level` as shown to `path` as UTF-8 CSV; on failure the file is as it
    // was and the message reporter says why.
    bool ExportGrid(ViewLevel level, const std::wstring& path);
    // Puts what a copy of the grid of `level` takes on the clipboard.
    bool CopyGrid(ViewLevel level);
    // Shows a message to the user (a message box unless replaced).
    using MessageReporter = CopyExport::MessageReporter;
    void SetMessageReporter(MessageReporter reporter) {
        m_copyExport.SetMessageReporter(std::move(reporter));
    }
    // Opens a context menu at a screen point and returns the chosen item's
    // id, 0 for none (TrackPopupMenu unless replaced).
    using MenuChooser = std::function<int(HMENU menu, POINT screen)>;
    void SetMenuChooser(MenuChooser chooser) { m_chooseFromMenu = std::move(chooser); }

    // Ranks, lays out and fills what the display shows, then invalidates it.
    void Refresh();

    // The message map: one row per message, command or notification the
    // window handles (fund_flow_dialog.cpp).
    struct Route {
        UINT message;
        int control;  // WM_COMMAND, WM_NOTIFY: the control's id, or kAnyControl
        UINT code;    // their notification code, or kAnyCode
        LRESULT (*handle)(FundFlowDialog& dialog, WPARAM wParam, LPARAM lParam);
        // Waits while a run rebuilds the results (it reads or changes them):
        // the message gets only the default processing then.
        bool gated;
        // Changes a remembered choice: stored before the handler, since what
        // the settings read (a combo's selection, a radio's check, a
        // picker's date, the window's placement) the message has changed.
        bool remembered;
    };
    static constexpr int kAnyControl = -1;
    static constexpr UINT kAnyCode = 0xFFFFFFFFu;
    // The rows, in the order they are tried.
    static const Route* Routes(size_t& count);
    // The first row for the message, null when none handles it.
    static const Route* FindRoute(UINT msg, WPARAM wParam, LPARAM lParam);
    template <UINT Msg>
    static LRESULT Default(FundFlowDialog& dialog, WPARAM wParam, LPARAM lParam) {
        return dialog.DefaultProc(Msg, wParam, lParam);
    }
    template <UINT Msg>
    static LRESULT CtlColor(FundFlowDialog& dialog, WPARAM wParam, LPARAM lParam) {
        return reinterpret_cast<LRESULT>(
            dialog.OnCtlColor(Msg, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    }

    // Messages.
    int OnCreate(LPCREATESTRUCT create);
    BOOL OnInitDialog();
    void OnCancel();
    void OnPaint();
    void OnPrintClient(HDC dc);
    BOOL OnEraseBkgnd(HDC dc);
    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnDestroy();
    HBRUSH OnCtlColor(UINT msg, HDC dc, HWND control);
    void OnLButtonDown(UINT flags, POINT p);
    void OnLButtonUp(UINT flags, POINT p);
    void OnMouseMove(UINT flags, POINT p);
    void OnLButtonDblClk(UINT flags, POINT p);
    void OnMouseLeave();
    void OnContextMenu(HWND window, POINT screen);
    LRESULT OnGridKey(WPARAM key, LPARAM flags);
    // Keys (dialog_keys.cpp). The chart is drawn on the dialog's own client
    // area, so the chart's focus is the dialog window's.
    LRESULT OnGetDlgCode();
    void OnKeyDown(UINT key);
    LRESULT OnKeyUp(WPARAM key, LPARAM flags);
    LRESULT OnSetFocus(HWND previous);
    void OnKillFocus();
    void OnMouseWheel(int delta, POINT screen);

    // Commands.
    void OnSelChangePeriod();
    void OnQuery();
    void OnBack();
    void OnDisplayChange();
    void OnSelChangeIndicator();
    void OnDblClickBlockGrid(const NMHDR* header);
    void OnDblClickStockGrid(const NMHDR* header);
    void OnGridHeadClick(const NMHDR* header);
    // Steps the sort of the grid of `level` on by `column` (a head's click or
    // its item in the grid menu).
    void SortGridBy(ViewLevel level, int column);

    // Remembered choices (dialog_settings.cpp): read and applied while the
    // window is made, written through the settings store when a message
    // changed one of them.
    void ApplySettings();
    void ApplyPlacement();
    void NoteSizeChange(UINT type);
    // A remembered choice changed: what the controls and the window show now
    // is stored.
    void SaveSettings();
    WindowSettings CollectSettings() const;

    // The 逐日 display (dialog_daily.cpp): the item whose days it shows, the
    // blocks compared, its layout, and the mouse on it.
    chart::DailySubject DailySubjectShown() const;
    chart::DailyComparison DailyComparisonShown() const;
    void UpdateDaily(bool results);
    // The chart's hovered item becomes the one the 逐日 display shows.
    void NoteChartHover();
    // Ctrl+click on a block of the chart, Ctrl+double-click on a row of the
    // block grid: the block joins or leaves the comparison. True when it did.
    bool ToggleComparedAt(POINT p);
    bool ToggleComparedRow(int dataRow);
    // The block grid's marks of the blocks picked, in their lines' colours.
    std::vector<RowMark> ComparedRowMarks() const;
    // Every pick goes through here; a sixth says the limit in the status line.
    bool ToggleComparedName(const std::string& blockName);
    // Ctrl+Space on the chart's highlighted block.
    bool ToggleComparedHighlight();
    void ToggleComparedSelectedRow();

    // What a key asks, without the message: Enter (by the focused window),
    // Backspace (back from a block's stocks), F5 (the last query again).
    void OnEnterKey();
    void OnBackKey();
    void OnRefreshKey();

    // Fills the WindowSnapshot at `lParam` (see window_snapshot.h).
    LRESULT OnInspect(LPARAM lParam) const;
    void BindControls();
    void FillCombos();
    int SelectedIndicator() const;
    int SelectedPeriod() const;
    bool ReadDisplayMode(DisplayMode& mode) const;
    void ComputeDisplayArea();
    // The toolbar as the template placed it, for the layout that follows
    // the size.
    void CaptureToolbar();
    chart::LevelList ShownList() const;
    chart::ChartTheme Theme() const;
    // The chart view draws the display area: in chart display, and in list
    // display while a notice stands in place of the grids.
    bool ChartDrawsDisplay() const {
        return m_view.Display() != DisplayMode::List || !m_notice.empty();
    }
    // The run itself, timed, into statistics of its own, which replace those
    // shown only when it completes; writes the status line after it. A run
    // stopped or out of memory is dropped: what was shown stays, whole.
    // `tradingDays`: N for the last N trading days, 0 for the calendar
    // period of the dates.
    enum class RunEnd { Completed, Stopped, OutOfMemory };
    RunEnd RunQuery(int tradingDays);
    void ShowTradingDaysFound();
    // The view, the chart's bars and the grids' rows start again on the
    // statistics now shown.
    void ResetViewToResults();
    // What the period controls held for the results shown, and those
    // controls set back to it after a stopped run.
    struct ShownQuery {
        int period = -1;     // none yet
        SYSTEMTIME start{};  // the pickers
        SYSTEMTIME end{};
        HostTime periodStart{};  // the period's dates
        HostTime periodEnd{};
    };
    ShownQuery CurrentQuery() const;
    void RestoreShownQuery();
    // Where the keyboard goes after a run when the control that had it
    // cannot take it: the chart or the grid shown.
    HWND FocusFallback() const;
    // Brings what the display shows up to date with the view, the results,
    // the statistic and the size; deferred while the input gate is closed.
    void Update();
    void InvalidateDisplay();
    // The status line as it stands (query_status.h, status_line.h), with the
    // block shown at the stock level.
    void ShowStatus();
    // What the chart and 逐日 displays say in place of results (the reason,
    // or before any results the hint to query), or empty when they show.
    // During a run, the reason alone: the hint would tell to do what is
    // being done.
    std::string DisplayNoticeText() const;
    void EnterBlock(const std::string& name);
    // The stock level over every distinct stock of the run (the block grid's
    // totals row, the chart's 全部股票); false without results.
    bool EnterMarket();
    // The selected block is the run's whole market.
    bool AtMarket() const;
    // A stock's blocks (dialog_stock_blocks.cpp): listed for the stock
    // selected in the stock grid or highlighted in the chart, in the strip
    // beside the display where there is room, else in the status line.
    void ListStockBlocks(const StockFlowItem* stock);
    void ForgetListedStock();
    // The strip shown or hidden for the level, the display area beside it.
    void PlaceStockBlocks();
    // The status line's account of them, empty when the strip shows them or
    // none is listed.
    std::string StockBlocksStatus() const;
    void OnGridSelectionInput(ViewLevel level);
    // Enter or a double-click on a listed block: that block's stocks.
    bool EnterListedBlock();
    // The same decisions as the grids' double-clicks, for grid row `gridRow`
    // (head row 0).
    void ChooseBlockRow(int gridRow);
    void ChooseStockRow(int gridRow);
    // Opens list entry `item` of the level shown: enters the block or hands
    // the stock to the host. False when there is no such entry.
    bool OpenItem(int item);
    // The chart the display shows with its view state, none in list
    // display (dialog_keys.cpp): the chart's keys, wheel and mouse go to it.
    ShownChart ChartShown();
    // Keys of the chart with the focus.
    bool ChartFocused() const;
    void OnChartKey(UINT key);
    // After a keyboard move: laid out, the highlight's tip placed, repainted.
    void ShowHighlight();
    // F5 reaches the dialog from the query controls too.
    void ForwardControlKeys();
    // The query controls' state of the last query, for F5.
    void RememberQuery();
    void JumpTo(const StockFlowItem& stock) const;
    // Copy and export.
    int ChooseFromMenu(HMENU menu, POINT screen) const;
    void GridMenu(ViewLevel level, POINT screen);
    void ChartMenu(POINT client, POINT screen);
    // The chart's 正负柱 option on or off: remembered, and laid out again.
    void SetSignedBars(bool on);
    void ExportWithFileDialog(ViewLevel level);
    bool CopyChartItem(ViewLevel level, int index);

    const HostSession& m_host;
    HINSTANCE m_resources = nullptr;
    void* m_parent = nullptr;
    int m_today = 0;
    HostTime m_periodStart{};
    HostTime m_periodEnd{};
    HostTime m_dataEnd{};

    // Controls of the template, bound once.
    HWND m_periodCombo = nullptr;     // 7001
    HWND m_indicatorCombo = nullptr;  // 7006
    HWND m_backButton = nullptr;      // 7008
    HWND m_listRadio = nullptr;       // 7009
    HWND m_chartRadio = nullptr;      // 7010
    HWND m_dailyRadio = nullptr;      // 7030
    HWND m_startPicker = nullptr;     // 7011
    HWND m_endPicker = nullptr;       // 7012
    HWND m_progressBar = nullptr;     // 7018

    RECT m_display{};
    RECT m_fullDisplay{};  // below the control band; m_display less the strip
    POINT m_pointer{};
    int m_headsIndicator = -2;  // the statistic the grid heads were built for

    std::unique_ptr<CFlowStatistics> m_statistics;
    ViewState m_view;
    chart::ChartView m_chart;
    chart::DailyChartView m_dailyChart;
    GridPanel m_grids;
    StockBlocksPanel m_stockBlocks;
    // The stock whose blocks are listed, in the stock list of m_listedIn
    // with the statistic m_listedIndicator; null for none.
    const StockFlowItem* m_listedStock = nullptr;
    const BlockFlowItem* m_listedIn = nullptr;
    int m_listedIndicator = -2;
    // One per control of the template, each handing its F5 to this window.
    std::vector<std::unique_ptr<ControlKeyForwarder>> m_keyForwarders;
    QueryRun m_queryRun;
    ShownQuery m_shownQuery;
    StatusLine m_status;
    ToolbarLayout m_toolbar;
    bool m_hasResults = false;
    std::string m_notice;  // GBK; shown by the chart view in place of the results
    bool m_acceptsInput = true;

    std::unique_ptr<SettingsStore> m_settings;  // null: nothing remembered
    CopyExport m_copyExport;
    MenuChooser m_chooseFromMenu;  // empty: TrackPopupMenu

    struct LastQuery {
        int period = -1;  // none yet
        SYSTEMTIME start{};
        SYSTEMTIME end{};
    };
    LastQuery m_lastQuery;
};
