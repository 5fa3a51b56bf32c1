// Connection thread: connect, send the ID block when a code was given, hold
// the connection until the peer drops it, and with -autoreconnect come back
// a bounded number of times. Every wait also watches the stop event.
#include <winsock2.h>
#include <ws2tcpip.h>

#include "connection.h"

#include <string>

namespace winvnc {
namespace {

constexpr DWORD kConnectTimeoutMs = 10000;
constexpr DWORD kSendTimeoutMs = 10000;
constexpr DWORD kReconnectDelayMs = 2000;
constexpr int kMaxReconnects = 5;
constexpr DWORD kStopWaitMs = 2000;
// Reads per network event; what is left raises the event again.
constexpr int kMaxReadsPerEvent = 64;
constexpr int kReadBufferSize = 4096;

enum class End { kStopped, kDropped };
enum class Woke { kStop, kNetwork, kTimeout };

class Socket {
 public:
  explicit Socket(SOCKET s) : s_(s) {}
  ~Socket() {
    if (s_ != INVALID_SOCKET) closesocket(s_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  SOCKET get() const { return s_; }

 private:
  SOCKET s_;
};

class AddressList {
 public:
  AddressList() = default;
  ~AddressList() {
    if (list_) freeaddrinfo(list_);
  }
  AddressList(const AddressList&) = delete;
  AddressList& operator=(const AddressList&) = delete;
  addrinfo** out() { return &list_; }
  const addrinfo* get() const { return list_; }

 private:
  addrinfo* list_ = nullptr;
};

}  // namespace

struct Connection::State {
  Command command;
  UniqueHandle stop;  // manual-reset: set once, never cleared
};

namespace {

Woke WaitForEither(HANDLE stop, HANDLE network, DWORD timeoutMs) {
  const HANDLE handles[] = {stop, network};  // stop first: it wins a tie
  switch (WaitForMultipleObjects(2, handles, FALSE, timeoutMs)) {
    case WAIT_OBJECT_0 + 1: return Woke::kNetwork;
    case WAIT_TIMEOUT: return Woke::kTimeout;
    default: return Woke::kStop;  // the stop event, or a failed wait
  }
}

// One connection's socket and the network events seen on it so far.
class Session {
 public:
  Session(const Connection::State& state, SOCKET s, HANDLE event)
      : state_(state), socket_(s), event_(event) {}

  // Waits until one of `wanted` has been seen; false on stop or time-out.
  bool WaitFor(long wanted, DWORD timeoutMs, End& end) {
    const DWORD start = GetTickCount();
    while (!(seen_ & wanted)) {
      const DWORD spent = GetTickCount() - start;
      const DWORD left = timeoutMs == INFINITE ? INFINITE
                         : spent >= timeoutMs   ? 0
                                                : timeoutMs - spent;
      const Woke woke = WaitForEither(state_.stop.get(), event_, left);
      if (woke != Woke::kNetwork) {
        end = woke == Woke::kStop ? End::kStopped : End::kDropped;
        return false;
      }
      WSANETWORKEVENTS events{};
      if (WSAEnumNetworkEvents(socket_, event_, &events) == SOCKET_ERROR) {
        end = End::kDropped;
        return false;
      }
      seen_ |= events.lNetworkEvents;
      if ((events.lNetworkEvents & FD_CONNECT) && events.iErrorCode[FD_CONNECT_BIT] != 0) {
        connectFailed_ = true;
      }
    }
    return true;
  }

  bool connectFailed() const { return connectFailed_; }

  bool SendAll(const std::string& bytes, End& end) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const int n = send(socket_, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
      if (n > 0) {
        sent += static_cast<std::size_t>(n);
        continue;
      }
      if (WSAGetLastError() != WSAEWOULDBLOCK) {
        end = End::kDropped;
        return false;
      }
      seen_ &= ~FD_WRITE;
      if (!WaitFor(FD_WRITE | FD_CLOSE, kSendTimeoutMs, end)) return false;
      if (seen_ & FD_CLOSE) {
        end = End::kDropped;
        return false;
      }
    }
    return true;
  }

  // Reads and drops what the peer sends until it closes or we are stopped.
  End HoldUntilDropped() {
    char buffer[kReadBufferSize];
    for (;;) {
      if (seen_ & (FD_READ | FD_CLOSE)) {
        for (int i = 0; i < kMaxReadsPerEvent; ++i) {
          const int n = recv(socket_, buffer, sizeof buffer, 0);
          if (n == 0) return End::kDropped;
          if (n < 0) {
            if (WSAGetLastError() != WSAEWOULDBLOCK) return End::kDropped;
            break;
          }
        }
        if (seen_ & FD_CLOSE) return End::kDropped;
      }
      seen_ = 0;
      End end = End::kDropped;
      if (!WaitFor(FD_READ | FD_CLOSE, INFINITE, end)) return end;
    }
  }

 private:
  const Connection::State& state_;
  SOCKET socket_;
  HANDLE event_;
  long seen_ = 0;
  bool connectFailed_ = false;
};

End ConnectOnce(const Connection::State& state) {
  const Command& command = state.command;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  AddressList addresses;
  const std::string port = std::to_string(command.port);
  if (getaddrinfo(command.host.c_str(), port.c_str(), &hints, addresses.out()) != 0 ||
      !addresses.get()) {
    return End::kDropped;
  }
  Socket socket(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
  UniqueHandle event(WSACreateEvent());
  if (socket.get() == INVALID_SOCKET || !event) return End::kDropped;
  // Event selection makes the socket non-blocking, so a stop is seen at once.
  if (WSAEventSelect(socket.get(), event.get(), FD_CONNECT | FD_READ | FD_WRITE | FD_CLOSE) ==
      SOCKET_ERROR) {
    return End::kDropped;
  }
  const addrinfo* first = addresses.get();
  if (connect(socket.get(), first->ai_addr, static_cast<int>(first->ai_addrlen)) == SOCKET_ERROR &&
      WSAGetLastError() != WSAEWOULDBLOCK) {
    return End::kDropped;
  }
  Session session(state, socket.get(), event.get());
  End end = End::kDropped;
  if (!session.WaitFor(FD_CONNECT, kConnectTimeoutMs, end)) return end;
  if (session.connectFailed()) return End::kDropped;
  if (command.code && !session.SendAll(IdBlock(*command.code), end)) return end;
  return session.HoldUntilDropped();
}

void RunConnection(const Connection::State& state) {
  for (int reconnects = 0;; ++reconnects) {
    if (ConnectOnce(state) == End::kStopped) return;
    if (!state.command.autoreconnect || reconnects >= kMaxReconnects) return;
    if (WaitForSingleObject(state.stop.get(), kReconnectDelayMs) != WAIT_TIMEOUT) return;
  }
}

DWORD WINAPI ConnectionThread(void* parameter) {
  // The thread owns one reference to the shared state.
  std::unique_ptr<std::shared_ptr<Connection::State>> state(
      static_cast<std::shared_ptr<Connection::State>*>(parameter));
  try {
    RunConnection(**state);
  } catch (...) {
    // Nothing may leave the thread; the connection simply ends.
  }
  return 0;
}

}  // namespace

Connection::Connection(const Command& command) : state_(std::make_shared<State>()) {
  state_->command = command;
  state_->stop.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  if (!state_->stop) return;
  auto* reference = new std::shared_ptr<State>(state_);
  thread_.reset(CreateThread(nullptr, 0, ConnectionThread, reference, 0, nullptr));
  if (!thread_) delete reference;
}

Connection::~Connection() {
  if (state_->stop) SetEvent(state_->stop.get());
  if (thread_) WaitForSingleObject(thread_.get(), kStopWaitMs);
}

}  // namespace winvnc
