// HMAC-MD5 and the response text: RFC 2202's cases, RFC 2195's CRAM-MD5
// example, the key length limits, zero bytes and absent arguments.
#include "tsocket/digest_functions.h"
#include "tsocket/hmac_md5.h"
#include "tsocket/md5.h"

#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "hex_text.h"

using namespace std::string_literals;

namespace {

// Gives the string's bytes, zero bytes included, as the unsigned bytes the digest functions take.
// The pointer is valid only while s lives.
const unsigned char* Bytes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// Hashes the full std::string lengths, so zero bytes inside the key or message count here, unlike
// in HMACMD5RESPONSE.
std::string Hmac(const std::string& message, const std::string& key) {
  unsigned char digest[kMd5DigestSize];
  hmac_md5(Bytes(message), static_cast<uint32_t>(message.size()), Bytes(key),
           static_cast<uint32_t>(key.size()), digest);
  return Hex(digest, sizeof digest);
}

// Returns the raw MD5 digest bytes, not hex, so the result can be used as an HMAC key in the
// long-key test.
std::string Md5Bytes(const std::string& text) {
  md5_context context;
  md5_init(&context);
  md5_update(&context, Bytes(text), static_cast<uint32_t>(text.size()));
  unsigned char digest[kMd5DigestSize];
  md5_final(digest, &context);
  return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

// Bytes (first + step i) mod 256.
std::string ByteRun(size_t length, unsigned first, unsigned step) {
  std::string s(length, '\0');
  // The & 0xff wraps the value into a byte: for length 100, first 7 and step 11, the last byte is
  // (7 + 11·99) & 0xff = 1096 & 255 = 72.
  for (size_t i = 0; i < length; ++i) s[i] = static_cast<char>((first + step * i) & 0xff);
  return s;
}

struct HmacCase { std::string key, message, hex; };
// The case name holds the key length and at most 20 message characters, because many keys here are
// unprintable bytes.
void PrintTo(const HmacCase& c, std::ostream* os) {
  *os << c.key.size() << "-byte key, " << testing::PrintToString(c.message.substr(0, 20));
}

}  // namespace

class HmacMd5 : public testing::TestWithParam<HmacCase> {};

// None of these keys or messages holds a zero byte, so the response text
// must carry the same digits.
TEST_P(HmacMd5, DigestAndResponseText) {
  const HmacCase& c = GetParam();
  EXPECT_EQ(Hmac(c.message, c.key), c.hex);
  // The response is the user name, one space, then the same hex digest.
  EXPECT_EQ(HMACMD5RESPONSE("user", c.key, c.message), "user " + c.hex);
}

// These are the seven HMAC-MD5 cases of RFC 2202. The last two use an 80-byte key, longer than
// MD5's 64-byte block.
INSTANTIATE_TEST_SUITE_P(Rfc2202, HmacMd5, testing::Values(
  HmacCase{std::string(16, '\x0b'), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
  HmacCase{"Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
  HmacCase{std::string(16, '\xaa'), std::string(50, '\xdd'), "56be34521d144c88dbb8c733f0e8b3f6"},
  HmacCase{ByteRun(25, 1, 1), std::string(50, '\xcd'), "697eaf0aca3a3aea3a75164746ffaa79"},
  HmacCase{std::string(16, '\x0c'), "Test With Truncation", "56461ef2342edc00f9bab995690efd4c"},
  HmacCase{std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
           "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
  HmacCase{std::string(80, '\xaa'),
           "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
           "6f630fad67cda0ee1fb1f562db3aa53e"}), case_name::ByPrintTo());

// A block-sized key is used as it is; the empty key and message too.
INSTANTIATE_TEST_SUITE_P(KeyLimits, HmacMd5, testing::Values(
  HmacCase{ByteRun(64, 5, 3), "msg", "29f902e459922bedbe9d90e30b9b9e59"},
  HmacCase{"", "", "74e6f7298a9c2d168935f58c001bad88"},
  HmacCase{"key", "", "63530468a04e386459855da0063b6596"},
  HmacCase{"", "msg", "b2ae05c8691899567c99aa3ee7fdd54c"}), case_name::ByPrintTo());

TEST(HmacMd5Key, LongerThanBlockActsAsItsDigest) {
  // Every one of these lengths exceeds one block, so each key must give the same HMAC as its own
  // MD5 digest used as the key.
  for (size_t length : {65, 100, 200}) {
    const std::string key = ByteRun(length, 7, 11);
    EXPECT_EQ(Hmac("challenge", key), Hmac("challenge", Md5Bytes(key))) << length;
  }
  // At exactly a block the key is not hashed.
  const std::string block_key = ByteRun(64, 7, 11);
  // This is EXPECT_NE: if a 64-byte key were hashed first, the two sides would agree.
  EXPECT_NE(Hmac("challenge", block_key), Hmac("challenge", Md5Bytes(block_key)));
}

// This is the CRAM-MD5 example of RFC 2195: the user is tim, the secret is the key and the
// server's challenge is the message.
TEST(HmacMd5Response, CramMd5Example) {
  EXPECT_EQ(HMACMD5RESPONSE("tim", "tanstaaftanstaaf", "<1896.697170952@postoffice.reston.mci.net>"),
            "tim b913a602c7eda7a495b4e6e7334d3890");
}

// The ""s literals keep the embedded zero bytes in the std::string. Each result equals the plain
// example, so every argument is cut at its first zero. In the last check all three arguments are
// cut to empty, giving a lone space and the empty-key, empty-message digest.
TEST(HmacMd5Response, EachArgumentEndsAtItsFirstZeroByte) {
  const std::string expected = "tim b913a602c7eda7a495b4e6e7334d3890";
  EXPECT_EQ(HMACMD5RESPONSE("tim\0 extra"s, "tanstaaftanstaaf",
                            "<1896.697170952@postoffice.reston.mci.net>"), expected);
  EXPECT_EQ(HMACMD5RESPONSE("tim", "tanstaaftanstaaf\0xyz"s,
                            "<1896.697170952@postoffice.reston.mci.net>"), expected);
  EXPECT_EQ(HMACMD5RESPONSE("tim", "tanstaaftanstaaf",
                            "<1896.697170952@postoffice.reston.mci.net>\0tail"s), expected);
  EXPECT_EQ(HMACMD5RESPONSE("\0tim"s, "\0"s, "\0x"s), " 74e6f7298a9c2d168935f58c001bad88");
}

TEST(HmacMd5Response, LengthIsUserNamePlus33) {
  EXPECT_EQ(HMACMD5RESPONSE("", "", ""), " 74e6f7298a9c2d168935f58c001bad88");
  const std::string user(300, 'u');
  const std::string response = HMACMD5RESPONSE(user, "k", "c");
  // A 300-character user gives 300 + 1 space + 32 hex digits = 333 characters, so the user name is
  // never shortened.
  ASSERT_EQ(response.size(), user.size() + 33);
  EXPECT_EQ(response.substr(0, 301), user + " ");
  EXPECT_EQ(response.find_first_not_of("0123456789abcdef", 301), std::string::npos);
}

// The arguments are optional: leaving any one out, by nullopt or by omitting trailing ones, gives
// the empty string instead of a digest.
TEST(HmacMd5Response, AnyArgumentAbsentGivesEmptyText) {
  EXPECT_EQ(HMACMD5RESPONSE(), "");
  EXPECT_EQ(HMACMD5RESPONSE(std::nullopt, "k", "c"), "");
  EXPECT_EQ(HMACMD5RESPONSE("u", std::nullopt, "c"), "");
  EXPECT_EQ(HMACMD5RESPONSE("u", "k"), "");
}
