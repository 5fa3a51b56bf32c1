// TSocket against real peers on 127.0.0.1: connections, listening, the
// receive operations, the class-wide settings and the debug lines.
#include "tsocket/tsocket.h"

#include <gtest/gtest.h>

#include "case_name.h"
#include "socket_test_peers.h"
#include "tsocket/handle_text.h"
#include "tsocket/number_text.h"

namespace {

using namespace socket_test;

// Handle text of an object that holds no socket yet.
const std::string kFourBlanks = "    ";
const char kLoopback[] = "127.0.0.1";
const char kUnresolvableHost[] = "nema-takvog.invalid";
// Given to the time-out setters to mean no time-out; TearDown uses it to put the class-wide
// time-outs back.
constexpr double kNoTimeout = -1;

// Every test starts Windows Sockets as the program's start-up step does and
// leaves the class-wide settings as it found them.
class TSocketTest : public testing::Test {
 protected:
  // STARTSOCKET runs once for the suite, while each test also holds its own WinsockSession for the
  // peers' raw calls.
  static void SetUpTestSuite() { STARTSOCKET(); }
  // Time-outs and the debug switch belong to the class, not to an object, so a throwaway object
  // resets them for the next test.
  void TearDown() override {
    TSocket reset;
    reset.SetReceiveTimeout(kNoTimeout);
    reset.SetSendTimeout(kNoTimeout);
    reset.SetDebug(false);
  }
  WinsockSession session_;
};

// Straight after New the object holds no socket: sends fail, receives give empty text and Listen
// gives nothing; Close fails and turns the four blanks into the no-socket marker.
TEST_F(TSocketTest, ANewObjectHoldsFourBlanksAndEveryOperationOnItFails) {
  TSocket object;
  // New returns the object itself, which lets calls chain as object.New().Connect(...).
  EXPECT_EQ(&object.New(), &object);
  EXPECT_EQ(HandleTextOf(object), kFourBlanks);
  EXPECT_FALSE(object.SendString("x"));
  EXPECT_EQ(object.ReceiveString(), "");
  EXPECT_EQ(object.ReceiveLine(), "");
  EXPECT_EQ(object.ReceiveChar(), "");
  EXPECT_FALSE(object.Listen().has_value());
  EXPECT_EQ(HandleTextOf(object), kFourBlanks);
  EXPECT_FALSE(object.Close());
  EXPECT_EQ(HandleTextOf(object), NoSocketMarker());
  EXPECT_FALSE(object.Close());
  EXPECT_EQ(HandleTextOf(object), NoSocketMarker());
}

// Whether the host refuses or cannot be resolved, Connect has already made a socket and keeps it;
// Close closes that socket and reports success.
TEST_F(TSocketTest, AFailedConnectLeavesTheObjectHoldingASocketThatCloseCloses) {
  for (const char* host : {kLoopback, kUnresolvableHost}) {
    // Port 1 on loopback: nothing of this suite listens there.
    TSocket object;
    EXPECT_FALSE(object.New().Connect(host, 1)) << host;
    SOCKET held = SocketOf(object);
    EXPECT_TRUE(IsOpenSocket(held)) << host;
    EXPECT_TRUE(object.Close()) << host;
    EXPECT_FALSE(IsOpenSocket(held)) << host;
    EXPECT_EQ(HandleTextOf(object), NoSocketMarker());
  }
}

// The peer serves its two connections one after the other, echoing on the first until that is
// closed, while the second waits in the listen backlog.
TEST_F(TSocketTest, ASecondConnectReplacesTheSocketAndLeavesTheFirstOpen) {
  LoopbackPeer peer(Echo(), 2);
  TSocket object;
  ASSERT_TRUE(object.New().Connect(kLoopback, peer.Port()));
  SOCKET first = SocketOf(object);
  ASSERT_TRUE(object.Connect(kLoopback, peer.Port()));
  EXPECT_NE(SocketOf(object), first);
  EXPECT_TRUE(IsConnected(first));
  // The first connection still carries data.
  EXPECT_TRUE(SendAll(first, "one"));
  char echoed[3];
  SetReceiveTimeoutMs(first, kPeerWaitMs);
  EXPECT_EQ(recv(first, echoed, sizeof echoed, 0), 3);
  closesocket(first);
  EXPECT_TRUE(object.Close());
}

// Each object has its own peer; replies are read in the opposite order to the sends, and b keeps
// working after a closes.
TEST_F(TSocketTest, TwoObjectsEachKeepTheirOwnConnection) {
  LoopbackPeer peerA(Echo()), peerB(Echo());
  TSocket a, b;
  ASSERT_TRUE(a.New().Connect(kLoopback, peerA.Port()));
  ASSERT_TRUE(b.New().Connect(kLoopback, peerB.Port()));
  EXPECT_TRUE(a.SendString("from a\n"));
  EXPECT_TRUE(b.SendString("from b\n"));
  EXPECT_EQ(b.ReceiveLine(), "from b");
  EXPECT_EQ(a.ReceiveLine(), "from a");
  EXPECT_TRUE(a.Close());
  EXPECT_TRUE(b.SendString("still\n"));
  EXPECT_EQ(b.ReceiveLine(), "still");
  EXPECT_TRUE(b.Close());
  // Finish joins each peer thread, which ends only when its client has closed, so every record is
  // complete.
  EXPECT_EQ(peerA.Finish().at(0).received, "from a\n");
  EXPECT_EQ(peerB.Finish().at(0).received, "from b\nstill\n");
}

// Bind with port 0 lets the system pick, and getsockname on the held socket recovers the port;
// each Listen accepts one client and returns it as a new TSocket while the listener's handle text
// stays the same.
TEST_F(TSocketTest, BindAndListenGiveEachPeerAsANewObjectWhileTheListenerStays) {
  TSocket listener;
  ASSERT_TRUE(listener.New().Bind(kLoopback, 0));
  sockaddr_in bound = {};
  int length = sizeof bound;
  getsockname(SocketOf(listener), reinterpret_cast<sockaddr*>(&bound), &length);
  std::uint16_t port = ntohs(bound.sin_port);
  const std::string listening = HandleTextOf(listener);

  // Each LoopbackClient retries connecting for up to kPeerWaitMs, so it may start before or after
  // Listen is waiting.
  LoopbackClient first(port, "first\n");
  std::optional<TSocket> a = listener.Listen();
  ASSERT_TRUE(a.has_value());
  LoopbackClient second(port, "second\n");
  std::optional<TSocket> b = listener.Listen();
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(HandleTextOf(listener), listening);
  EXPECT_NE(HandleTextOf(*a), HandleTextOf(*b));

  // Closing the listener leaves the accepted connections working.
  EXPECT_TRUE(listener.Close());
  // Both lines arrived before the listener closed and wait in their accepted sockets.
  EXPECT_EQ(a->ReceiveLine(), "first");
  EXPECT_EQ(b->ReceiveLine(), "second");
  EXPECT_TRUE(a->SendString("to first"));
  EXPECT_TRUE(b->SendString("to second"));
  EXPECT_TRUE(a->Close());
  EXPECT_TRUE(b->Close());
  // Each staying client records until its TSocket closes, so Finish gives exactly what was sent to
  // it.
  EXPECT_EQ(first.Finish().received, "to first");
  EXPECT_EQ(second.Finish().received, "to second");
}

TEST_F(TSocketTest, ReceiveStringGathersTenThousandBytesInOrderUntilThePeerCloses) {
  std::string data;
  // Every byte value from 0 to 250 appears, zero included, so a lost, reordered or cut byte shows
  // as a mismatch.
  for (int i = 0; i < 10000; ++i) data += static_cast<char>(i % 251);
  LoopbackPeer peer(SendThenClose(data));
  TSocket object;
  ASSERT_TRUE(object.New().Connect(kLoopback, peer.Port()));
  // SendThenClose shuts down sending after the data, so ReceiveString ends on the peer's close.
  EXPECT_EQ(object.ReceiveString(), data);
  EXPECT_TRUE(object.Close());
}

// The receive time-out, set through one object, holds for an object made
// later and for the one Listen returns: a silent peer's 5 bytes come back
// once a read has waited 2000 ms in vain.
TEST_F(TSocketTest, TheReceiveTimeoutOfTheClassEndsReceiveStringOnASilentPeer) {
  // The client sends 12345 and then stays silent with the connection open, so only the 2000 ms
  // time-out can end ReceiveString, well before the client's own wait of kPeerWaitMs.
  constexpr int kTimeoutMs = 2000;
  TSocket setter;
  setter.SetReceiveTimeout(kTimeoutMs);
  TSocket listener;
  ASSERT_TRUE(listener.New().Bind(kLoopback, 0));
  sockaddr_in bound = {};
  int length = sizeof bound;
  getsockname(SocketOf(listener), reinterpret_cast<sockaddr*>(&bound), &length);
  LoopbackClient silent(ntohs(bound.sin_port), "12345");
  std::optional<TSocket> accepted = listener.Listen();
  ASSERT_TRUE(accepted.has_value());
  // The listener is no longer needed once the connection is accepted.
  listener.Close();

  Clock::time_point start = Clock::now();
  EXPECT_EQ(accepted->ReceiveString(), "12345");
  // 100 ms of slack below the time-out allows for timer granularity; the upper bound keeps the
  // wait clear of the peer's own limit.
  EXPECT_GE(ElapsedMs(start), kTimeoutMs - 100);
  EXPECT_LT(ElapsedMs(start), kPeerWaitMs);
  // The accepted socket carries the class-wide time-out as its SO_RCVTIMEO, in milliseconds.
  EXPECT_EQ(TimeoutOption(SocketOf(*accepted), SO_RCVTIMEO), kTimeoutMs);
  accepted->Close();
}

TEST_F(TSocketTest, TheSendTimeoutAndDebugSwitchAreSharedByEveryObject) {
  LoopbackPeer peer(Echo());
  TSocket setter;
  setter.SetSendTimeout(1234);
  setter.SetDebug(true);
  DebugLines lines;
  TSocket later;
  ASSERT_TRUE(later.New().Connect(kLoopback, peer.Port()));
  EXPECT_TRUE(later.SendString("x"));
  EXPECT_EQ(TimeoutOption(SocketOf(later), SO_SNDTIMEO), 1234);
  // DebugLines starts catching only after SetDebug, and Close runs after Take, so the two lines
  // come from Connect and SendString alone.
  EXPECT_EQ(lines.Take().size(), 2u);  // Connect and SendString, through `later`
  later.Close();
}

// ReceiveLine on what a peer sent before closing: the line, then what is
// left on the connection, untouched.
struct LineCase { const char* name; std::string sent; std::string line; std::string rest; };
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// Deriving from TSocketTest gives the parameterised cases the same suite start-up and the same
// reset after each case.
class TSocketReceiveLine : public TSocketTest, public testing::WithParamInterface<LineCase> {};

TEST_P(TSocketReceiveLine, ReturnsTheLineWithoutItsEndAndReadsNoFurther) {
  LoopbackPeer peer(SendThenClose(GetParam().sent));
  TSocket object;
  ASSERT_TRUE(object.New().Connect(kLoopback, peer.Port()));
  // Joining the peer first means all the text has been sent and the connection closed before
  // ReceiveLine reads any of it.
  peer.Finish();  // everything is on its way and the peer has closed
  EXPECT_EQ(object.ReceiveLine(), GetParam().line);
  EXPECT_EQ(object.ReceiveString(), GetParam().rest);
  object.Close();
}

// ReceiveLine stops at the first LF and strips a single CR just before it; a CR with no LF after
// it, or a close before any LF, returns whatever arrived.
INSTANTIATE_TEST_SUITE_P(Cases, TSocketReceiveLine, testing::Values(
  LineCase{"CrLf", "abc\r\nZ", "abc", "Z"},
  LineCase{"LfOnly", "abc\nZ", "abc", "Z"},
  LineCase{"EmptyLine", "\r\nZ", "", "Z"},
  LineCase{"InnerCrStays", "a\rb\nZ", "a\rb", "Z"},
  LineCase{"OnlyOneCrRemoved", "abc\r\r\nZ", "abc\r", "Z"},
  LineCase{"CloseAfterCr", "abc\r", "abc\r", ""},
  LineCase{"CloseBeforeAnything", "", "", ""},
  LineCase{"SecondLineWaits", "one\ntwo\n", "one", "two\n"}), case_name::ByPrintTo());

// ReceiveLine takes no byte past the LF, so X and Y are left for ReceiveChar; this peer keeps the
// connection open.
TEST_F(TSocketTest, ReceiveCharAfterALineGivesTheByteThatFollowedTheLf) {
  LoopbackPeer peer(SendThenRecord("line\nXY"));
  TSocket object;
  ASSERT_TRUE(object.New().Connect(kLoopback, peer.Port()));
  EXPECT_EQ(object.ReceiveLine(), "line");
  EXPECT_EQ(object.ReceiveChar(), "X");
  EXPECT_EQ(object.ReceiveChar(), "Y");
  object.Close();
}

TEST_F(TSocketTest, ReceiveCharReadsOnceAtMostItsCount) {
  LoopbackPeer peer(SendThenRecord("xyz"));
  TSocket object;
  ASSERT_TRUE(object.New().Connect(kLoopback, peer.Port()));
  // A count of zero or below reads nothing and returns empty text at once.
  EXPECT_EQ(object.ReceiveChar(0), "");
  EXPECT_EQ(object.ReceiveChar(-3), "");
  EXPECT_EQ(object.ReceiveChar(), "x");
  // Two bytes wait; asking for five gives those two at once, without
  // waiting for more (no time-out is set, so waiting would hang).
  Clock::time_point start = Clock::now();
  EXPECT_EQ(object.ReceiveChar(5), "yz");
  EXPECT_LT(ElapsedMs(start), kPeerWaitMs / 2);
  object.Close();
}

// Each line is CR LF, the handle text in parentheses, then the operation in parentheses; Connect's
// line shows four blanks because it is written before the socket exists, and each receive writes a
// request line followed by a Received line.
TEST_F(TSocketTest, DebugLinesOfEachOperationCarryTheHandleTextHeldAtThatMoment) {
  LoopbackPeer peer(Echo());
  DebugLines lines;
  TSocket object;
  object.SetDebug(true);
  // The 1000 ms time-out ends the final ReceiveString, which gets nothing because the echo has
  // already been read, so its line reads Received with nothing after it.
  object.SetReceiveTimeout(1000);
  const std::string port = NumberText(peer.Port());
  ASSERT_TRUE(object.New().Connect(kLoopback, peer.Port()));
  const std::string h = HandleTextOf(object);  // switches debug lines off
  object.SetDebug(true);
  object.SendString("ab\nc");
  object.ReceiveLine();
  object.ReceiveChar();
  object.SendString("Q");
  object.ReceiveChar(2);
  object.ReceiveString();
  object.Close();

  const std::vector<std::string> expected = {
    "\r\n(    ) (Connect to 127.0.0.1 port " + port + ")",
    "\r\n(" + h + ") (Send string ab\nc)",
    "\r\n(" + h + ") (Receive line)",
    "\r\n(" + h + ") (Received ab)",
    "\r\n(" + h + ") (Receive char)",
    "\r\n(" + h + ") (Received c)",
    "\r\n(" + h + ") (Send string Q)",
    "\r\n(" + h + ") (Receive custom string)",
    "\r\n(" + h + ") (Received Q)",
    "\r\n(" + h + ") (Receive string)",
    "\r\n(" + h + ") (Received )",
    "\r\n(" + h + ") (Close socket)",
  };
  EXPECT_EQ(lines.Take(), expected);
}

// The port in a Connect or Bind line is right-aligned as NumberText writes it; the debug switch
// set through one object also makes fresh write lines, with four blanks until it holds a socket.
TEST_F(TSocketTest, DebugLinesOfBindAndListenAndOfAConnectToPort80) {
  DebugLines lines;
  TSocket object;
  object.SetDebug(true);
  object.New().Connect(kUnresolvableHost, 80);
  object.Close();
  TSocket fresh;
  fresh.Listen();
  // Whatever Bind's result, it leaves a socket in fresh, as the handle text in the own-text line
  // shows.
  fresh.Bind("10.254.253.252", 65616);
  fresh.PrintDebugMessage("own text");
  std::vector<std::string> got = lines.Take();
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], "\r\n(    ) (Connect to nema-takvog.invalid port         80)");
  // The failed connect left its socket in the object until Close.
  const std::string connected = got[1].substr(3, kHandleTextLength);
  EXPECT_NE(connected, kFourBlanks);
  EXPECT_NE(connected, NoSocketMarker());
  EXPECT_EQ(got[1], "\r\n(" + connected + ") (Close socket)");
  EXPECT_EQ(got[2], "\r\n(    ) (Listen ...)");
  EXPECT_EQ(got[3], "\r\n(    ) (Bind 10.254.253.252 port      65616)");
  const std::string bound = got[4].substr(3, kHandleTextLength);
  EXPECT_NE(bound, kFourBlanks);
  EXPECT_NE(bound, NoSocketMarker());
  EXPECT_EQ(got[4], "\r\n(" + bound + ") (own text)");
  // Switching the debug lines off first keeps Close from writing a line.
  fresh.SetDebug(false);
  fresh.Close();
}

// TearDown of the earlier tests left the switch off, so nothing reaches the sink, not even
// PrintDebugMessage's own text.
TEST_F(TSocketTest, NoDebugLinesWhileTheSwitchIsOff) {
  DebugLines lines;
  TSocket object;
  object.New().Connect(kUnresolvableHost, 80);
  object.PrintDebugMessage("x");
  object.Close();
  EXPECT_TRUE(lines.Take().empty());
}

struct NumberCase { double value; const char* text; };
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.value; }
class PortNumberText : public testing::TestWithParam<NumberCase> {};

// Values of up to ten characters, sign included, fill a ten-character field, ten digits widen it
// to twenty, and a fraction is written with two decimals.
TEST_P(PortNumberText, RightAlignsInTenOrTwentyCharacters) {
  EXPECT_EQ(NumberText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, PortNumberText, testing::Values(
  NumberCase{80, "        80"},
  NumberCase{0, "         0"},
  NumberCase{-1, "        -1"},
  NumberCase{999999999, " 999999999"},
  NumberCase{-999999999, "-999999999"},
  NumberCase{1000000000, "          1000000000"},
  NumberCase{-1000000000, "         -1000000000"},
  NumberCase{80.5, "     80.50"}), case_name::ByPrintTo());

TEST_F(TSocketTest, LocalNameIsTheSameWhateverTheObjectHolds) {
  LoopbackPeer peer(Echo());
  TSocket object;
  EXPECT_EQ(object.New().GetLocalName(), "zelvan-ws");
  ASSERT_TRUE(object.Connect(kLoopback, peer.Port()));
  EXPECT_EQ(object.GetLocalName(), "zelvan-ws");
  object.Close();
  EXPECT_EQ(object.GetLocalName(), "zelvan-ws");
}

}  // namespace
