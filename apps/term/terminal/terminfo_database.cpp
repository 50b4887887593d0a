/*
 * Reads one terminfo entry by making it ncurses' current terminal, copying out its capabilities,
 * then freeing it.
 */
#include "terminal/terminfo_database.h"

#include <curses.h>
#include <term.h>

namespace terminfo_database {

namespace {

bool Has(const char* capability) {
    char* value = tigetstr(capability);
    return value != nullptr && value != reinterpret_cast<char*>(-1);
}

}  // namespace

bool Read(const char* name, Capabilities& out) {
    // Given somewhere to put the error, setupterm returns on failure instead of printing a message
    // and exiting the program.
    int error = 0;
    // Descriptor -1: the entry only, no terminal's size asked.
    if (setupterm(name, -1, &error) != OK) return false;
    out.colours = tigetnum("colors");
    out.rgb = tigetflag("RGB") > 0;
    out.smcup = Has("smcup");
    out.cup = Has("cup");
    del_curterm(set_curterm(nullptr));
    return true;
}

}  // namespace terminfo_database
