/*
 * Tests ConnectParameters, the text the server gets for a client code, a server name and the
 * reconnect flag. It also tests when the reconnect setting is read and how the caption shows the
 * code.
 */
#include "zelvan/connect_text.h"

#include <gtest/gtest.h>

#include "case_name.h"

struct ConnectCase { std::string code, server; bool reconnect; std::string expected; };
void PrintTo(const ConnectCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.code) << " " << testing::PrintToString(c.server) << " " << c.reconnect;
}

class ConnectText : public testing::TestWithParam<ConnectCase> {};
TEST_P(ConnectText, IsWhatTheServerGets) {
  const ConnectCase& c = GetParam();
  EXPECT_EQ(ConnectParameters(c.code, c.server, c.reconnect), c.expected);
}
// Only spaces are trimmed from the ends of each input; tabs stay. A code that is empty after
// trimming, or that begins with upper-case NISTA before trimming, gives neither -id nor
// -autoreconnect, so the text starts with a space. The codes nista, NIST and NISTA after a leading
// space still count as codes.
INSTANTIATE_TEST_SUITE_P(Cases, ConnectText, testing::Values(
  ConnectCase{"12345", "podrska.orvek.hr", true, "-id:12345 -autoreconnect -connect podrska.orvek.hr"},
  ConnectCase{"12345", "podrska.orvek.hr", false, "-id:12345 -connect podrska.orvek.hr"},
  ConnectCase{" 1234", "  host  ", true, "-id:1234 -autoreconnect -connect host"},
  ConnectCase{"1 2 3", "h", false, "-id:1 2 3 -connect h"},
  ConnectCase{"", "podrska.orvek.hr", true, " -connect podrska.orvek.hr"},
  ConnectCase{"", "podrska.orvek.hr", false, " -connect podrska.orvek.hr"},
  ConnectCase{"NISTA", "h", true, " -connect h"},
  ConnectCase{"NISTAxy", "h", true, " -connect h"},
  ConnectCase{"     ", "h", true, " -connect h"},
  ConnectCase{"nista", "h", true, "-id:nista -autoreconnect -connect h"},
  ConnectCase{"NIST", "h", false, "-id:NIST -connect h"},
  ConnectCase{" NISTA", "h", false, "-id:NISTA -connect h"},
  ConnectCase{"12345", "", true, "-id:12345 -autoreconnect -connect "},
  ConnectCase{"", "", true, " -connect "},
  ConnectCase{"12345\t", "h\t ", true, "-id:12345\t -autoreconnect -connect h\t"}), case_name::ByPrintTo());

TEST(ConnectText, ReconnectSettingIsReadOnlyWithACode) {
  EXPECT_TRUE(ConnectNeedsReconnectSetting("12345"));
  EXPECT_FALSE(ConnectNeedsReconnectSetting(""));
  EXPECT_FALSE(ConnectNeedsReconnectSetting("NISTA"));
}

// Unlike the parameters, the caption neither trims the code nor drops NISTA.
TEST(ConnectText, CaptionShowsTheCodeUntrimmedInBrackets) {
  EXPECT_EQ(ConnectCaptionWithCode("12345"), "Klikni za spajanje\r\n[12345]");
  EXPECT_EQ(ConnectCaptionWithCode(""), "Klikni za spajanje\r\n[]");
  EXPECT_EQ(ConnectCaptionWithCode("NISTA"), "Klikni za spajanje\r\n[NISTA]");
  EXPECT_EQ(ConnectCaptionWithCode(" 123 "), "Klikni za spajanje\r\n[ 123 ]");
}
