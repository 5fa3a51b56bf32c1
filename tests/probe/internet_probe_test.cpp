// ISINTERNET against a port-80 listener on 127.0.0.1: the hosts file maps
// the built-in probe host there.
#include "zelvan/internet_probe.h"

#include <gtest/gtest.h>

#include "hosts_override.h"
#include "socket_test_peers.h"
#include "tsocket/tsocket.h"

namespace {

using namespace socket_test;

// The probe chooses its port itself, so the listener must hold exactly 80; each test asserts that
// before probing.
constexpr std::uint16_t kWebPort = 80;
// Keeps localhost and both workstation entries, so only the probe host stops resolving.
const char kHostsWithoutProbeHost[] =
    "127.0.0.1\tlocalhost\n127.0.1.7\tzelvan-ws\n127.200.0.5\tzelvan-ws\n";

class InternetProbe : public testing::Test {
 protected:
  static void SetUpTestSuite() { STARTSOCKET(); }
  WinsockSession session_;
};

TEST_F(InternetProbe, TrueWhenTheWebServerAcceptsAndTheConnectionIsClosedAtOnce) {
  LoopbackPeer web(SendThenRecord(""), 1, kWebPort);
  ASSERT_EQ(web.Port(), kWebPort);
  EXPECT_TRUE(ISINTERNET());
  std::vector<PeerRecord> connections = web.Finish();
  ASSERT_EQ(connections.size(), 1u);
  EXPECT_EQ(connections[0].received, "");  // nothing is sent
  EXPECT_TRUE(connections[0].clientClosed);
}

TEST_F(InternetProbe, FalseWithoutAConnectionAttemptWhenTheNameDoesNotResolve) {
  LoopbackPeer web(SendThenRecord(""), 1, kWebPort);
  ASSERT_EQ(web.Port(), kWebPort);
  {
    // Scoped so that its destructor puts the original hosts file back before the sentinel
    // connects.
    probe_test::HostsOverride hosts(kHostsWithoutProbeHost);
    ASSERT_TRUE(hosts.ok());
    EXPECT_FALSE(ISINTERNET());
  }
  // The listener's first client is this sentinel: the probe never came.
  LoopbackClient sentinel(kWebPort, "sentinel", false);
  // Had the probe connected, its empty record would come first and the received text would not be
  // "sentinel".
  std::vector<PeerRecord> connections = web.Finish();
  ASSERT_EQ(connections.size(), 1u);
  EXPECT_EQ(connections[0].received, "sentinel");
}

TEST_F(InternetProbe, FalseAtOnceWhenPort80Refuses) {
  // Nothing listens on port 80 here, so the connection is refused; the 5000 ms bound shows that no
  // connect timeout is waited out.
  Clock::time_point start = Clock::now();
  EXPECT_FALSE(ISINTERNET());
  EXPECT_LT(ElapsedMs(start), 5000);
}

}  // namespace
