// HMAC-MD5 over the MD5 routines: a key longer than a block is first
// replaced by its digest, then inner and outer padded-key digests.
#include "tsocket/hmac_md5.h"

#include <cstring>

namespace {
constexpr unsigned char kInnerPad = 0x36;
constexpr unsigned char kOuterPad = 0x5c;
}  // namespace

// Widens the 32-bit lengths and passes them to hmac_md5_run, which does all the work.
void hmac_md5(const unsigned char* message, std::uint32_t message_length,
              const unsigned char* key, std::uint32_t key_length,
              unsigned char digest[kMd5DigestSize]) {
  hmac_md5_run(message, message_length, key, key_length, digest);
}

void hmac_md5_run(const unsigned char* message, std::size_t message_length,
                  const unsigned char* key, std::size_t key_length,
                  unsigned char digest[kMd5DigestSize]) {
  unsigned char key_digest[kMd5DigestSize];
  // Only a key longer than 64 bytes is replaced by its 16-byte digest; a key of exactly 64 bytes
  // is used as it is.
  if (key_length > kMd5BlockSize) {
    md5_context context;
    md5_init(&context);
    md5_update_run(&context, key, key_length);
    md5_final(key_digest, &context);
    key = key_digest;
    key_length = kMd5DigestSize;
  }

  // Zero-initialised so that a key shorter than a block is padded with zeros before the pads are
  // XORed in.
  unsigned char inner_block[kMd5BlockSize] = {};
  unsigned char outer_block[kMd5BlockSize] = {};
  // An empty key copies nothing, so both blocks become 64 bytes of pure pad value.
  if (key_length > 0) {
    std::memcpy(inner_block, key, key_length);
    std::memcpy(outer_block, key, key_length);
  }
  for (std::size_t i = 0; i < kMd5BlockSize; ++i) {
    inner_block[i] ^= kInnerPad;
    outer_block[i] ^= kOuterPad;
  }

  // The inner digest covers the inner block followed by the message; the outer digest below covers
  // the outer block followed by this inner digest.
  unsigned char inner_digest[kMd5DigestSize];
  md5_context context;
  md5_init(&context);
  md5_update(&context, inner_block, kMd5BlockSize);
  md5_update_run(&context, message, message_length);
  md5_final(inner_digest, &context);

  md5_init(&context);
  md5_update(&context, outer_block, kMd5BlockSize);
  md5_update(&context, inner_digest, kMd5DigestSize);
  md5_final(digest, &context);

  // The padded keys and the hashed key are key material.
  wipe_memory(key_digest, sizeof key_digest);
  wipe_memory(inner_block, sizeof inner_block);
  wipe_memory(outer_block, sizeof outer_block);
  wipe_memory(inner_digest, sizeof inner_digest);
}
