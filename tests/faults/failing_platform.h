// The test builds' platform: the real one with faults put around it. It
// hands the class layer the real platform's peers wrapped, so that a planned
// operation fails where the system's would (a drawing call, a window, a
// paint, the stored definition), and it can load a definition other than the
// stored one. The products never contain it; the test programs' entries
// (entry_*.cpp) install it from their start settings.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "tests/faults/fault_plan.h"
#include "winkit/peer.h"

namespace faults {

// What a test program was started with: its WINKIT_FAIL plan and its
// WINKIT_DEFINITION in place of every stored definition.
struct StartSettings {
  std::optional<std::string> plan;
  std::optional<std::string> definition;
};

class FailingPlatform final : public winkit::Platform {
 public:
  // `real` must outlive this platform.
  FailingPlatform(winkit::Platform& real, StartSettings settings);

  std::optional<std::string> Open() override { return real_.Open(); }
  bool LoopOutlivesStartUp() const override { return real_.LoopOutlivesStartUp(); }
  std::unique_ptr<winkit::ApplicationPeer> CreateApplication() override;
  std::string ProgramPath() override { return real_.ProgramPath(); }
  int ScreenPixelsPerInch() override { return real_.ScreenPixelsPerInch(); }
  std::optional<int> MeasureTextHeight(const winkit::FontModel& font, int height) override {
    return real_.MeasureTextHeight(font, height);
  }
  winkit::Size FrameAt(int pixelsPerInch) override { return real_.FrameAt(pixelsPerInch); }
  std::string ResourceText(const std::string& name) override;
  std::unique_ptr<winkit::DrawingPeer> CreateDrawing(int width, int height) override;
  [[noreturn]] void FailFast(const char* program, const char* what) noexcept override;

  // Counts the operation; throws as the system would when the plan names it.
  void FailIfPlanned(FaultOp op);
  // Counts the operation; true when the plan names it.
  bool Planned(FaultOp op) { return plan_.ShouldFail(op); }

 private:
  winkit::Platform& real_;
  FaultPlan plan_;
  std::optional<std::string> definition_;
};

}  // namespace faults
