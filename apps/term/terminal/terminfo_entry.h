// What a terminal's terminfo entry says it can show, for a terminal that
// answers none of the queries: its colours, whether it has an alternate
// screen and cursor addressing. Read through ncurses from the system's
// terminfo database.
#pragma once

#include <optional>
#include <string>

namespace term {

struct TerminfoEntry {
    int colours = 0;                // "colors"; 0 when the entry has none
    bool directColour = false;      // the "RGB" flag or 2^24 colours: 24-bit colour
    bool alternateScreen = false;   // "smcup"
    bool cursorAddressing = false;  // "cup"
};

// The entry named `name` (a TERM value, or a caller's terminal type in
// any case); nothing for a name that is no plain entry name (letters,
// digits, - + . _) or that the database lacks. Safe from any thread.
std::optional<TerminfoEntry> LookUpTerminfo(const std::string& name);

}  // namespace term
