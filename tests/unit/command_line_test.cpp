/*
 * Tests that tk::ProgramArguments turns a whole command line into the arguments after the program
 * name. Each row pairs a line with the list it must give.
 */
#include "toolkit/command_line.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace {

using Args = std::vector<std::string>;

struct SplitCase { const char* line; Args expected; };
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.line; }

class CommandLineSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(CommandLineSplit, GivesTheStartRoutinesArguments) {
  EXPECT_EQ(tk::ProgramArguments(GetParam().line), GetParam().expected);
}

// The rows cover a quoted program path, quotes that join words or keep spaces, an empty quoted
// argument, and tabs and line breaks as separators. They also cover a backslash before a quote,
// and words starting with // being dropped while a single / is kept.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineSplit, testing::Values(
  SplitCase{"zelvan.exe", {}},
  SplitCase{"\"C:\\Program Files\\Z\\zelvan.exe\" 12345", {"12345"}},
  SplitCase{"zelvan.exe 12345 67890 x", {"12345", "67890", "x"}},
  SplitCase{"zelvan.exe \"12 45\"", {"12 45"}},
  SplitCase{"zelvan.exe \"  1  \" b", {"  1  ", "b"}},
  SplitCase{"zelvan.exe a\"b c\"d", {"ab cd"}},
  SplitCase{"zelvan.exe \"\"", {""}},
  SplitCase{"zelvan.exe\t a\r\nb", {"a", "b"}},
  SplitCase{"zelvan.exe C:\\a\\\"b c\"", {"C:\\a\\b c"}},
  SplitCase{"zelvan.exe //INFO 12345 //x", {"12345"}},
  SplitCase{"zelvan.exe /x", {"/x"}}), case_name::ByPrintTo());

}  // namespace
