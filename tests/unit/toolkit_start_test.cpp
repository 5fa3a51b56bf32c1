// Unit tests of the toolkit's start-up pieces: path helpers, the
// single-instance mutex, the global state and its text tables, the date
// format and the routines' call stack through an exception.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "case_name.h"
#include "toolkit/paths.h"
#include "toolkit/routine_trace.h"
#include "toolkit/single_instance.h"
#include "toolkit/toolkit_state.h"

namespace {

// --- paths -------------------------------------------------------------------

struct FolderCase {
  const char* path;
  const char* folder;
};
void PrintTo(const FolderCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }
class FolderOfPath : public testing::TestWithParam<FolderCase> {};

// CFILEPATH keeps everything before the last backslash: a path ending in a backslash loses only
// that one, and a path with no backslash gives an empty folder.
TEST_P(FolderOfPath, IsTheFolderPartWithoutTrailingBackslash) {
  EXPECT_EQ(tk::CFILEPATH(GetParam().path), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Cases, FolderOfPath, testing::Values(
    FolderCase{"C:\\x.exe", "C:"},
    FolderCase{"C:\\Program Files\\Zelvan\\zelvan.exe", "C:\\Program Files\\Zelvan"},
    FolderCase{"Z:\\tmp\\a b\\", "Z:\\tmp\\a b"},
    FolderCase{"\\\\server\\share\\z.exe", "\\\\server\\share"},
    FolderCase{"zelvan.exe", ""},
    FolderCase{"", ""}), case_name::ByPrintTo());

// GetModuleFileNameA is the reference; the last check joins ProgramFolder to the tail from the
// last backslash, which works only because the folder has no trailing backslash.
TEST(ExecutablePath, IsTheFullPathOfThisProgramAndItsFolderHoldsIt) {
  const std::string exe = tk::ExecutablePath();
  char expected[MAX_PATH * 4] = {};
  GetModuleFileNameA(nullptr, expected, sizeof expected);
  EXPECT_EQ(exe, expected);
  EXPECT_TRUE(tk::FileExists(exe));
  EXPECT_EQ(tk::ProgramFolder() + exe.substr(exe.rfind('\\')), exe);
}

// A temporary folder with a directory and files of each kind.
class FileTests : public testing::Test {
 protected:
  // The folder name carries the process id, so test programs running side by side each get their
  // own folder.
  void SetUp() override {
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    folder_ = std::string(temp) + "zelvan_paths_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder_.c_str(), nullptr);
    // A directory named like a program checks that a directory counts as neither a plain file nor
    // an existing file.
    CreateDirectoryA(Path("dir.exe").c_str(), nullptr);
    MakeFile("plain.exe", FILE_ATTRIBUTE_NORMAL);
    MakeFile("readonly.exe", FILE_ATTRIBUTE_READONLY);
    MakeFile("hidden.exe", FILE_ATTRIBUTE_HIDDEN);
    MakeFile("system.exe", FILE_ATTRIBUTE_SYSTEM);
  }
  void TearDown() override {
    for (const char* name : {"plain.exe", "readonly.exe", "hidden.exe", "system.exe"}) {
      // A read-only file cannot be deleted, so each file is set back to normal attributes before
      // DeleteFileA.
      SetFileAttributesA(Path(name).c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA(Path(name).c_str());
    }
    RemoveDirectoryA(Path("dir.exe").c_str());
    RemoveDirectoryA(folder_.c_str());
  }
  std::string Path(const std::string& name) const { return folder_ + "\\" + name; }
  void MakeFile(const std::string& name, DWORD attributes) {
    HANDLE file = CreateFileA(Path(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr);
    // A fatal assertion here ends only this helper, not the SetUp that called it.
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << name;
    CloseHandle(file);
    SetFileAttributesA(Path(name).c_str(), attributes);
  }

  std::string folder_;
};

// Read-only still counts as a plain file; hidden and system files exist but are not plain, and
// neither the directory nor a missing name exists.
TEST_F(FileTests, PlainFileExcludesDirectoriesHiddenAndSystemFiles) {
  struct Case {
    const char* name;
    bool plain;
    bool exists;
  } cases[] = {
      {"plain.exe", true, true},   {"readonly.exe", true, true}, {"hidden.exe", false, true},
      {"system.exe", false, true}, {"dir.exe", false, false},    {"missing.exe", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tk::IsPlainFile(Path(c.name)), c.plain) << c.name;
    EXPECT_EQ(tk::FileExists(Path(c.name)), c.exists) << c.name;
  }
  EXPECT_FALSE(tk::IsPlainFile(""));
  EXPECT_FALSE(tk::FileExists(""));
}

// --- single instance ---------------------------------------------------------

TEST(MutexName, ReplacesEveryBackslash) {
  // Outside a namespace prefix a mutex name cannot hold a backslash, so each one becomes an
  // underscore, including the one after Local.
  EXPECT_EQ(tk::MutexNameForPath("C:\\Tools\\x.exe"), "C:_Tools_x.exe");
  EXPECT_EQ(tk::MutexNameForPath("\\\\srv\\share\\a b\\z.exe"), "__srv_share_a b_z.exe");
  EXPECT_EQ(tk::MutexNameForPath("Local\\x"), "Local_x");  // never a namespace prefix
  EXPECT_EQ(tk::MutexNameForPath("x.exe"), "x.exe");
}

// Process id and tick count make each name new for this run, so mutexes left by other test
// processes cannot match; the path need not exist, as only its mutex name is used.
std::string UniquePath(const char* what) {
  return "C:\\zelvan test\\" + std::string(what) + std::to_string(GetCurrentProcessId()) + "_" +
         std::to_string(GetTickCount()) + ".exe";
}

// ISEXERUNNING is true when the mutex of the path existed before its call; on a fresh name it
// creates the mutex and keeps it, so asking again about the same name gives true.
TEST(AlreadyRunningTest, TrueOnlyWhenTheMutexExistedBefore) {
  const std::string taken = UniquePath("taken");
  HANDLE other = CreateMutexA(nullptr, FALSE, tk::MutexNameForPath(taken).c_str());
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(tk::ISEXERUNNING(taken));
  CloseHandle(other);

  const std::string fresh = UniquePath("fresh");
  EXPECT_FALSE(tk::ISEXERUNNING(fresh));
  // The first test keeps its handle open: the name now exists for the life
  // of this process.
  HANDLE probe = OpenMutexA(SYNCHRONIZE, FALSE, tk::MutexNameForPath(fresh).c_str());
  EXPECT_NE(probe, nullptr);
  if (probe != nullptr) CloseHandle(probe);
  EXPECT_TRUE(tk::ISEXERUNNING(fresh));
}

// CreateMutexA fails when the name belongs to an object of another kind, and ISEXERUNNING counts
// that failure as not running.
TEST(AlreadyRunningTest, AFailedCreationCountsAsNotRunning) {
  // An object of another kind holds the name: CreateMutexA fails.
  const std::string clash = UniquePath("clash");
  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, tk::MutexNameForPath(clash).c_str());
  ASSERT_NE(event, nullptr);
  EXPECT_FALSE(tk::ISEXERUNNING(clash));
  CloseHandle(event);
  // A name longer than the system allows.
  const std::string tooLong = "C:\\" + std::string(2 * MAX_PATH, 'x') + ".exe";
  EXPECT_FALSE(tk::ISEXERUNNING(tooLong));
  // The second call checks that the failed first one left no mutex behind to be found.
  EXPECT_FALSE(tk::ISEXERUNNING(tooLong));
}

// --- global state ------------------------------------------------------------

// The only test that runs INIT: CTest runs the tests of this program side by
// side, and an INIT in another of its processes would find this one's mutex.
TEST(ToolkitState, InitSetsTheDefaultsAndTestsTheInstanceOnce) {
  tk::SetLanguage(tk::Language::Croatian);
  tk::INITMESSAGES();
  // INIT runs after INITMESSAGES here; the checks after it show the defaults it sets: Arial at 9
  // points, several instances allowed, no other instance found, and both logs in the program
  // folder.
  tk::INIT();
  EXPECT_EQ(tk::ToolkitText(tk::kTextAlreadyRunning), "Program already running");  // whatever the language
  EXPECT_EQ(tk::DefaultFontName(), "Arial");
  EXPECT_EQ(tk::DefaultFontSize(), 9);
  EXPECT_TRUE(tk::MultipleInstancesAllowed());
  EXPECT_FALSE(tk::AlreadyRunning());
  EXPECT_EQ(tk::ErrorLogPath(), tk::ProgramFolder() + "\\ErrorLog.htm");
  EXPECT_EQ(tk::InternalErrorLogPath(), tk::ProgramFolder() + "\\error.log");

  // A second INIT must not find this process's own mutex.
  tk::MultipleInstancesAllowed() = false;
  // MultipleInstancesAllowed returns a reference, so this assignment switches the single-instance
  // check on; INIT must not count the mutex its first run created, and it turns the switch back
  // on.
  tk::INIT();
  EXPECT_FALSE(tk::AlreadyRunning());
  EXPECT_TRUE(tk::MultipleInstancesAllowed());
  // OpenMutexA succeeding shows the mutex of this executable's path stays open after INIT.
  HANDLE own = OpenMutexA(SYNCHRONIZE, FALSE, tk::MutexNameForPath(tk::ExecutablePath()).c_str());
  EXPECT_NE(own, nullptr);
  if (own != nullptr) CloseHandle(own);
  // English is put back so later tests start from the default language.
  tk::SetLanguage(tk::Language::English);
}

struct TextCase {
  int number;
  const char* english;
  const char* croatian;
};
// Number 0 and one past ToolkitTextCount lie outside the table and give empty text in both
// languages.
const TextCase kTexts[] = {
    {tk::kTextAlreadyRunning, "Program already running", "Program je već pokrenut"},
    {tk::kTextInputBoxOk, "OK", "U redu"},
    {tk::kTextInputBoxCancel, "Cancel", "Prekid"},
    {0, "", ""},
    {tk::ToolkitTextCount() + 1, "", ""},
};

// SetLanguage only records the choice; ToolkitText keeps serving the old table until INITMESSAGES
// refills it.
TEST(ToolkitState, TextTableFollowsTheLanguageWhenRefilled) {
  tk::SetLanguage(tk::Language::English);
  tk::INITMESSAGES();
  for (const TextCase& c : kTexts) EXPECT_EQ(tk::ToolkitText(c.number), c.english) << c.number;

  tk::SetLanguage(tk::Language::Croatian);
  EXPECT_EQ(tk::CurrentLanguage(), tk::Language::Croatian);
  EXPECT_EQ(tk::ToolkitText(tk::kTextAlreadyRunning), "Program already running");  // until refilled
  tk::INITMESSAGES();
  for (const TextCase& c : kTexts) EXPECT_EQ(tk::ToolkitText(c.number), c.croatian) << c.number;
  // "ć" is Windows-1250 at run time.
  EXPECT_EQ(tk::ToolkitText(tk::kTextAlreadyRunning), "Program je ve\xE6 pokrenut");

  tk::SetLanguage(tk::Language::English);
  tk::INITMESSAGES();
  EXPECT_EQ(tk::ToolkitText(tk::kTextInputBoxOk), "OK");
  // Every number from 1 to ToolkitTextCount has non-empty English text once the table is refilled.
  for (int n = 1; n <= tk::ToolkitTextCount(); ++n) EXPECT_FALSE(tk::ToolkitText(n).empty()) << n;
}

// Holds only while no earlier test in this process has called SetDateFormat; the next test leaves
// the format at dd.mm.yy.
TEST(DateFormat, StartsAmericanWithoutCentury) {
  EXPECT_FALSE(tk::CenturyOn());
  EXPECT_EQ(tk::DateFormat(), "mm/dd/yy");
}

TEST(DateFormat, WritesDayMonthAndYearInTheFormat) {
  struct Case {
    const char* format;
    int year, month, day;
    const char* text;
  } cases[] = {
      {"dd.mm.yy", 2025, 3, 7, "07.03.25"},     {"dd.mm.yyyy", 2025, 12, 31, "31.12.2025"},
      {"mm/dd/yy", 2000, 1, 2, "01/02/00"},     {"YYYY-MM-DD", 1999, 11, 5, "1999-11-05"},
      {"d.m.y", 2025, 3, 7, "d.m.y"},           {"", 2025, 3, 7, ""},
  };
  // Tokens match without regard to case, days and months are padded to two digits and yy keeps the
  // last two digits of the year, so 2000 gives 00; single letters such as d, m and y stay as
  // written.
  for (const Case& c : cases) EXPECT_EQ(tk::FormatDate(c.format, c.year, c.month, c.day), c.text) << c.format;
  tk::SetDateFormat("dd.mm.yy");
  EXPECT_EQ(tk::DateFormat(), "dd.mm.yy");
}

// --- call stack ----------------------------------------------------------------

int g_innerLine = 0, g_middleLine = 0, g_outerLine = 0, g_otherLine = 0;

// The entry the call stack holds for a routine: its name and the line of its TK_ROUTINE.
std::string Line(const char* name, int line) { return "Called from " + std::string(name) + "(" + std::to_string(line) + ")"; }

// noinline keeps each routine in its own frame; __LINE__ is read on the same line as TK_ROUTINE,
// so the expected entry carries that routine's line number.
[[gnu::noinline]] void INNER() {
  TK_ROUTINE("INNER"); g_innerLine = __LINE__;
  throw std::runtime_error("inner");
}

[[gnu::noinline]] void MIDDLE() {
  TK_ROUTINE("MIDDLE"); g_middleLine = __LINE__;
  INNER();
}

[[gnu::noinline]] void OTHER(bool fail) {
  TK_ROUTINE("OTHER"); g_otherLine = __LINE__;
  if (fail) throw std::runtime_error("other");
}

// Returns the stack as seen inside the handler, after f's frames have unwound; an empty vector
// means f threw nothing.
std::vector<std::string> CaughtStack(void (*f)()) {
  try {
    f();
  } catch (const std::exception&) {
    return tk::CurrentCallStack();
  }
  return {};
}

// Entries come innermost first, and the NESTED entry drops out when its block ends.
TEST(CallStack, ListsTheLiveRoutinesInnermostFirst) {
  TK_ROUTINE("OUTER"); g_outerLine = __LINE__;
  EXPECT_EQ(tk::CurrentCallStack(), (std::vector<std::string>{Line("OUTER", g_outerLine)}));
  {
    TK_ROUTINE("NESTED"); const int nested = __LINE__;
    EXPECT_EQ(tk::CurrentCallStack(),
              (std::vector<std::string>{Line("NESTED", nested), Line("OUTER", g_outerLine)}));
  }
  EXPECT_EQ(tk::CurrentCallStack(), (std::vector<std::string>{Line("OUTER", g_outerLine)}));
}

// Inside the handler INNER and MIDDLE are still listed even though their frames are gone: what is
// shown is the stack as it stood at the throw.
TEST(CallStack, WhereAnExceptionIsCaughtShowsWhereItWasThrown) {
  TK_ROUTINE("OUTER"); g_outerLine = __LINE__;
  std::vector<std::string> stack = CaughtStack(MIDDLE);
  EXPECT_EQ(stack, (std::vector<std::string>{Line("INNER", g_innerLine), Line("MIDDLE", g_middleLine),
                                             Line("OUTER", g_outerLine)}));

  // Work after the handled exception: the live stack again.
  OTHER(false);
  // The check follows OTHER returning normally, so OTHER's own entry is gone by now as well.
  EXPECT_EQ(tk::CurrentCallStack(), (std::vector<std::string>{Line("OUTER", g_outerLine)}));

  // A later exception from elsewhere shows its own place, not the old one.
  stack = CaughtStack([] { OTHER(true); });
  EXPECT_EQ(stack, (std::vector<std::string>{Line("OTHER", g_otherLine), Line("OUTER", g_outerLine)}));
  // ForgetUnwoundStack drops the stack kept from the throw without any routine running, so
  // CurrentCallStack shows only the live entries again.
  tk::ForgetUnwoundStack();
  EXPECT_EQ(tk::CurrentCallStack(), (std::vector<std::string>{Line("OUTER", g_outerLine)}));
}

TEST(CallStack, ALaterExceptionAtAShallowerDepthIsNotMistakenForTheFirst) {
  TK_ROUTINE("OUTER"); g_outerLine = __LINE__;
  CaughtStack(MIDDLE);  // leaves a copy three frames deep
  // Thrown one frame below OUTER with no routine run in between.
  std::vector<std::string> stack = CaughtStack([] { OTHER(true); });
  // OTHER threw at depth two, so neither the routine names nor the depth of the older three-entry
  // copy may appear.
  EXPECT_EQ(stack, (std::vector<std::string>{Line("OTHER", g_otherLine), Line("OUTER", g_outerLine)}));
}

}  // namespace
