/*
 * Turns a caller's report into one log line, with "-" standing for an empty terminal type or
 * picture.
 */
#include "service/caller_report.h"

#include <cstdio>

namespace term {

namespace {

// The caller chose its terminal type's bytes: only printable ASCII goes
// into the log.
std::string Printable(const std::string& text) {
    std::string out;
    // Space fails the test too, so the type stays one word: "a b" is logged as a?b. Where char is
    // signed, bytes from 0x80 up are negative and also become '?'.
    for (char c : text) out.push_back(c > ' ' && c < 0x7F ? c : '?');
    return out.empty() ? "-" : out;
}

}  // namespace

std::string LogLineOf(const CallerReport& report) {
    char line[512];
    // A longer line is cut at 511 characters.
    std::snprintf(
        line, sizeof line,
        "caller %s type=%s mode=%s size=%dx%d picture=%s bytes=%llu frames=%llu dropped=%llu seconds=%.1f ended: %s",
        report.address.c_str(), Printable(report.terminalType).c_str(), NameOf(report.choice.mode),
        report.size.columns, report.size.rows, report.picture.empty() ? "-" : report.picture.c_str(),
        static_cast<unsigned long long>(report.bytesSent), static_cast<unsigned long long>(report.framesSent),
        static_cast<unsigned long long>(report.framesDropped), report.seconds, report.ending.c_str());
    return line;
}

}  // namespace term
