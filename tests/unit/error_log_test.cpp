// Unit tests of the run-time error report's parts: the descriptions in both
// languages (the Croatian set converted from code page 852), the HTML log
// entry and its file, and the stop box's text.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "toolkit/error_handler.h"
#include "toolkit/toolkit_state.h"

namespace {

struct DescriptionCase {
  tk::ErrorKind kind;
  const char* english;
  const char* croatian;  // Windows-1250 at run time, as the box shows it
};
// Each error kind has one row, with the description expected in English and in Croatian.
const DescriptionCase kDescriptions[] = {
    {tk::ErrorKind::General, "Run-time error", "Greška pri izvođenju"},
    {tk::ErrorKind::Exception, "Unhandled exception", "Neobrađena iznimka"},
    {tk::ErrorKind::AccessViolation, "Access violation", "Nedopušten pristup memoriji"},
    {tk::ErrorKind::DivideByZero, "Division by zero", "Dijeljenje s nulom"},
    {tk::ErrorKind::ArrayBounds, "Array bounds exceeded", "Prekoračena granica polja"},
    {tk::ErrorKind::StackOverflow, "Stack overflow", "Preljev stoga"},
};

class Descriptions : public testing::Test {
 protected:
  // The language is set by a free function and persists, so it is put back to English for later
  // tests in the same process.
  void TearDown() override { tk::SetLanguage(tk::Language::English); }
};

// The language is switched before every lookup, so each description must follow whichever language
// was set last.
TEST_F(Descriptions, FollowTheRunTimeLanguage) {
  for (const DescriptionCase& c : kDescriptions) {
    tk::SetLanguage(tk::Language::English);
    EXPECT_EQ(tk::ErrorDescription(c.kind), c.english);
    tk::SetLanguage(tk::Language::Croatian);
    EXPECT_EQ(tk::ErrorDescription(c.kind), c.croatian);
  }
}

// ErrorLine adds ": " and the detail only when the detail is non-empty.
TEST_F(Descriptions, ErrorLineJoinsDescriptionAndDetail) {
  tk::SetLanguage(tk::Language::English);
  EXPECT_EQ(tk::ErrorLine(tk::ErrorKind::Exception, "bad index"), "Unhandled exception: bad index");
  EXPECT_EQ(tk::ErrorLine(tk::ErrorKind::Exception, ""), "Unhandled exception");
  tk::SetLanguage(tk::Language::Croatian);
  EXPECT_EQ(tk::ErrorLine(tk::ErrorKind::General, "x"), "Greška pri izvođenju: x");
}

// The ten Croatian letters, small and capital, must convert; plain ASCII passes through unchanged
// and empty input stays empty.
TEST(Cp852, CroatianLettersBecomeWindows1250) {
  EXPECT_EQ(tk::Cp852ToCp1250("\x9F\x86\xD0\xE7\xA7\xAC\x8F\xD1\xE6\xA6"), "čćđšžČĆĐŠŽ");
  EXPECT_EQ(tk::Cp852ToCp1250("plain ASCII 123"), "plain ASCII 123");
  EXPECT_EQ(tk::Cp852ToCp1250(""), "");
}

// Every field is set. The error holds <, &, " and > to exercise HTML escaping, and the two stack
// lines are given inner first.
tk::ErrorReport SampleReport() {
  tk::ErrorReport report;
  report.program = "C:\\Moji programi\\zelvan.exe";
  report.date = "05.03.25";
  report.time = "14:07:09";
  report.timeFromStart = "00:00:12";
  report.error = "Unhandled exception: a < b & \"c\" > d";
  report.callStack = {"Called from INNER(12)", "Called from MAIN(3)"};
  return report;
}

TEST(ErrorLogEntry, HoldsEveryFieldEscaped) {
  const std::string entry = tk::ErrorLogEntry(SampleReport());
  EXPECT_NE(entry.find("<b>Program:</b> C:\\Moji programi\\zelvan.exe<br>"), std::string::npos) << entry;
  EXPECT_NE(entry.find("<b>Date:</b> 05.03.25<br>"), std::string::npos);
  EXPECT_NE(entry.find("<b>Time:</b> 14:07:09<br>"), std::string::npos);
  EXPECT_NE(entry.find("<b>Time from start:</b> 00:00:12<br>"), std::string::npos);
  EXPECT_NE(entry.find("<b>Error:</b> Unhandled exception: a &lt; b &amp; &quot;c&quot; &gt; d</p>"),
            std::string::npos)
      << entry;
  // The stack lines must keep the report's order, and the entry must begin with a div.
  size_t inner = entry.find("Called from INNER(12)"), main = entry.find("Called from MAIN(3)");
  EXPECT_NE(inner, std::string::npos);
  EXPECT_NE(main, std::string::npos);
  EXPECT_LT(inner, main);
  EXPECT_EQ(entry.find("<div"), 0u);
}

// The box text is the error, a blank line, then the stack lines joined by CRLF, with no HTML
// escaping. With an empty stack the box text is the error alone.
TEST(ErrorBox, ShowsTheErrorThenTheCallStack) {
  EXPECT_EQ(tk::ErrorBoxText(SampleReport()),
            "Unhandled exception: a < b & \"c\" > d\r\n\r\nCalled from INNER(12)\r\nCalled from MAIN(3)");
  tk::ErrorReport bare = SampleReport();
  bare.callStack.clear();
  EXPECT_EQ(tk::ErrorBoxText(bare), bare.error);
}

TEST(ErrorBox, AVeryLongStackShowsBothEndsOnly) {
  tk::ErrorReport report = SampleReport();
  report.callStack.clear();
  for (int i = 1; i <= 20; ++i) report.callStack.push_back("Called from R(" + std::to_string(i) + ")");
  std::string all = report.error + "\r\n";
  for (const std::string& line : report.callStack) all += "\r\n" + line;
  EXPECT_EQ(tk::ErrorBoxText(report), all);  // 20 lines still fit

  // With 25 lines the box keeps the first 10 and the last 10. The middle 25 − 20 = 5 lines (11 to
  // 15) become one count line.
  for (int i = 21; i <= 25; ++i) report.callStack.push_back("Called from R(" + std::to_string(i) + ")");
  std::string ends = report.error + "\r\n";
  for (int i = 1; i <= 10; ++i) ends += "\r\nCalled from R(" + std::to_string(i) + ")";
  ends += "\r\n... (5 more)";
  for (int i = 16; i <= 25; ++i) ends += "\r\nCalled from R(" + std::to_string(i) + ")";
  EXPECT_EQ(tk::ErrorBoxText(report), ends);
}

class ErrorLogFile : public testing::Test {
 protected:
  // Each process gets its own log path in the temp folder. The file is deleted first, so a
  // leftover log cannot add its bytes to the result.
  void SetUp() override {
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    path_ = std::string(temp) + "zelvan_errorlog_" + std::to_string(GetCurrentProcessId()) + ".htm";
    DeleteFileA(path_.c_str());
  }
  void TearDown() override { DeleteFileA(path_.c_str()); }
  // The file is read in binary, so CRLF comes back byte for byte.
  std::string Contents() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string path_;
};

// The first append to a missing file writes ErrorLogHead and then the entry. The second append
// adds only its entry, so the head appears once. The head declares windows-1250 to match the
// Croatian text.
TEST_F(ErrorLogFile, StartsWithTheHeadOnceAndAppendsEachEntry) {
  const std::string first = tk::ErrorLogEntry(SampleReport());
  tk::ErrorReport other = SampleReport();
  other.error = "Access violation";
  const std::string second = tk::ErrorLogEntry(other);
  ASSERT_TRUE(tk::AppendErrorLogEntry(path_, first));
  EXPECT_EQ(Contents(), tk::ErrorLogHead() + first);
  ASSERT_TRUE(tk::AppendErrorLogEntry(path_, second));
  EXPECT_EQ(Contents(), tk::ErrorLogHead() + first + second);
  EXPECT_NE(tk::ErrorLogHead().find("charset=windows-1250"), std::string::npos);
}

// An existing file gets no head and keeps its bytes; the entry goes after them.
TEST_F(ErrorLogFile, AnExistingLogKeepsItsContents) {
  { std::ofstream(path_, std::ios::binary) << "older entries\r\n"; }
  const std::string entry = tk::ErrorLogEntry(SampleReport());
  ASSERT_TRUE(tk::AppendErrorLogEntry(path_, entry));
  EXPECT_EQ(Contents(), "older entries\r\n" + entry);
}

// Appending inside a folder that does not exist must return false.
TEST_F(ErrorLogFile, AMissingFolderIsReportedAsFailure) {
  EXPECT_FALSE(tk::AppendErrorLogEntry(path_ + ".missing\\ErrorLog.htm", "x"));
}

}  // namespace
