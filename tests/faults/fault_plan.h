// What a test build of the program is told to fail at, as the system itself
// might: "line:266" fails the 266th line drawn, "paint:1+" every paint from the
// first on. Counts start afresh with each plan.
#pragma once

#include <array>
#include <string_view>

namespace faults {

// A canvas's drawing, then what a platform's drawing service, windows and
// resources may fail at; last, a press that traps, as a fault in the
// machine code itself would (tried only where the platform recovers).
enum class FaultOp { Pen, Move, Line, Font, Text, Fill, Paint, Window, Resource, Trap };

class FaultPlan {
 public:
  FaultPlan() = default;
  // An unknown operation or a count that is no number plans nothing.
  explicit FaultPlan(std::string_view text);

  // Counts the operation; true when this is one the plan names.
  bool ShouldFail(FaultOp op);

 private:
  static constexpr std::size_t kOps = static_cast<std::size_t>(FaultOp::Trap) + 1;
  int op_ = -1;
  long occurrence_ = 0;
  bool andAfter_ = false;  // "n+": this occurrence and every later one
  std::array<long, kOps> counts_{};
};

}  // namespace faults
