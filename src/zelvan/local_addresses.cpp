// GETLOCALIP: the IPv4 addresses of the workstation's own host name.
#include "zelvan/local_addresses.h"

#include <winsock2.h>

#include <cstdio>

namespace {
constexpr BYTE kWinsockMajor = 2;
constexpr BYTE kWinsockMinor = 0;
constexpr int kHostNameBufferSize = 256;
constexpr std::size_t kAddressTextSize = 256;
}  // namespace

std::vector<std::string> GETLOCALIP() {
  std::vector<std::string> addresses;
  // Windows Sockets counts the starts of a process: this pair leaves the
  // socket functions' own start in force. A failed start is not ours to
  // end, so only a start that worked is ended (ending it anyway would end
  // the socket functions' start instead).
  WSADATA data;
  bool started = WSAStartup(MAKEWORD(kWinsockMajor, kWinsockMinor), &data) == 0;
  char name[kHostNameBufferSize] = {};
  if (gethostname(name, kHostNameBufferSize) == 0) {
    const hostent* entry = gethostbyname(name);
    if (entry != nullptr && entry->h_addr_list != nullptr) {
      for (char** item = entry->h_addr_list; *item != nullptr; ++item) {
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(*item);
        char text[kAddressTextSize];
        std::snprintf(text, sizeof text, "%d.%d.%d.%d", bytes[0], bytes[1], bytes[2], bytes[3]);
        addresses.emplace_back(text);
      }
    }
  }
  if (started) WSACleanup();
  return addresses;
}
