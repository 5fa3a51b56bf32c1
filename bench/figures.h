// The start-up benchmark's figures: medians, the spread of the per-round
// ratios and the verdicts it prints.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// The median of `values` (the mean of the middle two for an even count);
// 0 for none.
double Median(std::vector<double> values);

// The q-quantile (0 <= q <= 1) of `values`, interpolated linearly between
// the two nearest ranks, so that Quantile(v, 0.5) == Median(v); 0 for none.
double Quantile(std::vector<double> values, double q);

// One ratio over the rounds: "1.031 x  [1.012 .. 1.049]  (+9.2 ms)" with the
// median of the per-round ratios and their quartiles in brackets, then a
// verdict against the target if there is one ("target <= 1.05 x: met" or
// "MISSED"), else "information". `difference` is printed as it is given.
std::string RatioLine(const std::vector<double>& perRound, const std::string& difference,
                      std::optional<double> target);

// "812544 bytes (0.77 MiB)".
std::string SizeText(std::uint64_t bytes);

constexpr double kBytesPerKiB = 1024.0;
constexpr double kBytesPerMiB = 1024.0 * 1024.0;

}  // namespace bench
