// What the launcher's window tests share: a staged program folder with
// zelvan.exe and the stand-in server, and starting the launcher from it.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "driver/process.h"
#include "driver/program_folder.h"
#include "driver/wait.h"
#include "launcher/server_log.h"

std::string ZelvanExe();
std::string WinvncExe();
// Where the tests make their program folders (under the build's test environment).
std::string ProgramsParent();

constexpr int kScreenWidth = 1024, kScreenHeight = 768;

// The launcher's own texts, as its windows show them.
inline const std::string kServer = ZELVAN_SUPPORT_SERVER;
inline const std::string kConnectCaption = "Klikni za spajanje";
inline const std::string kConnectQuestion = "Započeti spajanje u Orvek korisničku podršku?";
inline const std::string kExitQuestion = "Završiti rad s programom?";
inline const std::string kWorkWithoutCode = "Želite koristiti program bez broja klijenta?";

// The big button's caption for a client code: untrimmed, in brackets.
std::string CaptionWithCode(const std::string& code);

// How long a window of the launcher may take to come, and a whole connect run
// (two pauses of 4 s and the server's starts), on a loaded machine; the
// driver's waits allow more where the CPU is emulated (driver::Patient).
inline constexpr driver::Millis kLauncherTimeout{15000};
inline constexpr driver::Millis kConnectRunTimeout{30000};

// Controls of the main window by their place among its children, which is
// the order the window defines them in.
enum MainWindowChild : size_t {
  kButton = 1, kCodeLabel = 4, kInternetLine = 8, kSixthLine = 9,
  kComputerLine = 11, kUserLine = 13, kOsLine = 15, kAddressLine = 17,
};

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

// True when `holds` is true at every look for Patient(`duration`): a watch
// over a while in which the program is known to be held (a blocked probe),
// so nothing it does could come after the watch instead of inside it.
bool HoldsThroughout(const std::function<bool()>& holds, driver::Millis duration);
// How long a test holds the internet probe to watch that nothing happens
// meanwhile: several times the moment the launcher takes to answer an input
// when it is free to.
inline constexpr driver::Millis kHeldProbe{2000};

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
  HWND WaitQuestion(const driver::Process& launcher, driver::Millis timeout = kLauncherTimeout);
  // The main window of a launcher, once it is shown (nullptr on time-out).
  HWND MainWindowOf(const driver::Process& launcher);
  // A shown window of the launcher titled `title`, found without a message
  // to it: for while the launcher's thread is blocked in the internet probe.
  HWND WaitWindowNow(const driver::Process& launcher, const std::string& title,
                     driver::Millis timeout = kLauncherTimeout);
  // True while the launcher shows its question window (asked without a
  // message to it, so also while the probe blocks its thread).
  bool QuestionOpen(const driver::Process& launcher) {
    return WaitWindowNow(launcher, "Izlaz", driver::Millis{0}) != nullptr;
  }
  // F9 on the main window, pressed once the window is in front and has put
  // the focus back on its control; the input box it opens, or nullptr.
  HWND PressF9(const driver::Process& launcher);

  // The input box (the toolkit window with an empty title), once it is shown.
  HWND WaitInputBox(const driver::Process& launcher, driver::Millis timeout = kLauncherTimeout);
  static HWND Field(HWND box);
  // Types into the box's field and presses "U redu".
  static bool Accept(HWND box, const std::string& text);
  // Presses the box's button of `caption` and waits until the box is gone.
  static bool PressBoxButton(HWND box, const std::string& caption);
  // Answers a standard message box of `title` with button `id`; its text.
  static std::string AnswerBox(const driver::Process& launcher, const std::string& title, int id);
  // The settings file as it is now, "(no file)" when there is none.
  std::string StoredSettings() const;

  // Clicks the close box of a framed top-level window.
  bool ClickCloseBox(HWND window);
  // What the stand-in server of the test's folder has logged so far.
  std::vector<ServerRun> ServerRuns() const;
  // True while no server was started from the test's folder: none has
  // logged its run and none is still starting (a run logs only once its
  // process is under way, so both are asked).
  bool NoServerStarted() const;

  std::unique_ptr<driver::ProgramFolder> folder_;
};
