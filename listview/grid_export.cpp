#include "listview/grid_export.h"

#include <cstdio>
#include <cstring>

#include "engine/display_units.h"
#include "hostapi/host_types.h"
#include "listview/streak_text.h"

namespace {

// "3/4" as its two counts; a cell of another form stays whole in the first.
void SplitCount(const std::string& cell, std::string& up, std::string& all) {
    const size_t slash = cell.find('/');
    if (slash == std::string::npos || !IsPlainNumber(cell.substr(0, slash)) ||
        !IsPlainNumber(cell.substr(slash + 1))) {
        up = cell;
        all.clear();
        return;
    }
    up = cell.substr(0, slash);
    all = cell.substr(slash + 1);
}

// GBK text with the characters a Windows file name cannot hold made '_'.
// A two-byte character's second byte may be '\\' or '|': it is kept. A lead
// byte without a second byte of its range is no character: it becomes '_'
// too, and the byte after it is judged on its own (else "\x81/" would slip a
// '/' into the name).
std::string FileNamePart(const std::string& gbk) {
    std::string out;
    for (size_t i = 0; i < gbk.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(gbk[i]);
        const unsigned char next = i + 1 < gbk.size() ? static_cast<unsigned char>(gbk[i + 1]) : 0;
        if (c >= 0x81 && c <= 0xFE && next >= 0x40 && next <= 0xFE && next != 0x7F) {
            out += gbk[i];
            out += gbk[++i];
        } else if (c < 0x20 || c >= 0x80 || std::strchr("\\/:*?\"<>|", c)) {
            out += '_';
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The streak column as plain numbers ("+3" becomes 3), so a spreadsheet
// sums and sorts it; a cell of another form stays.
void StreakAsNumber(ShownTable& table, ListGrid grid) {
    const size_t column = static_cast<size_t>(StreakColumnOf(grid));
    for (std::vector<std::string>& row : table.rows) {
        long long streak = 0;
        if (column < row.size() && ParseStreakText(row[column], streak))
            row[column] = std::to_string(streak);
    }
}

}  // namespace

ShownTable ExportTable(const ShownTable& shown, ListGrid grid) {
    ShownTable table = shown;
    if (!table.heads.empty() && table.heads[kRowNumberColumn].empty())
        table.heads[kRowNumberColumn] = "序号";
    // Before the block grid's count splits in two and moves the columns on.
    StreakAsNumber(table, grid);
    if (grid == ListGrid::Stock) {
        table.textColumns.assign(table.heads.size(), false);
        if (table.heads.size() > static_cast<size_t>(kCodeColumn))
            table.textColumns[kCodeColumn] = true;
        return table;
    }
    if (table.heads.size() <= static_cast<size_t>(kCountColumn)) return table;
    const auto at = static_cast<std::ptrdiff_t>(kCountColumn);
    table.heads[kCountColumn] = "增仓";
    table.heads.insert(table.heads.begin() + at + 1, "总计");
    for (std::vector<std::string>& row : table.rows) {
        if (row.size() <= static_cast<size_t>(kCountColumn)) continue;
        std::string up, all;
        SplitCount(row[kCountColumn], up, all);
        row[kCountColumn] = up;
        row.insert(row.begin() + at + 1, all);
    }
    return table;
}

std::string ExportCsv(const ShownTable& shown, ListGrid grid) {
    return TableToCsv(ExportTable(shown, grid));
}

std::string ExportFileName(const std::string& blockGbk, int startYmd, int endYmd, int indicator) {
    std::string name = "大资金流向-";
    name += FileNamePart(blockGbk.empty() ? std::string("全部板块") : blockGbk);
    char dates[32];
    if (startYmd == endYmd) {
        std::snprintf(dates, sizeof dates, "-%08d", endYmd);
    } else {
        std::snprintf(dates, sizeof dates, "-%08d-%08d", startYmd, endYmd);
    }
    name += dates;
    const std::string statistic = StatisticName(indicator);
    if (!statistic.empty()) name += '-' + statistic;
    return name + ".csv";
}
