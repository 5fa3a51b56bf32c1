// The socket functions against real peers on 127.0.0.1.
#include "tsocket/socket_functions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "case_name.h"
#include "socket_test_peers.h"
#include "tsocket/handle_text.h"

namespace {

using namespace socket_test;

// Four spaces read as handle 0x20202020, not as the no-socket marker; the tests use them as a
// handle text naming no socket.
const std::string kFourBlanks = "    ";
// The .invalid top-level name never resolves.
const char kUnresolvableHost[] = "nema-takvog.invalid";

// A port on 127.0.0.1 where nothing listens: one the system just gave out
// and took back.
std::uint16_t RefusingPort() {
  // BoundLoopbackSocket fills in the address it bound. Closing the socket gives the port back, so
  // a connection to it is refused.
  sockaddr_in address;
  closesocket(BoundLoopbackSocket(&address));
  return ntohs(address.sin_port);
}

class SocketFunctions : public testing::Test {
 protected:
  // SOCKETINIT runs once for the whole suite; session_ is a member, so each test gets its own.
  static void SetUpTestSuite() { SOCKETINIT(); }
  WinsockSession session_;
};

TEST_F(SocketFunctions, VersionIs108) { EXPECT_EQ(SOCKETVERSION(), "1.08"); }

TEST_F(SocketFunctions, ConnectSendReceiveCloseWithAnEchoPeer) {
  LoopbackPeer peer(Echo());
  ASSERT_NE(peer.Port(), 0);
  std::string handle = "xxxx";
  ASSERT_TRUE(SOCKETCONNECT(handle, "127.0.0.1", peer.Port()));
  ASSERT_EQ(handle.size(), kHandleTextLength);
  EXPECT_NE(handle, NoSocketMarker());
  EXPECT_TRUE(IsConnected(ReadHandleText(handle)));

  const std::string data("ab\0cd", 5);  // zero bytes travel too
  EXPECT_TRUE(SOCKETSEND(handle, data));
  // The buffer is larger than the data; after the receive it equals the data, so the buffer ends
  // at the number of bytes received.
  std::string buffer(10, ' ');
  EXPECT_EQ(SOCKETRECEIVE(handle, &buffer, 5000.0), 5);
  EXPECT_EQ(buffer, data);

  EXPECT_TRUE(SOCKETCLOSE(handle));
  // Closing rewrites the handle text to the marker.
  EXPECT_EQ(handle, NoSocketMarker());
  std::vector<PeerRecord> records = peer.Finish();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].received, data);
  EXPECT_TRUE(records[0].clientClosed);
}

TEST_F(SocketFunctions, ConnectOverwritesOnlyTheFirstFourCharactersOfItsHandleText) {
  LoopbackPeer peer(Echo());
  std::string handle = "abcd-rest";
  // The host text ends for Windows Sockets at its first zero byte.
  ASSERT_TRUE(SOCKETCONNECT(handle, std::string("127.0.0.1\0junk", 14), peer.Port()));
  // The 14-character host includes the zero byte and "junk"; only the first kHandleTextLength
  // characters of the handle text change.
  EXPECT_EQ(handle.substr(kHandleTextLength), "-rest");
  EXPECT_TRUE(IsConnected(ReadHandleText(handle)));
  EXPECT_TRUE(SOCKETCLOSE(handle));
}

// A failed connection still gives back the socket made for it: open, not
// connected, and the caller's to close.
struct FailedConnect { const char* name; std::string host; bool refusedPort; };
void PrintTo(const FailedConnect& c, std::ostream* os) { *os << c.name; }

class SocketConnectFailure : public SocketFunctions,
                             public testing::WithParamInterface<FailedConnect> {};

TEST_P(SocketConnectFailure, GivesFalseAndTheOpenSocketWhichCloseThenCloses) {
  std::string handle = kFourBlanks;
  std::uint16_t port = GetParam().refusedPort ? RefusingPort() : 80;
  EXPECT_FALSE(SOCKETCONNECT(handle, GetParam().host, port));
  SOCKET made = ReadHandleText(handle);
  // Even on failure the handle text names a real socket, which must be open, unconnected, and
  // closed by SOCKETCLOSE.
  ASSERT_NE(made, INVALID_SOCKET);
  EXPECT_TRUE(IsOpenSocket(made));
  EXPECT_FALSE(IsConnected(made));
  EXPECT_TRUE(SOCKETCLOSE(handle));
  EXPECT_EQ(handle, NoSocketMarker());
  EXPECT_FALSE(IsOpenSocket(made));
}

INSTANTIATE_TEST_SUITE_P(Cases, SocketConnectFailure, testing::Values(
  FailedConnect{"RefusedPort", "127.0.0.1", true},
  FailedConnect{"UnresolvableName", kUnresolvableHost, false}), case_name::ByPrintTo());

TEST_F(SocketFunctions, ConnectWithoutAUsablePortMakesNoSocketAndWritesTheMarker) {
  // An absent port and a NaN port are both unusable. Each must fail before any socket is made and
  // write the marker, for connect and bind alike.
  for (std::optional<double> port : {std::optional<double>(), std::optional<double>(std::nan(""))}) {
    std::string handle = kFourBlanks;
    EXPECT_FALSE(SOCKETCONNECT(handle, "127.0.0.1", port));
    EXPECT_EQ(handle, NoSocketMarker());
    handle = kFourBlanks;
    EXPECT_FALSE(SOCKETBIND(handle, "127.0.0.1", port));
    EXPECT_EQ(handle, NoSocketMarker());
  }
}

TEST_F(SocketFunctions, OnlyTheWholePartsLow16BitsOfThePortAreUsed) {
  const int kConnections = 3;
  LoopbackPeer peer(Echo(), kConnections);
  double port = peer.Port();
  // All three reach the same port. For example, with a peer on 50000, 115536 and -15536 share its
  // low 16 bits, and 50000.75 truncates to 50000. The peer accepts kConnections = 3.
  for (double given : {port + 65536.0, port - 65536.0, port + 0.75}) {
    std::string handle;
    EXPECT_TRUE(SOCKETCONNECT(handle, "127.0.0.1", given)) << given;
    EXPECT_TRUE(SOCKETSEND(handle, "x"));
    SOCKETCLOSE(handle);
  }
  std::vector<PeerRecord> records = peer.Finish();
  ASSERT_EQ(records.size(), static_cast<std::size_t>(kConnections));
  for (const PeerRecord& r : records) EXPECT_EQ(r.received, "x");
}

TEST_F(SocketFunctions, BindThenEachListenAcceptsOneConnectionAndTheListenerStays) {
  std::string listening = kFourBlanks;
  // Port 0 lets the system choose a port, which getsockname then reports.
  ASSERT_TRUE(SOCKETBIND(listening, "127.0.0.1", 0));
  sockaddr_in bound = {};
  int length = sizeof bound;
  getsockname(ReadHandleText(listening), reinterpret_cast<sockaddr*>(&bound), &length);
  EXPECT_EQ(bound.sin_addr.s_addr, htonl(INADDR_LOOPBACK));
  std::uint16_t port = ntohs(bound.sin_port);
  const std::string listeningBefore = listening;

  for (const char* hello : {"first", "second"}) {
    LoopbackClient client(port, hello);
    std::string accepted = "abcd";
    // With no timeout the listen waits for the client. It writes the accepted socket into "abcd"
    // and leaves the listening text unchanged.
    ASSERT_TRUE(SOCKETLISTEN(listening, std::nullopt, accepted)) << hello;
    EXPECT_EQ(listening, listeningBefore);
    EXPECT_NE(accepted, NoSocketMarker());
    std::string buffer(16, ' ');
    EXPECT_EQ(SOCKETRECEIVE(accepted, &buffer, 5000.0), static_cast<int>(strlen(hello)));
    EXPECT_EQ(buffer, hello);
    EXPECT_TRUE(SOCKETSEND(accepted, "ok"));
    EXPECT_TRUE(SOCKETCLOSE(accepted));
    EXPECT_EQ(client.Finish().received, "ok");
  }
  EXPECT_TRUE(SOCKETCLOSE(listening));
}

TEST_F(SocketFunctions, BindToAnAddressNotOfThisMachineFailsButGivesTheSocket) {
  std::string handle = kFourBlanks;
  EXPECT_FALSE(SOCKETBIND(handle, "10.254.253.252", 0));
  EXPECT_TRUE(IsOpenSocket(ReadHandleText(handle)));
  EXPECT_TRUE(SOCKETCLOSE(handle));
}

TEST_F(SocketFunctions, ListenWithoutASocketFailsAndWritesTheMarker) {
  for (const std::string& given : {NoSocketMarker(), kFourBlanks}) {
    std::string listening = given;
    std::string accepted = "abcd";
    // The listen fails without touching the listening text, but still writes the marker into
    // accepted.
    EXPECT_FALSE(SOCKETLISTEN(listening, 10.0, accepted));
    EXPECT_EQ(accepted, NoSocketMarker());
    EXPECT_EQ(listening, given);
  }
}

TEST_F(SocketFunctions, CloseWithoutASocketGivesFalseAndLeavesTheMarker) {
  for (const std::string& given : {NoSocketMarker(), kFourBlanks}) {
    std::string handle = given;
    // Even the four-blank text comes back as the marker.
    EXPECT_FALSE(SOCKETCLOSE(handle));
    EXPECT_EQ(handle, NoSocketMarker());
  }
}

TEST_F(SocketFunctions, SendWithoutASocketFailsAndAnEmptySendSucceeds) {
  EXPECT_FALSE(SOCKETSEND(NoSocketMarker(), "x"));
  EXPECT_FALSE(SOCKETSEND(kFourBlanks, "x"));
  // This peer sends nothing and records what arrives, which shows the empty send put no bytes on
  // the line.
  LoopbackPeer peer(SendThenRecord(""));
  std::string handle;
  ASSERT_TRUE(SOCKETCONNECT(handle, "127.0.0.1", peer.Port()));
  EXPECT_TRUE(SOCKETSEND(handle, ""));
  EXPECT_TRUE(SOCKETSEND(handle, "z"));
  SOCKETCLOSE(handle);
  EXPECT_EQ(peer.Finish().at(0).received, "z");
}

// One connection whose peer has sent "abc" and keeps the line open.
class SocketReceive : public SocketFunctions {
 protected:
  // SetUp uses ASSERT so the test body is skipped if the connection fails. TearDown's close result
  // is ignored, because some tests have already closed.
  void SetUp() override {
    ASSERT_NE(peer_.Port(), 0);
    ASSERT_TRUE(SOCKETCONNECT(handle_, "127.0.0.1", peer_.Port()));
  }
  void TearDown() override { SOCKETCLOSE(handle_); }
  // What is waiting, read the ordinary way.
  std::string ReadWaiting() {
    // The buffer starts as 16 blanks and receive trims it to what arrived, so the result is
    // exactly the waiting bytes.
    std::string buffer(16, ' ');
    SOCKETRECEIVE(handle_, &buffer, 5000.0);
    return buffer;
  }
  LoopbackPeer peer_{SendThenRecord("abc")};
  std::string handle_;
};

TEST_F(SocketReceive, ABufferOfTenThatReceivesThreeHoldsThoseThree) {
  std::string buffer(10, ' ');
  EXPECT_EQ(SOCKETRECEIVE(handle_, &buffer, 5000.0), 3);
  EXPECT_EQ(buffer, "abc");
}

TEST_F(SocketReceive, ReceivesNothingForABadHandleTextOrNoBuffer) {
  std::string buffer(10, ' ');
  // Handle texts of 3 and 5 characters are refused outright, and the buffer is left as it was.
  EXPECT_EQ(SOCKETRECEIVE(handle_.substr(0, 3), &buffer, 5000.0), 0);
  EXPECT_EQ(SOCKETRECEIVE(handle_ + "x", &buffer, 5000.0), 0);
  EXPECT_EQ(buffer, std::string(10, ' '));
  EXPECT_EQ(SOCKETRECEIVE(handle_, nullptr, 5000.0), 0);
  EXPECT_EQ(SOCKETRECEIVE(NoSocketMarker(), &buffer, 5000.0), 0);
  EXPECT_EQ(buffer, std::string(10, ' '));
  EXPECT_EQ(ReadWaiting(), "abc");  // nothing was taken
}

TEST_F(SocketReceive, AnEmptyBufferReadsNothingAndSetsNoTimeout) {
  SOCKET s = ReadHandleText(handle_);
  int before = TimeoutOption(s, SO_RCVTIMEO);
  std::string buffer;
  // An empty buffer returns before the timeout is applied, so the 777 ms never reaches the socket.
  EXPECT_EQ(SOCKETRECEIVE(handle_, &buffer, 777.0), 0);
  EXPECT_EQ(buffer, "");
  EXPECT_EQ(TimeoutOption(s, SO_RCVTIMEO), before);
  EXPECT_EQ(ReadWaiting(), "abc");
}

TEST_F(SocketReceive, FourBlanksAsHandleGiveZeroAndAnEmptyBuffer) {
  std::string buffer(10, ' ');
  // Unlike a wrong-length text, four blanks are a well-formed handle text, so the receive is
  // attempted and the buffer is emptied.
  EXPECT_EQ(SOCKETRECEIVE(kFourBlanks, &buffer), 0);
  EXPECT_EQ(buffer, "");
}

TEST_F(SocketReceive, ASendFromAFiveCharacterHandleTextWorksWhileReceiveRefusesIt) {
  std::string five = handle_ + "!";
  // Send accepts a text longer than four characters, while receive refuses the same text.
  EXPECT_TRUE(SOCKETSEND(five, "sent"));
  std::string buffer(10, ' ');
  EXPECT_EQ(SOCKETRECEIVE(five, &buffer, 5000.0), 0);
  SOCKETCLOSE(handle_);
  EXPECT_EQ(peer_.Finish().at(0).received, "sent");
}

TEST_F(SocketFunctions, TimeoutsAreSetUnlessAbsentOrMinusOneAndZeroIsSet) {
  LoopbackPeer peer(SendThenRecord("abcd"));
  std::string handle;
  ASSERT_TRUE(SOCKETCONNECT(handle, "127.0.0.1", peer.Port()));
  SOCKET s = ReadHandleText(handle);
  // The peer sent "abcd" and each call takes one byte, so exactly four calls (700, -1, absent, 0)
  // find data.
  auto receiveOne = [&](std::optional<double> timeout) {
    std::string buffer(1, ' ');
    return SOCKETRECEIVE(handle, &buffer, timeout);
  };
  ASSERT_EQ(receiveOne(700.0), 1);
  EXPECT_EQ(TimeoutOption(s, SO_RCVTIMEO), 700);
  EXPECT_TRUE(SOCKETSEND(handle, "x", 800.0));
  EXPECT_EQ(TimeoutOption(s, SO_SNDTIMEO), 800);
  // -1 and an absent time-out leave the earlier setting in force.
  EXPECT_EQ(receiveOne(-1.0), 1);
  EXPECT_EQ(receiveOne(std::nullopt), 1);
  EXPECT_TRUE(SOCKETSEND(handle, "x", -1.0));
  EXPECT_TRUE(SOCKETSEND(handle, "x"));
  EXPECT_EQ(TimeoutOption(s, SO_RCVTIMEO), 700);
  EXPECT_EQ(TimeoutOption(s, SO_SNDTIMEO), 800);
  // 0 is set (Windows Sockets reads it as no limit); whole parts are used.
  EXPECT_EQ(receiveOne(0.0), 1);
  EXPECT_EQ(TimeoutOption(s, SO_RCVTIMEO), 0);
  EXPECT_TRUE(SOCKETSEND(handle, "x", 0.0));
  EXPECT_EQ(TimeoutOption(s, SO_SNDTIMEO), 0);
  EXPECT_TRUE(SOCKETSEND(handle, "x", 250.9));
  // 250.9 ms is cut to its whole part, 250. Counting the sends, five "x" reach the peer.
  EXPECT_EQ(TimeoutOption(s, SO_SNDTIMEO), 250);
  SOCKETCLOSE(handle);
  EXPECT_EQ(peer.Finish().at(0).received, "xxxxx");
}

TEST_F(SocketReceive, AnExpiredTimeoutGivesZeroAndAnEmptyBuffer) {
  // ReadWaiting first drains "abc", so nothing more is waiting.
  ASSERT_EQ(ReadWaiting(), "abc");
  std::string buffer(10, ' ');
  Clock::time_point start = Clock::now();
  EXPECT_EQ(SOCKETRECEIVE(handle_, &buffer, 300.0), 0);
  // A margin below 300 ms allows for timer slack.
  EXPECT_GE(ElapsedMs(start), 250);
  EXPECT_EQ(buffer, "");
}

TEST_F(SocketFunctions, AClosedConnectionGivesZeroAndAnEmptyBufferThenZeroAtOnce) {
  LoopbackPeer peer(SendThenClose("hi"));
  std::string handle;
  ASSERT_TRUE(SOCKETCONNECT(handle, "127.0.0.1", peer.Port()));
  // Finish comes before the reads, so the first receive gets both bytes of "hi" and the next ones
  // meet the closed connection.
  peer.Finish();
  std::string buffer(10, ' ');
  EXPECT_EQ(SOCKETRECEIVE(handle, &buffer, 5000.0), 2);
  buffer.assign(10, ' ');
  EXPECT_EQ(SOCKETRECEIVE(handle, &buffer, 5000.0), 0);
  EXPECT_EQ(buffer, "");
  EXPECT_EQ(SOCKETRECEIVE(handle, &buffer, 5000.0), 0);
  EXPECT_EQ(buffer, "");
  EXPECT_TRUE(SOCKETCLOSE(handle));
}

TEST_F(SocketFunctions, LocalNameIsTheWorkstationsHostName) {
  // The expected name is that of the test workstation.
  EXPECT_EQ(SOCKETLOCALNAME(), "zelvan-ws");
}

}  // namespace
