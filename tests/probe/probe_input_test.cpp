// The input that queued up while ISINTERNET blocked the thread is handled
// at the probe's end, before it returns.
#include "zelvan/internet_probe.h"

#include <gtest/gtest.h>

#include "message_window.h"
#include "socket_test_peers.h"
#include "tsocket/tsocket.h"

namespace {

using namespace socket_test;

constexpr std::uint16_t kWebPort = 80;
constexpr int kExitCode = 3;

class ProbeInput : public testing::Test {
 protected:
  static void SetUpTestSuite() { STARTSOCKET(); }
  WinsockSession session_;
};

// Input that waited in the queue during the probe is handled before the
// probe returns, whatever the answer; a quit request stays for the loop.
TEST_F(ProbeInput, QueuedMessagesAreDispatchedBeforeItReturns) {
  for (bool listening : {true, false}) {
    std::optional<LoopbackPeer> web;
    if (listening) web.emplace(SendThenRecord(""), 1, kWebPort);
    probe_test::MessageWindow window;
    PostMessageA(window.hwnd, probe_test::kTestMessage, 0, 0);
    PostMessageA(window.hwnd, WM_KEYDOWN, 'A', 0x001E0001);
    PostQuitMessage(kExitCode);
    EXPECT_EQ(ISINTERNET(), listening);
    EXPECT_TRUE(window.Saw(probe_test::kTestMessage)) << listening;
    EXPECT_TRUE(window.Saw(WM_CHAR)) << listening;  // translated, too
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << listening;
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT)) << listening;
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(kExitCode)) << listening;
    EXPECT_FALSE(probe_test::QueueHasMessages()) << listening;
  }
}

}  // namespace
