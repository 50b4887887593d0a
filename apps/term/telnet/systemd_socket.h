// The listening socket systemd hands over when it starts the server for
// a socket unit (Accept=no): the server accepts the callers itself, so
// that its caller limit and idle time-outs apply as when it listens on
// its own.
#pragma once

namespace term {

// The one listening TCP socket systemd passed (LISTEN_FDS, LISTEN_PID);
// the variables are taken out of the environment so that nothing the
// server starts sees them. Throws std::runtime_error when there is
// none, more than one, or one that is not a listening TCP socket.
int TakeSystemdListener();

}  // namespace term
