/*
 * Turns a grid's heads and rows into strings, then into one text. TableOfRows builds a ShownTable,
 * passing heads through HeadAsShown and set cells through CellAsShown; TableToTsv and TableToCsv
 * write such a table line by line. Both send cells through GuardFormula before their own escaping,
 * except codes in a CSV text column, which become a formula on purpose. No state is kept between
 * calls.
 */
#include "listview/grid_table.h"

#include <algorithm>
#include <cstdio>

#include "hostapi/figure_text.h"
#include "listview/grid_heads.h"

namespace {

std::string TsvCell(const std::string& cell) {
    std::string out = GuardFormula(cell);
    // Each byte is replaced singly, so a CR LF leaves two spaces. GBK trail bytes start at 0x40,
    // so no half of a character matches.
    for (char& c : out)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return out;
}

std::string CsvQuoted(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// The guard must run before quoting, since it looks at the first character: =A1,2 becomes '=A1,2
// and then "'=A1,2".
std::string CsvCell(const std::string& cell) { return CsvQuoted(GuardFormula(cell)); }

// Letters and digits only, as the host writes a code: inside the formula's
// string such a cell needs no escape and can run nothing.
bool IsCodeText(const std::string& cell) {
    // An empty cell stays an empty field instead of becoming an empty string formula.
    if (cell.empty()) return false;
    for (char c : cell) {
        const bool alnum =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!alnum) return false;
    }
    return true;
}

template <typename Cell>
void AppendLine(std::string& out, const std::vector<std::string>& cells, char separator,
                Cell cellText) {
    for (size_t k = 0; k < cells.size(); ++k) {
        // Written before each cell but the first, so empty cells keep their column and no line
        // ends in a separator.
        if (k) out += separator;
        out += cellText(cells[k]);
    }
    out += "\r\n";
}

template <typename Cell>
std::string Join(const ShownTable& table, char separator, Cell cellText) {
    std::string out;
    AppendLine(out, table.heads, separator, cellText);
    for (const std::vector<std::string>& row : table.rows)
        AppendLine(out, row, separator, cellText);
    return out;
}

}  // namespace

std::string HeadAsShown(const std::string& head) {
    // The mark of a grid whose header draws no arrows.
    return HeadTextWithoutMark(head);
}

std::string CellAsShown(int32_t kind, int32_t rowNumber, double value, const std::string& text) {
    switch (kind) {
        case kColumnNumber:
            // As the grid library writes its number cells.
            return FigureText(value);
        case kColumnRowNumber:
            return rowNumber > 0 ? std::to_string(rowNumber) : std::string();
        default:
            return text;
    }
}

ShownTable TableOfRows(const std::vector<GridHead>& heads, const std::vector<GridRow>& rows) {
    ShownTable table;
    for (const GridHead& head : heads) table.heads.push_back(HeadAsShown(head.text));
    // Cells are read only up to kMaxGridColumns; heads beyond that still get an empty cell in each
    // row.
    const size_t width = std::min(heads.size(), static_cast<size_t>(kMaxGridColumns));
    for (const GridRow& row : rows) {
        std::vector<std::string> cells(heads.size());
        for (size_t k = 0; k < width; ++k) {
            const GridCell& cell = row.cells[k];
            if (cell.set)
                cells[k] = CellAsShown(heads[k].nKind, cell.nValue, cell.dValue, cell.text);
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

bool IsPlainNumber(const std::string& cell) {
    size_t at = 0;
    if (at < cell.size() && (cell[at] == '+' || cell[at] == '-')) ++at;
    bool digits = false;
    bool point = false;
    for (; at < cell.size(); ++at) {
        const char c = cell[at];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // Refuses a lone sign or point, while "5." and ".5" pass.
    return digits;
}

std::string GuardFormula(const std::string& cell) {
    if (cell.empty()) return cell;
    const char first = cell[0];
    const bool risky = first == '=' || first == '+' || first == '-' || first == '@';
    // A signed number such as -3.50 stays numeric, while -3+2 becomes '-3+2.
    if (!risky || IsPlainNumber(cell)) return cell;
    return "'" + cell;
}

std::string TableToTsv(const ShownTable& table) { return Join(table, '\t', TsvCell); }

std::string TableToCsv(const ShownTable& table) {
    std::string out;
    AppendLine(out, table.heads, ',', CsvCell);
    // A list shorter than the heads switches the text form off for the whole table, not just for
    // the columns it lacks.
    const bool textColumns = table.textColumns.size() >= table.heads.size();
    for (const std::vector<std::string>& row : table.rows) {
        for (size_t k = 0; k < row.size(); ++k) {
            if (k) out += ',';
            const bool text = textColumns && k < table.textColumns.size() && table.textColumns[k];
            // The formula form bypasses GuardFormula, so only letters and digits may take it; a
            // cell such as 60-1 goes through CsvCell.
            out += text && IsCodeText(row[k]) ? CsvQuoted("=\"" + row[k] + "\"") : CsvCell(row[k]);
        }
        out += "\r\n";
    }
    return out;
}
