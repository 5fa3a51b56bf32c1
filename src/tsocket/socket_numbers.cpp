// Numbers handed to the socket functions: whole parts of doubles.
#include "tsocket/socket_numbers.h"

#include <climits>
#include <cmath>

namespace {
constexpr double kPortRange = 65536.0;
}

std::optional<std::uint16_t> PortBits(double port) {
  if (!std::isfinite(port)) return std::nullopt;
  // fmod of the whole part is exact for every double, so this is the low
  // 16 bits of the integer, negative values in two's complement.
  double low = std::fmod(std::trunc(port), kPortRange);
  if (low < 0) low += kPortRange;
  return static_cast<std::uint16_t>(low);
}

int WholeInt(double value) {
  if (std::isnan(value)) return 0;
  double whole = std::trunc(value);
  if (whole <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (whole >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(whole);
}
