// Handle texts: a socket handle as four bytes, least significant first.
#include "tsocket/handle_text.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace {

// Builds a text from byte values, so zero bytes and values above 0x7F can be spelled out.
std::string Bytes(std::initializer_list<int> values) {
  std::string text;
  for (int v : values) text += static_cast<char>(v);
  return text;
}

struct HandleCase { SOCKET handle; std::string text; };
// The handle is printed in hex, so the case name matches the byte table.
void PrintTo(const HandleCase& c, std::ostream* os) { *os << "handle " << std::hex << std::uppercase << c.handle; }

class HandleTextRoundTrip : public testing::TestWithParam<HandleCase> {};

TEST_P(HandleTextRoundTrip, WritesFourBytesLeastSignificantFirstAndReadsThemBack) {
  EXPECT_EQ(MakeHandleText(GetParam().handle), GetParam().text);
  EXPECT_EQ(ReadHandleText(GetParam().text), GetParam().handle);
}

INSTANTIATE_TEST_SUITE_P(Cases, HandleTextRoundTrip, testing::Values(
  HandleCase{316, Bytes({0x3C, 0x01, 0x00, 0x00})},
  HandleCase{512, Bytes({0x00, 0x02, 0x00, 0x00})},
  HandleCase{0x12345678, Bytes({0x78, 0x56, 0x34, 0x12})},
  HandleCase{0xFFFFFFFEu, Bytes({0xFE, 0xFF, 0xFF, 0xFF})},
  HandleCase{INVALID_SOCKET, Bytes({0xFF, 0xFF, 0xFF, 0xFF})}), case_name::ByPrintTo());

TEST(HandleText, NoSocketMarkerIsFourFFBytesAndMeansInvalidSocket) {
  EXPECT_EQ(NoSocketMarker(), Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(ReadHandleText(NoSocketMarker()), INVALID_SOCKET);
}

TEST(HandleText, FourBlanksNameTheHandle0x20202020NotNoSocket) {
  // Each space is byte 0x20.
  EXPECT_EQ(ReadHandleText("    "), static_cast<SOCKET>(0x20202020u));
}

TEST(HandleText, ReadingTakesTheFirstFourBytesMissingOnesAsZero) {
  // A missing fourth byte counts as zero, and a fifth byte is ignored.
  EXPECT_EQ(ReadHandleText(Bytes({0x3C, 0x01, 0x00})), static_cast<SOCKET>(316));
  EXPECT_EQ(ReadHandleText(Bytes({0x3C, 0x01, 0x00, 0x00, 0x7A})), static_cast<SOCKET>(316));
  EXPECT_EQ(ReadHandleText(""), static_cast<SOCKET>(0));
  // The marker's bytes followed by more still read as no socket.
  EXPECT_EQ(ReadHandleText(NoSocketMarker() + "x"), INVALID_SOCKET);
}

TEST(HandleText, WritingOverwritesOnlyTheFirstFourCharacters) {
  std::string text = "abcdefg";
  WriteHandleText(text, 512);
  EXPECT_EQ(text, Bytes({0x00, 0x02, 0x00, 0x00}) + "efg");
  WriteHandleText(text, INVALID_SOCKET);
  EXPECT_EQ(text, NoSocketMarker() + "efg");
}

// The text is grown to four characters before the bytes are written.
TEST(HandleText, WritingIntoAShorterTextLengthensItToFour) {
  std::string text = "ab";
  WriteHandleText(text, 316);
  EXPECT_EQ(text, Bytes({0x3C, 0x01, 0x00, 0x00}));
}

}  // namespace
