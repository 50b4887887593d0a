// The recorder's CSV files, row by row (they hold no quoted fields).
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace test {

using CsvRow = std::vector<std::string>;

// The rows after the header; the header itself in `header` if asked.
inline std::vector<CsvRow> CsvRows(const std::string& text, CsvRow* header = nullptr) {
    std::vector<CsvRow> rows;
    std::istringstream lines(text);
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        CsvRow row;
        size_t start = 0;
        while (true) {
            size_t comma = line.find(',', start);
            row.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        if (first && header) *header = row;
        if (!first) rows.push_back(row);
        first = false;
    }
    return rows;
}

// Machine time as the CSV files write it: ms with three decimals.
inline std::string CsvMs(uint64_t ns) {
    uint64_t us = (ns + 500) / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%llu.%03llu", (unsigned long long)(us / 1000), (unsigned long long)(us % 1000));
    return text;
}

}  // namespace test
