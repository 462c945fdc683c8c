// The median and the quartiles of a set of measurements.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace nativebench {

struct Spread {
  double median = 0, lower = 0, upper = 0;  // lower and upper quartile
};

// Quartiles interpolated between neighbouring values, as most tools do.
inline Spread SpreadOf(std::vector<double> values) {
  if (values.empty())
    throw std::runtime_error("no measurements");
  std::sort(values.begin(), values.end());
  const auto at = [&](double fraction) {
    const double position = fraction * static_cast<double>(values.size() - 1);
    const size_t below = static_cast<size_t>(position);
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (position - below) * (values[above] - values[below]);
  };
  return {at(0.5), at(0.25), at(0.75)};
}

}  // namespace nativebench
