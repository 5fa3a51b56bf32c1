/*
 * Table-driven checks of the text rules: TrimText, which cuts spaces from the end and then any
 * white space from the start, and the two client-code tests IsEmptyText and HasNoClientCode, each
 * case named after its input through PrintTo.
 */
#include "zelvan/text_rules.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace {

struct TrimCase { std::string in, out; };
void PrintTo(const TrimCase& c, std::ostream* os) { *os << testing::PrintToString(c.in); }
class Trim : public testing::TestWithParam<TrimCase> {};
TEST_P(Trim, RemovesTrailingBlanksThenLeadingWhiteSpace) {
  EXPECT_EQ(TrimText(GetParam().in), GetParam().out);
}
// A tab or a CR LF at the end survives, because only spaces are cut there, while at the start
// tabs, CR and LF go as well.
INSTANTIATE_TEST_SUITE_P(Cases, Trim, testing::Values(
  TrimCase{"", ""}, TrimCase{"     ", ""}, TrimCase{"  12345  ", "12345"},
  TrimCase{"\t\r\n 12 45", "12 45"}, TrimCase{"12345\t", "12345\t"},
  TrimCase{"12345\t  ", "12345\t"}, TrimCase{"123\r\n", "123\r\n"},
  TrimCase{" \t ", ""}, TrimCase{"\t\t", ""}), case_name::ByPrintTo());

struct CodeCase { std::string code; bool empty, noCode; };
void PrintTo(const CodeCase& c, std::ostream* os) { *os << testing::PrintToString(c.code); }
class ClientCode : public testing::TestWithParam<CodeCase> {};
TEST_P(ClientCode, EmptyAndNoCodeTests) {
  EXPECT_EQ(IsEmptyText(GetParam().code), GetParam().empty) << GetParam().code;
  EXPECT_EQ(HasNoClientCode(GetParam().code), GetParam().noCode) << GetParam().code;
}
// HasNoClientCode holds for empty or blank text and for text that begins with uppercase NISTA at
// its very first character; lowercase, a shorter prefix, or a leading blank or letter all fail it.
INSTANTIATE_TEST_SUITE_P(Cases, ClientCode, testing::Values(
  CodeCase{"", true, true}, CodeCase{"     ", true, true}, CodeCase{" \t\r\n", true, true},
  CodeCase{"NISTA", false, true}, CodeCase{"NISTAXYZ", false, true},
  CodeCase{"nista", false, false}, CodeCase{"NIST", false, false},
  CodeCase{" NISTA", false, false}, CodeCase{"xNISTA", false, false},
  CodeCase{"12345", false, false}, CodeCase{"1234 ", false, false}), case_name::ByPrintTo());

}  // namespace
