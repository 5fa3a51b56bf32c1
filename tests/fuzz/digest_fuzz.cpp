// Fuzz target for the base64, MD5 and HMAC-MD5 routines, built natively
// with clang's fuzzer, address and undefined-behaviour sanitizers. Every
// routine gets a block of exactly the size its rule names, so a write or
// read past it stops the run; the properties below stop it with abort().
//
// Input: byte 0 picks the line length, bytes 1-8 also serve as a double
// line length, the rest is the text.
#include "tsocket/base64.h"
#include "tsocket/digest_functions.h"
#include "tsocket/hmac_md5.h"
#include "tsocket/md5.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kHeaderSize = 1;
constexpr int kSmallLineLengths = 80;
constexpr int kNegativeLineLengths = 8;

void require(bool ok) {
  if (!ok) std::abort();
}

std::size_t groups(std::size_t length, std::size_t per_group) {
  return length / per_group + (length % per_group != 0 ? 1 : 0);
}

std::string without_breaks(const std::string& text) {
  std::string plain;
  for (char c : text)
    if (c != '\r' && c != '\n') plain += c;
  return plain;
}

// A heap copy of exactly the bytes and one terminating zero, so the
// sanitizer sees the true end of the text.
char* terminated_copy(const unsigned char* data, std::size_t length) {
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (length > 0) std::memcpy(copy, data, length);
  copy[length] = '\0';
  return copy;
}

void check_encoder(const unsigned char* text, std::size_t length, std::ptrdiff_t line_length) {
  const std::size_t size = base64_lines_block_size(length, line_length);
  char* block = static_cast<char*>(std::malloc(size + 1));
  std::memset(block, '=', size);
  const std::size_t written = base64_encode_lines(text, block, length, line_length);
  require(written <= size);
  base64_free(block);
}

// The decoder's group routine on a run with no terminator: it may read only
// the characters it is told are left.
void check_decode_groups(const unsigned char* data, std::size_t length) {
  if (length == 0) return;
  char* run = static_cast<char*>(std::malloc(length));
  std::memcpy(run, data, length);
  unsigned char* block = static_cast<unsigned char*>(std::calloc(3 * groups(length, 4), 1));
  for (std::size_t pos = 0, out = 0; pos < length; pos += 4, out += 3)
    base64_decode_group(run + pos, static_cast<std::ptrdiff_t>(length - pos), block + out);
  std::free(block);
  std::free(run);
}

void check_zero_terminated(const unsigned char* data, std::size_t length) {
  char* text = terminated_copy(data, length);
  const std::size_t text_length = std::strlen(text);

  char* encoded = base64_alloc_encoded(text);
  require(encoded != nullptr);
  base64_encode(text, encoded);
  require(std::strlen(encoded) == base64_encoded_size(text));

  // Decoding into exactly the size rule, without the spare byte.
  const std::size_t decoded_size = base64_decoded_size(text);
  unsigned char* decoded = static_cast<unsigned char*>(std::calloc(decoded_size > 0 ? decoded_size : 1, 1));
  base64_decode(text, decoded);
  unsigned char* prepared = base64_alloc_decoded(text);
  require(prepared != nullptr);
  base64_decode(text, prepared);
  require(std::memcmp(decoded, prepared, decoded_size) == 0 && prepared[decoded_size] == 0);

  // Encoded then decoded gives the text back, zero-padded to whole groups.
  unsigned char* round = base64_alloc_decoded(encoded);
  base64_decode(encoded, round);
  require(std::memcmp(round, text, text_length) == 0);
  for (std::size_t i = text_length; i < base64_decoded_size(encoded); ++i) require(round[i] == 0);

  base64_free(round);
  base64_free(prepared);
  std::free(decoded);
  base64_free(encoded);
  std::free(text);
}

void check_functions(const std::string& text, double line_length) {
  const std::string plain = BASE64ENCODE(text);
  require(plain.size() == (text.empty() ? 0 : 4 * groups(text.size(), 3)));
  require(without_breaks(BASE64ENCODE(text, line_length)) == plain);

  const std::string decoded = BASE64DECODE(text);
  require(decoded.size() == (text.empty() ? 0 : 3 * groups(text.size(), 4)));
  if (!text.empty()) {
    const std::string back = BASE64DECODE(plain);
    require(back.compare(0, text.size(), text) == 0);
    require(back.find_first_not_of('\0', text.size()) == std::string::npos);
  }

  const std::string hex = MD5HEXDIGEST(text);
  require(hex.size() == 32 && hex.find_first_not_of("0123456789abcdef") == std::string::npos);

  // User name, key and challenge cut from the text at its first two thirds.
  const std::string user = text.substr(0, text.size() / 3);
  const std::string key = text.substr(text.size() / 3, text.size() / 3);
  const std::string challenge = text.substr(2 * (text.size() / 3));
  const std::string response = HMACMD5RESPONSE(user, key, challenge);
  require(response.size() == std::strlen(user.c_str()) + 33);
}

// The digest of the text in two pieces equals the digest in one.
void check_split_digest(const unsigned char* text, std::size_t length, std::size_t split) {
  if (split > length) split = length;
  unsigned char whole[kMd5DigestSize], pieces[kMd5DigestSize];
  md5_context context;
  md5_init(&context);
  md5_update(&context, text, static_cast<std::uint32_t>(length));
  md5_final(whole, &context);
  md5_init(&context);
  md5_update(&context, text, static_cast<std::uint32_t>(split));
  md5_update(&context, text + split, static_cast<std::uint32_t>(length - split));
  md5_final(pieces, &context);
  require(std::memcmp(whole, pieces, sizeof whole) == 0);

  unsigned char mac[kMd5DigestSize];
  hmac_md5(text + split, static_cast<std::uint32_t>(length - split), text,
           static_cast<std::uint32_t>(split), mac);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeaderSize) return 0;
  const int selector = data[0];
  const unsigned char* text = data + kHeaderSize;
  const std::size_t length = size - kHeaderSize;

  double line_length = selector % kSmallLineLengths - kNegativeLineLengths;
  if (length >= sizeof(double) && selector >= kSmallLineLengths)
    std::memcpy(&line_length, text, sizeof line_length);  // NaN, infinities, huge, fractions

  // Straight from the fuzzer's own buffer, which ends exactly at the input.
  check_encoder(text, length, selector % kSmallLineLengths - kNegativeLineLengths);
  check_decode_groups(text, length);
  check_zero_terminated(text, length);
  check_functions(std::string(reinterpret_cast<const char*>(text), length), line_length);
  check_split_digest(text, length, static_cast<std::size_t>(selector) * 3);
  return 0;
}
