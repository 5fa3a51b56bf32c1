// PROCESSMESSAGES: every waiting message of the thread translated and
// dispatched, a WM_QUIT kept for the loop that owns the thread.
#include "toolkit/process_messages.h"

#include <gtest/gtest.h>

#include "message_window.h"

namespace {

using probe_test::kTestMessage;
using probe_test::MessageWindow;
using probe_test::QueueHasMessages;

// A second WM_APP message, so that order is checked per window and not only per message number.
constexpr UINT kSecondMessage = WM_APP + 2;
constexpr LPARAM kKeyA = 0x001E0001;  // repeat 1, scan code of A

TEST(ProcessMessages, DispatchesEveryWaitingMessageToItsWindowInOrder) {
  MessageWindow one, two;
  PostMessageA(one.hwnd, kTestMessage, 1, 0);
  PostMessageA(two.hwnd, kTestMessage, 2, 0);
  PostMessageA(one.hwnd, kSecondMessage, 3, 0);
  // Reaches neither window; the final queue check shows it is still taken off the queue.
  PostThreadMessageA(GetCurrentThreadId(), kTestMessage, 4, 0);  // no window
  tk::PROCESSMESSAGES();
  // Window one gets wParam 1, then the message with 3, in posting order; window two gets only 2.
  ASSERT_EQ(one.seen.size(), 2u);
  EXPECT_EQ(one.seen[0].wParam, 1u);
  EXPECT_EQ(one.seen[1].message, kSecondMessage);
  ASSERT_EQ(two.seen.size(), 1u);
  EXPECT_EQ(two.seen[0].wParam, 2u);
  EXPECT_FALSE(QueueHasMessages());
}

TEST(ProcessMessages, TranslatesKeysSoTheirCharactersAreDispatchedToo) {
  MessageWindow window;
  PostMessageA(window.hwnd, WM_KEYDOWN, 'A', kKeyA);
  tk::PROCESSMESSAGES();
  EXPECT_TRUE(window.Saw(WM_KEYDOWN));
  EXPECT_TRUE(window.Saw(WM_CHAR));
  EXPECT_FALSE(QueueHasMessages());
}

TEST(ProcessMessages, AlsoHandlesWhatTheHandlersPostUntilNothingIsLeft) {
  MessageWindow window;
  // Each handled message posts one more with a count one lower, so 3 leads to 3, 2, 1, 0: four
  // messages, all handled within the single call.
  window.onTestMessage = [](MessageWindow& w, WPARAM count) {
    if (count > 0) PostMessageA(w.hwnd, kTestMessage, count - 1, 0);
  };
  PostMessageA(window.hwnd, kTestMessage, 3, 0);
  tk::PROCESSMESSAGES();
  EXPECT_EQ(window.seen.size(), 4u);
  EXPECT_FALSE(QueueHasMessages());
}

TEST(ProcessMessages, AQuitTakenOnTheWayIsPostedAgainWithItsExitCode) {
  constexpr int kExitCode = 7;
  MessageWindow window;
  PostMessageA(window.hwnd, kTestMessage, 1, 0);
  // The quit sits between two window messages; the message posted after it must still be
  // dispatched.
  PostQuitMessage(kExitCode);
  PostMessageA(window.hwnd, kTestMessage, 2, 0);
  tk::PROCESSMESSAGES();
  // Two means the message after the quit was dispatched too, and the quit was not dispatched to
  // the window.
  EXPECT_EQ(window.seen.size(), 2u);
  MSG msg;
  // PM_REMOVE takes the reposted quit, so the last check sees an empty queue.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>(kExitCode));
  EXPECT_FALSE(QueueHasMessages());
}

}  // namespace
