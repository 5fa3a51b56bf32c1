// GETLOCALIP and the socket functions' own list of local addresses: the
// test environment's hosts file gives the host name zelvan-ws two addresses.
#include "zelvan/local_addresses.h"

#include <gtest/gtest.h>

#include "hosts_override.h"
#include "socket_test_peers.h"
#include "tsocket/socket_functions.h"
#include "tsocket/tsocket.h"
#include "zelvan/internet_probe.h"

namespace {

using namespace socket_test;
using Addresses = std::vector<std::string>;

const Addresses kWorkstationAddresses = {"127.0.1.7", "127.200.0.5"};
const char kHostsWithoutWorkstation[] =
    "127.0.0.1\tlocalhost\n127.0.0.1\twww.google.com\n";

class LocalAddresses : public testing::Test {
 protected:
  static void SetUpTestSuite() { STARTSOCKET(); }
  WinsockSession session_;
};

TEST_F(LocalAddresses, AllAddressesOfTheHostNameInTheResolversOrder) {
  // 200 in the second address: bytes of 128 and more come out unsigned.
  EXPECT_EQ(GETLOCALIP(), kWorkstationAddresses);
  EXPECT_EQ(SOCKETLOCALADDRESS(), kWorkstationAddresses);
}

TEST_F(LocalAddresses, TheSameForAnObjectWhateverItHolds) {
  LoopbackPeer peer(Echo());
  TSocket object;
  EXPECT_EQ(object.New().GetLocalAddress(), kWorkstationAddresses);
  ASSERT_TRUE(object.Connect("127.0.0.1", peer.Port()));
  EXPECT_EQ(object.GetLocalAddress(), kWorkstationAddresses);
  object.Close();
  EXPECT_EQ(object.GetLocalAddress(), kWorkstationAddresses);
}

TEST_F(LocalAddresses, AHostNameThatDoesNotResolveGivesEmptyLists) {
  probe_test::HostsOverride hosts(kHostsWithoutWorkstation);
  ASSERT_TRUE(hosts.ok());
  EXPECT_EQ(GETLOCALIP(), Addresses());
  EXPECT_EQ(SOCKETLOCALADDRESS(), Addresses());
  TSocket object;
  EXPECT_EQ(object.New().GetLocalAddress(), Addresses());
  EXPECT_EQ(object.GetLocalName(), "zelvan-ws");  // the name itself is there
}

// GETLOCALIP starts and ends Windows Sockets on each call; the start made
// by STARTSOCKET stays in force however often it runs.
TEST_F(LocalAddresses, ManyCallsLeaveTheSocketFunctionsAndTheProbeWorking) {
  constexpr int kCalls = 25;
  for (int i = 0; i < kCalls; ++i) ASSERT_EQ(GETLOCALIP(), kWorkstationAddresses) << i;
  LoopbackPeer web(SendThenRecord(""), 1, 80);
  ASSERT_EQ(web.Port(), 80);
  EXPECT_TRUE(ISINTERNET());
  EXPECT_EQ(web.Finish().size(), 1u);
  LoopbackPeer echo(Echo());
  TSocket object;
  ASSERT_TRUE(object.New().Connect("127.0.0.1", echo.Port()));
  EXPECT_TRUE(object.SendString("still\n"));
  EXPECT_EQ(object.ReceiveLine(), "still");
  object.Close();
}

}  // namespace
