// zinthos-term as a door: the caller's socket named by a DOOR32.SYS drop
// file, inherited from the board, plays the show; a drop file naming
// anything else is refused and nothing is written to it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using SteadyClock = std::chrono::steady_clock;

struct DropFile {
    char path[64] = "/tmp/zinthos-door32-test-XXXXXX";
    explicit DropFile(const std::string& text) {
        int fd = mkstemp(path);
        [[maybe_unused]] ssize_t n = write(fd, text.data(), text.size());
        close(fd);
    }
    ~DropFile() { unlink(path); }
};

// Starts the door with `inherited` open in it (and no other descriptor
// of the test's).
pid_t StartDoor(const char* dropFile, int inherited = -1) {
    pid_t pid = fork();
    if (pid == 0) {
        if (inherited >= 0) fcntl(inherited, F_SETFD, 0);
        execl(ZINTHOS_TERM_PATH, ZINTHOS_TERM_PATH, "--door32", dropFile, "--reply-timeout", "200", nullptr);
        _exit(127);
    }
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(Door32, PlaysTheShowOnTheBoardsSocket) {
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    // Line 1 telnet, line 2 the handle, line 10 ANSI emulation.
    DropFile drop("2\r\n" + std::to_string(pair[1]) +
                  "\r\n38400\r\nZINTHOS\r\n1\r\nA Caller\r\nac\r\n10\r\n60\r\n1\r\n1\r\n");
    pid_t door = StartDoor(drop.path, pair[1]);
    close(pair[1]);
    std::string seen;
    auto deadline = SteadyClock::now() + std::chrono::milliseconds(2500);
    while (SteadyClock::now() < deadline) {
        pollfd in{pair[0], POLLIN, 0};
        if (poll(&in, 1, 50) <= 0) continue;
        char buffer[65536];
        ssize_t n = read(pair[0], buffer, sizeof buffer);
        if (n <= 0) break;
        seen.append(buffer, size_t(n));
    }
    // A caller that answers no query, on an ANSI line: code page 437
    // half blocks, and no telnet negotiation of the door's own.
    EXPECT_NE(seen.find('\xDF'), std::string::npos);
    EXPECT_EQ(seen.find("\xff\xfd"), std::string::npos) << "the door negotiated telnet options";
    close(pair[0]);  // the caller hangs up
    EXPECT_EQ(WaitFor(door), 0);
}

TEST(Door32, ADropFileNamingNoSocketIsRefused) {
    char path[] = "/tmp/zinthos-door32-target-XXXXXX";
    int file = mkostemp(path, O_CLOEXEC);
    ASSERT_GE(file, 0);
    DropFile drop("2\n" + std::to_string(file) + "\n");
    EXPECT_EQ(WaitFor(StartDoor(drop.path, file)), 1);
    EXPECT_EQ(lseek(file, 0, SEEK_END), 0) << "the show was written into a file";
    close(file);
    unlink(path);
}

}  // namespace
