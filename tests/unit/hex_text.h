// Bytes as lower-case hexadecimal text, for comparing digests in tests.
#pragma once
#include <cstddef>
#include <string>

inline std::string Hex(const unsigned char* bytes, size_t size) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (size_t i = 0; i < size; ++i) {
    hex += digits[bytes[i] >> 4];
    hex += digits[bytes[i] & 15];
  }
  return hex;
}
