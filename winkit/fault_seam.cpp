#include "winkit/fault_seam.h"

#ifdef WINKIT_FAULT_SEAM

#include <cstdlib>
#include <iterator>
#include <string_view>

namespace winkit {
namespace {

constexpr std::string_view kNames[] = {"pen",  "move",  "line",   "font",     "text",
                                       "fill", "paint", "window", "resource", "trap"};

struct Plan {
  int op = -1;
  long occurrence = 0;
  bool andAfter = false;  // "n+": this occurrence and every later one
};

Plan ReadPlan() {
  Plan plan;
  const char* value = std::getenv("PENPLOT_FAIL");
  if (!value)
    return plan;
  const std::string_view text(value);
  const auto colon = text.find(':');
  if (colon == std::string_view::npos)
    return plan;
  for (int k = 0; k < static_cast<int>(std::size(kNames)); ++k) {
    if (text.substr(0, colon) == kNames[k])
      plan.op = k;
  }
  char* end = nullptr;
  plan.occurrence = std::strtol(value + colon + 1, &end, 10);
  plan.andAfter = end && *end == '+';
  return plan;
}

}  // namespace

bool ShouldFail(FaultOp op) {
  static const Plan plan = ReadPlan();
  static long counts[std::size(kNames)] = {};
  const int k = static_cast<int>(op);
  const long count = ++counts[k];
  return k == plan.op && (count == plan.occurrence || (plan.andAfter && count > plan.occurrence));
}

}  // namespace winkit

#endif
