// The offscreen platform, the way a toolkit keeps one for its own tests: the
// program's windows live in memory, take input as calls (a click, a key, a
// resize, a close, a change of density) and hand back their client area's
// pixels. Nothing reaches a display; one process may start the program many
// times, one after the other.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "winkit/offscreen/form_window.h"
#include "winkit/soft_canvas.h"
#include "winkit/software_platform.h"

namespace winkit::offscreen {

struct ErrorBox {
  std::string title, text;
};

class Application;

class OffscreenPlatform final : public SoftwarePlatform {
 public:
  // A program started from `programPath` (its name gives the title).
  explicit OffscreenPlatform(std::string programPath);
  ~OffscreenPlatform();

  // The program's windows, in the order they were made; the first is the
  // main form's.
  const std::vector<FormWindow*>& Windows() const { return windows_; }
  // The error boxes up now, oldest first, and the answer to the newest.
  const std::vector<ErrorBox>& ErrorBoxes() const { return boxes_; }
  void AnswerErrorBox();
  // Input that arrives while the next error box is up: the box's own loop
  // delivers it before the box returns, as a modal box's loop would.
  void WhileTheNextErrorBoxIsUp(std::function<void()> input) { boxLoop_ = std::move(input); }
  // Whether the application's loop was told to end.
  bool Quit() const { return quit_; }
  // The screen moves to another density: every window hears of it.
  void ChangeDensity(int pixelsPerInch);

  // Platform
  std::optional<std::string> Open() override { return std::nullopt; }
  bool LoopOutlivesStartUp() const override { return true; }
  std::unique_ptr<ApplicationPeer> CreateApplication() override;
  std::string ProgramPath() override { return programPath_; }
  int ScreenPixelsPerInch() override { return pixelsPerInch_; }
  GlyphRenderer PictureGlyphs() override { return glyphs_; }

 private:
  friend class Application;
  friend class FormWindow;

  std::string programPath_;
  int pixelsPerInch_ = kDesignPixelsPerInch;
  GlyphRenderer glyphs_;
  std::vector<FormWindow*> windows_;
  std::vector<ErrorBox> boxes_;
  std::function<void()> boxLoop_;
  bool quit_ = false;
};

}  // namespace winkit::offscreen
