// What the launcher's window tests share.
#include "launcher/launcher_fixture.h"

#include <uxtheme.h>

#include <optional>

#include "driver/files.h"
#include "driver/input.h"
#include "driver/message_box.h"
#include "driver/window_query.h"

// Turns the Unix path fixed at build time into the Windows path the launcher's process is started
// from.
std::string ZelvanExe() { return driver::WindowsPathOf(ZELVAN_EXE_UNIX_PATH); }
std::string WinvncExe() { return driver::WindowsPathOf(WINVNC_EXE_UNIX_PATH); }

// Without ZELVAN_BUILD the folders go under /tmp/testenv/programs; with it set to /b they go under
// /b/testenv/programs, both turned into Windows paths.
std::string ProgramsParent() {
  auto build = driver::EnvironmentVariable("ZELVAN_BUILD");
  return driver::WindowsPathOf((build ? *build : std::string("/tmp")) + "/testenv/programs");
}

std::string SettingsFile(const std::string& client, const std::string& server) {
  return "[Main]\r\nKlijent=" + client + "\r\nServer=" + server + "\r\n";
}

// The code goes in as given: CaptionWithCode("12345") is the caption, CRLF, then "[12345]", and an
// empty code gives "[]".
std::string CaptionWithCode(const std::string& code) { return kConnectCaption + "\r\n[" + code + "]"; }

// An empty exit code means the process has not ended yet.
std::string StateOf(const driver::Process& launcher) {
  const std::optional<DWORD> code = launcher.ExitCode();
  return code ? "ended, exit code " + std::to_string(*code) : std::string("running");
}

// The first check that applies wins, so only a window that exists, is visible and is not minimized
// reports its screen rectangle.
std::string StateOf(HWND window) {
  if (!IsWindow(window)) return "gone";
  if (!IsWindowVisible(window)) return "hidden";
  if (IsIconic(window)) return "minimized";
  RECT r{};
  GetWindowRect(window, &r);
  return "shown at (" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// Looks once, then after each poll pause until the stretched deadline, then once more; the first
// false look ends it. Even a zero duration looks twice with one pause between.
bool HoldsThroughout(const std::function<bool()>& holds, driver::Millis duration) {
  const auto end = driver::Clock::now() + driver::Patient(duration);
  do {
    if (!holds()) return false;
    driver::Pause(driver::kPollInterval);
  } while (driver::Clock::now() < end);
  return holds();
}

// Names of parameterised tests hold a '/', as in "IsHandledWhenTheProbeEnds/CloseBoxThenNe", which
// would make a subfolder; it becomes '_'.
void LauncherTest::SetUp() {
  // A blank in every program folder's name: nothing may need quoting.
  std::string name = std::string("Zelvan ") + testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  // The staged Zelvan.ini holds NISTA; tests that need another code write it over before starting
  // the launcher.
  folder_ = StageFolder(name);
  ASSERT_TRUE(folder_->ok());
}

void LauncherTest::TearDown() {
  // A server the launcher made resident outlives it; end it with the test.
  if (folder_) driver::KillProcessesUnder(folder_->path());
}

HWND LauncherTest::WaitQuestion(const driver::Process& launcher, driver::Millis timeout) {
  return driver::WaitForTopWindow(launcher.id(), {std::string("Izlaz"), std::nullopt, true}, timeout);
}

HWND LauncherTest::MainWindowOf(const driver::Process& launcher) {
  return driver::WaitForTopWindow(launcher.id(), {std::string("Zelvan"), std::nullopt, true}, kLauncherTimeout);
}

// TextNow reads each title without messaging the launcher, and the title must match exactly; on
// time-out the result stays nullptr.
HWND LauncherTest::WaitWindowNow(const driver::Process& launcher, const std::string& title,
                                 driver::Millis timeout) {
  HWND found = nullptr;
  driver::WaitUntil([&] {
    for (HWND w : driver::TopWindowsOf(launcher.id(), {std::nullopt, std::string("ZelvanToolkitWindow")})) {
      if (driver::TextNow(w) == title) {
        found = w;
        return true;
      }
    }
    return false;
  }, timeout);
  return found;
}

HWND LauncherTest::PressF9(const driver::Process& launcher) {
  HWND main = MainWindowOf(launcher);
  // Returns nullptr without pressing F9 when the main window is missing or will not come to the
  // front.
  if (!main || !driver::BringToForeground(main, kLauncherTimeout)) return nullptr;
  // The window registers F9 when it takes the focus itself, just before it
  // hands the focus on to its control: a press in between would go unseen.
  const bool focused = driver::WaitUntil([main] {
    HWND focus = driver::FocusedControlOf(main);
    // The focus must be on a child control, not on the main window itself.
    return focus && IsChild(main, focus);
  }, kLauncherTimeout);
  if (!focused) return nullptr;
  driver::PressKey(VK_F9);
  return WaitInputBox(launcher);
}

HWND LauncherTest::WaitInputBox(const driver::Process& launcher, driver::Millis timeout) {
  return driver::WaitForTopWindow(launcher.id(), {std::string(""), std::string("ZelvanToolkitWindow"), true},
                                  timeout);
}

HWND LauncherTest::Field(HWND box) { return driver::FindChildByClass(box, "Edit"); }

// An empty text types nothing but still waits for the field to read "", so only a field that is
// already empty is accepted.
bool LauncherTest::Accept(HWND box, const std::string& text) {
  if (!driver::BringToForeground(box, kLauncherTimeout) || !driver::WaitForFocus(Field(box), kLauncherTimeout))
    return false;
  if (!text.empty() && !driver::TypeText(text)) return false;
  return driver::WaitForText(Field(box), text, kLauncherTimeout) && PressBoxButton(box, "U redu");
}

// True only once the button was found, pressed and the box has gone; the steps stop at the first
// failure.
bool LauncherTest::PressBoxButton(HWND box, const std::string& caption) {
  HWND button = driver::FindChild(box, "Button", caption);
  return button && driver::PressDialogButton(box, driver::ControlIdOf(button)) &&
         driver::WaitWindowGone(box, kLauncherTimeout);
}

// "(no box)" on time-out makes the caller's text comparison fail with a readable value; the press
// and the close are non-fatal checks, so the text is returned even when they fail.
std::string LauncherTest::AnswerBox(const driver::Process& launcher, const std::string& title, int id) {
  HWND box = driver::WaitForMessageBox(launcher.id(), title, kLauncherTimeout);
  if (!box) return "(no box)";
  const std::string text = driver::MessageBoxText(box);
  EXPECT_TRUE(driver::PressDialogButton(box, id));
  EXPECT_TRUE(driver::WaitWindowGone(box, kLauncherTimeout));
  return text;
}

std::string LauncherTest::StoredSettings() const { return folder_->Read("Zelvan.ini").value_or("(no file)"); }

// Assumes the close box is the rightmost caption button, SM_CXSIZE wide. With r.right 800, frame 3
// and a box 36 wide, the click falls at x = 800 - 3 - 18 - 1 = 778, at half the box height below
// the top frame.
bool LauncherTest::ClickCloseBox(HWND window) {
  if (!driver::BringToForeground(window)) return false;
  const RECT r = driver::ScreenRect(window);
  // From elsewhere: a press where the pointer already rests may go unseen.
  driver::MoveMouseTo(POINT{r.left + 100, r.top + 100});
  const int frame = GetSystemMetrics(SM_CXFIXEDFRAME);
  const int box = GetSystemMetrics(SM_CXSIZE), boxHeight = GetSystemMetrics(SM_CYSIZE);
  return driver::ClickAt(POINT{r.right - frame - box / 2 - 1, r.top + frame + boxHeight / 2});
}

// A missing log means no server has run yet: an empty list.
std::vector<ServerRun> LauncherTest::ServerRuns() const {
  auto log = folder_->Read("ultravnc\\winvnc.log");
  return log ? ParseServerLog(*log) : std::vector<ServerRun>{};
}

bool LauncherTest::NoServerStarted() const {
  // Both checks are needed: a server still starting has not logged its run yet.
  return ServerRuns().empty() && driver::ProcessesUnder(folder_->PathOf("ultravnc")).empty();
}

std::unique_ptr<driver::ProgramFolder> LauncherTest::StageFolder(const std::string& name, bool withServer) {
  auto folder = std::make_unique<driver::ProgramFolder>(ProgramsParent(), name);
  // Failed copies are non-fatal checks, so the folder is returned even then and the test is marked
  // failed.
  EXPECT_TRUE(folder->CopyIn(ZelvanExe(), "zelvan.exe"));
  if (withServer) {
    EXPECT_TRUE(folder->CopyIn(WinvncExe(), "ultravnc\\winvnc.exe"));
  }
  EXPECT_TRUE(folder->Write("Zelvan.ini", SettingsFile("NISTA")));
  return folder;
}

driver::Process LauncherTest::StartLauncher(const std::string& arguments, driver::ProgramFolder* folder) {
  driver::ProgramFolder& f = folder ? *folder : *folder_;
  // The launcher runs with its own folder as its working directory.
  driver::Process p = driver::Process::Start(f.PathOf("zelvan.exe"), arguments, f.path());
  EXPECT_TRUE(p.ok()) << "start failed, error " << p.start_error();
  return p;
}

// Failures are reported with non-fatal checks because fatal assertions need a void function; the
// caller sees nullptr.
HWND LauncherTest::WaitMainWindow(const driver::Process& launcher) {
  HWND w = MainWindowOf(launcher);
  EXPECT_NE(w, nullptr) << "no main window";
  if (!w) return nullptr;
  // Every start asks whether to connect now.
  if (!AnswerQuestion(launcher, false)) {
    ADD_FAILURE() << "no start-up question";
    return nullptr;
  }
  return w;
}

// Returns false at the first step that fails, and presses by control ID rather than by a click.
bool LauncherTest::AnswerQuestion(const driver::Process& launcher, bool yes) {
  HWND question = WaitQuestion(launcher);
  if (!question) return false;
  HWND button = driver::FindChild(question, "Button", yes ? "&Da" : "&Ne");
  if (!button || !driver::PressDialogButton(question, driver::ControlIdOf(button))) return false;
  return driver::WaitWindowGone(question);
}

// An empty text returns 0 without touching the screen DC.
int LabelTextWidth(const std::string& text, int points, bool bold) {
  if (text.empty()) return 0;
  HDC screen = GetDC(nullptr);
  // A negative height asks for that character height in pixels: 12 points at 96 dpi gives
  // -MulDiv(12, 96, 72) = -16.
  HFONT font = CreateFontA(-MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0,
                           bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "calibri");
  HGDIOBJ old = SelectObject(screen, font);
  RECT r{0, 0, 0, 0};
  // DT_CALCRECT only measures; starting from 0, r.right ends as the width.
  DrawTextA(screen, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
  SIZE blank{};
  GetTextExtentPoint32A(screen, " ", 1, &blank);
  if (bold && IsThemeActive()) r.right += blank.cx;
  // The old font is selected back before the new one is deleted, because a font still selected
  // into a DC should not be deleted.
  SelectObject(screen, old);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  return r.right;
}

namespace {

// The value of a variable of this process, nullopt when it is not set.
std::optional<std::string> OwnVariable(const std::string& name) {
  // A zero-size call returns the length including the terminating null, and 0 when the variable is
  // unset; for "abc" n is 4.
  const DWORD n = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
  if (n == 0) return std::nullopt;
  std::string value(n, '\0');
  const DWORD copied = GetEnvironmentVariableA(name.c_str(), &value[0], n);
  // The second call returns the characters copied without the null (3 for "abc"), so the resize
  // drops the terminator.
  value.resize(copied);
  return value;
}

}  // namespace

// The child inherits this process's environment: set it for the start only.
driver::Process LauncherTest::StartLauncherWith(const EnvironmentBlock& environment, const std::string& arguments,
                                                driver::ProgramFolder* folder) {
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  for (const auto& [name, value] : environment) {
    saved.emplace_back(name, OwnVariable(name));
    SetEnvironmentVariableA(name.c_str(), value.c_str());
  }
  driver::Process p = StartLauncher(arguments, folder);
  // Restores in reverse order so that a name given twice ends with its original value; a variable
  // that was unset before is removed again by passing nullptr.
  for (auto it = saved.rbegin(); it != saved.rend(); ++it)
    SetEnvironmentVariableA(it->first.c_str(), it->second ? it->second->c_str() : nullptr);
  return p;
}
