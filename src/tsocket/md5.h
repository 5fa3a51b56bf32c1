// MD5 message digest (RFC 1321): the running context and its routines, in
// the arrangement of the RFC's reference code. No Windows headers, so the
// fuzz build can compile it natively.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr std::size_t kMd5DigestSize = 16;
constexpr std::size_t kMd5BlockSize = 64;

// The running state of one digest. Owned by whoever computes it (a local
// value); md5_final leaves it all zero.
struct md5_context {
  std::uint32_t state_words[4];   // chaining values A, B, C, D
  std::uint32_t bit_count[2];     // message bits so far mod 2^64, low word first
  unsigned char block_buffer[kMd5BlockSize];  // start of the incomplete block
};

void md5_init(md5_context* context);
void md5_update(md5_context* context, const unsigned char* input, std::uint32_t length);
void md5_final(unsigned char digest[kMd5DigestSize], md5_context* context);
// Compresses one 64-byte block into the state words.
void md5_transform(std::uint32_t state_words[4], const unsigned char block[kMd5BlockSize]);

// md5_update over a run of any length: hands it on in pieces that fit the
// 32-bit length, so a text beyond 4 GiB on a 64-bit build is not cut short.
void md5_update_run(md5_context* context, const unsigned char* input, std::size_t length);

// Overwrites a block with zeros in a way the optimiser keeps, for state and
// key material that is about to go out of scope.
void wipe_memory(void* block, std::size_t size);
