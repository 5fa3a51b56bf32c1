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
  options.greeting = "RFB 003.008\n";
  TcpListener listener(options);
  ASSERT_TRUE(listener.ok()) << listener.error();
  ASSERT_NE(listener.port(), 0);

  const std::string id = "ID:12345" + std::string(242, '\0');
  const auto reply = SendToLoopback(listener.port(), id, Millis{500});
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(*reply, options.greeting);
  ASSERT_TRUE(SendToLoopback(listener.port(), "second").has_value());

  ASSERT_TRUE(listener.WaitForConnections(2));
  ASSERT_TRUE(listener.WaitForClosed(0));
  ASSERT_TRUE(listener.WaitForClosed(1));
  const auto connections = listener.Connections();
  EXPECT_EQ(connections[0].received, id);
  EXPECT_EQ(connections[1].received, "second");
  EXPECT_FALSE(connections[0].closed_by_us);
  EXPECT_LE(connections[0].accepted_at, connections[0].closed_at);
  EXPECT_LE(connections[0].closed_at, connections[1].accepted_at);

  const uint16_t port = listener.port();
  listener.Stop();
  EXPECT_FALSE(SendToLoopback(port, "late").has_value()) << "a stopped listener still accepts";
}

TEST(TcpListenerTest, DropsClientsAndStaysWithinItsBounds) {
  ListenerOptions options;
  options.max_connections = 2;
  options.close_after_bytes = 4;
  TcpListener listener(options);
  ASSERT_TRUE(listener.ok());

  // A client that keeps its side open sees us drop it after 4 bytes.
  WSADATA data;
  ASSERT_EQ(::WSAStartup(MAKEWORD(2, 2), &data), 0);
  SOCKET client = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_port = htons(listener.port());
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::send(client, "abcdef", 6, 0), 6);
  ASSERT_TRUE(listener.WaitForClosed(0));
  char buffer[8];
  EXPECT_LE(::recv(client, buffer, sizeof buffer, 0), 0) << "the peer did not see the drop";
  ::closesocket(client);
  ::WSACleanup();
  EXPECT_TRUE(listener.Connections()[0].closed_by_us);
  EXPECT_EQ(listener.Connections()[0].received.substr(0, 4), "abcd");

  // Drop() on request; the third client is never accepted.
  SOCKET second = INVALID_SOCKET;
  ASSERT_EQ(::WSAStartup(MAKEWORD(2, 2), &data), 0);
  second = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  ASSERT_EQ(::connect(second, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_TRUE(listener.WaitForConnections(2));
  EXPECT_TRUE(listener.Drop(1));
  EXPECT_FALSE(listener.Drop(1)) << "already closed";
  ::closesocket(second);
  ::WSACleanup();
  SendToLoopback(listener.port(), "third", Millis{100});
  Pause(Millis{200});
  EXPECT_EQ(listener.ConnectionCount(), 2u);
}

TEST(TcpListenerTest, ListensOnTheWellKnownPorts) {
  for (uint16_t port : {uint16_t{80}, uint16_t{5500}}) {
    TcpListener listener(port);
    ASSERT_TRUE(listener.ok()) << port << ": " << listener.error();
    EXPECT_EQ(listener.port(), port);
    ASSERT_TRUE(SendToLoopback(port, "x").has_value());
    EXPECT_TRUE(listener.WaitForBytes(0, 1));
  }
}

// The first IPv4 address `name` resolves to, as text; "" when it does not.
std::string Resolve(const char* name) {
  WSADATA data;
  if (::WSAStartup(MAKEWORD(2, 2), &data) != 0) return "";
  std::string out;
  if (hostent* h = ::gethostbyname(name); h && h->h_addr_list[0]) {
    in_addr address;
    std::memcpy(&address, h->h_addr_list[0], sizeof address);
    out = ::inet_ntoa(address);
  }
  ::WSACleanup();
  return out;
}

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
  ASSERT_EQ(Resolve(kName), "");
  {
    HostsFileOverride hosts("127.0.0.1\tlocalhost\n127.0.0.9\tdriver-selftest.example\n");
    ASSERT_TRUE(hosts.ok());
    EXPECT_EQ(hosts.original(), *before);
    EXPECT_EQ(Resolve(kName), "127.0.0.9");
    ASSERT_TRUE(hosts.Rewrite("127.0.0.1\tlocalhost\n127.0.0.10\tdriver-selftest.example\n"));
    EXPECT_EQ(Resolve(kName), "127.0.0.10");
    EXPECT_EQ(FileIndexOf(*path), index) << "the file was replaced, not rewritten";
  }
  EXPECT_EQ(ReadFileBytes(*path), before);
  EXPECT_EQ(Resolve(kName), "");
}

}  // namespace
}  // namespace selftest
