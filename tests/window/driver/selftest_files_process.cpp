// Self-tests of program folders, files and processes.
#include <gtest/gtest.h>

#include "selftest_target.h"

namespace selftest {
namespace {

using namespace driver;

TEST(ProgramFolderTest, StagesFilesUnderACroatianNameAndRemovesThemAfterwards) {
  std::string path;
  const char raw[] = "ž\0\r\n\xFF end";
  // sizeof raw counts the literal's closing NUL, so subtracting one keeps every byte of the
  // literal, including the embedded NUL that a plain C-string constructor would stop at.
  const std::string bytes(raw, sizeof raw - 1);
  {
    ProgramFolder folder(TempFolder(), "Mapa s razmakom đš");
    ASSERT_TRUE(folder.ok());
    path = folder.path();
    EXPECT_TRUE(FolderExists(path));
    // The target name contains a subfolder, so CopyIn has to create it before it can copy.
    ASSERT_TRUE(folder.CopyIn(TARGET_APP_EXE, "ultravnc\\winvnc.exe"));
    EXPECT_TRUE(FileExists(folder.PathOf("ultravnc\\winvnc.exe")));
    // The read-back must match the source byte for byte.
    EXPECT_EQ(folder.Read("ultravnc\\winvnc.exe"), ReadFileBytes(TARGET_APP_EXE));

    ASSERT_TRUE(folder.Write("Zelvan.ini", bytes));
    EXPECT_EQ(folder.Read("Zelvan.ini"), bytes);
    // The file is marked hidden and system so that the check after the block also covers removing
    // such a file along with its folder.
    ASSERT_TRUE(folder.SetAttributes("Zelvan.ini", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    const auto attributes = folder.Attributes("Zelvan.ini");
    ASSERT_TRUE(attributes.has_value());
    // Only the two bits set here are compared, because the file may also carry other attribute
    // bits.
    EXPECT_EQ(*attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
              static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));

    // Removing the subfolder also removes the copied program inside it.
    EXPECT_TRUE(folder.Remove("ultravnc"));
    EXPECT_FALSE(folder.Exists("ultravnc"));
    EXPECT_FALSE(folder.Read("missing.txt").has_value());
  }
  // The path was copied out of the folder object so that it can still be checked after the object
  // is destroyed at the end of the block.
  EXPECT_FALSE(FolderExists(path)) << "a hidden system file must not keep the folder alive";
}

TEST(PathsTest, UnixPathsBecomeWineDrivePaths) {
  // A Unix path is expected on drive Z:, with each slash turned into a backslash; a Windows path
  // passes through unchanged.
  EXPECT_EQ(WindowsPathOf("/tmp/a b/c"), "Z:\\tmp\\a b\\c");
  EXPECT_EQ(WindowsPathOf("C:\\x"), "C:\\x");
  // A trailing separator on the first part must not be doubled.
  EXPECT_EQ(JoinPath("C:\\x\\", "y"), "C:\\x\\y");
  EXPECT_EQ(ParentOf("C:\\x\\y.exe"), "C:\\x");
  using Lines = std::vector<std::string>;
  // Both CRLF and LF end a line and an empty line in between is kept, but a final terminator adds
  // no empty line and empty input gives no lines.
  EXPECT_EQ(SplitLines("a\r\n\r\nb\nc"), (Lines{"a", "", "b", "c"}));
  EXPECT_EQ(SplitLines("a\r\n"), (Lines{"a"}));
  EXPECT_EQ(SplitLines(""), Lines{});
}

using ProcessTest = TargetTest;

TEST_F(ProcessTest, PassesCommandLineAndWorkingFolderAndReportsExitCode) {
  Process p = Process::Start(exe(), "--exit 42", folder_->path());
  ASSERT_TRUE(p.ok());
  ASSERT_TRUE(p.WaitExit());
  EXPECT_EQ(p.ExitCode(), 42u);
  // The expected log shows what the target records: its working folder, then its command line with
  // the program path quoted.
  EXPECT_EQ(folder_->Read(target_app::kLogFile),
            folder_->path() + "\n\"" + exe() + "\" --exit 42\n");

  // StartCommandLine takes the command line verbatim, doubled blanks included, and the program
  // from its third argument, so the log begins with "target" instead of the path.
  Process exact = Process::StartCommandLine("target  --exit   3", folder_->path(), exe());
  ASSERT_TRUE(exact.WaitExit());
  EXPECT_EQ(exact.ExitCode(), 3u);
  EXPECT_EQ(folder_->Read(target_app::kLogFile), folder_->path() + "\ntarget  --exit   3\n");
}

TEST_F(ProcessTest, MissingProgramFailsToStart) {
  Process p = Process::Start(folder_->PathOf("nothing.exe"));
  EXPECT_FALSE(p.ok());
  EXPECT_EQ(p.start_error(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // No process was created, so there is no exit code to report.
  EXPECT_FALSE(p.ExitCode().has_value());
}

TEST_F(ProcessTest, KillEndsTheProcessAndWhatItStarted) {
  StartWindow("--spawn");
  HWND child = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    // Every process running from the staged folder is examined except the target itself, with a
    // zero timeout so that WaitUntil does all the waiting.
    for (DWORD pid : ProcessesUnder(folder_->path())) {
      if (pid == app_.id()) continue;
      child = WaitForTopWindow(pid, {std::string(target_app::kChildTitle)}, Millis{0});
      if (child) return true;
    }
    return false;
  })) << "the spawned copy did not show its window";
  // Exactly two: the target and the copy it started.
  EXPECT_EQ(ProcessesUnder(folder_->path()).size(), 2u);
  EXPECT_TRUE(app_.Running());
  EXPECT_FALSE(app_.ExitCode().has_value());

  app_.Kill();
  EXPECT_EQ(app_.ExitCode(), static_cast<DWORD>(Process::kKilledExitCode));
  // The test never started the copy, so its window closing shows that Kill also reaches processes
  // the target started.
  EXPECT_TRUE(WaitWindowGone(child)) << "the started copy outlived Kill()";
  EXPECT_TRUE(WaitUntil([&] { return ProcessesUnder(folder_->path()).empty(); }));
}

TEST_F(ProcessTest, ClosingTheWindowEndsTheProgramWithItsExitCode) {
  StartWindow();
  // Alt+F4 closes the foreground window, which StartWindow made the target's.
  ASSERT_TRUE(PressKey(VK_F4, kAlt));
  ASSERT_TRUE(app_.WaitExit());
  EXPECT_EQ(app_.ExitCode(), static_cast<DWORD>(target_app::kClosedExitCode));
}

}  // namespace
}  // namespace selftest
