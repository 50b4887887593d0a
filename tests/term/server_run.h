// `zinthos-term --telnet` as a program of its own on a free port of
// 127.0.0.1, for tests that call it as a caller's telnet client would.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace xsession {
class ProgramRun;
}

namespace termtest {

class ServerRun {
public:
    explicit ServerRun(const std::vector<std::string>& extraArguments = {});
    ~ServerRun();
    // Whether it took calls within the time.
    bool Listening(std::chrono::milliseconds limit);
    int Port() const { return port; }
    // Stops it (SIGTERM) and gives what it logged.
    std::string StopAndLog();

private:
    int port = 0;
    std::unique_ptr<xsession::ProgramRun> program;
};

}  // namespace termtest
