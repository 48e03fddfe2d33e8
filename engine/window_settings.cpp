/*
 * Turns settings text into a WindowSettings and back into keyed lines. Parsing walks the lines
 * once, remembers the section last named and hands each key to that section's reader, which checks
 * the value and falls back when it is bad, so one bad value does not spoil the rest. The window's
 * four sides are gathered in a draft and judged together after the last line. Both writers go
 * through the table SettingsKeys builds: SerializeWindowSettings prints a whole text from it,
 * while WriteChangedKeys compares two such tables and updates an existing text.
 */
#include "engine/window_settings.h"

#include <sstream>

#include "engine/period.h"
#include "engine/settings_text.h"
#include "hostapi/host_types.h"

namespace {

// A decimal integer with an optional minus sign, within [low, high].
bool ParseInt(const std::string& text, int low, int high, int& out) {
    // Digits must fill the whole text after the sign: an empty text, a lone minus, a plus sign or
    // a blank fails. `out` is written only on success, so a caller that wants a default after a
    // failure has to set it itself.
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == '-') negative = true, ++i;
    if (i == text.size()) return false;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
        // Past every range we accept: stop before the sum could overflow.
        if (value > 1000000000LL) return false;
    }
    if (negative) value = -value;
    if (value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

bool ParseBool(const std::string& text, bool& out) {
    if (text != "0" && text != "1") return false;
    out = text == "1";
    return true;
}

bool ParseDate(const std::string& text, int& out) {
    int ymd = 0;
    // The low bound of 0 turns away a minus sign that the length test lets through: "-1234567" has
    // eight characters but parses below 0.
    if (text.size() != 8 || !ParseInt(text, 0, 99999999, ymd) || !IsSettingsDate(ymd)) return false;
    out = ymd;
    return true;
}

// Comma-separated widths; the whole list or nothing.
bool ParseWidths(const std::string& text, std::vector<int>& out) {
    std::vector<int> widths;
    std::size_t at = 0;
    while (true) {
        const std::size_t comma = text.find(',', at);
        const std::string item = TrimSettingsBlanks(
            text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        int width = 0;
        // An empty item fails here, so "60,,80", a trailing comma and an empty value each reject
        // the list. `out` is untouched until the last item has passed.
        if (!ParseInt(item, kSettingsMinColumnWidth, kSettingsMaxColumnWidth, width)) return false;
        widths.push_back(width);
        if (static_cast<int>(widths.size()) > kSettingsMaxColumns) return false;
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    out = std::move(widths);
    return true;
}

enum class Section { None, Window, Query, BlockGrid, StockGrid };

// Names match exactly, case included. Keys under any other section land in None and are skipped.
Section SectionNamed(const std::string& name) {
    if (name == "Window") return Section::Window;
    if (name == "Query") return Section::Query;
    if (name == "BlockGrid") return Section::BlockGrid;
    if (name == "StockGrid") return Section::StockGrid;
    return Section::None;
}

// The placement as read, before its four sides are checked together.
struct PlacementDraft {
    // Both arrays are indexed left, top, right, bottom, the order of kSides in ReadWindowKey.
    bool has[4] = {false, false, false, false};
    int side[4] = {0, 0, 0, 0};
};

// A bad value sets the default instead of leaving the field alone, because an earlier line may
// have filled it: sort_ascending=1 followed by sort_ascending=x ends at the default, whatever the
// first line gave. Unknown keys are ignored.
void ReadGridKey(GridSettings& grid, const std::string& key, const std::string& value) {
    const GridSettings defaults;
    if (key == "sort_column") {
        if (!ParseInt(value, -1, kSettingsMaxColumns - 1, grid.sortColumn))
            grid.sortColumn = defaults.sortColumn;
    } else if (key == "sort_ascending") {
        if (!ParseBool(value, grid.sortAscending)) grid.sortAscending = defaults.sortAscending;
    } else if (key == "widths") {
        if (!ParseWidths(value, grid.columnWidths)) grid.columnWidths.clear();
    }
}

void ReadWindowKey(WindowSettings& s, PlacementDraft& draft, const std::string& key,
                   const std::string& value) {
    static const char* const kSides[4] = {"left", "top", "right", "bottom"};
    const WindowSettings defaults;
    if (key == "display") {
        if (!ParseInt(value, kDisplayModeList, kDisplayModeDaily, s.displayMode))
            s.displayMode = defaults.displayMode;
        return;
    }
    if (key == "signed_bars") {
        if (!ParseBool(value, s.signedBars)) s.signedBars = defaults.signedBars;
        return;
    }
    if (key == "maximised") {
        // Goes straight into the placement, not the draft, so it is lost with the placement when
        // the four sides do not hold together.
        if (!ParseBool(value, s.placement.maximised)) s.placement.maximised = false;
        return;
    }
    for (int k = 0; k < 4; ++k) {
        if (key != kSides[k]) continue;
        // Assigned, not just set to true: a later bad value for the same side withdraws an earlier
        // good one, and with it the whole placement.
        draft.has[k] =
            ParseInt(value, -kSettingsMaxCoordinate, kSettingsMaxCoordinate, draft.side[k]);
        return;
    }
}

void ReadQueryKey(WindowSettings& s, const std::string& key, const std::string& value) {
    const WindowSettings defaults;
    if (key == "period") {
        if (!ParseInt(value, 0, kPeriodCount - 1, s.period)) s.period = defaults.period;
    } else if (key == "indicator") {
        if (!ParseInt(value, kIndicatorNetAmount, kLastIndicator, s.indicator))
            s.indicator = defaults.indicator;
    } else if (key == "start") {
        // Each date is judged by itself, and a bad one becomes 0, which SettingsKeys turns into an
        // empty value.
        if (!ParseDate(value, s.customStart)) s.customStart = 0;
    } else if (key == "end") {
        if (!ParseDate(value, s.customEnd)) s.customEnd = 0;
    }
}

}  // namespace

bool IsSettingsDate(int ymd) {
    // Splits by decimal places: 20230229 gives 2023, 2 and 29, and fails because 2023 is no leap
    // year. The month is checked before it indexes kDays.
    const int year = ymd / 10000, month = ymd / 100 % 100, day = ymd % 100;
    if (year < kSettingsFirstYear || year > kSettingsLastYear || month < 1 || month > 12 || day < 1)
        return false;
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int last = month == 2 && leap ? 29 : kDays[month - 1];
    return day <= last;
}

WindowSettings ParseWindowSettings(const std::string& input) {
    // The size is checked before decoding, so an oversized input costs no decoding and yields the
    // defaults.
    if (input.size() > kSettingsFileMaxBytes) return WindowSettings{};
    return ParseWindowSettings(DecodeSettingsText(input));
}

WindowSettings ParseWindowSettings(const SettingsText& text) {
    WindowSettings s;
    PlacementDraft draft;
    Section section = Section::None;
    std::string name, value;
    for (const std::string& line : text.lines) {
        // Each `continue` moves on to the next line of the text, while the `break` for a key
        // leaves only this switch and reaches the one below. A section named twice simply resumes.
        switch (ReadSettingsLine(line, name, value)) {
            case SettingsLineKind::Section:
                section = SectionNamed(name);
                continue;
            case SettingsLineKind::Other:
                continue;
            case SettingsLineKind::Key:
                break;
        }
        switch (section) {
            case Section::Window:
                ReadWindowKey(s, draft, name, value);
                break;
            case Section::Query:
                ReadQueryKey(s, name, value);
                break;
            case Section::BlockGrid:
                ReadGridKey(s.blockGrid, name, value);
                break;
            case Section::StockGrid:
                ReadGridKey(s.stockGrid, name, value);
                break;
            case Section::None:
                break;
        }
    }
    const bool allSides = draft.has[0] && draft.has[1] && draft.has[2] && draft.has[3];
    // Both comparisons are strict, so an empty rectangle, such as left 100 with right 100, is
    // refused too.
    if (allSides && draft.side[2] > draft.side[0] && draft.side[3] > draft.side[1]) {
        s.placement.set = true;
        s.placement.left = draft.side[0];
        s.placement.top = draft.side[1];
        s.placement.right = draft.side[2];
        s.placement.bottom = draft.side[3];
    } else {
        // A rectangle without its four sides, or inverted, is no placement.
        s.placement = PlacementSettings{};
    }
    return s;
}

// The number of rows and their order must not depend on `s`, as WriteChangedKeys pairs two tables
// by index. A setting that is off or unset therefore keeps its row and gets an empty value. Rows
// of one section must stay adjacent, or SerializeWindowSettings would print its header twice.
std::vector<SettingsKey> SettingsKeys(const WindowSettings& s) {
    const auto number = [](int v) { return std::to_string(v); };
    const PlacementSettings& p = s.placement;
    const auto side = [&](int v) { return p.set ? number(v) : std::string(); };
    const auto date = [&](int ymd) { return ymd ? number(ymd) : std::string(); };
    const auto widths = [](const GridSettings& g) {
        // Widths 60 and 80 become "60,80", the form ParseWidths reads; no widths give an empty
        // value.
        std::string out;
        for (std::size_t i = 0; i < g.columnWidths.size(); ++i)
            out += (i ? "," : "") + std::to_string(g.columnWidths[i]);
        return out;
    };
    // Groups: the placement's five keys, each grid's sort.
    return {
        {"Window", "display", number(s.displayMode), 0},
        // Written only when on, so a file of the plain chart is as before.
        {"Window", "signed_bars", s.signedBars ? "1" : "", 10},
        {"Window", "left", side(p.left), 1},
        {"Window", "top", side(p.top), 1},
        {"Window", "right", side(p.right), 1},
        {"Window", "bottom", side(p.bottom), 1},
        {"Window", "maximised", side(p.maximised ? 1 : 0), 1},
        {"Query", "period", number(s.period), 2},
        {"Query", "indicator", number(s.indicator), 3},
        {"Query", "start", date(s.customStart), 4},
        {"Query", "end", date(s.customEnd), 5},
        {"BlockGrid", "sort_column", number(s.blockGrid.sortColumn), 6},
        {"BlockGrid", "sort_ascending", number(s.blockGrid.sortAscending ? 1 : 0), 6},
        {"BlockGrid", "widths", widths(s.blockGrid), 7},
        {"StockGrid", "sort_column", number(s.stockGrid.sortColumn), 8},
        {"StockGrid", "sort_ascending", number(s.stockGrid.sortAscending ? 1 : 0), 8},
        {"StockGrid", "widths", widths(s.stockGrid), 9},
    };
}

std::string SerializeWindowSettings(const WindowSettings& s) {
    std::ostringstream out;
    std::string section;
    for (const SettingsKey& k : SettingsKeys(s)) {
        if (k.section != section) {
            out << (section.empty() ? "" : "\n") << '[' << k.section << "]\n";
            section = k.section;
        }
        if (!k.value.empty()) out << k.key << '=' << k.value << '\n';
    }
    return out.str();
}

void WriteChangedKeys(SettingsText& text, const WindowSettings& before,
                      const WindowSettings& after) {
    const std::vector<SettingsKey> was = SettingsKeys(before);
    const std::vector<SettingsKey> now = SettingsKeys(after);
    // Indexed by group, not by row. The 17 rows give 18 flags, enough for groups 0 to 10; a new
    // group number must not exceed the number of rows.
    std::vector<bool> changed(now.size() + 1, false);
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i].value != was[i].value) changed[static_cast<std::size_t>(now[i].group)] = true;
    // One changed value brings its whole group along: moving only the left side sets group 1, so
    // all four sides and `maximised` are written together. Keys of unchanged groups are not
    // touched in `text`.
    for (const SettingsKey& k : now)
        if (changed[static_cast<std::size_t>(k.group)])
            SetSettingsKey(text, k.section, k.key, k.value);
}
