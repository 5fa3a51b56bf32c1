// Small helpers of the driver's loopback peers (.cpp files only: it needs
// winsock2.h first). Their headers keep sockets as uintptr_t, so that a test
// including them needs no Winsock header.
#pragma once
#include <winsock2.h>

#include <cstdint>

namespace driver {

inline SOCKET AsSocket(uintptr_t s) { return static_cast<SOCKET>(s); }
inline uintptr_t AsInt(SOCKET s) { return static_cast<uintptr_t>(s); }

// 127.0.0.1:`port`.
inline sockaddr_in Loopback(uint16_t port) {
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

}  // namespace driver
