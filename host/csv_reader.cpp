#include "host/csv_reader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

CsvReader::CsvReader(std::string text) : m_text(std::move(text)) {
    // A UTF-8 byte-order mark, as some spreadsheet programs write it.
    if (m_text.compare(0, 3, "\xEF\xBB\xBF") == 0) m_pos = 3;
}

bool CsvReader::Next(std::vector<std::string>& fields, std::string& error) {
    error.clear();
    while (m_pos < m_text.size()) {
        size_t end = m_text.find('\n', m_pos);
        if (end == std::string::npos) end = m_text.size();
        size_t stop = end;
        if (stop > m_pos && m_text[stop - 1] == '\r') --stop;
        const size_t begin = m_pos;
        m_pos = end + 1;
        ++m_line;
        if (stop == begin) continue;  // blank line

        fields.clear();
        std::string field;
        size_t i = begin;
        while (true) {
            field.clear();
            if (i < stop && m_text[i] == '"') {
                ++i;
                while (true) {
                    if (i >= stop) {
                        error = "unterminated quoted field";
                        return false;
                    }
                    if (m_text[i] == '"') {
                        if (i + 1 < stop && m_text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    field += m_text[i++];
                }
                if (i < stop && m_text[i] != ',') {
                    error = "text after a quoted field";
                    return false;
                }
            } else {
                const char* begin = m_text.data() + i;
                const char* commaAt = std::find(begin, begin + (stop - i), ',');
                if (std::find(begin, commaAt, '"') != commaAt) {
                    error = "quote inside an unquoted field";
                    return false;
                }
                field.assign(begin, commaAt);
                i = static_cast<size_t>(commaAt - m_text.data());
            }
            fields.push_back(field);
            if (i >= stop) break;
            ++i;  // the comma; a comma at the end gives a last empty field
            if (i == stop) {
                fields.emplace_back();
                break;
            }
        }
        return true;
    }
    return false;
}

bool ReadWholeFile(const std::string& path, std::string& text) {
    const std::filesystem::path p = std::filesystem::u8path(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) return false;
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) return false;
    text = buf.str();
    return true;
}

std::string CsvField(const std::string& value) {
    if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}
