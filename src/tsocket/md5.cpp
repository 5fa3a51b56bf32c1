// MD5 (RFC 1321), laid out like the RFC's reference code: four auxiliary
// functions, one step routine per round, an unrolled 64-step transform, and
// little-endian word packing helpers.
#include "tsocket/md5.h"

#include <cstring>

namespace {

// Initial chaining values.
constexpr std::uint32_t kInitA = 0x67452301;
constexpr std::uint32_t kInitB = 0xefcdab89;
constexpr std::uint32_t kInitC = 0x98badcfe;
constexpr std::uint32_t kInitD = 0x10325476;

// Rotation amounts of each round's four steps.
constexpr int S11 = 7, S12 = 12, S13 = 17, S14 = 22;
// Each round cycles through its four amounts, one per step, over its 16 steps.
constexpr int S21 = 5, S22 = 9, S23 = 14, S24 = 20;
constexpr int S31 = 4, S32 = 11, S33 = 16, S34 = 23;
constexpr int S41 = 6, S42 = 10, S43 = 15, S44 = 21;

constexpr std::size_t kWordsPerBlock = 16;
// The bit count as two 32-bit words, written little-endian after the pad.
constexpr std::size_t kLengthFieldSize = 8;
// The pad runs the message up to this many bytes modulo the block size.
constexpr std::uint32_t kPadTarget = 56;
// Shifting a byte count left by 3 multiplies it by 8: 10 bytes give 80 bits.
constexpr int kBitsPerByteShift = 3;       // bytes to bits
// The bits that fall off the top when a 32-bit byte count is multiplied by 8; they are carried
// into the high count word.
constexpr int kLengthHighBitsShift = 29;   // the 32-bit length's top three bits
// Keeps the byte count modulo 64, which is the position within the current block.
constexpr std::uint32_t kBlockIndexMask = 0x3f;

// One 0x80 byte, then zeros.
constexpr unsigned char kPadBlock[kMd5BlockSize] = {0x80};

inline std::uint32_t F(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & y) | (~x & z); }
inline std::uint32_t G(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & z) | (y & ~z); }
inline std::uint32_t H(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; }
inline std::uint32_t I(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return y ^ (x | ~z); }

// Every call in this file passes an n from 4 to 23, so neither shift reaches 32.
inline std::uint32_t rotate_left(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Each step adds the round function, one message word and a constant to a, rotates the sum by s,
// adds b and stores the result in a in place.
inline void FF(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
               std::uint32_t x, int s, std::uint32_t ac) {
  a = rotate_left(a + F(b, c, d) + x + ac, s) + b;
}
inline void GG(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
               std::uint32_t x, int s, std::uint32_t ac) {
  a = rotate_left(a + G(b, c, d) + x + ac, s) + b;
}
inline void HH(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
               std::uint32_t x, int s, std::uint32_t ac) {
  a = rotate_left(a + H(b, c, d) + x + ac, s) + b;
}
inline void II(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
               std::uint32_t x, int s, std::uint32_t ac) {
  a = rotate_left(a + I(b, c, d) + x + ac, s) + b;
}

// Words to bytes, least significant byte first; length in bytes.
void encode_words(unsigned char* output, const std::uint32_t* input, std::size_t length) {
  // Every call passes a multiple of 4 (8 or 16 bytes); 0x67452301 is written as 01 23 45 67.
  for (std::size_t i = 0, j = 0; j < length; ++i, j += 4) {
    output[j] = static_cast<unsigned char>(input[i]);
    output[j + 1] = static_cast<unsigned char>(input[i] >> 8);
    output[j + 2] = static_cast<unsigned char>(input[i] >> 16);
    output[j + 3] = static_cast<unsigned char>(input[i] >> 24);
  }
}

// Bytes to words, least significant byte first; length in bytes.
void decode_words(std::uint32_t* output, const unsigned char* input, std::size_t length) {
  // Only called with a 64-byte block, giving 16 words.
  for (std::size_t i = 0, j = 0; j < length; ++i, j += 4)
    output[i] = static_cast<std::uint32_t>(input[j]) |
                (static_cast<std::uint32_t>(input[j + 1]) << 8) |
                (static_cast<std::uint32_t>(input[j + 2]) << 16) |
                (static_cast<std::uint32_t>(input[j + 3]) << 24);
}

}  // namespace

void wipe_memory(void* block, std::size_t size) {
  // Writing through a volatile pointer makes each zero store an observable access, so it is not
  // dropped as a dead store.
  volatile unsigned char* p = static_cast<volatile unsigned char*>(block);
  while (size--) *p++ = 0;
}

// Must precede any md5_update, including reuse after md5_final, which leaves the context all zero.
void md5_init(md5_context* context) {
  context->bit_count[0] = context->bit_count[1] = 0;
  context->state_words[0] = kInitA;
  context->state_words[1] = kInitB;
  context->state_words[2] = kInitC;
  context->state_words[3] = kInitD;
}

void md5_update(md5_context* context, const unsigned char* input, std::uint32_t length) {
  if (length == 0) return;
  // The bytes already buffered, taken from the count before this input is added: after 70 bytes,
  // 560 bits >> 3 is 70, and 70 & 63 is 6.
  std::uint32_t index = (context->bit_count[0] >> kBitsPerByteShift) & kBlockIndexMask;
  const std::uint32_t bits = length << kBitsPerByteShift;
  context->bit_count[0] += bits;
  // Unsigned addition wrapped if the sum is smaller than what was added, so one is carried into
  // the high word.
  if (context->bit_count[0] < bits) ++context->bit_count[1];
  context->bit_count[1] += length >> kLengthHighBitsShift;

  // Bytes still needed to complete the buffered block: 58 when 6 are buffered.
  const std::uint32_t part = kMd5BlockSize - index;
  std::uint32_t done = 0;
  // With 6 buffered and 200 new bytes, 58 complete the buffer, blocks start at offsets 58 and 122,
  // and 14 bytes remain to be buffered (206 = 3 x 64 + 14).
  if (length >= part) {
    std::memcpy(&context->block_buffer[index], input, part);
    md5_transform(context->state_words, context->block_buffer);
    // Whole blocks straight from the caller's bytes; written as a count of
    // what is left so it cannot wrap near the 32-bit limit.
    for (done = part; length - done >= kMd5BlockSize; done += kMd5BlockSize)
      md5_transform(context->state_words, &input[done]);
    index = 0;
  }
  // Fewer than a block's worth is left here; it waits in the buffer for the next update or for
  // md5_final.
  std::memcpy(&context->block_buffer[index], &input[done], length - done);
}

void md5_update_run(md5_context* context, const unsigned char* input, std::size_t length) {
  // The largest length md5_update accepts; a run of exactly this size goes in one call, and an
  // empty run reaches md5_update's early return.
  constexpr std::size_t kLargestPiece = UINT32_MAX;
  while (length > kLargestPiece) {
    md5_update(context, input, static_cast<std::uint32_t>(kLargestPiece));
    input += kLargestPiece;
    length -= kLargestPiece;
  }
  md5_update(context, input, static_cast<std::uint32_t>(length));
}

void md5_final(unsigned char digest[kMd5DigestSize], md5_context* context) {
  unsigned char bits[kLengthFieldSize];
  // The count is taken before padding because the pad and length updates below add to it.
  encode_words(bits, context->bit_count, kLengthFieldSize);

  const std::uint32_t index = (context->bit_count[0] >> kBitsPerByteShift) & kBlockIndexMask;
  // Pads up to 56 mod 64 so the 8 length bytes end a block: index 6 gives 50, 56 gives 64 and 60
  // gives 60, so the pad is always 1 to 64 bytes.
  const std::uint32_t pad_length =
      index < kPadTarget ? kPadTarget - index : kMd5BlockSize + kPadTarget - index;
  md5_update(context, kPadBlock, pad_length);
  // These 8 bytes complete the final block, so this update runs the last transform and leaves
  // nothing buffered.
  md5_update(context, bits, kLengthFieldSize);

  encode_words(digest, context->state_words, kMd5DigestSize);
  // Clears the state and the buffered message bytes; the context needs md5_init before it is used
  // again.
  wipe_memory(context, sizeof *context);
}

void md5_transform(std::uint32_t state_words[4], const unsigned char block[kMd5BlockSize]) {
  // Works on copies; the results are added back into state_words only at the end.
  std::uint32_t a = state_words[0], b = state_words[1], c = state_words[2], d = state_words[3];
  std::uint32_t x[kWordsPerBlock];
  decode_words(x, block, kMd5BlockSize);

  // Round 1
  FF(a, b, c, d, x[0], S11, 0xd76aa478);
  // The four variables swap roles on each step, so the steps write a, d, c and b in turn; round 1
  // takes the words in order.
  FF(d, a, b, c, x[1], S12, 0xe8c7b756);
  FF(c, d, a, b, x[2], S13, 0x242070db);
  FF(b, c, d, a, x[3], S14, 0xc1bdceee);
  FF(a, b, c, d, x[4], S11, 0xf57c0faf);
  FF(d, a, b, c, x[5], S12, 0x4787c62a);
  FF(c, d, a, b, x[6], S13, 0xa8304613);
  FF(b, c, d, a, x[7], S14, 0xfd469501);
  FF(a, b, c, d, x[8], S11, 0x698098d8);
  FF(d, a, b, c, x[9], S12, 0x8b44f7af);
  FF(c, d, a, b, x[10], S13, 0xffff5bb1);
  FF(b, c, d, a, x[11], S14, 0x895cd7be);
  FF(a, b, c, d, x[12], S11, 0x6b901122);
  FF(d, a, b, c, x[13], S12, 0xfd987193);
  FF(c, d, a, b, x[14], S13, 0xa679438e);
  FF(b, c, d, a, x[15], S14, 0x49b40821);

  // Round 2
  GG(a, b, c, d, x[1], S21, 0xf61e2562);
  // Round 2 takes the words starting at 1 and stepping by 5 modulo 16.
  GG(d, a, b, c, x[6], S22, 0xc040b340);
  GG(c, d, a, b, x[11], S23, 0x265e5a51);
  GG(b, c, d, a, x[0], S24, 0xe9b6c7aa);
  GG(a, b, c, d, x[5], S21, 0xd62f105d);
  GG(d, a, b, c, x[10], S22, 0x02441453);
  GG(c, d, a, b, x[15], S23, 0xd8a1e681);
  GG(b, c, d, a, x[4], S24, 0xe7d3fbc8);
  GG(a, b, c, d, x[9], S21, 0x21e1cde6);
  GG(d, a, b, c, x[14], S22, 0xc33707d6);
  GG(c, d, a, b, x[3], S23, 0xf4d50d87);
  GG(b, c, d, a, x[8], S24, 0x455a14ed);
  GG(a, b, c, d, x[13], S21, 0xa9e3e905);
  GG(d, a, b, c, x[2], S22, 0xfcefa3f8);
  GG(c, d, a, b, x[7], S23, 0x676f02d9);
  GG(b, c, d, a, x[12], S24, 0x8d2a4c8a);

  // Round 3
  HH(a, b, c, d, x[5], S31, 0xfffa3942);
  // Round 3 takes the words starting at 5 and stepping by 3 modulo 16.
  HH(d, a, b, c, x[8], S32, 0x8771f681);
  HH(c, d, a, b, x[11], S33, 0x6d9d6122);
  HH(b, c, d, a, x[14], S34, 0xfde5380c);
  HH(a, b, c, d, x[1], S31, 0xa4beea44);
  HH(d, a, b, c, x[4], S32, 0x4bdecfa9);
  HH(c, d, a, b, x[7], S33, 0xf6bb4b60);
  HH(b, c, d, a, x[10], S34, 0xbebfbc70);
  HH(a, b, c, d, x[13], S31, 0x289b7ec6);
  HH(d, a, b, c, x[0], S32, 0xeaa127fa);
  HH(c, d, a, b, x[3], S33, 0xd4ef3085);
  HH(b, c, d, a, x[6], S34, 0x04881d05);
  HH(a, b, c, d, x[9], S31, 0xd9d4d039);
  HH(d, a, b, c, x[12], S32, 0xe6db99e5);
  HH(c, d, a, b, x[15], S33, 0x1fa27cf8);
  HH(b, c, d, a, x[2], S34, 0xc4ac5665);

  // Round 4
  II(a, b, c, d, x[0], S41, 0xf4292244);
  // Round 4 takes the words starting at 0 and stepping by 7 modulo 16.
  II(d, a, b, c, x[7], S42, 0x432aff97);
  II(c, d, a, b, x[14], S43, 0xab9423a7);
  II(b, c, d, a, x[5], S44, 0xfc93a039);
  II(a, b, c, d, x[12], S41, 0x655b59c3);
  II(d, a, b, c, x[3], S42, 0x8f0ccc92);
  II(c, d, a, b, x[10], S43, 0xffeff47d);
  II(b, c, d, a, x[1], S44, 0x85845dd1);
  II(a, b, c, d, x[8], S41, 0x6fa87e4f);
  II(d, a, b, c, x[15], S42, 0xfe2ce6e0);
  II(c, d, a, b, x[6], S43, 0xa3014314);
  II(b, c, d, a, x[13], S44, 0x4e0811a1);
  II(a, b, c, d, x[4], S41, 0xf7537e82);
  II(d, a, b, c, x[11], S42, 0xbd3af235);
  II(c, d, a, b, x[2], S43, 0x2ad7d2bb);
  II(b, c, d, a, x[9], S44, 0xeb86d391);

  // Adds this block's result to the chaining values modulo 2^32, so each block builds on the ones
  // before it.
  state_words[0] += a;
  state_words[1] += b;
  state_words[2] += c;
  state_words[3] += d;

  // The block's words may be message or key material.
  wipe_memory(x, sizeof x);
}
