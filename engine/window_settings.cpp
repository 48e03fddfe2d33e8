/*
 * Turns INI text into a checked WindowSettings and back. The reader first accepts or refuses the
 * input as a whole, then walks it line by line, remembering the current section and handing each
 * key and value to that section's reader, which restores a default when the value does not parse.
 * The window's four sides are the exception: they gather in a draft and are judged together after
 * the last line. Reader and writer share their section and key names only by spelling, so a rename
 * must be made in both.
 */
#include "engine/window_settings.h"

#include <cstdint>
#include <sstream>

namespace {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        uint32_t code = 0;
        uint32_t least = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, code = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, code = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, code = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // The lead byte and its extra bytes must fit in what remains, or the loop below would read
        // past the end. A three-byte lead with two bytes left gives 2 <= 2 and is refused.
        if (n - i <= static_cast<std::size_t>(extra)) return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends
            // as 0x20AC.
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // The bit masks alone let bad sequences through: C0 80 decodes to 0, below the least of
        // 0x80 for two bytes, and a lead byte of F5 gives at least 0x140000.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

std::string Trim(const std::string& s) {
    const char* spaces = " \t";
    const std::size_t first = s.find_first_not_of(spaces);
    if (first == std::string::npos) return std::string();
    const std::size_t last = s.find_last_not_of(spaces);
    return s.substr(first, last - first + 1);
}

// A decimal integer with an optional minus sign, within [low, high].
bool ParseInt(const std::string& text, int low, int high, int& out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == '-') negative = true, ++i;
    // Empty text and a lone minus sign stop here, so at least one digit is needed.
    if (i == text.size()) return false;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
        // Past every range we accept: stop before the sum could overflow.
        if (value > 1000000000LL) return false;
    }
    if (negative) value = -value;
    // Nothing is stored in out on a failure, so callers can pass the live field and choose the
    // fallback themselves.
    if (value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

bool ParseBool(const std::string& text, bool& out) {
    if (text != "0" && text != "1") return false;
    out = text == "1";
    return true;
}

// The length test asks for what ParseInt would not: 020240115 has an acceptable value but nine
// characters. A minus sign cannot get through, as a negative number is below the range and
// -0000000 is no calendar day.
bool ParseDate(const std::string& text, int& out) {
    int ymd = 0;
    if (text.size() != 8 || !ParseInt(text, 0, 99999999, ymd) || !IsSettingsDate(ymd)) return false;
    out = ymd;
    return true;
}

// Comma-separated widths; the whole list or nothing.
bool ParseWidths(const std::string& text, std::vector<int>& out) {
    // Widths gather in a local list, so a bad item late in the text does not leave out half
    // filled.
    std::vector<int> widths;
    std::size_t at = 0;
    while (true) {
        const std::size_t comma = text.find(',', at);
        const std::string item =
            Trim(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        int width = 0;
        if (!ParseInt(item, kSettingsMinColumnWidth, kSettingsMaxColumnWidth, width)) return false;
        widths.push_back(width);
        if (static_cast<int>(widths.size()) > kSettingsMaxColumns) return false;
        // The end is tested after the item is parsed, so text without a comma is a list of one,
        // and "80," ends in an empty item that fails the whole list.
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    out = std::move(widths);
    return true;
}

enum class Section { None, Window, Query, BlockGrid, StockGrid };

// Names match in exact case. Anything else becomes None, and the parser then drops keys until the
// next header it knows.
Section SectionNamed(const std::string& name) {
    if (name == "Window") return Section::Window;
    if (name == "Query") return Section::Query;
    if (name == "BlockGrid") return Section::BlockGrid;
    if (name == "StockGrid") return Section::StockGrid;
    return Section::None;
}

// The placement as read, before its four sides are checked together.
struct PlacementDraft {
    // The indexes follow kSides in ReadWindowKey: 0 left, 1 top, 2 right, 3 bottom.
    // ParseWindowSettings relies on the same order.
    bool has[4] = {false, false, false, false};
    int side[4] = {0, 0, 0, 0};
};

// A bad value puts the default back instead of leaving the field alone, because an earlier line
// may have set it: sort_column=3 followed by sort_column=x ends at -1.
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
    if (key == "maximised") {
        if (!ParseBool(value, s.placement.maximised)) s.placement.maximised = false;
        return;
    }
    for (int k = 0; k < 4; ++k) {
        if (key != kSides[k]) continue;
        // The flag is overwritten as well as set, so a bad repeat of a side cancels the good one
        // before it.
        draft.has[k] =
            ParseInt(value, -kSettingsMaxCoordinate, kSettingsMaxCoordinate, draft.side[k]);
        return;
    }
}

void ReadQueryKey(WindowSettings& s, const std::string& key, const std::string& value) {
    const WindowSettings defaults;
    if (key == "period") {
        // These bounds repeat the ranges noted on the fields of WindowSettings. Widening a range
        // there without changing it here would turn the new values into the default on reading.
        if (!ParseInt(value, 0, 6, s.period)) s.period = defaults.period;
    } else if (key == "indicator") {
        if (!ParseInt(value, 0, 3, s.indicator)) s.indicator = defaults.indicator;
    } else if (key == "start") {
        // Each date is checked by itself; nothing here compares the start with the end.
        if (!ParseDate(value, s.customStart)) s.customStart = 0;
    } else if (key == "end") {
        if (!ParseDate(value, s.customEnd)) s.customEnd = 0;
    }
}

void WriteGrid(std::ostringstream& out, const char* section, const GridSettings& grid) {
    out << '[' << section << "]\n";
    out << "sort_column=" << grid.sortColumn << '\n';
    out << "sort_ascending=" << (grid.sortAscending ? 1 : 0) << '\n';
    if (!grid.columnWidths.empty()) {
        out << "widths=";
        for (std::size_t i = 0; i < grid.columnWidths.size(); ++i)
            out << (i ? "," : "") << grid.columnWidths[i];
        out << '\n';
    }
}

}  // namespace

bool IsSettingsDate(int ymd) {
    const int year = ymd / 10000, month = ymd / 100 % 100, day = ymd % 100;
    // The month has to be known to lie in 1 to 12 before it indexes kDays below.
    if (year < kSettingsFirstYear || year > kSettingsLastYear || month < 1 || month > 12 || day < 1)
        return false;
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int last = month == 2 && leap ? 29 : kDays[month - 1];
    return day <= last;
}

WindowSettings ParseWindowSettings(const std::string& input) {
    WindowSettings s;
    // The size is tested first, so text over the limit is refused without being scanned.
    if (input.size() > kSettingsFileMaxBytes || !IsUtf8(input) ||
        input.find('\0') != std::string::npos)
        return s;
    std::string text = input;
    // Left in place, the mark would stick to the first line, and a header there would no longer
    // begin with a bracket, losing its section.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);

    PlacementDraft draft;
    Section section = Section::None;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        // The position moves on before any continue below, so each pass makes progress. After a
        // last line without a break it is size + 1, which also ends the loop.
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[') {
            // A bracket at the front and a different one at the back mean at least two characters,
            // so size - 2 cannot wrap. A broken header selects None, which keeps its keys from
            // landing in the section before it.
            section = line.back() == ']' ? SectionNamed(Trim(line.substr(1, line.size() - 2)))
                                         : Section::None;
            continue;
        }
        // Only the first equals sign separates; later ones stay part of the value.
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        switch (section) {
            case Section::Window:
                ReadWindowKey(s, draft, key, value);
                break;
            case Section::Query:
                ReadQueryKey(s, key, value);
                break;
            case Section::BlockGrid:
                ReadGridKey(s.blockGrid, key, value);
                break;
            case Section::StockGrid:
                ReadGridKey(s.stockGrid, key, value);
                break;
            case Section::None:
                break;
        }
    }
    const bool allSides = draft.has[0] && draft.has[1] && draft.has[2] && draft.has[3];
    // The comparisons are strict, so left 100 with right 100 is refused too. The maximised flag
    // was stored straight into the placement while reading, and the else branch drops it along
    // with the rectangle.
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

std::string SerializeWindowSettings(const WindowSettings& s) {
    std::ostringstream out;
    out << "[Window]\n";
    out << "display=" << s.displayMode << '\n';
    // The maximised flag belongs inside this block, since the reader discards it when the four
    // sides are absent.
    if (s.placement.set) {
        out << "left=" << s.placement.left << '\n';
        out << "top=" << s.placement.top << '\n';
        out << "right=" << s.placement.right << '\n';
        out << "bottom=" << s.placement.bottom << '\n';
        out << "maximised=" << (s.placement.maximised ? 1 : 0) << '\n';
    }
    out << "\n[Query]\n";
    out << "period=" << s.period << '\n';
    out << "indicator=" << s.indicator << '\n';
    if (s.customStart) out << "start=" << s.customStart << '\n';
    if (s.customEnd) out << "end=" << s.customEnd << '\n';
    out << '\n';
    WriteGrid(out, "BlockGrid", s.blockGrid);
    out << '\n';
    WriteGrid(out, "StockGrid", s.stockGrid);
    return out.str();
}
