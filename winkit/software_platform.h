// What every platform without the designing system (GTK, the page, the
// offscreen platform, the page's writer) does alike: no faces of the
// designing system to measure text with, so the layout follows the font's
// height; the designed frame around a form; the definitions compiled into
// the program; pictures drawn in software; a fatal error said on standard
// error. Each such platform says only how it draws text.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "winkit/embedded_resources.h"
#include "winkit/fail_on_stderr.h"
#include "winkit/form_metrics.h"
#include "winkit/peer.h"
#include "winkit/soft_canvas.h"

namespace winkit {

class SoftwarePlatform : public Platform {
 public:
  std::optional<int> MeasureTextHeight(const FontModel&, int) override { return std::nullopt; }
  Size FrameAt(int) override { return kDesignedFrame; }
  std::string ResourceText(const std::string& name) override {
    return std::string(EmbeddedResourceText(name));
  }
  std::unique_ptr<DrawingPeer> CreateDrawing(int width, int height) override {
    return std::make_unique<SoftDrawing>(width, height, PictureGlyphs());
  }
  [[noreturn]] void FailFast(const char* program, const char* what) noexcept override {
    FailOnStderr(program, what);
  }

 protected:
  ~SoftwarePlatform() = default;
  // What draws the pictures' text.
  virtual GlyphRenderer PictureGlyphs() = 0;
};

}  // namespace winkit
