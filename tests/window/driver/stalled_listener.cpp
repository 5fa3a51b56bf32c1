// The loopback peer that never answers.
#include <winsock2.h>

#include "driver/stalled_listener.h"
#include "driver/loopback_socket.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "driver/files.h"

namespace driver {
namespace {

// With a backlog of 1 the system queues two connections; the other fillers
// wait as any later client does.
constexpr int kBacklog = 1;
constexpr size_t kFillers = 4;
// The system's table of this network namespace's TCP sockets, as Wine shows it.
constexpr char kTcpTable[] = "Z:\\proc\\net\\tcp";
constexpr unsigned kSynSent = 0x02;
constexpr unsigned long kLoopbackInTable = 0x0100007F;  // 127.0.0.1 as the table prints it

// Local ports of the sockets whose connect to 127.0.0.1:`port` waits.
std::vector<uint16_t> WaitingLocalPorts(uint16_t port) {
  std::vector<uint16_t> ports;
  const auto table = ReadFileBytes(kTcpTable);
  if (!table) return ports;
  for (const std::string& line : SplitLines(*table)) {
    unsigned long localAddress = 0, remoteAddress = 0;
    unsigned localPort = 0, remotePort = 0, state = 0;
    if (std::sscanf(line.c_str(), " %*u: %lX:%X %lX:%X %X", &localAddress, &localPort, &remoteAddress,
                    &remotePort, &state) != 5)
      continue;
    if (state == kSynSent && remoteAddress == kLoopbackInTable && remotePort == port)
      ports.push_back(static_cast<uint16_t>(localPort));
  }
  return ports;
}

}  // namespace

StalledListener::StalledListener(uint16_t port) : port_(port), listener_(AsInt(INVALID_SOCKET)) {
  WSADATA data;
  wsa_started_ = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
  if (!wsa_started_) return;
  SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  listener_ = AsInt(s);
  sockaddr_in address = Loopback(port_);
  if (s == INVALID_SOCKET || ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(s, kBacklog) != 0)
    return;
  for (size_t i = 0; i < kFillers; ++i) {
    SOCKET c = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (c == INVALID_SOCKET) return;
    fillers_.push_back(AsInt(c));
    u_long nonBlocking = 1;
    ::ioctlsocket(c, FIONBIO, &nonBlocking);
    ::connect(c, reinterpret_cast<sockaddr*>(&address), sizeof address);
    sockaddr_in local = {};
    int length = sizeof local;
    ::getsockname(c, reinterpret_cast<sockaddr*>(&local), &length);
    filler_ports_.push_back(ntohs(local.sin_port));
  }
  // Full once a filler has to wait: from then on every new SYN is dropped.
  ok_ = WaitUntil([this] {
    const auto waiting = WaitingLocalPorts(port_);
    return std::any_of(waiting.begin(), waiting.end(), [this](uint16_t p) {
      return std::find(filler_ports_.begin(), filler_ports_.end(), p) != filler_ports_.end();
    });
  });
}

StalledListener::~StalledListener() {
  Release();
  if (wsa_started_) ::WSACleanup();
}

size_t StalledListener::WaitingAttempts() const {
  const auto waiting = WaitingLocalPorts(port_);
  return static_cast<size_t>(std::count_if(waiting.begin(), waiting.end(), [this](uint16_t p) {
    return std::find(filler_ports_.begin(), filler_ports_.end(), p) == filler_ports_.end();
  }));
}

bool StalledListener::WaitForWaitingAttempts(size_t count, Millis timeout) const {
  return WaitUntil([&] { return WaitingAttempts() >= count; }, timeout);
}

void StalledListener::Release() {
  for (uintptr_t& c : fillers_) {
    if (AsSocket(c) != INVALID_SOCKET) ::closesocket(AsSocket(c));
    c = AsInt(INVALID_SOCKET);
  }
  if (AsSocket(listener_) != INVALID_SOCKET) ::closesocket(AsSocket(listener_));
  listener_ = AsInt(INVALID_SOCKET);
}

}  // namespace driver
