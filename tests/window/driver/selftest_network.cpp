// Self-tests of the loopback listener and the hosts-file override.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <cstring>

#include "driver/driver.h"

namespace selftest {
namespace {

using namespace driver;

TEST(TcpListenerTest, RecordsWhatEachClientSentAndWhenItClosed) {
  ListenerOptions options;
  // The greeting is sent to each client as it is accepted, which is why the first reply equals it.
  options.greeting = "RFB 003.008\n";
  TcpListener listener(options);
  ASSERT_TRUE(listener.ok()) << listener.error();
  ASSERT_NE(listener.port(), 0);

  // 250 bytes, 242 of them NUL, so the received record is checked for binary data as well as text.
  const std::string id = "ID:12345" + std::string(242, '\0');
  const auto reply = SendToLoopback(listener.port(), id, Millis{500});
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(*reply, options.greeting);
  ASSERT_TRUE(SendToLoopback(listener.port(), "second").has_value());

  // Connections are indexed in the order they were accepted; both must be recorded and closed
  // before their fields are read.
  ASSERT_TRUE(listener.WaitForConnections(2));
  ASSERT_TRUE(listener.WaitForClosed(0));
  ASSERT_TRUE(listener.WaitForClosed(1));
  const auto connections = listener.Connections();
  EXPECT_EQ(connections[0].received, id);
  EXPECT_EQ(connections[1].received, "second");
  // The client closed first, so the listener did not.
  EXPECT_FALSE(connections[0].closed_by_us);
  EXPECT_LE(connections[0].accepted_at, connections[0].closed_at);
  // The two SendToLoopback calls run one after the other, so the first connection is closed before
  // the second is accepted.
  EXPECT_LE(connections[0].closed_at, connections[1].accepted_at);

  const uint16_t port = listener.port();
  listener.Stop();
  // After Stop the port has no listener, so no reply comes back.
  EXPECT_FALSE(SendToLoopback(port, "late").has_value()) << "a stopped listener still accepts";
}

// A client that keeps its side open until the listener drops it.
class HeldClient {
 public:
  explicit HeldClient(uint16_t port) {
    WSADATA data;
    started_ = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    socket_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~HeldClient() {
    if (socket_ != INVALID_SOCKET) ::closesocket(socket_);
    // WSACleanup is called only when WSAStartup succeeded, to keep the two paired.
    if (started_) ::WSACleanup();
  }
  HeldClient(const HeldClient&) = delete;
  HeldClient& operator=(const HeldClient&) = delete;

  bool connected() const { return connected_; }
  bool Send(const std::string& bytes) {
    // True only if send takes the whole string in a single call.
    return ::send(socket_, bytes.data(), static_cast<int>(bytes.size()), 0) ==
           static_cast<int>(bytes.size());
  }
  // True when the peer closed (recv gives 0 or an error) within `timeout`.
  bool SeesDrop(Millis timeout = kDefaultTimeout) {
    // On Windows, SO_RCVTIMEO takes the timeout as a DWORD in milliseconds.
    const DWORD ms = static_cast<DWORD>(timeout.count());
    ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&ms), sizeof ms);
    char buffer[16];
    const int n = ::recv(socket_, buffer, sizeof buffer, 0);
    // A return of 0 is an orderly close and any error other than the timeout (such as a reset)
    // counts as a drop too; received bytes or a timeout mean the peer is still there.
    return n == 0 || (n < 0 && ::WSAGetLastError() != WSAETIMEDOUT);
  }

 private:
  bool started_ = false;
  bool connected_ = false;
  SOCKET socket_ = INVALID_SOCKET;
};

TEST(TcpListenerTest, DropsClientsAndStaysWithinItsBounds) {
  ListenerOptions options;
  options.max_connections = 2;
  // At most two connections are accepted, and a connection is closed once four bytes have arrived
  // from it.
  options.close_after_bytes = 4;
  TcpListener listener(options);
  ASSERT_TRUE(listener.ok());

  HeldClient first(listener.port());
  ASSERT_TRUE(first.connected());
  // Six bytes are sent, so the limit of four is crossed.
  ASSERT_TRUE(first.Send("abcdef"));
  EXPECT_TRUE(first.SeesDrop()) << "not dropped after 4 bytes";
  ASSERT_TRUE(listener.WaitForClosed(0));
  EXPECT_TRUE(listener.Connections()[0].closed_by_us);
  // Only the first four bytes are compared, as the record may hold more of the six.
  EXPECT_EQ(listener.Connections()[0].received.substr(0, 4), "abcd");

  HeldClient second(listener.port());
  ASSERT_TRUE(second.connected());
  ASSERT_TRUE(listener.WaitForConnections(2));
  // A short wait during which no drop may be seen.
  EXPECT_FALSE(second.SeesDrop(Patient(Millis{100}))) << "dropped unasked";
  EXPECT_TRUE(listener.Drop(1));
  EXPECT_TRUE(second.SeesDrop());
  // A second Drop of the same index reports false.
  EXPECT_FALSE(listener.Drop(1)) << "already closed";

  // The third client is never accepted: its bytes reach nobody.
  SendToLoopback(listener.port(), "third", Millis{100});
  Pause(Patient(Millis{200}));
  EXPECT_EQ(listener.ConnectionCount(), 2u);
}

// Tests one after another listen on the same port, while connections the
// listener closed first linger in TIME_WAIT; two listeners at once must not
// share a port.
TEST(TcpListenerTest, WellKnownPortsCanBeListenedOnAgainButNotTwice) {
  // Each port is used in two rounds, so the second listener binds while the first round's closed
  // connection still lingers.
  for (uint16_t port : {uint16_t{80}, uint16_t{5500}}) {
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(testing::Message() << "port " << port << " round " << round);
      ListenerOptions options;
      options.port = port;
      // Closing after one byte makes the listener close first, leaving the lingering socket on its
      // side.
      options.close_after_bytes = 1;
      TcpListener listener(options);
      ASSERT_TRUE(listener.ok()) << listener.error();
      EXPECT_EQ(listener.port(), port);
      // Must fail while the first listener still holds the port.
      TcpListener second(port);
      EXPECT_FALSE(second.ok()) << "two listeners on one port";
      HeldClient client(port);
      ASSERT_TRUE(client.connected());
      ASSERT_TRUE(client.Send("x"));
      EXPECT_TRUE(client.SeesDrop());
    }
  }
}

// A client's connect to the stalled listener waits, is counted, and is
// refused once the listener is released (at the client's next SYN retry).
TEST(StalledListenerTest, ConnectWaitsUntilReleasedThenIsRefused) {
  constexpr uint16_t kPort = 8081;
  StalledListener stalled(kPort);
  ASSERT_TRUE(stalled.ok());
  EXPECT_EQ(stalled.WaitingAttempts(), 0u);
  WSADATA data;
  ASSERT_EQ(::WSAStartup(MAKEWORD(2, 2), &data), 0);
  SOCKET client = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  // Non-blocking, so connect returns at once while the handshake waits.
  u_long nonBlocking = 1;
  ::ioctlsocket(client, FIONBIO, &nonBlocking);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_port = htons(kPort);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
  // The client's own SYN must show up among the waiting attempts, which excludes the fillers'
  // SYNs.
  EXPECT_TRUE(stalled.WaitForWaitingAttempts(1));
  // Decided: connected (writable) or refused (an exception), polled.
  auto decided = [&](bool* refused) {
    fd_set writable, failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(client, &writable);
    FD_SET(client, &failed);
    timeval now{0, 0};
    // A zero timeval makes select a poll; Winsock reports a completed non-blocking connect as
    // writable and a failed one in the exception set.
    if (::select(0, nullptr, &writable, &failed, &now) <= 0) return false;
    *refused = FD_ISSET(client, &failed);
    return true;
  };
  bool refused = false;
  EXPECT_FALSE(decided(&refused)) << "answered while stalled";
  stalled.Release();
  // The limit leaves room for the client's next SYN retry, which is what meets the refusal.
  EXPECT_TRUE(WaitUntil([&] { return decided(&refused); }, Millis{20000}));
  EXPECT_TRUE(refused);
  // Once it is refused, the attempt no longer waits.
  EXPECT_EQ(stalled.WaitingAttempts(), 0u);
  ::closesocket(client);
  ::WSACleanup();
}

// The first IPv4 address `name` resolves to, as text; "" when it does not.
std::string Resolve(const char* name) {
  WSADATA data;
  // Opens its own Winsock session, so it can be called whether or not one is already open.
  if (::WSAStartup(MAKEWORD(2, 2), &data) != 0) return "";
  std::string out;
  if (hostent* h = ::gethostbyname(name); h && h->h_addr_list[0]) {
    in_addr address;
    std::memcpy(&address, h->h_addr_list[0], sizeof address);
    // inet_ntoa returns a static buffer, so its text is copied into out before WSACleanup.
    out = ::inet_ntoa(address);
  }
  ::WSACleanup();
  return out;
}

// Opening with access 0 reads only metadata; the low half of the file index identifies the file on
// its volume, and it stays zero if the open fails.
DWORD FileIndexOf(const std::string& path) {
  HANDLE file = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  BY_HANDLE_FILE_INFORMATION info = {};
  ::GetFileInformationByHandle(file, &info);
  ::CloseHandle(file);
  return info.nFileIndexLow;
}

TEST(HostsFileTest, RewritesInPlaceAndRestores) {
  const auto path = HostsFilePath();
  ASSERT_TRUE(path.has_value()) << "ZELVAN_HOSTS_FILE is not set: run inside tools/testenv/run";
  const auto before = ReadFileBytes(*path);
  ASSERT_TRUE(before.has_value());
  const DWORD index = FileIndexOf(*path);
  constexpr char kName[] = "driver-selftest.example";
  // The name must not resolve beforehand, so that the later answers can only come from the
  // override.
  ASSERT_EQ(Resolve(kName), "");
  {
    HostsFileOverride hosts("127.0.0.1\tlocalhost\n127.0.0.9\tdriver-selftest.example\n");
    ASSERT_TRUE(hosts.ok());
    // original() holds the file's content from before the override.
    EXPECT_EQ(hosts.original(), *before);
    EXPECT_EQ(Resolve(kName), "127.0.0.9");
    ASSERT_TRUE(hosts.Rewrite("127.0.0.1\tlocalhost\n127.0.0.10\tdriver-selftest.example\n"));
    // The new address shows that a rewrite takes effect for lookups made afterwards.
    EXPECT_EQ(Resolve(kName), "127.0.0.10");
    // Same index, same file: the content changed in place, not by swapping in a new file.
    EXPECT_EQ(FileIndexOf(*path), index) << "the file was replaced, not rewritten";
  }
  // Leaving the scope restores the exact bytes, and the name stops resolving.
  EXPECT_EQ(ReadFileBytes(*path), before);
  EXPECT_EQ(Resolve(kName), "");
}

}  // namespace
}  // namespace selftest
