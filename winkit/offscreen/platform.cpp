#include "winkit/offscreen/platform.h"

#include "winkit/embedded_resources.h"
#include "winkit/fail_on_stderr.h"
#include "winkit/form_metrics.h"
#include "winkit/offscreen/application.h"
#include "winkit/text_face.h"

namespace winkit::offscreen {

OffscreenPlatform::OffscreenPlatform(std::string programPath,
                                     std::map<std::string, std::string> settings)
    : programPath_(std::move(programPath)),
      settings_(std::move(settings)),
      // The Linux program's face, so that the pictures are the Linux program's.
      glyphs_(MakeTextFaceRenderer()) {}

OffscreenPlatform::~OffscreenPlatform() = default;

void OffscreenPlatform::AnswerErrorBox() {
  if (!boxes_.empty())
    boxes_.pop_back();
}

void OffscreenPlatform::ChangeDensity(int pixelsPerInch) {
  pixelsPerInch_ = pixelsPerInch;
  for (FormWindow* window : std::vector(windows_))
    window->DensityChanged(pixelsPerInch);
}

std::unique_ptr<ApplicationPeer> OffscreenPlatform::CreateApplication() {
  quit_ = false;
  return std::make_unique<Application>(*this);
}

Size OffscreenPlatform::FrameAt(int) {
  return kDesignedFrame;
}

std::string OffscreenPlatform::ResourceText(const std::string& name) {
  return std::string(EmbeddedResourceText(name));
}

std::unique_ptr<DrawingPeer> OffscreenPlatform::CreateDrawing(int width, int height) {
  return std::make_unique<SoftDrawing>(width, height, glyphs_);
}

std::optional<std::string> OffscreenPlatform::StartSetting(std::string_view name) {
  const auto found = settings_.find(std::string(name));
  if (found == settings_.end())
    return std::nullopt;
  return found->second;
}

void OffscreenPlatform::FailFast(const char* program, const char* what) noexcept {
  FailOnStderr(program, what);
}

}  // namespace winkit::offscreen
