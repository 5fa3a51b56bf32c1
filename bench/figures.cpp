// The start-up benchmark's figures.
#include "figures.h"

#include <algorithm>
#include <cstdio>

namespace bench {

// Sorts its own copy and interpolates at q = 0.5; for {4, 1, 3, 2} the rank is 1.5, so the result
// is 2 + 0.5 * (3 - 2) = 2.5, the mean of the middle two.
double Median(std::vector<double> values) { return Quantile(std::move(values), 0.5); }

double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // The rank is on a 0-based scale: with 5 values and q = 0.25 it is 1.0, so below = 1, part = 0,
  // and the result is exactly values[1].
  const double rank = q * static_cast<double>(values.size() - 1);
  const size_t below = static_cast<size_t>(rank);
  // Covers q = 1 and a single value, where below + 1 would step past the end.
  if (below + 1 >= values.size()) return values.back();
  const double part = rank - static_cast<double>(below);
  return values[below] + part * (values[below + 1] - values[below]);
}

std::string RatioLine(const std::vector<double>& perRound, const std::string& difference,
                      std::optional<double> target) {
  if (perRound.empty()) return "n/a (no round with both runs)";
  const double median = Median(perRound);
  char text[160];
  // n counts what the first part wrote, so the verdict is appended right after it; only the median
  // decides the verdict, not the quartiles.
  int n = std::snprintf(text, sizeof text, "%.3f x  [%.3f .. %.3f]  (%s)   ", median, Quantile(perRound, 0.25),
                        Quantile(perRound, 0.75), difference.c_str());
  if (target)
    std::snprintf(text + n, sizeof text - n, "target <= %.2f x: %s", *target, median <= *target ? "met" : "MISSED");
  else
    std::snprintf(text + n, sizeof text - n, "information");
  return text;
}

std::string SizeText(std::uint64_t bytes) {
  char text[64];
  std::snprintf(text, sizeof text, "%llu bytes (%.2f MiB)", static_cast<unsigned long long>(bytes),
                static_cast<double>(bytes) / kBytesPerMiB);
  return text;
}

}  // namespace bench
