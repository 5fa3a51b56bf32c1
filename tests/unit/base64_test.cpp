// Base64: RFC 4648's vectors both ways, where line breaks fall, the
// decoder's rules for characters outside the alphabet and zero bytes, and
// that the group routines and block preparation stay inside their blocks.
#include "tsocket/base64.h"
#include "tsocket/digest_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "case_name.h"

using namespace std::string_literals;

namespace {

// Bytes (7 i + 3) mod 256, zero bytes included.
std::string Pattern(size_t length) {
  std::string text(length, '\0');
  for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>((i * 7 + 3) & 0xff);
  return text;
}

struct CodecCase { std::string plain, encoded, decoded; };
void PrintTo(const CodecCase& c, std::ostream* os) { *os << testing::PrintToString(c.encoded); }

}  // namespace

class Base64Codec : public testing::TestWithParam<CodecCase> {};

TEST_P(Base64Codec, EncodesAndDecodesToWholeGroups) {
  const CodecCase& c = GetParam();
  EXPECT_EQ(BASE64ENCODE(c.plain), c.encoded);
  EXPECT_EQ(BASE64DECODE(c.encoded), c.decoded);
}

// RFC 4648 section 10; the decoder gives three bytes per group, so a short
// last group ends in zero bytes.
INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Codec, testing::Values(
  CodecCase{"f", "Zg==", "f\0\0"s},
  CodecCase{"fo", "Zm8=", "fo\0"s},
  CodecCase{"foo", "Zm9v", "foo"},
  CodecCase{"foob", "Zm9vYg==", "foob\0\0"s},
  CodecCase{"fooba", "Zm9vYmE=", "fooba\0"s},
  CodecCase{"foobar", "Zm9vYmFy", "foobar"}), case_name::ByPrintTo());

// Every alphabet character in value order, the last two characters, and
// zero bytes encoded like any other byte.
INSTANTIATE_TEST_SUITE_P(Alphabet, Base64Codec, testing::Values(
  CodecCase{"\x00\x10\x83\x10\x51\x87\x20\x92\x8b\x30\xd3\x8f\x41\x14\x93\x51"
            "\x55\x97\x61\x96\x9b\x71\xd7\x9f\x82\x18\xa3\x92\x59\xa7\xa2\x9a"
            "\xab\xb2\xdb\xaf\xc3\x1c\xb3\xd3\x5d\xb7\xe3\x9e\xbb\xf3\xdf\xbf"s,
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/",
            "\x00\x10\x83\x10\x51\x87\x20\x92\x8b\x30\xd3\x8f\x41\x14\x93\x51"
            "\x55\x97\x61\x96\x9b\x71\xd7\x9f\x82\x18\xa3\x92\x59\xa7\xa2\x9a"
            "\xab\xb2\xdb\xaf\xc3\x1c\xb3\xd3\x5d\xb7\xe3\x9e\xbb\xf3\xdf\xbf"s},
  CodecCase{"\xfb\xff\xbf", "+/+/", "\xfb\xff\xbf"},
  CodecCase{"\0\0\0"s, "AAAA", "\0\0\0"s},
  CodecCase{"a\0b"s, "YQBi", "a\0b"s},
  CodecCase{"\0"s, "AA==", "\0\0\0"s}), case_name::ByPrintTo());

TEST(Base64Encode, AbsentOrEmptyTextGivesEmptyText) {
  EXPECT_EQ(BASE64ENCODE(), "");
  EXPECT_EQ(BASE64ENCODE(""), "");
  EXPECT_EQ(BASE64ENCODE("", 57.0), "");
}

TEST(Base64Encode, RoundTripOfEveryByteValue) {
  std::string all(256, '\0');
  for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
  // 256 bytes: the last group holds one byte, so two zero bytes follow.
  EXPECT_EQ(BASE64DECODE(BASE64ENCODE(all)), all + "\0\0"s);
  EXPECT_EQ(BASE64DECODE(BASE64ENCODE(all.substr(0, 255))), all.substr(0, 255));
}

struct LineCase {
  size_t length;
  std::optional<double> lineLength;
  std::vector<size_t> lines;  // characters of each line
  bool breakAtEnd;
};
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.length << " bytes, line length ";
  if (c.lineLength) *os << *c.lineLength; else *os << "absent";
}

class Base64Lines : public testing::TestWithParam<LineCase> {};

// The expected text is the unbroken encoding cut into the listed lines.
TEST_P(Base64Lines, BreaksFallWhereTheRunningCountIsDivisible) {
  const LineCase& c = GetParam();
  const std::string text = Pattern(c.length);
  const std::string plain = BASE64ENCODE(text);
  ASSERT_EQ(plain.size(), 4 * ((c.length + 2) / 3));
  ASSERT_EQ(plain.find('\r'), std::string::npos);

  std::string expected;
  size_t pos = 0;
  for (size_t i = 0; i < c.lines.size(); ++i) {
    if (i > 0) expected += "\r\n";
    expected += plain.substr(pos, c.lines[i]);
    pos += c.lines[i];
  }
  ASSERT_EQ(pos, plain.size()) << "case lists the wrong line lengths";
  if (c.breakAtEnd) expected += "\r\n";
  EXPECT_EQ(BASE64ENCODE(text, c.lineLength), expected);
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Placement, Base64Lines, testing::Values(
  LineCase{57, 57.0, {76}, true},
  LineCase{58, 57.0, {76, 4}, false},
  LineCase{56, 57.0, {76}, true},    // the short last group counts 3
  LineCase{58, 57.9, {76, 4}, false},
  LineCase{1, 3.0, {4}, true},
  LineCase{2, 3.0, {4}, true},
  LineCase{3, 3.0, {4}, true},
  LineCase{300, 76.0, {304, 96}, false},
  LineCase{228, 76.0, {304}, true},
  LineCase{24, 4.0, {16, 16}, true},
  LineCase{25, 4.0, {16, 16, 4}, false},
  LineCase{7, 1.0, {4, 4, 4}, true},
  LineCase{7, 1.5, {4, 4, 4}, true},
  LineCase{10, 2.0, {8, 8}, true},
  LineCase{300, 300.0, {400}, true},
  LineCase{171, 57.0, {76, 76, 76}, true}), case_name::ByPrintTo());

INSTANTIATE_TEST_SUITE_P(NoBreaks, Base64Lines, testing::Values(
  LineCase{300, std::nullopt, {400}, false},
  LineCase{300, 0.0, {400}, false},
  LineCase{300, 0.9, {400}, false},
  LineCase{300, -3.0, {400}, false},
  LineCase{300, -kInf, {400}, false},
  LineCase{300, kNaN, {400}, false},
  LineCase{300, 301.0, {400}, false},
  LineCase{300, 1e300, {400}, false},
  LineCase{300, kInf, {400}, false}), case_name::ByPrintTo());

struct DecodeCase { std::string encoded, decoded; };
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << testing::PrintToString(c.encoded); }
class Base64Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Base64Decode, EveryCharacterTakesItsPlace) {
  EXPECT_EQ(BASE64DECODE(GetParam().encoded), GetParam().decoded);
}

INSTANTIATE_TEST_SUITE_P(Rules, Base64Decode, testing::Values(
  DecodeCase{"Zg", "f\0\0"s},
  DecodeCase{"Q", "\x40\0\0"s},            // one character: its value times 4
  DecodeCase{"=", "\0\0\0"s},
  DecodeCase{"!!!!", "\0\0\0"s},           // outside the alphabet reads as "A"
  DecodeCase{"Zm9vYm", "foob`\0"s},        // trailing bits are kept, not dropped
  DecodeCase{"Zm9vY", "foo`\0\0"s},
  // CR and LF take their places in the second group.
  DecodeCase{"Zm9v\r\nYmFy", "foo\x00\x06\x26\x17\x20\x00"s},
  // The high bit is ignored: these are "Zm9vYmFy" with 128 added.
  DecodeCase{"\xda\xed\xb9\xf6\xd9\xed\xc6\xf9", "foobar"},
  // Decoding stops at a zero byte; the result keeps the full length.
  DecodeCase{"Zm9v\0Zm9v"s, "foo\0\0\0\0\0\0"s},
  DecodeCase{"\0Zm9"s, "\0\0\0"s}), case_name::ByPrintTo());

TEST(Base64Decode, AbsentOrEmptyTextGivesEmptyText) {
  EXPECT_EQ(BASE64DECODE(), "");
  EXPECT_EQ(BASE64DECODE(""), "");
}

// A group routine writes its share and nothing beyond it; missing input
// counts as zero.
TEST(Base64Groups, WriteOnlyTheirShare) {
  struct { std::ptrdiff_t left; std::string encoded, decoded; } cases[] = {
    {-1, "", ""}, {0, "", ""}, {1, "Zg", "d\0"s}, {2, "Zm8", "f`\0"s},
    {3, "Zm9v", "fo@"}, {4, "Zm9v", "foo"}, {9, "Zm9v", "foo"}};
  const unsigned char bytes[] = {'f', 'o', 'o', 'b'};
  const char chars[] = "Zm9vYg==";
  for (const auto& c : cases) {
    char out[8];
    std::memset(out, '#', sizeof out);
    base64_encode_group(bytes, c.left, out);
    EXPECT_EQ(std::string(out, 8), c.encoded + std::string(8 - c.encoded.size(), '#')) << c.left;

    unsigned char raw[8];
    std::memset(raw, '#', sizeof raw);
    base64_decode_group(chars, c.left, raw);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(raw), 8),
              c.decoded + std::string(8 - c.decoded.size(), '#')) << c.left;
  }
}

TEST(Base64Blocks, SizeRules) {
  struct { const char* text; size_t encoded, decoded; } cases[] = {
    {"", 0, 0}, {"a", 4, 3}, {"ab", 4, 3}, {"abc", 4, 3}, {"abcd", 8, 3},
    {"abcde", 8, 6}, {"abcdefg", 12, 6}, {"abcdefgh", 12, 6}, {"abcdefghi", 12, 9}};
  for (const auto& c : cases) {
    EXPECT_EQ(base64_encoded_size(c.text), c.encoded) << c.text;
    EXPECT_EQ(base64_decoded_size(c.text), c.decoded) << c.text;
  }
}

TEST(Base64Blocks, EncodeIntoPreparedBlock) {
  for (const char* text : {"", "f", "fo", "foo", "foob"}) {
    char* block = base64_alloc_encoded(text);
    ASSERT_NE(block, nullptr);
    const size_t size = base64_encoded_size(text);
    EXPECT_EQ(std::string(block, size + 1), std::string(size, '=') + "\0"s) << text;
    base64_encode(text, block);
    EXPECT_EQ(std::string(block, size + 1), BASE64ENCODE(std::string(text)) + "\0"s) << text;
    base64_free(block);
  }
}

TEST(Base64Blocks, DecodeIntoPreparedBlock) {
  for (const char* text : {"", "Z", "Zg", "Zm9", "Zm9v", "Zm9vYg=="}) {
    unsigned char* block = base64_alloc_decoded(text);
    ASSERT_NE(block, nullptr);
    const size_t size = base64_decoded_size(text);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), size + 1), std::string(size + 1, '\0'));
    base64_decode(text, block);
    const std::string expected = *text ? BASE64DECODE(std::string(text)) : "";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), size + 1), expected + "\0"s) << text;
    base64_free(block);
  }
}

TEST(Base64Blocks, LinesBlockIsLargeEnough) {
  // Exactly what each of these needs: the formula's slack is at most 2.
  struct { size_t length; std::ptrdiff_t lineLength; size_t need; } cases[] = {
    {57, 57, 78}, {56, 57, 78}, {58, 57, 82}, {3, 3, 6}, {7, 1, 18}, {300, 76, 402}, {300, 0, 400}};
  for (const auto& c : cases) {
    const std::string text = Pattern(c.length);
    std::string block(base64_lines_block_size(c.length, c.lineLength) + 1, '~');
    const size_t written = base64_encode_lines(reinterpret_cast<const unsigned char*>(text.data()),
                                               &block[0], c.length, c.lineLength);
    EXPECT_EQ(written, c.need) << c.length << "/" << c.lineLength;
    EXPECT_LE(written, block.size() - 1);
    EXPECT_EQ(block.back(), '~');
  }
}
