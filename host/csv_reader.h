// A strict reader of comma-separated text (RFC 4180 quoting, one record per
// line): fields are returned as they are, every malformed line is an error.
#pragma once

#include <string>
#include <vector>

class CsvReader {
public:
    explicit CsvReader(std::string text);

    // Reads the next non-empty line into `fields`. False at the end of the
    // text (error empty) or on a malformed line (error set, without position).
    bool Next(std::vector<std::string>& fields, std::string& error);
    // Line number (1-based) of the line last read.
    int Line() const { return m_line; }

private:
    std::string m_text;
    size_t m_pos = 0;
    int m_line = 0;
};

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& text);

// A field as it must be written: quoted when it holds a comma, quote or line break.
std::string CsvField(const std::string& value);
