// Base64 conversion group by group, with the shared alphabet and the
// 128-entry decode table indexed by a character's low seven bits.
#include "tsocket/base64.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// A character's index is its six-bit value: 'A' is 0 and '/' is 63.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kAlphabetSize = 64;
constexpr std::size_t kDecodeTableSize = 128;
constexpr unsigned char kLowSevenBits = 0x7f;
constexpr unsigned char kSixBits = 0x3f;
constexpr std::ptrdiff_t kBytesPerGroup = 3;
constexpr std::ptrdiff_t kCharsPerGroup = 4;
constexpr char kPadChar = '=';
constexpr char kLineBreak[] = "\r\n";
constexpr std::size_t kLineBreakSize = 2;

// Alphabet characters give their values; everything else, "=" included, 0.
constexpr std::array<unsigned char, kDecodeTableSize> make_decode_table() {
  // Zero-initialised, so every entry the loop does not set decodes to 0.
  std::array<unsigned char, kDecodeTableSize> table{};
  for (std::size_t value = 0; value < kAlphabetSize; ++value)
    table[static_cast<unsigned char>(kAlphabet[value])] = static_cast<unsigned char>(value);
  return table;
}
constexpr std::array<unsigned char, kDecodeTableSize> kDecodeTable = make_decode_table();

unsigned decode_char(char c) {
  // Masking makes a byte above 127 read the entry of its low seven bits, e.g. 0xC1 decodes like
  // 'A'. An invalid character adds zero bits rather than failing.
  return kDecodeTable[static_cast<unsigned char>(c) & kLowSevenBits];
}

// 4 per started group of 3 and 3 per started group of 4, written so that
// no intermediate sum can wrap.
std::size_t started_groups(std::size_t length, std::size_t group) {
  // For example, 7 bytes in groups of 3 give 2 + 1 = 3 groups, hence 12 characters.
  return length / group + (length % group != 0 ? 1 : 0);
}

}  // namespace

void base64_encode_group(const unsigned char* input, std::ptrdiff_t left, char* output) {
  // left is the count of bytes remaining from input and may exceed 3; only the first three are
  // read.
  if (left <= 0) return;
  const unsigned b0 = input[0];
  const unsigned b1 = left >= 2 ? input[1] : 0;
  const unsigned b2 = left >= 3 ? input[2] : 0;
  // For example, "M" (77): 77 >> 2 = 19 gives 'T', and (77 << 4) & 63 = 16 gives 'Q'. With one
  // byte left, output[2] and output[3] are not written, so a buffer pre-filled with '=' reads
  // "TQ==".
  output[0] = kAlphabet[b0 >> 2];
  output[1] = kAlphabet[((b0 << 4) | (b1 >> 4)) & kSixBits];
  if (left >= 2) output[2] = kAlphabet[((b1 << 2) | (b2 >> 6)) & kSixBits];
  if (left >= 3) output[3] = kAlphabet[b2 & kSixBits];
}

void base64_decode_group(const char* input, std::ptrdiff_t left, unsigned char* output) {
  if (left <= 0) return;
  const unsigned x1 = decode_char(input[0]);
  const unsigned x2 = left >= 2 ? decode_char(input[1]) : 0;
  const unsigned x3 = left >= 3 ? decode_char(input[2]) : 0;
  const unsigned x4 = left >= 4 ? decode_char(input[3]) : 0;
  // The casts drop bits above eight, so x1 supplies the six high bits and x2 only its top two.
  output[0] = static_cast<unsigned char>(x1 * 4 + x2 / 16);
  output[1] = static_cast<unsigned char>(x2 * 16 + x3 / 4);
  if (left >= 2) output[2] = static_cast<unsigned char>(x3 * 64 + x4);
}

std::size_t base64_encode_lines(const unsigned char* run, char* output, std::size_t length,
                                std::ptrdiff_t line_length) {
  // A zero or negative line length means no line breaks at all.
  const std::size_t break_every = line_length > 0 ? static_cast<std::size_t>(line_length) : 0;
  std::size_t written = 0;
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < length; pos += kBytesPerGroup) {
    base64_encode_group(run + pos, static_cast<std::ptrdiff_t>(length - pos), output + written);
    written += kCharsPerGroup;
    if (break_every == 0) continue;
    // Every group counts three, the short last one too.
    count += kBytesPerGroup;
    // With line_length 57 a break follows every 19 groups, i.e. 76 characters per line. A length
    // that is not a multiple of 3 breaks only where the running count reaches a multiple of it.
    if (count % break_every == 0) {
      std::memcpy(output + written, kLineBreak, kLineBreakSize);
      written += kLineBreakSize;
    }
  }
  return written;
}

std::size_t base64_lines_block_size(std::size_t length, std::ptrdiff_t line_length) {
  // Two characters are reserved per full line_length of input, plus one more pair. For example,
  // 100 bytes at 57 give 136 + 2 + 2 = 140.
  std::size_t size = kCharsPerGroup * started_groups(length, kBytesPerGroup);
  if (line_length > 0)
    size += kLineBreakSize * (length / static_cast<std::size_t>(line_length)) + kLineBreakSize;
  return size;
}

std::size_t base64_encoded_size(const char* text) {
  return kCharsPerGroup * started_groups(std::strlen(text), kBytesPerGroup);
}

std::size_t base64_decoded_size(const char* text) {
  return kBytesPerGroup * started_groups(std::strlen(text), kCharsPerGroup);
}

char* base64_alloc_encoded(const char* text) {
  // A text so long that its encoded size would not fit is a shortage too.
  if (std::strlen(text) / kBytesPerGroup >= SIZE_MAX / kCharsPerGroup - 1) return nullptr;
  const std::size_t size = base64_encoded_size(text);
  // The block is pre-filled with '=' so that a short last group reads padded. The extra byte holds
  // the terminating zero, which base64_encode does not write.
  char* block = static_cast<char*>(std::malloc(size + 1));
  if (block == nullptr) return nullptr;
  std::memset(block, kPadChar, size);
  block[size] = '\0';
  return block;
}

unsigned char* base64_alloc_decoded(const char* text) {
  // The block is zero-filled with one extra byte, so the decoded bytes are always followed by a
  // zero.
  return static_cast<unsigned char*>(std::calloc(base64_decoded_size(text) + 1, 1));
}

void base64_free(void* block) { std::free(block); }

void base64_encode(const char* text, char* output) {
  const std::size_t length = std::strlen(text);
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
  // No terminator is written. output must hold base64_encoded_size(text) characters, as the block
  // from base64_alloc_encoded does.
  for (std::size_t pos = 0; pos < length; pos += kBytesPerGroup, output += kCharsPerGroup)
    base64_encode_group(bytes + pos, static_cast<std::ptrdiff_t>(length - pos), output);
}

void base64_decode(const char* text, unsigned char* output) {
  const std::size_t length = std::strlen(text);
  // Each step turns up to four characters into up to three bytes. output must hold
  // base64_decoded_size(text) bytes.
  for (std::size_t pos = 0; pos < length; pos += kCharsPerGroup, output += kBytesPerGroup)
    base64_decode_group(text + pos, static_cast<std::ptrdiff_t>(length - pos), output);
}
