// A loopback TCP peer for window tests (the help desk's listener on 5500,
// the probe's web server on 80): accepts on 127.0.0.1 on its own thread and
// records what each connection received and when it closed. Bounded in the
// number of connections, bytes and lifetime; stopped by its destructor.
#pragma once
#include <windows.h>

#include <cstdint>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "driver/wait.h"

namespace driver {

struct ListenerOptions {
  uint16_t port = 0;                     // 0: an ephemeral port (see port())
  size_t max_connections = 16;           // then no more accept() (the system may
                                         // still complete a client's connect)
  Millis lifetime{60000};                // then it closes everything
  size_t max_bytes_per_connection = 1 << 20;  // then it drops that one
  std::string greeting;                  // sent to each client on accept
  size_t close_after_bytes = 0;          // >0: drop a client after this many bytes
};

// One accepted connection, as the listener saw it.
struct Connection {
  std::string received;
  bool closed = false;         // by the peer, by Drop(), or at stop
  bool closed_by_us = false;
  uint16_t peer_port = 0;
  Clock::time_point accepted_at{};
  Clock::time_point closed_at{};
  SYSTEMTIME accepted_local{};  // local wall time, to set beside log time stamps
  SYSTEMTIME closed_local{};
};

class TcpListener {
 public:
  explicit TcpListener(const ListenerOptions& options = {});
  explicit TcpListener(uint16_t port);
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  // Listening (bind and listen succeeded).
  bool ok() const { return listening_; }
  // WSAGetLastError() of a failed bind/listen.
  int error() const { return error_; }
  uint16_t port() const { return port_; }

  // Closes the listening socket and every connection; joins the thread.
  void Stop();

  std::vector<Connection> Connections() const;  // a snapshot
  size_t ConnectionCount() const;
  // Waits until at least `count` connections were accepted.
  bool WaitForConnections(size_t count, Millis timeout = kDefaultTimeout) const;
  // Waits until connection `index` received at least `bytes` bytes.
  bool WaitForBytes(size_t index, size_t bytes, Millis timeout = kDefaultTimeout) const;
  // Waits until connection `index` is closed.
  bool WaitForClosed(size_t index, Millis timeout = kDefaultTimeout) const;
  // Closes connection `index` from our side (the peer sees it drop); waits
  // until done. False when there is no such open connection.
  bool Drop(size_t index, Millis timeout = kDefaultTimeout);

 private:
  void Run();
  void Accept();
  void Receive(size_t index);
  void CloseClient(size_t index, bool by_us);
  void CloseAll();
  bool WaitFor(const std::function<bool()>& done, Millis timeout) const;

  ListenerOptions options_;
  uintptr_t listen_socket_;  // a SOCKET, kept as its integer form
  bool listening_ = false;
  int error_ = 0;
  uint16_t port_ = 0;
  bool wsa_started_ = false;
  Clock::time_point started_at_;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<Connection> connections_;   // guarded by mutex_
  std::vector<uintptr_t> sockets_;        // the thread's own; INVALID_SOCKET when closed
  std::vector<size_t> drop_requests_;     // guarded by mutex_
  bool stop_ = false;                     // guarded by mutex_
  std::thread thread_;
};

// Connects to 127.0.0.1:`port`, sends `bytes`, and closes. Returns what the
// peer sent back before it closed or `wait_reply` passed (nullopt: no connect).
std::optional<std::string> SendToLoopback(uint16_t port, const std::string& bytes,
                                          Millis wait_reply = Millis{0});

}  // namespace driver
