// A number as the socket class's debug lines show it.
#include "tsocket/number_text.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr int kNarrowWidth = 10;
constexpr int kWideWidth = 20;
constexpr double kNarrowLimit = 999999999.0;
constexpr int kFractionDigits = 2;
constexpr std::size_t kBufferSize = 400;  // room for any double in %f
}  // namespace

std::string NumberText(double value) {
  if (value == 0) value = 0;  // no "-0"
  int width = std::fabs(value) > kNarrowLimit ? kWideWidth : kNarrowWidth;
  char buffer[kBufferSize];
  int digits = std::isfinite(value) && value == std::trunc(value) ? 0 : kFractionDigits;
  std::snprintf(buffer, sizeof buffer, "%*.*f", width, digits, value);
  return buffer;
}
