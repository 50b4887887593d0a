/*
 * Starts the telnet server as a separate process and lets a test probe it, stop it and read its
 * log. The constructor picks a port and passes it on the command line; Listening then has to
 * succeed before a test calls in, since nothing else here waits for the server.
 */
#include "server_run.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "window/x_session.h"

namespace termtest {

namespace {

using namespace std::chrono_literals;

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port nobody listens on now; another program could take it before the
// server does, which a test then reports as a server that never listened.
int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    // Port 0 lets the kernel pick a port, which getsockname reads back; closing the socket
    // releases it for the server.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

}  // namespace

ServerRun::ServerRun(const std::vector<std::string>& extraArguments) : port(FreePort()) {
    std::vector<std::string> arguments = {"--telnet", "127.0.0.1:" + std::to_string(port)};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    program =
        std::make_unique<xsession::ProgramRun>(ZINTHOS_TERM_PATH, arguments, std::map<std::string, std::string>{});
}

ServerRun::~ServerRun() = default;

bool ServerRun::Listening(std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        // Each try is a real connection, so the server sees the successful one as a caller that
        // hangs up at once.
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(port);
        bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        if (connected) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

std::string ServerRun::StopAndLog() {
    program->Signal(SIGTERM);
    // Waiting first lets the log include what the server writes while it shuts down.
    program->Wait(10s);
    return program->StandardError();
}

}  // namespace termtest
