// Edge cases of the launcher's events: Enter on the big button, a close
// request while the internet probe blocks, F9 over a settings file edited by
// hand, declining a code at the first start, and an argument of 5 blanks.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "driver/input.h"
#include "driver/message_box.h"
#include "driver/stalled_listener.h"
#include "driver/window_query.h"
#include "launcher/launcher_fixture.h"

namespace {

constexpr uint16_t kProbePort = 80;
// The probe's stalled attempt is refused only at its next SYN retry, and
// those back off (1, 3, 7, 15, 31 s after the start).
const driver::Millis kProbeEnd{60000};

class EdgeCases : public LauncherTest {
 protected:
  bool WaitConnectRun() const {
    return driver::WaitUntil([this] { return ServerRuns().size() >= 3; }, kConnectRunTimeout);
  }
};

// Enter takes the dialog keyboard path to the button that has the focus.
TEST_F(EdgeCases, EnterOnTheFocusedButtonHandsOver) {
  ASSERT_TRUE(folder_->Write("Zelvan.ini", SettingsFile("12345")));
  driver::Process launcher = StartLauncher();
  HWND main = WaitMainWindow(launcher);
  ASSERT_NE(main, nullptr);
  HWND button = driver::ChildAt(main, kButton);
  ASSERT_TRUE(driver::BringToForeground(main, kLauncherTimeout));
  ASSERT_TRUE(driver::WaitForFocus(button, kLauncherTimeout)) << driver::Describe(driver::FocusedControlOf(main));
  driver::PressKey(VK_RETURN);
  ASSERT_TRUE(WaitConnectRun()) << "Enter started no hand-over";
  EXPECT_EQ(ServerParameters(ServerRuns()),
            (std::vector<std::string>{"-kill", "-run", "-id:12345 -autoreconnect -connect " + kServer}));
  EXPECT_TRUE(driver::WaitForText(button, CaptionWithCode("12345"), kLauncherTimeout));
}

struct CloseCase {
  const char* name;
  bool byCloseBox;  // else Alt+F4
  bool confirm;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseDuringProbe : public EdgeCases, public testing::WithParamInterface<CloseCase> {};

// The close request waits in the queue while the probe blocks and is taken
// when the probe ends, before the internet line is written, with the exit
// question as usual: "&Da" ends the launcher there, "&Ne" lets the filling
// and the start-up question go on.
TEST_P(CloseDuringProbe, IsHandledWhenTheProbeEnds) {
  const CloseCase& c = GetParam();
  driver::StalledListener web(kProbePort);
  ASSERT_TRUE(web.ok());
  ASSERT_TRUE(folder_->Write("Zelvan.ini", SettingsFile("12345")));
  driver::Process launcher = StartLauncher();
  // Until the probe has ended every look goes without a message to the
  // launcher, whose thread the probe blocks.
  HWND main = WaitWindowNow(launcher, "Zelvan");
  ASSERT_NE(main, nullptr);
  HWND internet = driver::ChildAt(main, kInternetLine);
  ASSERT_TRUE(web.WaitForWaitingAttempts(1, kLauncherTimeout)) << "the probe did not wait";
  ASSERT_EQ(driver::TextNow(internet), "");

  if (c.byCloseBox) {
    ASSERT_TRUE(ClickCloseBox(main));
  } else {
    ASSERT_TRUE(driver::BringToForeground(main, kLauncherTimeout));
    driver::PressKey(VK_F4, driver::kAlt);
  }
  EXPECT_TRUE(HoldsThroughout([&] { return !QuestionOpen(launcher) && web.WaitingAttempts() == 1; }, kHeldProbe))
      << (QuestionOpen(launcher) ? "handled while the probe blocks" : "the probe stopped waiting");
  web.Release();

  HWND question = WaitWindowNow(launcher, "Izlaz", kProbeEnd);
  ASSERT_NE(question, nullptr) << "launcher " << StateOf(launcher);
  EXPECT_EQ(driver::TextNow(driver::ChildAt(question, 1)), kExitQuestion);
  EXPECT_EQ(driver::TextNow(internet), "") << "asked after the internet line was written";
  HWND answer = driver::FindChild(question, "Button", c.confirm ? "&Da" : "&Ne");
  ASSERT_NE(answer, nullptr);
  ASSERT_TRUE(driver::PressDialogButton(question, driver::ControlIdOf(answer)));

  if (c.confirm) {
    ASSERT_TRUE(launcher.WaitExit(kLauncherTimeout));
    EXPECT_EQ(launcher.ExitCode(), 0u);
    ASSERT_TRUE(driver::WaitUntil([&] { return !ServerRuns().empty(); }, kLauncherTimeout));
    EXPECT_EQ(ServerParameters(ServerRuns()), std::vector<std::string>{"-kill"});
    return;
  }
  ASSERT_TRUE(driver::WaitWindowGone(question, kLauncherTimeout));
  HWND startUp = WaitQuestion(launcher);
  ASSERT_NE(startUp, nullptr) << "no start-up question after the filling";
  EXPECT_EQ(driver::TextNow(driver::ChildAt(startUp, 1)), kConnectQuestion);
  EXPECT_EQ(driver::TextNow(internet), "Ne");
  EXPECT_TRUE(launcher.Running());
  EXPECT_TRUE(ServerRuns().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, CloseDuringProbe, testing::Values(
  CloseCase{"CloseBoxThenNe", true, false},
  CloseCase{"AltF4ThenDa", false, true}),
  [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// F9 reads the file again before its box opens: "Prekid" and No leave the
// window as it was, but the code and the server in memory are the stored
// ones, as the next hand-over shows.
TEST_F(EdgeCases, F9TakesAFileEditedByHandEvenWhenDeclined) {
  ASSERT_TRUE(folder_->Write("Zelvan.ini", SettingsFile("12345")));
  driver::Process launcher = StartLauncher();
  HWND main = WaitMainWindow(launcher);
  ASSERT_NE(main, nullptr);
  HWND button = driver::ChildAt(main, kButton);
  const std::string edited = SettingsFile("54321", "127.0.0.1");
  ASSERT_TRUE(folder_->Write("Zelvan.ini", edited));

  HWND box = PressF9(launcher);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(driver::TextOf(Field(box)), "54321");
  ASSERT_TRUE(PressBoxButton(box, "Prekid"));
  EXPECT_EQ(AnswerBox(launcher, "", IDNO), kWorkWithoutCode);
  EXPECT_EQ(driver::TextOf(button), CaptionWithCode("12345")) << "the window keeps what it showed";
  EXPECT_EQ(driver::TextOf(driver::ChildAt(main, kCodeLabel)), "12345");

  ASSERT_TRUE(driver::BringToForeground(main, kLauncherTimeout));
  ASSERT_TRUE(driver::ClickCentreOf(button));
  ASSERT_TRUE(WaitConnectRun()) << "no hand-over: " << (QuestionOpen(launcher) ? "a question is open" : "");
  EXPECT_EQ(ServerParameters(ServerRuns()),
            (std::vector<std::string>{"-kill", "-run", "-id:54321 -autoreconnect -connect 127.0.0.1"}));
  EXPECT_TRUE(driver::WaitForText(button, CaptionWithCode("54321"), kLauncherTimeout));
  EXPECT_EQ(StoredSettings(), edited) << "nothing stored";
}

// "U redu" with an empty field counts as no code; No at the first start ends
// the settings run: the value lines stay empty and no connect question
// comes. F9 then opens its box, which it would not do over a question.
TEST_F(EdgeCases, EmptyCodeAndNoAtTheFirstStartLeaveTheWindowEmpty) {
  ASSERT_TRUE(folder_->Remove("Zelvan.ini"));
  driver::Process launcher = StartLauncher();
  HWND box = WaitInputBox(launcher);
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(driver::TextOf(Field(box)), "");
  ASSERT_TRUE(PressBoxButton(box, "U redu"));
  HWND message = driver::WaitForMessageBox(launcher.id(), "", kLauncherTimeout);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(driver::MessageBoxText(message), kWorkWithoutCode);
  std::vector<int> ids;
  for (const driver::DialogButton& b : driver::ButtonsOf(message)) ids.push_back(b.id);
  EXPECT_EQ(ids, (std::vector<int>{IDYES, IDNO}));
  ASSERT_TRUE(driver::PressDialogButton(message, IDNO));
  ASSERT_TRUE(driver::WaitWindowGone(message, kLauncherTimeout));

  box = PressF9(launcher);
  ASSERT_NE(box, nullptr) << "F9 opened no box" << (QuestionOpen(launcher) ? ": a question is open" : "");
  EXPECT_FALSE(QuestionOpen(launcher));
  HWND main = MainWindowOf(launcher);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(driver::TextOf(driver::ChildAt(main, kButton)), kConnectCaption);
  for (MainWindowChild line :
       {kCodeLabel, kInternetLine, kSixthLine, kComputerLine, kUserLine, kOsLine, kAddressLine}) {
    EXPECT_EQ(driver::TextOf(driver::ChildAt(main, line)), "") << "child " << line;
  }
  EXPECT_EQ(StoredSettings(), SettingsFile(""));
  EXPECT_TRUE(ServerRuns().empty());
}

struct BlankArgumentCase {
  const char* name;
  std::string typed;  // replaces the blanks in the field; "" presses "Prekid" and Yes instead
  WORD answerKey;     // to the start-up question: never "&Da"
  std::string stored;
  std::string connect;
};
void PrintTo(const BlankArgumentCase& c, std::ostream* os) { *os << c.name; }

class BlankArgument : public EdgeCases, public testing::WithParamInterface<BlankArgumentCase> {};

// An argument of 5 blanks counts as no code: the input box opens with the
// blanks in its field. The code settled there is stored, and the connect
// run follows whatever the answer to the start-up question.
TEST_P(BlankArgument, BoxThenConnectWhateverTheAnswer) {
  const BlankArgumentCase& c = GetParam();
  ASSERT_TRUE(folder_->Write("Zelvan.ini", SettingsFile("")));
  driver::Process launcher = StartLauncher("\"     \"");
  HWND box = WaitInputBox(launcher);
  ASSERT_NE(box, nullptr);
  HWND field = Field(box);
  ASSERT_EQ(driver::TextOf(field), "     ");
  if (c.typed.empty()) {
    ASSERT_TRUE(PressBoxButton(box, "Prekid"));
    EXPECT_EQ(AnswerBox(launcher, "", IDYES), kWorkWithoutCode);
  } else {
    ASSERT_TRUE(driver::BringToForeground(box, kLauncherTimeout));
    ASSERT_TRUE(driver::WaitForFocus(field, kLauncherTimeout));
    driver::PressKey(VK_END);
    driver::PressKey(VK_HOME, driver::kShift);  // the blanks selected: typing replaces them
    ASSERT_TRUE(Accept(box, c.typed));
  }

  HWND question = WaitQuestion(launcher);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(driver::TextOf(driver::ChildAt(question, 1)), kConnectQuestion);
  EXPECT_EQ(StoredSettings(), SettingsFile(c.stored));
  ASSERT_TRUE(driver::BringToForeground(question, kLauncherTimeout));
  driver::PressKey(c.answerKey);
  ASSERT_TRUE(driver::WaitWindowGone(question, kLauncherTimeout));
  ASSERT_TRUE(WaitConnectRun()) << "no connect run after the answer";
  EXPECT_EQ(ServerParameters(ServerRuns()), (std::vector<std::string>{"-kill", "-run", c.connect}));
  HWND main = MainWindowOf(launcher);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(driver::WaitForText(driver::ChildAt(main, kButton), CaptionWithCode(c.stored),
                                  kLauncherTimeout));
}

INSTANTIATE_TEST_SUITE_P(Cases, BlankArgument, testing::Values(
  BlankArgumentCase{"TypedCodeThenNe", "67890", 'N', "67890", "-id:67890 -autoreconnect -connect " + kServer},
  BlankArgumentCase{"NoCodeThenEsc", "", VK_ESCAPE, "NISTA", " -connect " + kServer}),
  [](const testing::TestParamInfo<BlankArgumentCase>& info) { return std::string(info.param.name); });

}  // namespace
