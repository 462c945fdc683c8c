/*
 * Sorts its own copy of the measurements and reads the median and quartiles off it by position.
 */
#include "bench/statistics.h"

#include <algorithm>
#include <cstdio>

#include "bench/bench_common.h"

namespace bench {
namespace {

double Quantile(const std::vector<double>& sorted, double q) {
  // Needs at least one value, or size() - 1 wraps. Four values with q = 0.25 give 0.75: three
  // quarters of the way from the first to the second.
  const double at = q * static_cast<double>(sorted.size() - 1);
  const size_t below = static_cast<size_t>(at);
  const size_t above = std::min(below + 1, sorted.size() - 1);
  return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

}  // namespace

Spread SpreadOf(std::vector<double> values) {
  if (values.empty())
    throw BrokenMeasurement("the spread of no values");
  std::sort(values.begin(), values.end());
  return {Quantile(values, 0.5), Quantile(values, 0.25), Quantile(values, 0.75)};
}

std::string WithSpread(const Spread& spread, int decimals) {
  char text[96];
  std::snprintf(text, sizeof(text), "%.*f (IQR %.*f)", decimals, spread.median, decimals,
                spread.Iqr());
  return text;
}

}  // namespace bench
