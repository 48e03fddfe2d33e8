// One CSV row of the report, field by field, and the text of a name field.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "host/csv_reader.h"
#include "host/text_codec.h"
#include "tools/report_csv.h"

// Names are NUL-terminated within their field, or fill it.
template <size_t N>
inline std::string FieldText(const char (&field)[N], size_t maxBytes) {
    return CsvField(GbkToUtf8Lossy(std::string(field, strnlen(field, std::min(N, maxBytes)))));
}

class CsvRow {
public:
    explicit CsvRow(std::string& out) : m_out(out) {}
    CsvRow& Text(const std::string& s) {
        Sep();
        m_out += s;
        return *this;
    }
    CsvRow& Int(long long v) { return Text(std::to_string(v)); }
    // A sum, product or quotient computed in double.
    CsvRow& Num(double v) { return Text(ShortestDouble(v)); }
    // A host float the engine widened and kept as it was: its digits beyond
    // the float's precision are none of the host's.
    CsvRow& HostFloat(double v) { return Text(ShortestHostFloat(v)); }
    CsvRow& Empty() { return Text(""); }
    ~CsvRow() { m_out += '\n'; }

private:
    void Sep() {
        if (m_fields++) m_out += ',';
    }
    std::string& m_out;
    int m_fields = 0;
};
