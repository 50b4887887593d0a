/*
 * Writes a session's report as one line of key=value words and reads such a line back. The reader
 * splits at white space, so the writer puts underscores for the spaces in an ending and the reader
 * reverses it: "hung up" travels as hung_up.
 */
#include "telnet/session_report.h"

#include <sstream>

namespace term {

std::string FormatReport(const SessionReport& report) {
    std::ostringstream out;
    std::string ending = report.ending;
    for (char& c : ending) {
        if (c == ' ') c = '_';
    }
    out << "mode=" << NameOf(report.choice.mode) << " ending=" << ending << " shown=" << report.framesShown
        << " dropped=" << report.framesDropped << " bytes=" << report.bytesSent;
    if (!report.picture.empty()) out << " picture=" << report.picture;
    out << "\n";
    return out.str();
}

std::optional<SessionReport> ParseReport(const std::string& line) {
    SessionReport report;
    std::istringstream in(line);
    std::string word;
    bool any = false;
    while (in >> word) {
        size_t equals = word.find('=');
        // Words without '=' and unknown keys are passed over, so the order of the words does not
        // matter and new ones can be added.
        if (equals == std::string::npos) continue;
        std::string key = word.substr(0, equals), value = word.substr(equals + 1);
        if (key == "mode") {
            if (auto mode = ModeNamed(value)) report.choice.mode = *mode;
            // Only the mode key marks the line as a report. An unknown mode name still counts, and
            // leaves the default mode.
            any = true;
        } else if (key == "ending") {
            report.ending = value;
        } else if (key == "shown") {
            report.framesShown = std::stoull(value);
        } else if (key == "dropped") {
            report.framesDropped = std::stoull(value);
        } else if (key == "picture") {
            report.picture = value;
        } else if (key == "bytes") {
            report.bytesSent = std::stoull(value);
        }
    }
    // Endings have spaces: they travel with underscores.
    for (char& c : report.ending) {
        // An underscore that was in the ending from the start also comes back as a space.
        if (c == '_') c = ' ';
    }
    if (!any) return std::nullopt;
    return report;
}

}  // namespace term
