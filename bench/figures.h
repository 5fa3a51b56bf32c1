// The start-up benchmark's figures: medians and the target lines it prints.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// The median of `values` (the mean of the middle two for an even count);
// 0 for none.
double Median(std::vector<double> values);

// "1.06 x (target <= 1.10 x): met" or "...: MISSED"; "n/a" when the baseline is 0.
std::string RatioLine(double value, double baseline, double target);

// "812544 bytes (0.77 MiB)".
std::string SizeText(std::uint64_t bytes);

constexpr double kBytesPerKiB = 1024.0;
constexpr double kBytesPerMiB = 1024.0 * 1024.0;

}  // namespace bench
