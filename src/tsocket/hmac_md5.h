// HMAC-MD5 (RFC 2104, block size 64 bytes). No Windows headers.
#pragma once
#include <cstddef>
#include <cstdint>

#include "tsocket/md5.h"

// Writes the 16-byte HMAC of the message under the key into digest.
void hmac_md5(const unsigned char* message, std::uint32_t message_length,
              const unsigned char* key, std::uint32_t key_length,
              unsigned char digest[kMd5DigestSize]);

// The same for runs of any length (a 64-bit build's texts may pass 4 GiB).
void hmac_md5_run(const unsigned char* message, std::size_t message_length,
                  const unsigned char* key, std::size_t key_length,
                  unsigned char digest[kMd5DigestSize]);
