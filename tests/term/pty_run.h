// zinthos-term in a pseudo-terminal, as a user runs it: the test holds
// the terminal's side, reads what the program sends and types into it.
#pragma once

#include <termios.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace termtest {

struct PtyTerminal {
    std::string term = "xterm-256color";  // TERM
    int columns = 80;
    int rows = 30;
    int pixelWidth = 0;  // the kernel's pixel fields, 0 when the terminal sets none
    int pixelHeight = 0;
};

class PtyRun {
public:
    PtyRun(const std::vector<std::string>& arguments, PtyTerminal terminal = {});
    ~PtyRun();
    PtyRun(const PtyRun&) = delete;
    PtyRun& operator=(const PtyRun&) = delete;

    // Reads the output until `until` holds or the time is up.
    bool ReadUntil(std::function<bool()> until, std::chrono::milliseconds limit);
    bool Saw(const std::string& bytes) const { return output.find(bytes) != std::string::npos; }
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
