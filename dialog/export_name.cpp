/*
 * Puts together the export's suggested file name: the block name is cleaned byte by byte, the
 * level picks the subject, and DefaultExportName joins that subject unchanged to the date.
 */
#include "dialog/export_name.h"

#include <cstdio>
#include <cstring>

std::string FileNamePart(const std::string& gbkName) {
    std::string out;
    for (size_t k = 0; k < gbkName.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(gbkName[k]);
        const unsigned char next =
            k + 1 < gbkName.size() ? static_cast<unsigned char>(gbkName[k + 1]) : 0;
        // At the last byte next is 0, so a lead byte without its second fails here and becomes
        // "_".
        if (c >= 0x81 && c <= 0xFE && next >= 0x40 && next <= 0xFE && next != 0x7F) {
            // A two-byte character, taken whole.
            out += gbkName[k];
            out += gbkName[++k];
        } else if (c < 0x20 || c >= 0x80 || std::strchr("\\/:*?\"<>|", c)) {
            out += '_';
        } else {
            out += static_cast<char>(c);
        }
    }
    // Windows drops a name's trailing dots and spaces.
    for (size_t k = out.size(); k > 0 && (out[k - 1] == '.' || out[k - 1] == ' '); --k)
        out[k - 1] = '_';
    // Second bytes start at 0x40, so the loop above never splits a two-byte character.
    return out;
}

std::string ExportSubject(bool atStocks, const std::string& blockName) {
    if (!atStocks) return "板块";
    const std::string part = FileNamePart(blockName);
    return part.empty() ? std::string("个股") : part;
}

std::string DefaultExportName(const std::string& subject, const HostTime& periodEnd) {
    char date[16];
    // The remainders bound each field to fit the buffer: 2024, 3, 5 gives 20240305.
    std::snprintf(date, sizeof date, "%04d%02d%02d", periodEnd.year % 10000, periodEnd.month % 100,
                  periodEnd.day % 100);
    return "大资金流向-" + subject + "-" + date + ".csv";
}
