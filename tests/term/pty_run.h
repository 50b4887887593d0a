// zinthos-term (or any program) in a pseudo-terminal of 80x30 cells, as a
// user runs it in an xterm-256color terminal: its output read as it
// comes, keys typed, the terminal's settings looked at from outside.
#pragma once

#include <termios.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace termtest {

class PtyRun {
public:
    explicit PtyRun(const std::vector<std::string>& arguments);  // the program first
    ~PtyRun();                                                   // kills the program if it still runs
    PtyRun(const PtyRun&) = delete;
    PtyRun& operator=(const PtyRun&) = delete;

    // Reads the output until `until` holds or the time is up.
    bool ReadUntil(std::function<bool()> until, std::chrono::milliseconds limit);
    bool Exited(std::chrono::milliseconds wait);
    bool Raw();
    bool AsFound();
    void Type(const std::string& keys);
    void CloseTerminal();

    int pid = -1;
    int master = -1;
    int slave = -1;
    termios found{};
    std::string output;
    bool exited = false;
    int status = 0;
};

}  // namespace termtest
