// The system's terminfo database through ncurses. ncurses declares a
// global `struct term`, which no file that opens the program's namespace
// `term` may see; so this edge has a namespace of its own and is included
// only by terminfo_entry.cpp.
#pragma once

namespace terminfo_database {

struct Capabilities {
    int colours = -1;  // "colors"; negative when absent
    bool rgb = false;  // the "RGB" flag (24-bit colour)
    bool smcup = false;
    bool cup = false;
};

// The entry `name`, false when the database has none. Not thread-safe.
bool Read(const char* name, Capabilities& out);

}  // namespace terminfo_database
