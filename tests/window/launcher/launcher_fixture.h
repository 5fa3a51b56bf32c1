// What the launcher's window tests share: a staged program folder with
// zelvan.exe and the stand-in server, and starting the launcher from it.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "driver/process.h"
#include "driver/program_folder.h"
#include "launcher/server_log.h"

std::string ZelvanExe();
std::string WinvncExe();
// Where the tests make their program folders (under the build's test environment).
std::string ProgramsParent();

constexpr int kScreenWidth = 1024, kScreenHeight = 768;

// Environment variables (name, value) a launcher is started with, beside
// those of the test process.
using EnvironmentBlock = std::vector<std::pair<std::string, std::string>>;

// The width of a text in "calibri" of `points`, as a label sizes itself: one
// blank more for a bold text while a visual theme is active.
int LabelTextWidth(const std::string& text, int points, bool bold);

// A Zelvan.ini as the launcher writes it: the client code, then the server.
std::string SettingsFile(const std::string& client, const std::string& server = ZELVAN_SUPPORT_SERVER);

// "running" or "ended, exit code N": for failure messages.
std::string StateOf(const driver::Process& launcher);
// "gone", "hidden", "minimized" or where the window stands: for failure messages.
std::string StateOf(HWND window);

class LauncherTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A further program folder with zelvan.exe (and the server unless told
  // not to) and a Zelvan.ini that works without a client code, so a start
  // opens no input box.
  std::unique_ptr<driver::ProgramFolder> StageFolder(const std::string& name, bool withServer = true);
  // Starts zelvan.exe of `folder` (the test's own when null) with `arguments`.
  driver::Process StartLauncher(const std::string& arguments = "", driver::ProgramFolder* folder = nullptr);
  // The same, with `environment` set (or changed) for the launcher only.
  driver::Process StartLauncherWith(const EnvironmentBlock& environment, const std::string& arguments = "",
                                    driver::ProgramFolder* folder = nullptr);
  // The main window of a started launcher once the start-up connect
  // question was answered "&Ne", or nullptr (the test has failed then).
  HWND WaitMainWindow(const driver::Process& launcher);
  // Presses "&Da" or "&Ne" of the question window once it is shown and
  // waits until it is gone; false when it did not come or stayed.
  bool AnswerQuestion(const driver::Process& launcher, bool yes);

  // The question window of a launcher, once it is shown (nullptr on time-out).
  HWND WaitQuestion(const driver::Process& launcher);
  // Clicks the close box of a framed top-level window.
  bool ClickCloseBox(HWND window);
  // What the stand-in server of the test's folder has logged so far.
  std::vector<ServerRun> ServerRuns() const;

  std::unique_ptr<driver::ProgramFolder> folder_;
};
