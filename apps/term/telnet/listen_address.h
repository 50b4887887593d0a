// Where the telnet service listens, as a user writes it: "PORT",
// "HOST:PORT", "[IPV6]:PORT". A host is a name or a numeric address;
// 0.0.0.0 and [::] listen on every address. Without a host the service
// listens on 127.0.0.1 only: a board opens itself to the network by
// saying so.
#pragma once

#include <sys/socket.h>

#include <string>
#include <vector>

namespace term {

struct ListenAddress {
    std::string host = "127.0.0.1";  // without the brackets of an IPv6 address
    int port = 0;
};

// Throws std::invalid_argument saying what is wrong with `text`.
ListenAddress ParseListenAddress(const std::string& text);

struct SocketAddress {
    sockaddr_storage address{};
    socklen_t length = 0;
};

// Every address `where` stands for (a name may stand for an IPv4 and an
// IPv6 one); throws std::invalid_argument when it stands for none.
std::vector<SocketAddress> ResolveListenAddress(const ListenAddress& where);

// A socket's address as the log writes it: 127.0.0.1, [::1].
std::string AddressText(const sockaddr* address);
int PortOf(const sockaddr* address);

}  // namespace term

namespace term {

// Listening sockets, one for each address `where` stands for, with a
// backlog of the system's largest (a burst of callers waits in it rather
// than being refused). Throws std::runtime_error naming the address and
// the cause.
std::vector<int> ListenOn(const ListenAddress& where);

}  // namespace term
