#pragma once

#include <cstdint>
#include <curl/curl.h>
#include <set>

// The sockets of an FTP session as the client sees them, for answering the question libcurl does not: which
// connection carries the reply that ends an upload.

// The port at this end, or at the far end, of a connected socket; -1 when it has none.
int socketLocalPort(curl_socket_t fd);
int socketPeerPort(curl_socket_t fd);

// Of `sockets`, the control connection whose local port is `localPort` and which leads to the server's `serverPort`;
// CURL_SOCKET_BAD when there is none.
curl_socket_t controlSocketAt(const std::set<curl_socket_t>& sockets, long localPort, int serverPort);

// Whether a reply waits to be read on the socket, or it was closed.
bool socketReadable(curl_socket_t fd);

// The bytes a TCP socket has sent so far (resent ones counted again); 0 when the system does not tell.
std::uint64_t socketBytesSent(curl_socket_t fd);
