#include "terminal/terminfo_entry.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "terminal/terminfo_database.h"

namespace term {

namespace {

// terminfo's own bounds on an entry's name; a caller's terminal type is
// outside input, so nothing else (no path, no option) reaches ncurses.
constexpr size_t kLongestName = 64;
constexpr int kDirectColours = 1 << 24;

bool IsEntryName(const std::string& name) {
    if (name.empty() || name.size() > kLongestName || name[0] == '.' || name[0] == '-') return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '+' || c == '.' || c == '_';
    });
}

// ncurses keeps the entry it reads in one global.
std::mutex terminfoMutex;

}  // namespace

std::optional<TerminfoEntry> LookUpTerminfo(const std::string& name) {
    if (!IsEntryName(name)) return std::nullopt;
    // Telnet clients send the type in capitals ("XTERM"); a few entries
    // have capitals of their own ("Eterm").
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::lock_guard lock(terminfoMutex);
    terminfo_database::Capabilities found;
    if (!terminfo_database::Read(name.c_str(), found) && !terminfo_database::Read(lower.c_str(), found)) {
        return std::nullopt;
    }
    TerminfoEntry entry;
    entry.colours = std::max(0, found.colours);
    entry.directColour = found.rgb || entry.colours >= kDirectColours;
    entry.alternateScreen = found.smcup;
    entry.cursorAddressing = found.cup;
    return entry;
}

}  // namespace term
