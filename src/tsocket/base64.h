// Base64 (RFC 4648 standard alphabet, "=" as pad) group by group, with the
// size rules and block preparation for zero-terminated byte strings.
// No Windows headers, so the fuzz build can compile it natively.
//
// The writers never write "=" or a terminating zero: both come from the
// block they are given, which the caller prepares ("=" filled for the
// encoders, zero filled for the decoder) at the size the rules below give.
#pragma once
#include <cstddef>

// Encodes the next group of up to three bytes (left = bytes still to go):
// 2, 3 or 4 alphabet characters; nothing when left <= 0.
void base64_encode_group(const unsigned char* input, std::ptrdiff_t left, char* output);

// Decodes the next group of up to four characters (left = characters still
// to go) into three bytes, two when only one character is left; nothing when
// left <= 0. Characters outside the alphabet, "=" too, count as value 0.
void base64_decode_group(const char* input, std::ptrdiff_t left, unsigned char* output);

// Encodes the whole run into an "="-filled block and puts CR LF after every
// group where a running count of 3 per group is divisible by line_length
// (line_length <= 0: no breaks). Returns the characters the result holds.
std::size_t base64_encode_lines(const unsigned char* run, char* output, std::size_t length,
                                std::ptrdiff_t line_length);

// Size of the block base64_encode_lines needs: 4 per started group plus,
// with line breaks, 2 x (length / line_length) + 2.
std::size_t base64_lines_block_size(std::size_t length, std::ptrdiff_t line_length);

// 4 x ((L + 2) / 3) and 3 x ((L + 3) / 4) for a text of length L.
std::size_t base64_encoded_size(const char* text);
std::size_t base64_decoded_size(const char* text);

// New heap blocks for base64_encode / base64_decode of the text: encoded
// size + 1 bytes of "=" ending in one zero byte, or decoded size + 1 zero
// bytes. Null when memory is short; release with base64_free.
char* base64_alloc_encoded(const char* text);
unsigned char* base64_alloc_decoded(const char* text);
void base64_free(void* block);

// Encode or decode a text up to its zero byte into a block prepared as
// above, group after group, without line breaks.
void base64_encode(const char* text, char* output);
void base64_decode(const char* text, unsigned char* output);
