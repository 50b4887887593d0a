/*
 * Turns the text a user writes into listening sockets, in three steps: the text is split into host
 * and port, the host is resolved to its distinct IPv4 and IPv6 addresses, and a socket is opened
 * on each. Errors in the text or the name are std::invalid_argument, which the last step turns
 * into std::runtime_error. The sockets come all together or not at all, and the caller then owns
 * them. The address and port formatters also serve the error messages here.
 */
#include "telnet/listen_address.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace term {

namespace {

constexpr int kLargestPort = 65535;
constexpr size_t kLongestPortText = 5;

// `whole` is the user's full text, for the message only. The length limit keeps std::stoi in
// range, as five digits give at most 99999; leading zeros pass within it, so "00080" is port 80.
// "0" is refused, so port 0 can only come from a ListenAddress filled in by other means.
int PortNumber(const std::string& text, const std::string& whole) {
    if (text.empty() || text.size() > kLongestPortText || text.find_first_not_of("0123456789") != std::string::npos)
        throw std::invalid_argument(whole + ": the port is not a number");
    int port = std::stoi(text);
    if (port < 1 || port > kLargestPort) throw std::invalid_argument(whole + ": the port is not 1 to 65535");
    return port;
}

}  // namespace

// The bracket form is tried first because an IPv6 address has colons of its own. In "[::1]:2323"
// the closing bracket is at 4, so the host is the three characters from 1 and the port starts at
// 6. A text with no colon is all port, and the host keeps its default.
ListenAddress ParseListenAddress(const std::string& text) {
    ListenAddress where;
    if (!text.empty() && text[0] == '[') {
        size_t close = text.find(']');
        if (close == std::string::npos) throw std::invalid_argument(text + ": no ] after the IPv6 address");
        if (close + 1 >= text.size() || text[close + 1] != ':')
            throw std::invalid_argument(text + ": no :PORT after the IPv6 address");
        where.host = text.substr(1, close - 1);
        if (where.host.empty()) throw std::invalid_argument(text + ": no address in the brackets");
        where.port = PortNumber(text.substr(close + 2), text);
        return where;
    }
    size_t colon = text.find(':');
    if (colon == std::string::npos) {
        where.port = PortNumber(text, text);
        return where;
    }
    // A second colon outside brackets leaves no telling where the address ends and the port
    // begins.
    if (text.find(':', colon + 1) != std::string::npos)
        throw std::invalid_argument(text + ": an IPv6 address goes in brackets, as in [::1]:2323");
    where.host = text.substr(0, colon);
    if (where.host.empty()) throw std::invalid_argument(text + ": no address before the colon");
    where.port = PortNumber(text.substr(colon + 1), text);
    return where;
}

std::vector<SocketAddress> ResolveListenAddress(const ListenAddress& where) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type the resolver may list an address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::string port = std::to_string(where.port);
    int failed = getaddrinfo(where.host.c_str(), port.c_str(), &hints, &found);
    if (failed != 0) throw std::invalid_argument(where.host + ": " + gai_strerror(failed));
    std::vector<SocketAddress> addresses;
    for (addrinfo* a = found; a; a = a->ai_next) {
        if (a->ai_family != AF_INET && a->ai_family != AF_INET6) continue;
        if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
        SocketAddress address;
        std::memcpy(&address.address, a->ai_addr, a->ai_addrlen);
        address.length = a->ai_addrlen;
        // A repeated address must go: binding it twice to one port would fail, and ListenOn would
        // then give up the sockets it already had.
        bool seen = false;
        for (const SocketAddress& s : addresses) {
            seen = seen || (s.length == address.length && std::memcmp(&s.address, &address.address, s.length) == 0);
        }
        if (!seen) addresses.push_back(address);
    }
    // Freed before the throw below, so that the failing path releases the list too.
    freeaddrinfo(found);
    if (addresses.empty()) throw std::invalid_argument(where.host + ": no IPv4 or IPv6 address");
    return addresses;
}

// Gives the address without its port. IPv6 comes back in brackets so that ":PORT" can follow it,
// and a family other than these two gives "?".
std::string AddressText(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = "?";
    if (address->sa_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
        return text;
    }
    if (address->sa_family == AF_INET6) {
        // An IPv4 caller of a socket listening on [::] is the IPv4 address
        // it is, so that it counts against that address.
        const in6_addr& v6 = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
        if (IN6_IS_ADDR_V4MAPPED(&v6)) {
            inet_ntop(AF_INET, &v6.s6_addr[12], text, sizeof text);
            return text;
        }
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
        return std::string("[") + text + "]";
    }
    return text;
}

// In host byte order; 0 for any other family.
int PortOf(const sockaddr* address) {
    if (address->sa_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in*>(address)->sin_port);
    if (address->sa_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6*>(address)->sin6_port);
    return 0;
}

}  // namespace term

namespace term {

namespace {

int ListenOnOne(const SocketAddress& address) {
    const auto* name = reinterpret_cast<const sockaddr*>(&address.address);
    std::string named = AddressText(name) + ":" + std::to_string(PortOf(name));
    int listener = socket(name->sa_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) throw std::runtime_error(named + ": socket: " + std::strerror(errno));
    int yes = 1, no = 0;
    // Lets a restarted server bind its port while connections of the previous run are still in
    // TIME_WAIT.
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // [::] takes IPv4 callers too, whatever the system's default.
    if (name->sa_family == AF_INET6) setsockopt(listener, IPPROTO_IPV6, IPV6_V6ONLY, &no, sizeof no);
    if (bind(listener, name, address.length) != 0 || listen(listener, SOMAXCONN) != 0) {
        // Taken before close, which may change errno.
        std::string cause = std::strerror(errno);
        close(listener);
        throw std::runtime_error(named + ": " + cause);
    }
    return listener;
}

}  // namespace

std::vector<int> ListenOn(const ListenAddress& where) {
    std::vector<SocketAddress> addresses;
    try {
        addresses = ResolveListenAddress(where);
    } catch (const std::invalid_argument& e) {
        // Callers then have one exception type to catch for a bad name and a failed bind alike.
        throw std::runtime_error(e.what());
    }
    std::vector<int> listeners;
    try {
        // A copy, as the port may be written into it below.
        for (SocketAddress address : addresses) {
            // Any free port (port 0) is the first address's on the others.
            if (!listeners.empty() && where.port == 0) {
                // The system chose the first socket's port at bind, so it has to be asked for: if
                // it chose 40001, the other addresses are bound to 40001 as well.
                sockaddr_storage first{};
                socklen_t length = sizeof first;
                getsockname(listeners[0], reinterpret_cast<sockaddr*>(&first), &length);
                uint16_t port = htons(uint16_t(PortOf(reinterpret_cast<sockaddr*>(&first))));
                if (address.address.ss_family == AF_INET)
                    reinterpret_cast<sockaddr_in*>(&address.address)->sin_port = port;
                else reinterpret_cast<sockaddr_in6*>(&address.address)->sin6_port = port;
            }
            listeners.push_back(ListenOnOne(address));
        }
    } catch (...) {
        // One failure closes the sockets already opened, as the caller gets no list to close them
        // from.
        for (int fd : listeners) close(fd);
        throw;
    }
    return listeners;
}

}  // namespace term
