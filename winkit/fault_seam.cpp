#include "winkit/fault_seam.h"

#ifdef WINKIT_FAULT_SEAM

#include <cstdlib>
#include <string_view>

namespace winkit {
namespace {

struct Plan {
  int op = -1;
  long occurrence = 0;
};

Plan ReadPlan() {
  constexpr std::string_view kNames[] = {"pen", "move", "line", "font", "text"};
  Plan plan;
  const char* value = std::getenv("PENPLOT_FAIL");
  if (!value)
    return plan;
  const std::string_view text(value);
  const auto colon = text.find(':');
  if (colon == std::string_view::npos)
    return plan;
  for (int k = 0; k < 5; ++k) {
    if (text.substr(0, colon) == kNames[k])
      plan.op = k;
  }
  plan.occurrence = std::strtol(value + colon + 1, nullptr, 10);
  return plan;
}

}  // namespace

bool ShouldFail(GdiOp op) {
  static const Plan plan = ReadPlan();
  static long counts[5] = {};
  const int k = static_cast<int>(op);
  return ++counts[k] == plan.occurrence && k == plan.op;
}

}  // namespace winkit

#endif
