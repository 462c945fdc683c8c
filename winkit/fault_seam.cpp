/*
 * Counts operations by kind and tells the caller when to fail one, following a plan read from the
 * WINKIT_FAIL setting. StartFaultPlan replaces the plan and its counts together; ShouldFail starts
 * the plan itself if nothing has yet.
 */
#include "winkit/fault_seam.h"

#ifdef WINKIT_FAULT_SEAM

#include <cstdlib>
#include <iterator>
#include <string_view>

#include "winkit/peer.h"

namespace winkit {
namespace {

// Indexed by FaultOp's values, so the order must match the enum.
constexpr std::string_view kNames[] = {"pen",  "move",  "line",   "font",     "text",
                                       "fill", "paint", "window", "resource", "trap"};

struct Plan {
  // -1 matches no operation, so a plan with no colon or an unknown name fails nothing.
  int op = -1;
  long occurrence = 0;
  bool andAfter = false;  // "n+": this occurrence and every later one
  long counts[std::size(kNames)] = {};
};

Plan plan;
bool planRead = false;

Plan ReadPlan(const std::string& text) {
  Plan read;
  const auto colon = text.find(':');
  if (colon == std::string::npos)
    return read;
  for (int k = 0; k < static_cast<int>(std::size(kNames)); ++k) {
    if (std::string_view(text).substr(0, colon) == kNames[k])
      read.op = k;
  }
  char* end = nullptr;
  // For "paint:1+" this gives 1 and leaves end at the plus; for "line:266" end is at the
  // terminator.
  read.occurrence = std::strtol(text.c_str() + colon + 1, &end, 10);
  read.andAfter = end && *end == '+';
  return read;
}

}  // namespace

void StartFaultPlan() {
  const auto text = CurrentPlatform().StartSetting("WINKIT_FAIL");
  plan = text ? ReadPlan(*text) : Plan{};
  planRead = true;
}

bool ShouldFail(FaultOp op) {
  if (!planRead)
    StartFaultPlan();  // drawing before any application is made
  const int k = static_cast<int>(op);
  const long count = ++plan.counts[k];
  return k == plan.op && (count == plan.occurrence || (plan.andAfter && count > plan.occurrence));
}

std::optional<std::string> ReplacedDefinition() {
  return CurrentPlatform().StartSetting("WINKIT_DEFINITION");
}

}  // namespace winkit

#endif
