// The loopback TCP peer: one thread owns every socket; the test reads
// snapshots under the mutex.
#include <winsock2.h>
#include <ws2tcpip.h>

#include "driver/tcp_listener.h"
#include "driver/loopback_socket.h"

#include <algorithm>

namespace driver {
namespace {

constexpr int kBacklog = 16;
constexpr long kSelectMicros = 20000;  // the thread looks at stop/drop requests this often
// Bytes read per recv; longer data arrives over several Receive calls and is appended in order.
constexpr size_t kChunk = 4096;

// Loops because send may take only part of the buffer; stops at the first error or zero return,
// leaving the rest unsent.
void SendAll(SOCKET s, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const int n = ::send(s, bytes.data() + done, static_cast<int>(bytes.size() - done), 0);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

TcpListener::TcpListener(uint16_t port) : TcpListener([port] {
  ListenerOptions o;
  o.port = port;
  return o;
}()) {}

TcpListener::TcpListener(const ListenerOptions& options)
    : options_(options), listen_socket_(AsInt(INVALID_SOCKET)), started_at_(Clock::now()) {
  WSADATA data;
  // If Winsock does not start, ok() stays false, error() stays 0 and no thread runs.
  wsa_started_ = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
  if (!wsa_started_) return;
  SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) {
    error_ = ::WSAGetLastError();
    return;
  }
  // No SO_REUSEADDR: under Windows rules it would let a second listener share
  // the port. Wine binds over an earlier test's TIME_WAIT connections anyway.
  sockaddr_in address = Loopback(options_.port);
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(s, kBacklog) != 0) {
    error_ = ::WSAGetLastError();
    ::closesocket(s);
    return;
  }
  int length = sizeof address;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  // Reads back the bound port, so a request for port 0 reports the ephemeral port the system
  // chose.
  port_ = ntohs(address.sin_port);
  listen_socket_ = AsInt(s);
  listening_ = true;
  // Started last, once listening; from here only Run touches listen_socket_ and sockets_ until
  // Stop joins it.
  thread_ = std::thread([this] { Run(); });
}

TcpListener::~TcpListener() {
  // Stop closes every socket before WSACleanup releases this object's Winsock start.
  Stop();
  if (wsa_started_) ::WSACleanup();
}

void TcpListener::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  if (thread_.joinable()) thread_.join();
  if (AsSocket(listen_socket_) != INVALID_SOCKET) {
    ::closesocket(AsSocket(listen_socket_));
    listen_socket_ = AsInt(INVALID_SOCKET);
  }
}

void TcpListener::Run() {
  for (;;) {
    // Requests are swapped out under the lock and served outside it, since CloseClient takes the
    // mutex itself.
    std::vector<size_t> drops;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) break;
      drops.swap(drop_requests_);
    }
    // The lifetime goes through Patient: with a slowdown of 3, the default 60000 ms becomes 180000
    // ms.
    if (Clock::now() - started_at_ >= Patient(options_.lifetime)) break;
    for (size_t index : drops) CloseClient(index, true);

    fd_set readable;
    FD_ZERO(&readable);
    // Closed entries stay in sockets_, so max_connections limits the connections ever accepted,
    // not those open at once.
    const bool accepting = sockets_.size() < options_.max_connections;
    if (accepting) FD_SET(AsSocket(listen_socket_), &readable);
    for (uintptr_t s : sockets_)
      if (AsSocket(s) != INVALID_SOCKET && readable.fd_count < FD_SETSIZE)
        FD_SET(AsSocket(s), &readable);
    timeval wait{0, kSelectMicros};
    // Winsock's select fails when every set is empty, so with nothing to watch the round sleeps 20
    // ms instead.
    if (readable.fd_count == 0) {
      ::Sleep(static_cast<DWORD>(kSelectMicros / 1000));
      continue;
    }
    if (::select(0, &readable, nullptr, nullptr, &wait) <= 0) continue;
    if (accepting && FD_ISSET(AsSocket(listen_socket_), &readable)) Accept();
    for (size_t i = 0; i < sockets_.size(); ++i)
      if (AsSocket(sockets_[i]) != INVALID_SOCKET && FD_ISSET(AsSocket(sockets_[i]), &readable))
        Receive(i);
  }
  CloseAll();
  // Nobody may connect once we stopped: a late client should be refused.
  ::closesocket(AsSocket(listen_socket_));
  listen_socket_ = AsInt(INVALID_SOCKET);
}

void TcpListener::Accept() {
  sockaddr_in peer = {};
  int length = sizeof peer;
  SOCKET s = ::accept(AsSocket(listen_socket_), reinterpret_cast<sockaddr*>(&peer), &length);
  if (s == INVALID_SOCKET) return;
  if (!options_.greeting.empty()) SendAll(s, options_.greeting);
  Connection c;
  // The socket and its Connection get the same index; that index names the connection in every
  // public method.
  c.peer_port = ntohs(peer.sin_port);
  c.accepted_at = Clock::now();
  ::GetLocalTime(&c.accepted_local);
  sockets_.push_back(AsInt(s));
  {
    std::lock_guard<std::mutex> lock(mutex_);
    connections_.push_back(c);
  }
  changed_.notify_all();
}

void TcpListener::Receive(size_t index) {
  char chunk[kChunk];
  const int n = ::recv(AsSocket(sockets_[index]), chunk, sizeof chunk, 0);
  if (n <= 0) {
    // A return of 0 (the peer closed) or an error records the close as the peer's.
    CloseClient(index, false);
    return;
  }
  bool full = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string& got = connections_[index].received;
    // Room left under the cap, the min keeping the subtraction from wrapping: cap 10, 8 held, 5
    // read gives room 2, so 2 bytes are kept, 10 are held and the connection is closed by us.
    const size_t room = options_.max_bytes_per_connection - std::min(got.size(), options_.max_bytes_per_connection);
    got.append(chunk, std::min(room, static_cast<size_t>(n)));
    full = got.size() >= options_.max_bytes_per_connection ||
           (options_.close_after_bytes > 0 && got.size() >= options_.close_after_bytes);
  }
  changed_.notify_all();
  if (full) CloseClient(index, true);
}

void TcpListener::CloseClient(size_t index, bool by_us) {
  // An index already closed is ignored, so when Drop, the peer and CloseAll race, only the first
  // close is recorded; the entry stays INVALID_SOCKET so later indexes keep their place.
  if (index >= sockets_.size() || AsSocket(sockets_[index]) == INVALID_SOCKET) return;
  ::closesocket(AsSocket(sockets_[index]));
  sockets_[index] = AsInt(INVALID_SOCKET);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Connection& c = connections_[index];
    c.closed = true;
    c.closed_by_us = by_us;
    c.closed_at = Clock::now();
    ::GetLocalTime(&c.closed_local);
  }
  changed_.notify_all();
}

void TcpListener::CloseAll() {
  for (size_t i = 0; i < sockets_.size(); ++i) CloseClient(i, true);
}

std::vector<Connection> TcpListener::Connections() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return connections_;
}

size_t TcpListener::ConnectionCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return connections_.size();
}

// The predicate is checked under mutex_ first, on each notify and at the time-out, and its last
// value is returned; unlike WaitUntil, the timeout is not passed through Patient.
bool TcpListener::WaitFor(const std::function<bool()>& done, Millis timeout) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, timeout, done);
}

bool TcpListener::WaitForConnections(size_t count, Millis timeout) const {
  return WaitFor([&] { return connections_.size() >= count; }, timeout);
}

bool TcpListener::WaitForBytes(size_t index, size_t bytes, Millis timeout) const {
  return WaitFor([&] {
    return index < connections_.size() && connections_[index].received.size() >= bytes;
  }, timeout);
}

bool TcpListener::WaitForClosed(size_t index, Millis timeout) const {
  return WaitFor([&] { return index < connections_.size() && connections_[index].closed; },
                 timeout);
}

bool TcpListener::Drop(size_t index, Millis timeout) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // thread_ is not joinable after a failed constructor or after Stop, and then nothing would
    // serve the request.
    if (index >= connections_.size() || connections_[index].closed || !thread_.joinable())
      return false;
    drop_requests_.push_back(index);
  }
  // The thread takes the request at the top of its next round.
  return WaitForClosed(index, timeout);
}

std::optional<std::string> SendToLoopback(uint16_t port, const std::string& bytes,
                                          Millis wait_reply) {
  WSADATA data;
  if (::WSAStartup(MAKEWORD(2, 2), &data) != 0) return std::nullopt;
  std::optional<std::string> reply;
  SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address = Loopback(port);
  if (s != INVALID_SOCKET &&
      ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    SendAll(s, bytes);
    ::shutdown(s, SD_SEND);
    reply.emplace();
    const auto deadline = Clock::now() + wait_reply;
    // The result stays nullopt only when socket or connect failed; with the default wait_reply of
    // zero this loop never runs and the reply is empty.
    while (Clock::now() < deadline) {
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(s, &readable);
      timeval wait{0, kSelectMicros};
      if (::select(0, &readable, nullptr, nullptr, &wait) <= 0) continue;
      char chunk[kChunk];
      const int n = ::recv(s, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      reply->append(chunk, static_cast<size_t>(n));
    }
  }
  if (s != INVALID_SOCKET) ::closesocket(s);
  ::WSACleanup();
  return reply;
}

}  // namespace driver
