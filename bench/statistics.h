// What a row of the table says about a set of measurements: the middle and
// how far the middle half spreads.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct Spread {
  double median = 0;
  double lowerQuartile = 0, upperQuartile = 0;
  double Iqr() const { return upperQuartile - lowerQuartile; }
};

// Quartiles by linear interpolation between the sorted values; throws
// BrokenMeasurement for no values.
Spread SpreadOf(std::vector<double> values);

// "159.1 (IQR 8.4)": the median and the interquartile range.
std::string WithSpread(const Spread& spread, int decimals);

}  // namespace bench
