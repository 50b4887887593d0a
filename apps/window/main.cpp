// zinthos: the ZINTHOS BBS advertisement in a desktop window, on the
// emulated PC in real time. Takes no arguments (and ignores any), reads no
// files and writes nothing to standard output.
#include "termination_signals.h"
#include "window_program.h"

int main(int, char**) {
    // Before any thread starts, so that every thread inherits the mask.
    window::BlockTerminationSignals();
    static window::TerminationSignals signals;
    return window::RunWindowProgram(signals);
}
