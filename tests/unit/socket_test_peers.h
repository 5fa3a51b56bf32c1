// Loopback peers for the socket tests, written on raw Windows Sockets so
// that they do not lean on the code under test: a listener on 127.0.0.1 that
// serves a bounded number of connections on its own thread, a client that
// connects to a TSocket listener, and a reader of a TSocket's handle text.
// Every wait here is bounded.
#pragma once
#include <winsock2.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tsocket/handle_text.h"
#include "tsocket/tsocket.h"

namespace socket_test {

using Clock = std::chrono::steady_clock;
constexpr int kPeerWaitMs = 10000;  // the longest any peer waits for anything
constexpr int kPeerBytesLimit = 1 << 20;

// Keeps Windows Sockets started for the test's own raw calls. Starts are
// counted, so this never touches the started flag of the socket functions.
class WinsockSession {
 public:
  WinsockSession() { WSADATA data; WSAStartup(MAKEWORD(2, 2), &data); }
  ~WinsockSession() { WSACleanup(); }
  WinsockSession(const WinsockSession&) = delete;
  WinsockSession& operator=(const WinsockSession&) = delete;
};

// A TCP socket bound to 127.0.0.1 on a port the system picks; `address`
// receives where it is bound.
inline SOCKET BoundLoopbackSocket(sockaddr_in* address) {
  SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  *address = {};
  address->sin_family = AF_INET;
  address->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(address), sizeof *address);
  int length = sizeof *address;
  getsockname(s, reinterpret_cast<sockaddr*>(address), &length);
  return s;
}

inline void SetReceiveTimeoutMs(SOCKET s, int ms) {
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&ms), sizeof ms);
}

inline bool SendAll(SOCKET s, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    int n = send(s, data.data() + sent, static_cast<int>(data.size() - sent), 0);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// What one side of a connection saw of the other.
struct PeerRecord {
  std::string received;       // every byte the other side sent
  bool clientClosed = false;  // reading ended on the other side's close
};

// Reads until the other side closes, an error, the limit or kPeerWaitMs of
// silence.
inline void ReceiveUntilClosed(SOCKET s, PeerRecord& record) {
  SetReceiveTimeoutMs(s, kPeerWaitMs);
  char buffer[4096];
  while (record.received.size() < static_cast<std::size_t>(kPeerBytesLimit)) {
    int n = recv(s, buffer, sizeof buffer, 0);
    if (n <= 0) {
      record.clientClosed = n == 0;
      return;
    }
    record.received.append(buffer, static_cast<std::size_t>(n));
  }
}

// A listener on 127.0.0.1 that accepts up to `connections` clients one after
// another and runs `serve` on each; then closes the connection. It gives up
// waiting for a client after kPeerWaitMs. The destructor waits for it.
class LoopbackPeer {
 public:
  using Serve = std::function<void(SOCKET connection, PeerRecord& record)>;

  explicit LoopbackPeer(Serve serve, int connections = 1, std::uint16_t port = 0)
      : serve_(std::move(serve)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (listener_ == INVALID_SOCKET ||
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, connections) != 0)
      return;
    int length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, connections] { Run(connections); });
  }
  ~LoopbackPeer() {
    if (thread_.joinable()) thread_.join();
    if (listener_ != INVALID_SOCKET) closesocket(listener_);
  }
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;

  std::uint16_t Port() const { return port_; }
  // Waits for the peer to finish and gives what each connection saw.
  std::vector<PeerRecord> Finish() {
    if (thread_.joinable()) thread_.join();
    return records_;
  }

 private:
  void Run(int connections) {
    for (int i = 0; i < connections; ++i) {
      fd_set ready;
      FD_ZERO(&ready);
      FD_SET(listener_, &ready);
      timeval wait = {kPeerWaitMs / 1000, 0};
      if (select(0, &ready, nullptr, nullptr, &wait) != 1) return;
      SOCKET connection = accept(listener_, nullptr, nullptr);
      if (connection == INVALID_SOCKET) return;
      PeerRecord record;
      serve_(connection, record);
      closesocket(connection);
      records_.push_back(record);
    }
  }

  Serve serve_;
  SOCKET listener_ = INVALID_SOCKET;
  std::uint16_t port_ = 0;
  std::thread thread_;
  std::vector<PeerRecord> records_;  // written by the thread, read after join
};

// Serves: sends `bytes`, then records what the client sends until it closes.
inline LoopbackPeer::Serve SendThenRecord(std::string bytes) {
  return [bytes](SOCKET s, PeerRecord& r) {
    SendAll(s, bytes);
    ReceiveUntilClosed(s, r);
  };
}

// Serves: sends `bytes` and closes at once.
inline LoopbackPeer::Serve SendThenClose(std::string bytes) {
  return [bytes](SOCKET s, PeerRecord&) {
    SendAll(s, bytes);
    shutdown(s, SD_SEND);
  };
}

// Serves: sends back whatever arrives until the client closes.
inline LoopbackPeer::Serve Echo() {
  return [](SOCKET s, PeerRecord& r) {
    SetReceiveTimeoutMs(s, kPeerWaitMs);
    char buffer[4096];
    while (r.received.size() < static_cast<std::size_t>(kPeerBytesLimit)) {
      int n = recv(s, buffer, sizeof buffer, 0);
      if (n <= 0) { r.clientClosed = n == 0; break; }
      r.received.append(buffer, static_cast<std::size_t>(n));
      if (!SendAll(s, std::string(buffer, static_cast<std::size_t>(n)))) break;
    }
  };
}

// A raw client on its own thread: connects to 127.0.0.1:port (retrying
// while nothing listens yet, up to kPeerWaitMs), sends `hello`, then keeps
// the connection and records what arrives until the other side closes, or
// with `stay` false closes at once.
class LoopbackClient {
 public:
  LoopbackClient(std::uint16_t port, std::string hello, bool stay = true)
      : thread_([this, port, hello, stay] { Run(port, hello, stay); }) {}
  ~LoopbackClient() { if (thread_.joinable()) thread_.join(); }
  LoopbackClient(const LoopbackClient&) = delete;
  LoopbackClient& operator=(const LoopbackClient&) = delete;

  PeerRecord Finish() { if (thread_.joinable()) thread_.join(); return record_; }
  bool Connected() { if (thread_.joinable()) thread_.join(); return connected_; }

 private:
  void Run(std::uint16_t port, const std::string& hello, bool stay) {
    auto deadline = Clock::now() + std::chrono::milliseconds(kPeerWaitMs);
    while (Clock::now() < deadline) {
      SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address = {};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      address.sin_port = htons(port);
      if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        connected_ = true;
        SendAll(s, hello);
        if (stay) ReceiveUntilClosed(s, record_);
        closesocket(s);
        return;
      }
      closesocket(s);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  bool connected_ = false;
  PeerRecord record_;
  std::thread thread_;
};

// Debug lines of TSocket, caught while an object of this lives. They can
// nest: the innermost one catches.
class DebugLines {
 public:
  DebugLines() : outer_(current_), previous_(TSocket::ReplaceDebugSink(&Catch)) { current_ = this; }
  ~DebugLines() {
    current_ = outer_;
    TSocket::ReplaceDebugSink(previous_);
  }
  DebugLines(const DebugLines&) = delete;
  DebugLines& operator=(const DebugLines&) = delete;
  std::vector<std::string> Take() { std::vector<std::string> l; l.swap(lines_); return l; }

 private:
  static void Catch(const std::string& line) { current_->lines_.push_back(line); }
  static inline DebugLines* current_ = nullptr;
  DebugLines* outer_;
  TSocket::DebugSink previous_;
  std::vector<std::string> lines_;
};

// The object's handle text, read through its own debug line. Leaves the
// class's debug switch off.
inline std::string HandleTextOf(TSocket& object) {
  DebugLines lines;
  object.SetDebug(true);
  object.PrintDebugMessage("");
  object.SetDebug(false);
  std::vector<std::string> caught = lines.Take();
  const std::size_t start = 3;  // CR, LF, "("
  return caught.size() == 1 ? caught[0].substr(start, kHandleTextLength) : std::string("?");
}

// The socket an object holds, for checks on the socket itself.
inline SOCKET SocketOf(TSocket& object) { return ReadHandleText(HandleTextOf(object)); }

// True when the socket is connected to a peer (getpeername works).
inline bool IsConnected(SOCKET s) {
  sockaddr_in address = {};
  int length = sizeof address;
  return getpeername(s, reinterpret_cast<sockaddr*>(&address), &length) == 0;
}

// True when the handle names an open socket of this process.
inline bool IsOpenSocket(SOCKET s) {
  int type = 0;
  int length = sizeof type;
  return getsockopt(s, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &length) == 0;
}

// The receive or send time-out option of a socket, in milliseconds.
inline int TimeoutOption(SOCKET s, int option) {
  int ms = -12345;
  int length = sizeof ms;
  getsockopt(s, SOL_SOCKET, option, reinterpret_cast<char*>(&ms), &length);
  return ms;
}

inline long long ElapsedMs(Clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

}  // namespace socket_test
