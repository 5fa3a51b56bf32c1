// MD5: the published test suite, block and pad boundaries, split updates
// and what md5_final leaves in the context.
#include "tsocket/digest_functions.h"
#include "tsocket/md5.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "case_name.h"
#include "hex_text.h"

using namespace std::string_literals;

namespace {

// The digest computed with one md5_update per piece of the given sizes.
std::string DigestInPieces(const std::string& text, const std::vector<size_t>& pieces) {
  // Feeds the text in consecutive pieces of the given sizes. The sizes must add up to the text
  // length, which is checked after the loop. A size of 0 becomes a real empty md5_update call.
  md5_context context;
  md5_init(&context);
  size_t pos = 0;
  for (size_t piece : pieces) {
    md5_update(&context, reinterpret_cast<const unsigned char*>(text.data()) + pos,
               static_cast<uint32_t>(piece));
    pos += piece;
  }
  EXPECT_EQ(pos, text.size());
  unsigned char digest[kMd5DigestSize];
  md5_final(digest, &context);
  return Hex(digest, sizeof digest);
}

// Bytes (7 i + 1) mod 256: no runs, zero bytes included.
std::string Pattern(size_t length) {
  std::string text(length, '\0');
  // For example, i = 36 gives 253, and i = 37 gives 260 & 0xff = 4. The first zero byte is at i =
  // 73, since 7·73 + 1 = 512.
  for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>((i * 7 + 1) & 0xff);
  return text;
}

struct DigestCase { std::string text, hex; };
// A case is named by its length and first 16 bytes, because the Pattern texts are long and mostly
// unprintable.
void PrintTo(const DigestCase& c, std::ostream* os) {
  *os << c.text.size() << " bytes " << testing::PrintToString(c.text.substr(0, 16));
}

}  // namespace

class Md5Digest : public testing::TestWithParam<DigestCase> {};

TEST_P(Md5Digest, HexDigestAndSplitUpdatesAgree) {
  const DigestCase& c = GetParam();
  EXPECT_EQ(MD5HEXDIGEST(c.text), c.hex);
  const size_t n = c.text.size();
  // The whole text in one update must match MD5HEXDIGEST.
  EXPECT_EQ(DigestInPieces(c.text, {n}), c.hex);
  // A byte at a time, and splits either side of the first block boundary.
  EXPECT_EQ(DigestInPieces(c.text, std::vector<size_t>(n, 1)), c.hex);
  // The text is split at 1, 55, 63, 64 and 65 bytes, with an empty update between the halves. A
  // split point at or past the length is skipped, so for "abc" only the split at 1 runs, and the
  // empty text runs none.
  for (size_t first : {size_t{1}, size_t{55}, size_t{63}, size_t{64}, size_t{65}}) {
    if (first >= n) continue;
    EXPECT_EQ(DigestInPieces(c.text, {first, 0, n - first}), c.hex) << first;
  }
}

// RFC 1321 appendix A.5, then lengths around the pad and block limits.
INSTANTIATE_TEST_SUITE_P(Rfc1321, Md5Digest, testing::Values(
  DigestCase{"", "d41d8cd98f00b204e9800998ecf8427e"},
  DigestCase{"a", "0cc175b9c0f1b6a831c399e269772661"},
  DigestCase{"abc", "900150983cd24fb0d6963f7d28e17f72"},
  DigestCase{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
  DigestCase{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
  DigestCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
             "d174ab98d277d9f5a5611c2c9f419d9f"},
  DigestCase{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
             "57edf4a22be3c955ac49da2e2107b67a"}), case_name::ByPrintTo());

// A 55-byte text is the longest whose padding fits in one block (55 + 1 pad byte + 8 length bytes
// = 64), and 56 needs a second block. 63, 64 and 65 straddle the block end, and 119 and 120 are
// the same limit one block later.
INSTANTIATE_TEST_SUITE_P(Boundaries, Md5Digest, testing::Values(
  DigestCase{"\0"s, "93b885adfe0da089cdf634904fd59f71"},
  DigestCase{Pattern(55), "8c3eb046bcdb1f0ffe75fdbaf890cf13"},
  DigestCase{Pattern(56), "d5e0fa3122448ddd3d843a9c5ed9e839"},
  DigestCase{Pattern(57), "839d97df06aa4f2d02f931151a66111d"},
  DigestCase{Pattern(63), "1dd0d6ddeb881b118518c2881555f34b"},
  DigestCase{Pattern(64), "7b412e00d38c31b0845a4f502d39d5e3"},
  DigestCase{Pattern(65), "ba03b626aceb7b09c86c2d544afe1dce"},
  DigestCase{Pattern(119), "dac58560b386c3d5b29ebbdec5197e10"},
  DigestCase{Pattern(120), "6818845a0494b5fade3155f6a8e47b15"},
  DigestCase{Pattern(1000), "7874d3c13d4ed33f057def947e0621ef"}), case_name::ByPrintTo());

TEST(Md5HexDigest, MillionLetters) {
  // A million bytes go through one call, covering many full blocks.
  EXPECT_EQ(MD5HEXDIGEST(std::string(1000000, 'a')), "7707d6ae4e027c70eea2a935c2296f21");
}

TEST(Md5HexDigest, AbsentTextGivesEmptyText) {
  // Omitted or nullopt text gives the empty string, not the digest of the empty text.
  EXPECT_EQ(MD5HEXDIGEST(), "");
  EXPECT_EQ(MD5HEXDIGEST(std::nullopt), "");
}

TEST(Md5Context, FinalLeavesEveryByteZero) {
  md5_context context;
  md5_init(&context);
  const std::string text = Pattern(100);
  md5_update(&context, reinterpret_cast<const unsigned char*>(text.data()), 100);
  unsigned char digest[kMd5DigestSize];
  md5_final(digest, &context);
  // The context is viewed as raw bytes after md5_final. Every byte, buffer and counts included,
  // must be zero, so no message data stays in it.
  const unsigned char* raw = reinterpret_cast<const unsigned char*>(&context);
  for (size_t i = 0; i < sizeof context; ++i) ASSERT_EQ(raw[i], 0) << "byte " << i;
}

TEST(Md5Context, BitCountCarriesIntoHighWord) {
  md5_context context;
  md5_init(&context);
  context.bit_count[0] = 0xfffffff8u;  // one byte short of 2^32 bits
  const unsigned char byte = 'x';
  // Adding 8 bits to 0xfffffff8 wraps the low word to 0 and must carry 1 into bit_count[1]. The
  // next byte adds only to the low word: 0 + 8 = 8, and the high word stays 1.
  md5_update(&context, &byte, 1);
  EXPECT_EQ(context.bit_count[0], 0u);
  EXPECT_EQ(context.bit_count[1], 1u);
  md5_update(&context, &byte, 1);
  EXPECT_EQ(context.bit_count[0], 8u);
  EXPECT_EQ(context.bit_count[1], 1u);
}
