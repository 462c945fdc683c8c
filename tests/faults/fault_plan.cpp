/*
 * Turns a plan's text into an operation, an occurrence and an open end, then checks each counted
 * operation against them.
 */
#include "tests/faults/fault_plan.h"

#include <charconv>

namespace faults {
namespace {

// In FaultOp's order: a name's position becomes op_, which ShouldFail compares with the
// enumerator's value.
constexpr std::string_view kNames[] = {"pen",  "move",  "line",   "font",     "text",
                                       "fill", "paint", "window", "resource", "trap"};

}  // namespace

FaultPlan::FaultPlan(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos)
    return;
  const std::string_view count = text.substr(colon + 1);
  long occurrence = 0;
  // Stops at the first character that is no digit: for "3+", occurrence is 3 and end points at the
  // "+".
  const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), occurrence);
  if (error != std::errc() || occurrence < 1)
    return;
  for (int k = 0; k < static_cast<int>(std::size(kNames)); ++k) {
    if (text.substr(0, colon) == kNames[k])
      op_ = k;
  }
  occurrence_ = occurrence;
  andAfter_ = count.substr(static_cast<std::size_t>(end - count.data())) == "+";
}

bool FaultPlan::ShouldFail(FaultOp op) {
  const auto k = static_cast<std::size_t>(op);
  const long count = ++counts_[k];
  return static_cast<int>(k) == op_ && (count == occurrence_ || (andAfter_ && count > occurrence_));
}

}  // namespace faults
