// Machine time as the recorder's CSV files give it: milliseconds since
// power-on with three decimals (to the microsecond).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace record {

inline std::string Milliseconds(uint64_t ns) {
    uint64_t us = (ns + 500) / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%llu.%03llu", static_cast<unsigned long long>(us / 1000),
                  static_cast<unsigned long long>(us % 1000));
    return text;
}

constexpr uint64_t kNsPerMs = 1'000'000;

}  // namespace record
