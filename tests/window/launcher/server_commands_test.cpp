// The big button's connect run and the exit question's stop, as the
// stand-in server and the help desk's listener see them.
#include <gtest/gtest.h>

#include "driver/input.h"
#include "driver/message_box.h"
#include "driver/tcp_listener.h"
#include "driver/window_query.h"
#include "launcher/launcher_fixture.h"

namespace {

constexpr uint16_t kHelpDeskPort = 5500;
const std::string kFinalCaption = CaptionWithCode("NISTA");

class ServerCommands : public LauncherTest {};

// Two presses of the big button, the second while the first run pauses:
// two complete runs one after the other, each with its captions and pauses.
TEST_F(ServerCommands, ButtonStopsStartsAndConnectsTheServer) {
  driver::TcpListener helpDesk(kHelpDeskPort);
  ASSERT_TRUE(helpDesk.ok()) << helpDesk.error();
  driver::Process launcher = StartLauncher();
  HWND main = WaitMainWindow(launcher);
  ASSERT_NE(main, nullptr);
  HWND button = driver::ChildAt(main, 1);

  std::vector<std::string> captions{driver::TextNow(button)};
  ASSERT_TRUE(driver::ClickCentreOf(button));
  auto recordCaptions = [&](driver::Millis timeout) {
    return driver::WaitUntil([&] {
      std::string c = driver::TextNow(button);
      if (c != captions.back()) captions.push_back(c);
      return c == kFinalCaption && ServerRuns().size() >= 6;
    }, timeout);
  };
  recordCaptions(driver::Millis{1500});
  driver::PressKey(VK_SPACE);  // waits in the queue until the first run ends
  ASSERT_TRUE(recordCaptions(driver::Millis{25000}));

  // The first run's final caption stands only until the launcher takes the
  // queued press, which can be quicker than a look from outside: it may be
  // missing between the runs, nothing else may.
  const std::vector<std::string> oneRun{"Pripremam server", "Pokrećem server", "Spajam Orvek ..."};
  std::vector<std::string> expected{kConnectCaption};
  expected.insert(expected.end(), oneRun.begin(), oneRun.end());
  if (captions.size() > expected.size() && captions[expected.size()] == kFinalCaption)
    expected.push_back(kFinalCaption);
  expected.insert(expected.end(), oneRun.begin(), oneRun.end());
  expected.push_back(kFinalCaption);
  EXPECT_EQ(captions, expected);

  const auto runs = ServerRuns();
  const std::string connect = " -connect " + kServer;
  // The first run's last start and the second run's first come one right
  // after the other, so their two stand-ins may log in either order.
  std::vector<std::string> parameters = ServerParameters(runs);
  if (parameters.size() == 6 && parameters[2] == "-kill" && parameters[3] == connect)
    std::swap(parameters[2], parameters[3]);
  EXPECT_EQ(parameters, (std::vector<std::string>{"-kill", "-run", connect, "-kill", "-run", connect}));
  // The server's time stamps carry the jitter of its own start (some tens of
  // milliseconds); the pauses themselves are 4000 ms.
  for (size_t i = 0; i + 2 < runs.size(); i += 3) {
    for (size_t step : {i, i + 1}) {
      const long long gap = runs[step + 1].millisOfDay - runs[step].millisOfDay;
      EXPECT_GE(gap, 3900) << "pause after run " << step;
      EXPECT_LT(gap, 6000) << "pause after run " << step;
    }
  }
  for (const auto& r : runs) EXPECT_EQ(r.workingDirectory, folder_->path());
  // The resident server connected out to the help desk, without a client code.
  EXPECT_TRUE(helpDesk.WaitForConnections(1));
}

TEST_F(ServerCommands, WorkingDirectoryIsTheOneTheLauncherStartedIn) {
  driver::Process launcher = driver::Process::Start(folder_->PathOf("zelvan.exe"), "", ProgramsParent());
  HWND main = WaitMainWindow(launcher);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(driver::BringToForeground(main));
  driver::PressKey(VK_F4, driver::kAlt);
  HWND question = WaitQuestion(launcher);
  ASSERT_NE(question, nullptr);
  driver::PressKey('D');
  ASSERT_TRUE(launcher.WaitExit());
  EXPECT_EQ(launcher.ExitCode(), 0u);
  ASSERT_TRUE(driver::WaitUntil([&] { return !ServerRuns().empty(); }));
  EXPECT_EQ(ServerRuns()[0].parameters, "-kill");
  EXPECT_EQ(ServerRuns()[0].workingDirectory, ProgramsParent());
}

TEST_F(ServerCommands, CloseBoxAskedAndDeclinedRunsNothing) {
  driver::Process launcher = StartLauncher();
  HWND main = WaitMainWindow(launcher);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(ClickCloseBox(main)) << "launcher " << StateOf(launcher) << ", main window " << StateOf(main);
  HWND question = WaitQuestion(launcher);
  ASSERT_NE(question, nullptr) << "launcher " << StateOf(launcher) << ", main window " << StateOf(main);
  EXPECT_EQ(driver::TextOf(driver::ChildAt(question, 1)), kExitQuestion);
  driver::PressKey('N');
  ASSERT_TRUE(driver::WaitWindowGone(question));

  // A second question comes only once the launcher has taken the "&Ne",
  // and never after a "&Da": nothing may have run by then.
  driver::Pause(driver::Millis{600});  // no double click on the close box
  ASSERT_TRUE(ClickCloseBox(main));
  question = WaitQuestion(launcher);
  ASSERT_NE(question, nullptr) << "launcher " << StateOf(launcher);
  EXPECT_TRUE(NoServerStarted());
  driver::PressKey(VK_TAB);
  driver::PressKey(VK_RETURN);
  ASSERT_TRUE(launcher.WaitExit());
  EXPECT_EQ(launcher.ExitCode(), 0u);
  ASSERT_TRUE(driver::WaitUntil([&] { return ServerRuns().size() == 1; }));
  EXPECT_EQ(ServerRuns()[0].parameters, "-kill");
}

enum class Missing { kNoFile, kDirectory, kHidden, kSystem };
struct MissingCase { const char* name; Missing how; };
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingServer : public ServerCommands, public testing::WithParamInterface<MissingCase> {
 protected:
  void SetUp() override {
    ServerCommands::SetUp();
    switch (GetParam().how) {
      case Missing::kNoFile: folder_->Remove("ultravnc\\winvnc.exe"); break;
      case Missing::kDirectory:
        folder_->Remove("ultravnc\\winvnc.exe");
        folder_->MakeFolder("ultravnc\\winvnc.exe");
        break;
      case Missing::kHidden: folder_->SetAttributes("ultravnc\\winvnc.exe", FILE_ATTRIBUTE_HIDDEN); break;
      case Missing::kSystem: folder_->SetAttributes("ultravnc\\winvnc.exe", FILE_ATTRIBUTE_SYSTEM); break;
    }
  }
};

TEST_P(MissingServer, ButtonTellsAndRunsNothing) {
  driver::Process launcher = StartLauncher();
  HWND main = WaitMainWindow(launcher);
  ASSERT_NE(main, nullptr);
  HWND button = driver::ChildAt(main, 1);
  ASSERT_TRUE(driver::BringToForeground(main));
  ASSERT_TRUE(driver::ClickCentreOf(button));
  HWND box = driver::WaitForMessageBox(launcher.id(), "");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(driver::MessageBoxText(box), "Ne mogu pronaći ULTRAVNC");
  const auto buttons = driver::ButtonsOf(box);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].id, IDOK);
  for (HWND child : driver::ChildrenOf(box)) {  // an icon static may be there, but empty
    if ((driver::StyleOf(child) & SS_TYPEMASK) == SS_ICON) {
      EXPECT_EQ(SendMessageA(child, STM_GETICON, 0, 0), 0) << driver::Describe(child);
    }
  }
  EXPECT_EQ(driver::TextOf(button), kConnectCaption) << "caption unchanged while the box is open";
  driver::PressDialogButton(box, IDOK);
  EXPECT_TRUE(driver::WaitUntil([&] { return driver::TextOf(button) == kFinalCaption; }));
  EXPECT_FALSE(folder_->Exists("ultravnc\\winvnc.log"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, MissingServer, testing::Values(
  MissingCase{"NoFile", Missing::kNoFile}, MissingCase{"Directory", Missing::kDirectory},
  MissingCase{"HiddenFile", Missing::kHidden}, MissingCase{"SystemFile", Missing::kSystem}),
  [](const testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

TEST_F(ServerCommands, ExitConfirmedWithTheServerMissingStillEnds) {
  folder_->Remove("ultravnc\\winvnc.exe");
  driver::Process launcher = StartLauncher();
  HWND main = WaitMainWindow(launcher);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(ClickCloseBox(main)) << "launcher " << StateOf(launcher) << ", main window " << StateOf(main);
  ASSERT_NE(WaitQuestion(launcher), nullptr) << "launcher " << StateOf(launcher) << ", main window " << StateOf(main);
  driver::PressKey('D', driver::kAlt);
  ASSERT_TRUE(launcher.WaitExit());
  EXPECT_EQ(launcher.ExitCode(), 0u);
}

}  // namespace
