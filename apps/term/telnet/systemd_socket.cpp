/*
 * Asks sd_listen_fds how many descriptors systemd passed, insists on exactly one, checks that it
 * is a listening TCP socket and marks it close-on-exec before returning it.
 */
#include "systemd_socket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <systemd/sd-daemon.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace term {

int TakeSystemdListener() {
    int count = sd_listen_fds(1);
    if (count < 0)
        throw std::runtime_error(std::string("--systemd-socket: the sockets systemd passed: ") +
                                 std::strerror(-count));
    if (count == 0) {
        throw std::runtime_error(
            "--systemd-socket: systemd passed no socket (LISTEN_FDS and LISTEN_PID do not name one for this "
            "process)");
    }
    if (count > 1) {
        throw std::runtime_error("--systemd-socket: systemd passed " + std::to_string(count) +
                                 " sockets; the socket unit must listen on one address");
    }
    int fd = SD_LISTEN_FDS_START;
    // The zeros accept either IP family and any port; the 1 demands a socket already listening. A
    // 0 means another kind of descriptor, a negative number a failed check: both are refused.
    if (sd_is_socket_inet(fd, 0, SOCK_STREAM, 1, 0) <= 0) {
        throw std::runtime_error("--systemd-socket: descriptor " + std::to_string(fd) +
                                 " is not a listening TCP socket");
    }
    // Nothing the server starts inherits the listener.
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    return fd;
}

}  // namespace term
