// Window tests of the toolkit's start-up: the run-time error handler (box,
// log, exit code) for an exception and for faults inside a window procedure,
// the start order of RunProgram, the single-instance test and the standard
// message boxes, all through the small error_app program.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "error_app_modes.h"

namespace {

using driver::Millis;

constexpr char kAppName[] = "error_app.exe";
constexpr char kErrorLog[] = "ErrorLog.htm";
constexpr char kInternalLog[] = "error.log";
constexpr char kErrorBoxTitle[] = "Program Error";
// Each error-log entry starts with this mark, so counting it counts the entries.
constexpr char kEntryMark[] = "<div class=\"entry\">";
// The log's head carries this mark. The fault test expects it once even after two runs, so later
// entries are appended under the same head.
constexpr char kLogHeadMark[] = "charset=windows-1250";
// The staged folders hold a blank and Croatian letters, as customers' do.
constexpr char kFaultFolder[] = "fault čš dir";
constexpr Millis kBoxTimeout{10000};

// Each staged folder is created beside the test executable.
std::string StagingParent() { return driver::ExecutableFolder(); }

// Counts occurrences that do not overlap, because the search resumes after each match. For
// example, Count("aaa", "aa") is 1.
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// The last piece is always pushed, so "a\r\nb" gives {"a", "b"}, "" gives {""}, and a text ending
// in CRLF ends with an empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  lines.push_back(text.substr(start));
  return lines;
}

// Any format other than "dd.mm.yy" yields month/day/year. The year keeps its last two digits,
// zero-padded.
std::string Today(const std::string& format) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char day[8], month[8], year[8];
  snprintf(day, sizeof day, "%02u", now.wDay);
  snprintf(month, sizeof month, "%02u", now.wMonth);
  snprintf(year, sizeof year, "%02u", now.wYear % 100u);
  return format == "dd.mm.yy" ? std::string(day) + "." + month + "." + year
                              : std::string(month) + "/" + day + "/" + year;
}

// Only visible buttons count, so a box's hidden buttons do not enter the ID list compared with
// IDOK or IDYES and IDNO.
std::vector<driver::DialogButton> VisibleButtons(HWND box) {
  std::vector<driver::DialogButton> visible;
  for (const driver::DialogButton& button : driver::ButtonsOf(box))
    if (IsWindowVisible(button.hwnd)) visible.push_back(button);
  return visible;
}

std::vector<int> ButtonIds(HWND box) {
  std::vector<int> ids;
  for (const driver::DialogButton& button : VisibleButtons(box)) ids.push_back(button.id);
  return ids;
}

// A visible icon static showing an icon.
bool ShowsIcon(HWND box) {
  for (HWND child : driver::ChildrenOf(box)) {
    if (driver::ClassOf(child) != "Static" || (driver::StyleOf(child) & SS_TYPEMASK) != SS_ICON) continue;
    DWORD_PTR icon = 0;
    // The one-second timeout with SMTO_ABORTIFHUNG keeps a hung program from blocking the test. On
    // timeout, icon stays 0 and no icon is counted.
    SendMessageTimeoutA(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 1000, &icon);
    if (IsWindowVisible(child) && icon != 0) return true;
  }
  return false;
}

bool IsTopmost(HWND box) { return (driver::ExStyleOf(box) & WS_EX_TOPMOST) != 0; }

// A staged copy of error_app in a fresh folder.
class StagedApp {
 public:
  // copied_ is true only when the folder exists and the executable was copied into it. Each test
  // asserts ok() before starting the program.
  explicit StagedApp(const std::string& folderName) : folder_(StagingParent(), folderName) {
    copied_ = folder_.ok() && folder_.CopyIn(ERROR_APP_EXE, kAppName);
  }
  bool ok() const { return copied_; }
  std::string exe() const { return folder_.PathOf(kAppName); }
  driver::Process Start(const std::string& arguments) const { return driver::Process::Start(exe(), arguments); }
  // A file that cannot be read reads as "", so its counts and searches simply find nothing.
  std::string Read(const std::string& name) const { return folder_.Read(name).value_or(""); }
  bool Exists(const std::string& name) const { return folder_.Exists(name); }
  void Keep() { folder_.Keep(); }

 private:
  driver::ProgramFolder folder_;
  bool copied_ = false;
};

// For failure messages: what a program that shows no expected box is doing.
std::string WhatItShows(const driver::Process& process, const StagedApp& app) {
  std::string text = process.Running() ? "running" : "ended";
  for (HWND window : driver::TopWindowsOf(process.id(), driver::TopWindowQuery{std::nullopt, std::nullopt, false}))
    text += "\n" + driver::DescribeTree(window);
  return text + "\nlog entries: " + std::to_string(Count(app.Read(kErrorLog), kEntryMark));
}

// --- the run-time error handler ------------------------------------------

struct FaultCase {
  const char* name;
  const char* mode;
  bool croatian;
  std::string errorStart;  // the error line begins so
  std::string errorEnd;    // and ends so
  const char* innermost;   // the routine that failed
  // Where a CPU fault reaches the program as another exception under an
  // emulated CPU (driver::CpuIsEmulated), the line it then shows.
  std::string emulatedErrorStart = "";
  std::string emulatedErrorEnd = "";
};
// Makes gtest print a case by its name.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// An address as the box writes it: "0x" and every hex digit of a pointer.
std::string PaddedAddress(uintptr_t address) {
  // Room for every hex digit of a pointer plus the terminating zero. On a 64-bit build, 0x1234
  // prints as "0x0000000000001234".
  char digits[2 * sizeof(void*) + 1];
  std::snprintf(digits, sizeof digits, "%0*llX", static_cast<int>(2 * sizeof(void*)),
                static_cast<unsigned long long>(address));
  return std::string("0x") + digits;
}
std::string ZeroAddress() { return PaddedAddress(0); }

class RuntimeErrorReport : public testing::TestWithParam<FaultCase> {};

// The same staged folder runs twice: the first run must leave one log entry and the second two,
// under a single head.
TEST_P(RuntimeErrorReport, ShowsTheBoxLogsOneEntryEachRunAndExitsWithZero) {
  const FaultCase& c = GetParam();
  StagedApp app(std::string(kFaultFolder) + " " + c.name);
  ASSERT_TRUE(app.ok());
  // Croatian runs switch the program to "dd.mm.yy" in APPMAIN. The second argument "en" leaves the
  // language and date format unchanged.
  const std::string format = c.croatian ? "dd.mm.yy" : "mm/dd/yy";
  const std::string arguments = std::string(c.mode) + (c.croatian ? " hr" : " en");
  // Innermost first, as the box lists them. With three routines the box has five lines: the error,
  // a blank line and three "Called from" lines.
  const std::vector<std::string> routines = {c.innermost, "ONFAULT", "APPMAIN"};

  for (size_t run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    // The date is taken before and after the run, so a run that crosses midnight passes with
    // either one.
    const std::string dayBefore = Today(format);
    driver::Process process = app.Start(arguments);
    ASSERT_TRUE(process.ok()) << process.start_error();
    HWND box = driver::WaitForMessageBox(process.id(), kErrorBoxTitle, kBoxTimeout);
    ASSERT_NE(box, nullptr) << "no \"Program Error\" box; " << WhatItShows(process, app);
    EXPECT_TRUE(ShowsIcon(box));
    EXPECT_EQ(ButtonIds(box), std::vector<int>{IDOK});

    const std::vector<std::string> lines = Lines(driver::MessageBoxText(box));
    ASSERT_EQ(lines.size(), 2 + routines.size()) << driver::MessageBoxText(box);
    // The emulated text is used only under an emulated CPU and only for cases that define one. The
    // raised cases define none, so they always expect the ordinary text.
    const bool emulated = driver::CpuIsEmulated() && !c.emulatedErrorStart.empty();
    const std::string& errorStart = emulated ? c.emulatedErrorStart : c.errorStart;
    const std::string& errorEnd = emulated ? c.emulatedErrorEnd : c.errorEnd;
    // rfind at position 0 tests only for a prefix.
    EXPECT_EQ(lines[0].rfind(errorStart, 0), 0u) << lines[0];
    // The size check comes first, because compare with an end longer than the line would get an
    // out-of-range position. An empty errorEnd matches any line.
    EXPECT_TRUE(lines[0].size() >= errorEnd.size() &&
                lines[0].compare(lines[0].size() - errorEnd.size(), errorEnd.size(), errorEnd) == 0)
        << lines[0];
    EXPECT_EQ(lines[1], "");
    // Each routine line must be exactly "Called from", the routine's name and a number in
    // parentheses.
    for (size_t i = 0; i < routines.size(); ++i)
      EXPECT_TRUE(std::regex_match(lines[2 + i], std::regex("Called from " + routines[i] + "\\([0-9]+\\)")))
          << lines[2 + i];

    // The log entry is written before the box shows.
    const std::string log = app.Read(kErrorLog);
    // After run n the log holds n entries.
    EXPECT_EQ(Count(log, kEntryMark), run);
    EXPECT_TRUE(driver::PressDialogButton(box, IDOK));
    // After OK the process must end by itself, with exit code 0.
    ASSERT_TRUE(process.WaitExit(kBoxTimeout));
    EXPECT_EQ(process.ExitCode(), 0u);

    EXPECT_EQ(Count(log, kLogHeadMark), 1u);
    // The last entry belongs to this run.
    const std::string entry = log.substr(log.rfind(kEntryMark));
    // The program path must appear as it stands, with the staging folder's blank and Croatian
    // letters.
    EXPECT_NE(entry.find("<b>Program:</b> " + app.exe() + "<br>"), std::string::npos) << entry;
    const std::string dayAfter = Today(format);
    EXPECT_TRUE(entry.find("<b>Date:</b> " + dayBefore + "<br>") != std::string::npos ||
                entry.find("<b>Date:</b> " + dayAfter + "<br>") != std::string::npos)
        << entry;
    EXPECT_TRUE(std::regex_search(entry, std::regex("<b>Time:</b> [0-9]{2}:[0-9]{2}:[0-9]{2}<br>"))) << entry;
    // The run lasts under a minute, so only the seconds vary.
    EXPECT_TRUE(std::regex_search(entry, std::regex("<b>Time from start:</b> 00:00:[0-9]{2}<br>"))) << entry;
    // "&" is escaped first, so the ampersands of "&lt;" and "&gt;" are not escaped again. For
    // example, "failure <in> handler & more" becomes "failure &lt;in&gt; handler &amp; more".
    std::string htmlError = std::regex_replace(std::regex_replace(std::regex_replace(
        lines[0], std::regex("&"), "&amp;"), std::regex("<"), "&lt;"), std::regex(">"), "&gt;");
    EXPECT_NE(entry.find("<b>Error:</b> " + htmlError + "</p>"), std::string::npos) << entry;
    // Each search starts where the previous routine was found, so the routines must appear in the
    // entry in the box's order.
    size_t at = 0;
    for (size_t i = 0; i < routines.size(); ++i) {
      at = entry.find(lines[2 + i], at);
      EXPECT_NE(at, std::string::npos) << lines[2 + i] << " missing or out of order in\n" << entry;
    }
    // The internal log appears only for an error inside the handler, as in the twice test.
    EXPECT_FALSE(app.Exists(kInternalLog));
  }
}

// "more" is the end of kThrownText. The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Faults, RuntimeErrorReport, testing::Values(
    FaultCase{"exception", error_app::kModeThrow, false,
              std::string("Unhandled exception: ") + error_app::kThrownText, "more", "THROWER"},
    // Under the emulator the store through a null pointer arrives as an
    // illegal instruction and the integer division as a floating-point
    // error; the raised cases below show those texts there too.
    FaultCase{"null_write_hr", error_app::kModeNull, true,
              "Nedopušten pristup memoriji: exception C0000005 at 0x", ", writing " + ZeroAddress(), "WRITENULL",
              "Nedopuštena instrukcija: exception C000001D at 0x", ""},
    FaultCase{"divide", error_app::kModeDivide, false,
              "Division by zero: exception C0000094 at 0x", "", "DIVIDE",
              "Floating-point error: exception C0000090 at 0x", ""},
    FaultCase{"raised_write_hr", error_app::kModeRaisedWrite, true,
              "Nedopušten pristup memoriji: exception C0000005 at 0x", ", writing " + ZeroAddress(), "RAISEWRITE"},
    FaultCase{"raised_read", error_app::kModeRaisedRead, false,
              "Access violation: exception C0000005 at 0x", ", reading " + PaddedAddress(error_app::kRaisedReadAddress),
              "RAISEREAD"},
    FaultCase{"raised_divide_hr", error_app::kModeRaisedDivide, true,
              "Dijeljenje s nulom: exception C0000094 at 0x", "", "RAISEDIVIDE"},
    FaultCase{"runtime_error_hr", error_app::kModeRuntimeError, true,
              std::string("Greška pri izvođenju: ") + error_app::kRuntimeErrorText, "Failed!", "FAILNOW"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(RuntimeErrorReportOverflow, AStackOverflowIsReportedInABoxThatFitsTheScreen) {
  StagedApp app("fault overflow");
  ASSERT_TRUE(app.ok());
  driver::Process process = app.Start(std::string(error_app::kModeOverflow) + " en");
  ASSERT_TRUE(process.ok());
  HWND box = driver::WaitForMessageBox(process.id(), kErrorBoxTitle, kBoxTimeout);
  ASSERT_NE(box, nullptr) << "no \"Program Error\" box";
  // The depth of the recursion is not fixed, so only the first line, the first routine line and
  // the last line are checked.
  const std::vector<std::string> lines = Lines(driver::MessageBoxText(box));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("Stack overflow: exception C00000FD at 0x", 0), 0u) << lines[0];
  EXPECT_EQ(lines[2].rfind("Called from RECURSE(", 0), 0u) << lines[2];
  EXPECT_EQ(lines.back().rfind("Called from APPMAIN(", 0), 0u) << lines.back();
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const RECT ok = driver::ScreenRect(GetDlgItem(box, IDOK));
  // The OK button must lie within the screen's height, so a box with a long call list can still be
  // closed.
  EXPECT_TRUE(ok.top >= screen.top && ok.bottom <= screen.bottom) << driver::RectText(ok);
  EXPECT_TRUE(driver::PressDialogButton(box, IDOK));
  ASSERT_TRUE(process.WaitExit(kBoxTimeout));
  EXPECT_EQ(process.ExitCode(), 0u);
  const std::string log = app.Read(kErrorLog);
  EXPECT_EQ(Count(log, kEntryMark), 1u);
  // The log must still name ONFAULT between the recursion and APPMAIN.
  EXPECT_NE(log.find("Called from ONFAULT("), std::string::npos);
  EXPECT_FALSE(app.Exists(kInternalLog));
}

TEST(RuntimeErrorReportTwice, AnErrorWhileTheBoxIsOpenGoesToTheInternalLogAndEnds) {
  StagedApp app("fault twice");
  ASSERT_TRUE(app.ok());
  // No box is handled here. The first throw's box stays open, and the timer's null write then ends
  // the process.
  driver::Process process = app.Start(std::string(error_app::kModeTwice) + " en");
  ASSERT_TRUE(process.ok());
  // The second error ends the process on its own, box or not.
  ASSERT_TRUE(process.WaitExit(kBoxTimeout));
  EXPECT_EQ(process.ExitCode(), 0u);
  const std::string log = app.Read(kErrorLog);
  EXPECT_EQ(Count(log, kEntryMark), 1u);
  // Only the first error reaches the error log, with its text HTML-escaped.
  EXPECT_NE(log.find("<b>Error:</b> Unhandled exception: failure &lt;in&gt;"), std::string::npos) << log;
  EXPECT_NE(app.Read(kInternalLog).find("Error inside the run-time error handler"), std::string::npos);
}

// --- start order ------------------------------------------------------------

TEST(ProgramStart, RunsModuleStepsAroundTheStartRoutineAndPassesItsArguments) {
  StagedApp app("start order");
  ASSERT_TRUE(app.ok());
  // The quoted pair stays one argument, and "//SWITCH" is not passed to the start routine.
  driver::Process process = app.Start("order \"x y\" //SWITCH z");
  ASSERT_TRUE(process.ok());
  ASSERT_TRUE(process.WaitExit());
  EXPECT_EQ(process.ExitCode(), 0u);
  EXPECT_EQ(app.Read(error_app::kTraceFile),
            "start A\r\nstart B\r\nmain [order] [x y] [z]\r\nclose B\r\nclose A\r\n");
  // A normal run writes no error log.
  EXPECT_FALSE(app.Exists(kErrorLog));
}

// --- single instance --------------------------------------------------------

HWND WaitForAppWindow(const driver::Process& process) {
  // The program's main window is found by its title.
  return driver::WaitForTopWindow(process.id(), driver::TopWindowQuery{std::string(error_app::kWindowTitle)},
                                  kBoxTimeout);
}

TEST(SingleInstance, SecondStartFromTheSamePathStopsOtherFoldersRun) {
  StagedApp first("single one");
  StagedApp other("single two");
  ASSERT_TRUE(first.ok() && other.ok());
  // "hr" makes the stop box show its Croatian text.
  const std::string arguments = std::string(error_app::kModeSingle) + " hr";

  driver::Process running = first.Start(arguments);
  ASSERT_TRUE(running.ok());
  ASSERT_NE(WaitForAppWindow(running), nullptr);

  driver::Process second = first.Start(arguments);
  ASSERT_TRUE(second.ok());
  HWND box = driver::WaitForMessageBox(second.id(), "Stop", kBoxTimeout);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(driver::MessageBoxText(box), "Program je već pokrenut");
  EXPECT_EQ(ButtonIds(box), std::vector<int>{IDOK});
  EXPECT_TRUE(ShowsIcon(box));
  EXPECT_TRUE(IsTopmost(box));
  // The second copy stops before OpenWindow, so the box has no owner and no window of the program
  // exists.
  EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);  // no window of its own yet
  EXPECT_TRUE(driver::TopWindowsOf(second.id(), {std::string(error_app::kWindowTitle)}).empty());
  EXPECT_TRUE(driver::PressDialogButton(box, IDOK));
  ASSERT_TRUE(second.WaitExit(kBoxTimeout));
  EXPECT_EQ(second.ExitCode(), 0u);
  // Stopping the second copy leaves the first one running.
  EXPECT_TRUE(running.Running());

  // A copy from another folder has a different path, so it is not stopped.
  driver::Process beside = other.Start(arguments);
  ASSERT_TRUE(beside.ok());
  EXPECT_NE(WaitForAppWindow(beside), nullptr);
  EXPECT_EQ(driver::AnyMessageBoxOf(beside.id()), nullptr);

  // Once the first copy has ended, its path starts normally again.
  PostMessageA(WaitForAppWindow(running), WM_CLOSE, 0, 0);
  ASSERT_TRUE(running.WaitExit());
  EXPECT_EQ(running.ExitCode(), 0u);
  driver::Process again = first.Start(arguments);
  ASSERT_TRUE(again.ok());
  EXPECT_NE(WaitForAppWindow(again), nullptr);
  EXPECT_EQ(driver::AnyMessageBoxOf(again.id()), nullptr);
}

TEST(SingleInstance, WithMultipleInstancesAllowedASecondStartRunsToo) {
  StagedApp app("multiple");
  ASSERT_TRUE(app.ok());
  const std::string arguments = std::string(error_app::kModeMultiple) + " hr";
  // Both copies start from the same staged path.
  driver::Process first = app.Start(arguments);
  ASSERT_TRUE(first.ok());
  HWND firstWindow = WaitForAppWindow(first);
  ASSERT_NE(firstWindow, nullptr);

  driver::Process second = app.Start(arguments);
  ASSERT_TRUE(second.ok());
  HWND secondWindow = WaitForAppWindow(second);
  EXPECT_NE(secondWindow, nullptr) << WhatItShows(second, app);
  EXPECT_EQ(driver::AnyMessageBoxOf(second.id()), nullptr);
  // A window that was not found is skipped, so a failed wait does not post to a null handle.
  for (HWND window : {firstWindow, secondWindow})
    if (window) PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(first.WaitExit());
  EXPECT_TRUE(second.WaitExit());
}

// --- message boxes -----------------------------------------------------------

struct Answer {
  // The button to press and the trace line the program must then write.
  int button;
  const char* trace;
};
void PrintTo(const Answer& a, std::ostream* os) { *os << a.trace; }

class MessageBoxes : public testing::TestWithParam<Answer> {};

TEST_P(MessageBoxes, InfoPlainAndYesNoBoxesAsTheToolkitShowsThem) {
  StagedApp app("boxes");
  ASSERT_TRUE(app.ok());
  driver::Process process = app.Start(error_app::kModeBoxes);
  ASSERT_TRUE(process.ok());
  HWND window = WaitForAppWindow(process);
  ASSERT_NE(window, nullptr);

  HWND info = driver::WaitForMessageBox(process.id(), "Information", kBoxTimeout);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(driver::MessageBoxText(info), error_app::kInfoText);
  EXPECT_EQ(ButtonIds(info), std::vector<int>{IDOK});
  EXPECT_TRUE(ShowsIcon(info));
  EXPECT_TRUE(IsTopmost(info));
  EXPECT_EQ(GetWindow(info, GW_OWNER), window);
  EXPECT_TRUE(driver::PressDialogButton(info, IDOK));
  ASSERT_TRUE(driver::WaitWindowGone(info));

  HWND plain = driver::WaitForMessageBox(process.id(), "", kBoxTimeout);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(driver::MessageBoxText(plain), error_app::kPlainText);
  EXPECT_EQ(ButtonIds(plain), std::vector<int>{IDOK});
  EXPECT_FALSE(ShowsIcon(plain));
  EXPECT_TRUE(IsTopmost(plain));
  EXPECT_EQ(GetWindow(plain, GW_OWNER), window);
  EXPECT_TRUE(driver::PressDialogButton(plain, IDOK));
  // The plain box and the question box both have an empty title. Waiting until the plain box is
  // gone keeps the next wait from finding it again.
  ASSERT_TRUE(driver::WaitWindowGone(plain));

  HWND question = driver::WaitForMessageBox(process.id(), "", kBoxTimeout);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(driver::MessageBoxText(question), error_app::kQuestionText);
  EXPECT_EQ(ButtonIds(question), (std::vector<int>{IDYES, IDNO}));
  // Yes is the default button and has the focus.
  EXPECT_EQ(driver::StyleOf(GetDlgItem(question, IDYES)) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(driver::StyleOf(GetDlgItem(question, IDNO)) & BS_TYPEMASK, BS_PUSHBUTTON);
  EXPECT_EQ(driver::FocusedControlOf(question), GetDlgItem(question, IDYES));
  EXPECT_TRUE(ShowsIcon(question));
  EXPECT_TRUE(IsTopmost(question));
  EXPECT_EQ(GetWindow(question, GW_OWNER), window);
  EXPECT_TRUE(driver::PressDialogButton(question, GetParam().button));
  // After the answer SHOWBOXES returns and the program ends without a message loop.
  ASSERT_TRUE(process.WaitExit(kBoxTimeout));
  EXPECT_EQ(process.ExitCode(), 0u);
  EXPECT_NE(app.Read(error_app::kTraceFile).find(std::string(GetParam().trace) + "\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Answers, MessageBoxes,
                         testing::Values(Answer{IDYES, error_app::kAnswerYes}, Answer{IDNO, error_app::kAnswerNo}),
                         [](const testing::TestParamInfo<Answer>& info) {
                           // Names each instance "yes" or "no" after the button pressed.
                           return std::string(info.param.button == IDYES ? "yes" : "no");
                         });

}  // namespace

// The test arguments and the build folder go to driver::RunWindowTests, whose result is the exit
// code.
int main(int argc, char** argv) { return driver::RunWindowTests(argc, argv, BUILD_DIR); }
