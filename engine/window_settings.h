// The window's remembered choices and their text form: an INI file of
// [Window], [Query], [BlockGrid] and [StockGrid] sections, UTF-8, one
// key=value a line (a hand-edited file may also be UTF-16 or in the ANSI
// code page). Every value is checked on reading; what fails a check
// takes its default, so any bytes at all give a usable set of choices.
#pragma once

#include <string>
#include <vector>

// Limits of what a settings file may hold.
constexpr std::size_t kSettingsFileMaxBytes = 64 * 1024;
constexpr int kSettingsMaxColumns = 32;
constexpr int kSettingsMinColumnWidth = 10;
constexpr int kSettingsMaxColumnWidth = 2000;
constexpr int kSettingsMaxCoordinate = 100000;
constexpr int kSettingsFirstYear = 1980;
constexpr int kSettingsLastYear = 2999;

constexpr int kDisplayModeList = 0;
constexpr int kDisplayModeChart = 1;
constexpr int kDisplayModeDaily = 2;

// One grid's sort and column widths. Column -1 is the order of the results.
struct GridSettings {
    int sortColumn = -1;
    bool sortAscending = false;
    std::vector<int> columnWidths;  // empty: the grid's own widths

    bool operator==(const GridSettings& o) const {
        return sortColumn == o.sortColumn && sortAscending == o.sortAscending &&
               columnWidths == o.columnWidths;
    }
};

// The window's restored rectangle in screen coordinates, and whether it was
// maximised. Unset until a window has been placed.
struct PlacementSettings {
    bool set = false;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool maximised = false;

    bool operator==(const PlacementSettings& o) const {
        return set == o.set && left == o.left && top == o.top && right == o.right &&
               bottom == o.bottom && maximised == o.maximised;
    }
};

struct WindowSettings {
    int period = 0;       // 0..11, the period combo's item
    int customStart = 0;  // YYYYMMDD, 0 when none was kept
    int customEnd = 0;
    int indicator = 3;  // 0..4, the statistic
    int displayMode = kDisplayModeChart;
    bool signedBars = false;  // the chart's 正负柱; a file without it: off
    GridSettings blockGrid;
    GridSettings stockGrid;
    PlacementSettings placement;

    bool operator==(const WindowSettings& o) const {
        return period == o.period && customStart == o.customStart && customEnd == o.customEnd &&
               indicator == o.indicator && displayMode == o.displayMode &&
               signedBars == o.signedBars && blockGrid == o.blockGrid && stockGrid == o.stockGrid &&
               placement == o.placement;
    }
    bool operator!=(const WindowSettings& o) const { return !(*this == o); }
};

struct SettingsText;

// Reads the text form. A file over kSettingsFileMaxBytes gives all defaults;
// otherwise it is read line by line (see settings_text.h for its encodings):
// a line holding a NUL or another control byte is skipped, each value that
// is missing, malformed or out of range gives its field's default, unknown
// sections and keys are skipped, and a key given twice keeps its last value.
// A leading byte-order mark and CRLF line ends are accepted.
WindowSettings ParseWindowSettings(const std::string& text);
WindowSettings ParseWindowSettings(const SettingsText& text);

// The text form in a fixed order, LF line ends, no byte-order mark; unset
// values (no custom dates, no widths, no placement) are left out. Parsing it
// gives `settings` back when every field holds a value the reader accepts.
std::string SerializeWindowSettings(const WindowSettings& settings);

// One key as the settings give it: an empty value is left out of the file.
// Keys of one group are written together (the placement's five sides, a
// grid's sort), so that what they mean together never mixes with another
// writer's.
struct SettingsKey {
    std::string section;
    std::string key;
    std::string value;
    int group = 0;
};
// Every key in the file's fixed order.
std::vector<SettingsKey> SettingsKeys(const WindowSettings& settings);

// Rewrites in `text` the keys of each group where `after` differs from
// `before`, leaving every other line as it was.
void WriteChangedKeys(SettingsText& text, const WindowSettings& before,
                      const WindowSettings& after);

// True when `ymd` (YYYYMMDD) names a real calendar day of the years the
// settings accept.
bool IsSettingsDate(int ymd);
