// The plain socket functions over Windows Sockets 1.1.
#include "tsocket/socket_functions.h"

#include <winsock2.h>

#include <climits>
#include <cmath>
#include <cstring>

#include "tsocket/handle_text.h"
#include "tsocket/socket_numbers.h"

namespace {

constexpr BYTE kWinsockMajor = 1;
constexpr BYTE kWinsockMinor = 1;
constexpr int kLocalNameBufferSize = 80;
constexpr int kNoTimeoutChange = -1;
const char kVersionText[] = "1.08";

// Set by a successful SOCKETINIT, never cleared. Only the GUI thread calls
// these functions, one call at a time.
bool g_started = false;

// The IPv4 address of a dotted text or, when that does not parse, of the
// first entry of a name lookup. "255.255.255.255" parses to INADDR_NONE as a
// failed parse does, so it goes to the lookup as well.
bool ResolveIPv4(const std::string& host, in_addr& address) {
  unsigned long numeric = inet_addr(host.c_str());
  if (numeric != INADDR_NONE) {
    address.s_addr = numeric;
    return true;
  }
  const hostent* entry = gethostbyname(host.c_str());
  if (entry == nullptr || entry->h_addr_list == nullptr || entry->h_addr_list[0] == nullptr)
    return false;
  // The entry belongs to Windows Sockets: copy the address out now.
  std::memcpy(&address, entry->h_addr_list[0], sizeof address);
  return true;
}

enum class AddressStep { Connect, Bind };

int TakeStep(AddressStep step, SOCKET handle, const sockaddr_in& address) {
  const sockaddr* raw = reinterpret_cast<const sockaddr*>(&address);
  return step == AddressStep::Connect ? connect(handle, raw, sizeof address)
                                      : bind(handle, raw, sizeof address);
}

// SOCKETCONNECT and SOCKETBIND: a new socket, an address, then one step.
bool SocketToAddress(std::string& handleText, const std::string& host,
                     std::optional<double> port, AddressStep step) {
  SOCKET made = INVALID_SOCKET;
  bool done = false;
  std::optional<std::uint16_t> portBits = port ? PortBits(*port) : std::nullopt;
  if (g_started && portBits) {
    made = socket(AF_INET, SOCK_STREAM, 0);
    if (made != INVALID_SOCKET) {
      sockaddr_in address;
      std::memset(&address, 0, sizeof address);
      address.sin_family = AF_INET;
      address.sin_port = htons(*portBits);
      if (ResolveIPv4(host, address.sin_addr))
        done = TakeStep(step, made, address) != SOCKET_ERROR;
    }
  }
  // The caller gets the socket whatever happened after it was made, and
  // owns closing it.
  WriteHandleText(handleText, made);
  return done;
}

// Sets a time-out option unless it is absent, not a number or -1; 0 is set
// (Windows Sockets reads it as no limit). The result is not needed.
void SetTimeout(SOCKET handle, int option, std::optional<double> timeoutMs) {
  if (!timeoutMs || std::isnan(*timeoutMs)) return;
  int milliseconds = WholeInt(*timeoutMs);
  if (milliseconds == kNoTimeoutChange) return;
  setsockopt(handle, SOL_SOCKET, option, reinterpret_cast<const char*>(&milliseconds),
             sizeof milliseconds);
}

// The local host name from an 80-byte buffer; false when the flag is clear
// or the name cannot be read (one that does not fit fails too).
bool ReadLocalName(std::string& name) {
  if (!g_started) return false;
  char buffer[kLocalNameBufferSize] = {};
  if (gethostname(buffer, kLocalNameBufferSize) == SOCKET_ERROR) return false;
  name.assign(buffer, strnlen(buffer, kLocalNameBufferSize));
  return true;
}

}  // namespace

void SOCKETINIT() {
  WSADATA data;
  if (WSAStartup(MAKEWORD(kWinsockMajor, kWinsockMinor), &data) == 0) g_started = true;
}

void SOCKETEXIT() {
  if (g_started) WSACleanup();
}

std::string SOCKETVERSION() { return kVersionText; }

bool SOCKETCONNECT(std::string& handleText, const std::string& host, std::optional<double> port) {
  return SocketToAddress(handleText, host, port, AddressStep::Connect);
}

bool SOCKETBIND(std::string& handleText, const std::string& address, std::optional<double> port) {
  return SocketToAddress(handleText, address, port, AddressStep::Bind);
}

bool SOCKETLISTEN(const std::string& handleText, std::optional<double> backlog,
                  std::string& acceptedText) {
  SOCKET listening = ReadHandleText(handleText);
  SOCKET accepted = INVALID_SOCKET;
  if (g_started && listening != INVALID_SOCKET &&
      listen(listening, backlog ? WholeInt(*backlog) : 0) != SOCKET_ERROR) {
    sockaddr_in peer;  // filled by accept, not used
    int peerLength = sizeof peer;
    accepted = accept(listening, reinterpret_cast<sockaddr*>(&peer), &peerLength);
  }
  WriteHandleText(acceptedText, accepted);
  return accepted != INVALID_SOCKET;
}

bool SOCKETSEND(const std::string& handleText, const std::string& data,
                std::optional<double> timeoutMs) {
  SOCKET handle = ReadHandleText(handleText);
  if (!g_started || handle == INVALID_SOCKET) return false;
  SetTimeout(handle, SO_SNDTIMEO, timeoutMs);
  // One call; a partial send is neither detected nor continued. send takes
  // an int length, so a text beyond that is sent as far as the int reaches.
  int length = data.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(data.size());
  return send(handle, data.data(), length, 0) != SOCKET_ERROR;
}

int SOCKETRECEIVE(const std::string& handleText, std::string* buffer,
                  std::optional<double> timeoutMs) {
  if (!g_started || handleText.size() != kHandleTextLength || buffer == nullptr) return 0;
  SOCKET handle = ReadHandleText(handleText);
  if (handle == INVALID_SOCKET || buffer->empty()) return 0;
  // recv takes an int length: a larger buffer asks for as much as an int holds.
  int most = buffer->size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(buffer->size());
  std::string received(static_cast<std::size_t>(most) + 1, '\0');
  SetTimeout(handle, SO_RCVTIMEO, timeoutMs);
  int count = recv(handle, &received[0], most, 0);
  if (count < 0) count = 0;
  received.resize(static_cast<std::size_t>(count));
  buffer->swap(received);
  return count;
}

bool SOCKETCLOSE(std::string& handleText) {
  SOCKET handle = ReadHandleText(handleText);
  bool closed = g_started && handle != INVALID_SOCKET && closesocket(handle) != SOCKET_ERROR;
  WriteHandleText(handleText, INVALID_SOCKET);
  return closed;
}

std::string SOCKETLOCALNAME() {
  std::string name;
  return ReadLocalName(name) ? name : std::string();
}

std::vector<std::string> SOCKETLOCALADDRESS() {
  std::vector<std::string> addresses;
  std::string name;
  if (!ReadLocalName(name)) return addresses;
  const hostent* entry = gethostbyname(name.c_str());
  if (entry == nullptr || entry->h_addr_list == nullptr) return addresses;
  for (char** item = entry->h_addr_list; *item != nullptr; ++item) {
    in_addr address;
    std::memcpy(&address, *item, sizeof address);
    addresses.emplace_back(inet_ntoa(address));  // copied: the text is Windows Sockets'
  }
  return addresses;
}
