/*
 * Holds the state that windows and the application object share.
 */
#include "winkit/offscreen/platform.h"

#include "winkit/offscreen/application.h"
#include "winkit/text_face.h"

namespace winkit::offscreen {

OffscreenPlatform::OffscreenPlatform(std::string programPath)
    : programPath_(std::move(programPath)),
      // The Linux program's face, so that the pictures are the Linux program's.
      glyphs_(MakeTextFaceRenderer()) {}

OffscreenPlatform::~OffscreenPlatform() = default;

void OffscreenPlatform::AnswerErrorBox() {
  if (!boxes_.empty())
    boxes_.pop_back();
}

void OffscreenPlatform::ChangeDensity(int pixelsPerInch) {
  // Stored first, so that a handler asking for the screen's density gets the new one.
  pixelsPerInch_ = pixelsPerInch;
  // Walks a copy, since a handler that makes a window adds to windows_ meanwhile.
  for (FormWindow* window : std::vector(windows_))
    window->DensityChanged(pixelsPerInch);
}

std::unique_ptr<ApplicationPeer> OffscreenPlatform::CreateApplication() {
  // Clears the flag an earlier start in this process may have left.
  quit_ = false;
  return std::make_unique<Application>(*this);
}

}  // namespace winkit::offscreen
