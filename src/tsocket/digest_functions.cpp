// The four digest and encoding functions over the MD5, HMAC-MD5 and base64
// routines. Each builds its result in one buffer sized before the work.
#include "tsocket/digest_functions.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "tsocket/base64.h"
#include "tsocket/hmac_md5.h"
#include "tsocket/md5.h"

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr int kNibbleBits = 4;
constexpr unsigned char kNibbleMask = 0x0f;
constexpr std::size_t kHexDigestSize = 2 * kMd5DigestSize;
constexpr char kResponseSeparator = ' ';
constexpr std::size_t kDecodedPerGroup = 3;
constexpr std::size_t kEncodedPerGroup = 4;

void write_hex(const unsigned char digest[kMd5DigestSize], char* output) {
  for (std::size_t i = 0; i < kMd5DigestSize; ++i) {
    output[2 * i] = kHexDigits[digest[i] >> kNibbleBits];
    output[2 * i + 1] = kHexDigits[digest[i] & kNibbleMask];
  }
}

const unsigned char* bytes_of(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// The whole part of the line length. Not-a-number and anything at or below
// zero mean no breaks; a length beyond the text's own breaks nowhere, so it
// is held at one more than the highest running count the text can reach
// (which also keeps the conversion from overflowing).
std::ptrdiff_t whole_line_length(std::optional<double> line_length, std::size_t text_length) {
  if (!line_length || std::isnan(*line_length) || *line_length < 1.0) return 0;
  const double no_break = static_cast<double>(text_length) + kDecodedPerGroup;
  if (*line_length >= no_break) return static_cast<std::ptrdiff_t>(text_length + kDecodedPerGroup);
  return static_cast<std::ptrdiff_t>(std::trunc(*line_length));
}

}  // namespace

std::string MD5HEXDIGEST(const std::optional<std::string>& text) {
  if (!text) return "";
  md5_context context;
  md5_init(&context);
  md5_update_run(&context, bytes_of(*text), text->size());
  unsigned char digest[kMd5DigestSize];
  md5_final(digest, &context);

  std::string result(kHexDigestSize, '\0');
  write_hex(digest, &result[0]);
  return result;
}

std::string BASE64ENCODE(const std::optional<std::string>& text, std::optional<double> lineLength) {
  if (!text || text->empty()) return "";
  const std::size_t length = text->size();
  const std::ptrdiff_t line_length = whole_line_length(lineLength, length);

  // The "=" fill gives the pad of a short last group.
  std::string result(base64_lines_block_size(length, line_length), '=');
  const std::size_t written = base64_encode_lines(bytes_of(*text), &result[0], length, line_length);
  result.resize(written);
  return result;
}

std::string BASE64DECODE(const std::optional<std::string>& text) {
  if (!text || text->empty()) return "";
  const std::size_t length = text->size();
  const std::size_t groups = length / kEncodedPerGroup + (length % kEncodedPerGroup != 0 ? 1 : 0);

  // Sized for the full length; decoding stops at the first zero byte, so
  // the rest stays zero.
  std::string result(kDecodedPerGroup * groups, '\0');
  base64_decode(text->c_str(), reinterpret_cast<unsigned char*>(&result[0]));
  return result;
}

std::string HMACMD5RESPONSE(const std::optional<std::string>& userName,
                            const std::optional<std::string>& key,
                            const std::optional<std::string>& challenge) {
  if (!userName || !key || !challenge) return "";
  const std::size_t user_length = std::strlen(userName->c_str());
  const std::size_t key_length = std::strlen(key->c_str());
  const std::size_t challenge_length = std::strlen(challenge->c_str());

  unsigned char digest[kMd5DigestSize];
  hmac_md5_run(bytes_of(*challenge), challenge_length, bytes_of(*key), key_length, digest);

  std::string result(user_length + 1 + kHexDigestSize, '\0');
  std::memcpy(&result[0], userName->data(), user_length);
  result[user_length] = kResponseSeparator;
  write_hex(digest, &result[user_length + 1]);
  return result;
}
