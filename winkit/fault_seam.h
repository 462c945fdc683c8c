// A seam for tests: in a build made with WINKIT_FAULT_SEAM the class layer can
// be told to fail its n-th operation of one kind, as the system itself might,
// and to load a window definition other than the stored one. Product builds
// compile it away.
#pragma once

#include <optional>
#include <string>

namespace winkit {

// The canvas's own operations, then what the platform's drawing service,
// windows and resources may fail at; last, a press that traps, as a fault in
// the machine code itself would (where the platform can recover the page).
enum class FaultOp { Pen, Move, Line, Font, Text, Fill, Paint, Window, Resource, Trap };

#ifdef WINKIT_FAULT_SEAM
// Reads the plan the program was started with (its WINKIT_FAIL setting:
// "line:266" fails the 266th line only, "paint:1+" every paint from the
// first on) and starts counting afresh: once per application.
void StartFaultPlan();
// Counts the operation; true when this is the one the plan names.
bool ShouldFail(FaultOp op);
// The definition the program was started with in place of every stored
// one (its WINKIT_DEFINITION setting), if any.
std::optional<std::string> ReplacedDefinition();
#else
inline void StartFaultPlan() {}
constexpr bool ShouldFail(FaultOp) {
  return false;
}
inline std::optional<std::string> ReplacedDefinition() {
  return std::nullopt;
}
#endif

}  // namespace winkit
