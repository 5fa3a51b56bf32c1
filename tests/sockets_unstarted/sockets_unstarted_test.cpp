// Without SOCKETINIT every socket function fails without calling Windows
// Sockets, even though Windows Sockets itself is started (by the test) and
// real sockets are there to use.
#include <gtest/gtest.h>

#include "socket_test_peers.h"
#include "tsocket/handle_text.h"
#include "tsocket/socket_functions.h"
#include "tsocket/tsocket.h"

namespace {

using namespace socket_test;

// A raw connected pair on loopback: `client` connected to `accepted`.
class RawPair {
 public:
  RawPair() {
    sockaddr_in address;
    // The address filled in here is where the listener is bound, and the client below connects to
    // it.
    listener_ = BoundLoopbackSocket(&address);
    listen(listener_, 1);
    client = socket(AF_INET, SOCK_STREAM, 0);
    // With a backlog of 1 the loopback connect completes before accept, so the blocking accept
    // returns at once.
    connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
    accepted = accept(listener_, nullptr, nullptr);
    // 300 ms timeouts let ReceiveRaw on an idle connection return empty instead of blocking the
    // test.
    SetReceiveTimeoutMs(client, 300);
    SetReceiveTimeoutMs(accepted, 300);
  }
  ~RawPair() {
    closesocket(client);
    closesocket(accepted);
    closesocket(listener_);
  }
  RawPair(const RawPair&) = delete;
  RawPair& operator=(const RawPair&) = delete;
  SOCKET client = INVALID_SOCKET;
  SOCKET accepted = INVALID_SOCKET;

 private:
  SOCKET listener_ = INVALID_SOCKET;
};

class SocketsUnstarted : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(pair_.client, INVALID_SOCKET); }
  // Declared before pair_, so it is constructed before the raw sockets exist and destroyed after
  // they are closed.
  WinsockSession session_;
  RawPair pair_;
};

// One recv of at most 16 bytes; a timeout, an error or a closed connection all give an empty
// string.
std::string ReceiveRaw(SOCKET s) {
  char buffer[16];
  int n = recv(s, buffer, sizeof buffer, 0);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

TEST_F(SocketsUnstarted, ConnectAndBindMakeNoSocketAndWriteTheMarker) {
  LoopbackPeer peer(SendThenClose(""));
  // Four spaces, so the marker written below can only come from the call itself.
  std::string handle = "    ";
  EXPECT_FALSE(SOCKETCONNECT(handle, "127.0.0.1", peer.Port()));
  EXPECT_EQ(handle, NoSocketMarker());
  handle = "    ";
  EXPECT_FALSE(SOCKETBIND(handle, "127.0.0.1", 0));
  EXPECT_EQ(handle, NoSocketMarker());
  // The peer's first client is this sentinel, not the connect above.
  LoopbackClient sentinel(peer.Port(), "sentinel", false);
  // A connection made by SOCKETCONNECT would have added a second record.
  std::vector<PeerRecord> records = peer.Finish();
  ASSERT_TRUE(sentinel.Connected());
  EXPECT_EQ(records.size(), 1u);
}

TEST_F(SocketsUnstarted, SendReceiveAndCloseLeaveARealConnectionAlone) {
  std::string client = MakeHandleText(pair_.client);
  std::string accepted = MakeHandleText(pair_.accepted);
  // The handle text of a real connected socket, yet the far end receives nothing.
  EXPECT_FALSE(SOCKETSEND(client, "x", 100.0));
  EXPECT_EQ(ReceiveRaw(pair_.accepted), "");  // nothing was sent

  ASSERT_TRUE(SendAll(pair_.client, "y"));
  std::string buffer(10, ' ');
  // Returns 0 and leaves the buffer untouched, and the raw recv below still gets "y", so nothing
  // was consumed.
  EXPECT_EQ(SOCKETRECEIVE(accepted, &buffer, 100.0), 0);
  EXPECT_EQ(buffer, std::string(10, ' '));
  EXPECT_EQ(ReceiveRaw(pair_.accepted), "y");  // still waiting for us

  // The handle text becomes the marker, but IsConnected shows the real socket was not closed.
  EXPECT_FALSE(SOCKETCLOSE(client));
  EXPECT_EQ(client, NoSocketMarker());
  EXPECT_TRUE(IsConnected(pair_.client));
}

TEST_F(SocketsUnstarted, ListenAcceptsNothingAndWritesTheMarker) {
  // A raw listener with a client already waiting in its queue.
  sockaddr_in address;
  SOCKET listener = BoundLoopbackSocket(&address);
  listen(listener, 1);
  SOCKET waiting = socket(AF_INET, SOCK_STREAM, 0);
  // The connection waits in the backlog, unaccepted, for SOCKETLISTEN to take.
  ASSERT_EQ(connect(waiting, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  const std::string listening = MakeHandleText(listener);
  std::string text = listening;
  std::string accepted = "abcd";
  // Fails and writes the marker to accepted, while the listener's own handle text stays as it was.
  EXPECT_FALSE(SOCKETLISTEN(text, 10.0, accepted));
  EXPECT_EQ(accepted, NoSocketMarker());
  EXPECT_EQ(text, listening);
  fd_set ready;
  FD_ZERO(&ready);
  FD_SET(listener, &ready);
  timeval now = {0, 0};
  // A readable listener means the waiting connection was never accepted.
  EXPECT_EQ(select(0, &ready, nullptr, nullptr, &now), 1);  // the client still waits
  closesocket(waiting);
  closesocket(listener);
}

TEST_F(SocketsUnstarted, LocalNameAndAddressesAreEmptyAndTheVersionStays) {
  EXPECT_EQ(SOCKETLOCALNAME(), "");
  EXPECT_TRUE(SOCKETLOCALADDRESS().empty());
  // The version text is returned even without SOCKETINIT.
  EXPECT_EQ(SOCKETVERSION(), "1.08");
}

TEST_F(SocketsUnstarted, ExitEndsNoSessionItDidNotStart) {
  // Neither call ends the fixture's session: a new socket can still be made below.
  SOCKETEXIT();
  CLEANUPSOCKET();
  SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_NE(s, INVALID_SOCKET);  // the test's own session is still there
  closesocket(s);
}

TEST_F(SocketsUnstarted, EveryTSocketOperationGivesItsFailureResult) {
  LoopbackPeer peer(SendThenClose(""));
  TSocket object;
  // New() returns the object, so the call chains; Connect fails and the handle text becomes the
  // marker.
  EXPECT_FALSE(object.New().Connect("127.0.0.1", peer.Port()));
  EXPECT_EQ(HandleTextOf(object), NoSocketMarker());
  EXPECT_FALSE(object.Bind("127.0.0.1", 0));
  EXPECT_FALSE(object.SendString("x"));
  EXPECT_EQ(object.ReceiveString(), "");
  EXPECT_EQ(object.ReceiveLine(), "");
  EXPECT_EQ(object.ReceiveChar(3), "");
  EXPECT_FALSE(object.Listen().has_value());
  EXPECT_EQ(object.GetLocalName(), "");
  EXPECT_TRUE(object.GetLocalAddress().empty());
  EXPECT_FALSE(object.Close());
  // The peer then has a single record, so Connect never reached it.
  LoopbackClient sentinel(peer.Port(), "", false);
  EXPECT_EQ(peer.Finish().size(), 1u);  // only the sentinel came
}

}  // namespace
