// The start-up benchmark's figures.
#include "figures.h"

#include <algorithm>
#include <cstdio>

namespace bench {

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string RatioLine(double value, double baseline, double target) {
  if (baseline <= 0) return "n/a (no baseline)";
  const double ratio = value / baseline;
  char text[96];
  std::snprintf(text, sizeof text, "%.3f x (target <= %.2f x): %s", ratio, target,
                ratio <= target ? "met" : "MISSED");
  return text;
}

std::string SizeText(std::uint64_t bytes) {
  char text[64];
  std::snprintf(text, sizeof text, "%llu bytes (%.2f MiB)", static_cast<unsigned long long>(bytes),
                static_cast<double>(bytes) / kBytesPerMiB);
  return text;
}

}  // namespace bench
