// The telnet server in the test's own process, on a free port of
// 127.0.0.1 unless told another address, serving on a thread of its own;
// what it reports and logs kept for the test to look at.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "telnet/telnet_server.h"

namespace termtest {

using namespace std::chrono_literals;

class RunningServer {
public:
    explicit RunningServer(term::ServerOptions options = {}) : server(WithTestDefaults(options)) {
        server.log = [this](const std::string& line) {
            std::lock_guard lock(mutex);
            logLines.push_back(line);
        };
        server.onCallerEnd = [this](const term::CallerReport& report) {
            std::lock_guard lock(mutex);
            reports.push_back(report);
        };
        server.Listen();
        thread = std::thread([this] { server.Serve(); });
    }
    ~RunningServer() {
        server.Stop();
        thread.join();
    }
    int Port() const { return server.Port(); }
    int Callers() const { return server.Callers(); }
    std::vector<term::CallerReport> Reports() {
        std::lock_guard lock(mutex);
        return reports;
    }
    std::vector<std::string> Log() {
        std::lock_guard lock(mutex);
        return logLines;
    }
    // Waits until `count` sessions have ended.
    bool WaitForReports(size_t count, std::chrono::milliseconds limit) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (Reports().size() >= count) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

private:
    static term::ServerOptions WithTestDefaults(term::ServerOptions options) {
        // Callers on the loopback answer at once.
        if (options.line.replyTimeout == term::LinePolicy{}.replyTimeout) options.line.replyTimeout = 300ms;
        return options;
    }
    term::TelnetServer server;
    std::thread thread;
    std::mutex mutex;
    std::vector<term::CallerReport> reports;
    std::vector<std::string> logLines;
};


}  // namespace termtest
