// The handle text: a socket handle as a text of its four bytes.
#include "tsocket/handle_text.h"

#include <cstdint>

namespace {

// Four bytes with every bit set, which is the same bytes NoSocketMarker holds; HandleValue and
// ReadHandleText both test for this value.
constexpr std::uint32_t kNoSocketValue = 0xFFFFFFFFu;
constexpr unsigned kBitsPerByte = 8;
constexpr std::uint32_t kByteMask = 0xFFu;

// Maps INVALID_SOCKET to all 32 bits set on its own test, so the marker does not depend on how the
// wider value is cut down.
std::uint32_t HandleValue(SOCKET handle) {
  if (handle == INVALID_SOCKET) return kNoSocketValue;
  return static_cast<std::uint32_t>(handle);  // low 32 bits: see the header
}

}  // namespace

const std::string& NoSocketMarker() {
  static const std::string marker(kHandleTextLength, static_cast<char>(0xFF));
  return marker;
}

std::string MakeHandleText(SOCKET handle) {
  std::string text(kHandleTextLength, '\0');
  WriteHandleText(text, handle);
  return text;
}

void WriteHandleText(std::string& text, SOCKET handle) {
  if (text.size() < kHandleTextLength) text.resize(kHandleTextLength, '\0');
  std::uint32_t value = HandleValue(handle);
  // Byte i takes bits 8i to 8i+7, so handle 80 (0x50) gives the bytes 0x50, 0, 0, 0.
  for (std::size_t i = 0; i < kHandleTextLength; ++i)
    text[i] = static_cast<char>((value >> (kBitsPerByte * i)) & kByteMask);
}

SOCKET ReadHandleText(const std::string& text) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < kHandleTextLength && i < text.size(); ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << (kBitsPerByte * i);
  // Four 0xFF bytes read back as INVALID_SOCKET rather than as the zero-extended value 0xFFFFFFFF.
  if (value == kNoSocketValue) return INVALID_SOCKET;
  return static_cast<SOCKET>(value);
}
