/*
 * Wraps getsockname, getpeername, poll and TCP_INFO so the client can find, among libcurl's
 * sockets, the control connection with a given local port and server port, check whether it has
 * something to read, and learn how much it has sent. On failure the helpers give -1,
 * CURL_SOCKET_BAD or 0.
 */
#include "transmit/FtpSockets.h"

#include <cstddef>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace {

int portOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

} // namespace

int socketLocalPort(curl_socket_t fd)
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    return portOf(address);
}

int socketPeerPort(curl_socket_t fd)
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    return portOf(address);
}

curl_socket_t controlSocketAt(const std::set<curl_socket_t>& sockets, long localPort, int serverPort)
{
    // A local port of 0 or less matches no socket, so the scan is skipped.
    if (localPort <= 0)
        return CURL_SOCKET_BAD;
    for (const curl_socket_t fd : sockets) {
        if (socketLocalPort(fd) == localPort && socketPeerPort(fd) == serverPort)
            return fd;
    }
    return CURL_SOCKET_BAD;
}

bool socketReadable(curl_socket_t fd)
{
    pollfd p {fd, POLLIN, 0};
    // A zero time-out makes poll return at once; POLLHUP and POLLERR count as readable too, so a
    // closed connection is reported and its reader meets the end.
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

std::uint64_t socketBytesSent(curl_socket_t fd)
{
    tcp_info info {};
    socklen_t length = sizeof info;
    // The kernel may fill a shorter tcp_info than this header declares; the length check makes
    // sure tcpi_bytes_sent was filled before it is read.
    if (fd == CURL_SOCKET_BAD || ::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) != 0
        || length < socklen_t(offsetof(tcp_info, tcpi_bytes_sent) + sizeof info.tcpi_bytes_sent))
        return 0;
    return info.tcpi_bytes_sent;
}
