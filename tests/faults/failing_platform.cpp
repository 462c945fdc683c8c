/*
 * Puts a wrapper around each peer the real platform makes, counts the operations a plan can name,
 * and makes the planned ones fail. The wrappers form a chain: the platform makes the application
 * and the drawings, the application makes forms, and a form makes buttons and pictures. Calls go
 * down to the real peers, while presses and paints come back up through the button's and picture's
 * wrappers. All of them share the one plan held by the platform, so counts run on across drawings
 * and windows, and the platform must outlive every wrapper.
 */
#include "tests/faults/failing_platform.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace faults {
namespace {

using winkit::Bounds;

// In the words a person reads, as no one system's call names would be; by
// FaultOp (a failed resource is the definition's error, a trap no text).
constexpr const char* kFailureTexts[] = {"Making a pen failed",   "Moving the pen failed",
                                         "Drawing a line failed", "Making a font failed",
                                         "Drawing text failed",   "Filling failed",
                                         "Painting failed",       "Making a window failed"};

// A drawing service makes a pen or a font of its own when the canvas's
// change: that is where those fail.
class FailingDrawing final : public winkit::DrawingPeer {
 public:
  FailingDrawing(FailingPlatform& platform, std::unique_ptr<winkit::DrawingPeer> real)
      : platform_(platform), real_(std::move(real)) {}

  winkit::PixelBuffer& Pixels() override { return real_->Pixels(); }
  void Finish() override { real_->Finish(); }
  void MoveTo(int x, int y) override {
    // Counted before it is forwarded, so a planned failure never reaches the real drawing.
    platform_.FailIfPlanned(FaultOp::Move);
    real_->MoveTo(x, y);
  }
  void LineTo(const TPen& pen, int x, int y) override {
    platform_.FailIfPlanned(FaultOp::Line);
    // pen_ starts empty, so a drawing's first line counts a pen as well; after that only a change
    // does. Lines with pens A, A, B count three lines and two pens. pen_ is set after the check,
    // so a pen that failed is counted again at the next line using it.
    if (pen_ != pen) {
      platform_.FailIfPlanned(FaultOp::Pen);
      pen_ = pen;
    }
    real_->LineTo(pen, x, y);
  }
  void TextOut(const TFont& font, const TBrush& brush, int x, int y,
               std::string_view text) override {
    platform_.FailIfPlanned(FaultOp::Text);
    // Only the font is compared: a new brush with the same font counts as text alone.
    if (font_ != font) {
      platform_.FailIfPlanned(FaultOp::Font);
      font_ = font;
    }
    real_->TextOut(font, brush, x, y, text);
  }
  void FillRect(const TBrush& brush, int left, int top, int right, int bottom) override {
    platform_.FailIfPlanned(FaultOp::Fill);
    real_->FillRect(brush, left, top, right, bottom);
  }

 private:
  FailingPlatform& platform_;
  std::unique_ptr<winkit::DrawingPeer> real_;
  std::optional<TPen> pen_;
  std::optional<TFont> font_;
};

// A button whose press may trap before its control hears of it.
class FailingButton final : public winkit::ButtonPeer, winkit::ButtonEvents {
 public:
  FailingButton(FailingPlatform& platform, winkit::ButtonEvents& events)
      : platform_(platform), events_(events) {}
  // real_ is null until this is called, so it must come before any Place.
  void Attach(std::unique_ptr<winkit::ButtonPeer> real) { real_ = std::move(real); }
  winkit::ButtonEvents& Events() { return *this; }

  void Place(const Bounds& bounds) override { real_->Place(bounds); }

 private:
  void Clicked() override {
    // Planned rather than FailIfPlanned, because a trap throws nothing and has no entry in
    // kFailureTexts. Each press is counted, whether it traps or not.
    if (platform_.Planned(FaultOp::Trap))
      __builtin_trap();
    events_.Clicked();
  }

  FailingPlatform& platform_;
  winkit::ButtonEvents& events_;
  std::unique_ptr<winkit::ButtonPeer> real_;  // goes first: it calls back
};

// A picture whose paint may fail once there are pixels to paint.
class FailingPicture final : public winkit::PicturePeer, winkit::PictureEvents {
 public:
  FailingPicture(FailingPlatform& platform, winkit::PictureEvents& events)
      : platform_(platform), events_(events) {}
  void Attach(std::unique_ptr<winkit::PicturePeer> real) { real_ = std::move(real); }
  winkit::PictureEvents& Events() { return *this; }

  void Place(const Bounds& bounds) override { real_->Place(bounds); }
  void Invalidate() override { real_->Invalidate(); }
  void Describe(const winkit::AccessibleText& text, winkit::Telling telling) override {
    real_->Describe(text, telling);
  }

 private:
  const winkit::PixelBuffer* PixelsToPaint() override {
    // Asked first, so that a paint with null pixels is not counted: under "paint:1" the first
    // paint that has pixels fails, however many empty ones came before it.
    const winkit::PixelBuffer* pixels = events_.PixelsToPaint();
    if (pixels)
      platform_.FailIfPlanned(FaultOp::Paint);
    return pixels;
  }

  FailingPlatform& platform_;
  winkit::PictureEvents& events_;
  std::unique_ptr<winkit::PicturePeer> real_;
};

// Every window a form makes (its own, a button's, a picture's) may fail.
class FailingForm final : public winkit::FormPeer {
 public:
  FailingForm(FailingPlatform& platform, std::unique_ptr<winkit::FormPeer> real)
      : platform_(platform), real_(std::move(real)) {}
  winkit::FormPeer& Real() { return *real_; }

  void Show() override { real_->Show(); }
  void Hide() override { real_->Hide(); }
  void ControlsPlaced() override { real_->ControlsPlaced(); }
  void SetFont(const winkit::FontModel& font, int height) override { real_->SetFont(font, height); }
  void SetExtent(winkit::Size extent) override { real_->SetExtent(extent); }
  void FitClient(winkit::Size client) override { real_->FitClient(client); }
  std::unique_ptr<winkit::ButtonPeer> CreateButton(winkit::ButtonEvents& events,
                                                   const std::string& caption,
                                                   const Bounds& bounds) override {
    // Buttons and pictures share one count with the application's and forms' windows: after one
    // Initialize and one CreateForm, "window:3" fails the first control made.
    platform_.FailIfPlanned(FaultOp::Window);
    // The wrapper is made before the real button, which needs its Events() at creation. It lives
    // on the heap, so that reference stays good when the pointer is returned.
    auto button = std::make_unique<FailingButton>(platform_, events);
    button->Attach(real_->CreateButton(button->Events(), caption, bounds));
    return button;
  }
  std::unique_ptr<winkit::PicturePeer> CreatePicture(winkit::PictureEvents& events,
                                                     const Bounds& bounds) override {
    platform_.FailIfPlanned(FaultOp::Window);
    auto picture = std::make_unique<FailingPicture>(platform_, events);
    picture->Attach(real_->CreatePicture(picture->Events(), bounds));
    return picture;
  }

 private:
  FailingPlatform& platform_;
  std::unique_ptr<winkit::FormPeer> real_;
};

// Gives the real application the form it made itself, not the wrapper. The cast holds because
// CreateForm below hands out only FailingForm; a peer of another type must not come here. Null
// stays null, for an error box without a main form.
winkit::FormPeer* RealForm(winkit::FormPeer* form) {
  return form ? &static_cast<FailingForm*>(form)->Real() : nullptr;
}

// The application's own window, where a platform makes one, is the first
// window; the main form's the second.
class FailingApplication final : public winkit::ApplicationPeer {
 public:
  FailingApplication(FailingPlatform& platform, std::unique_ptr<winkit::ApplicationPeer> real)
      : platform_(platform), real_(std::move(real)) {}

  void Initialize(const std::string& title) override {
    platform_.FailIfPlanned(FaultOp::Window);
    real_->Initialize(title);
  }
  std::unique_ptr<winkit::FormPeer> CreateForm(winkit::FormEvents& events,
                                               const winkit::WindowRequest& request) override {
    platform_.FailIfPlanned(FaultOp::Window);
    return std::make_unique<FailingForm>(platform_, real_->CreateForm(events, request));
  }
  void Run(winkit::FormPeer& mainForm) override { real_->Run(*RealForm(&mainForm)); }
  void Quit() override { real_->Quit(); }
  void ShowErrorBox(winkit::FormPeer* mainForm, const std::string& title,
                    const std::string& text) override {
    real_->ShowErrorBox(RealForm(mainForm), title, text);
  }

 private:
  FailingPlatform& platform_;
  std::unique_ptr<winkit::ApplicationPeer> real_;
};

}  // namespace

// Without a plan text the default FaultPlan matches no operation, so nothing fails.
FailingPlatform::FailingPlatform(winkit::Platform& real, StartSettings settings)
    : real_(real),
      plan_(settings.plan ? FaultPlan(*settings.plan) : FaultPlan()),
      definition_(std::move(settings.definition)) {}

std::unique_ptr<winkit::ApplicationPeer> FailingPlatform::CreateApplication() {
  return std::make_unique<FailingApplication>(*this, real_.CreateApplication());
}

std::string FailingPlatform::ResourceText(const std::string& name) {
  // A given definition answers for every name and comes before the plan, so resource requests are
  // then neither counted nor failed.
  if (definition_)
    return *definition_;
  if (plan_.ShouldFail(FaultOp::Resource))
    throw winkit::DefinitionError(name, 0, "resource not found");
  return real_.ResourceText(name);
}

std::unique_ptr<winkit::DrawingPeer> FailingPlatform::CreateDrawing(int width, int height) {
  // Making a drawing is not itself counted. Each new one has forgotten the last pen and font, so
  // its first line and first text count those again.
  return std::make_unique<FailingDrawing>(*this, real_.CreateDrawing(width, height));
}

void FailingPlatform::FailFast(const char* program, const char* what) noexcept {
  real_.FailFast(program, what);
  std::abort();  // not reached: the real platform's ends the program
}

// Only for operations from Pen to Window, whose values 0 to 7 index kFailureTexts; Resource and
// Trap lie past its end and go through ShouldFail or Planned instead.
void FailingPlatform::FailIfPlanned(FaultOp op) {
  if (plan_.ShouldFail(op))
    throw std::runtime_error(kFailureTexts[static_cast<int>(op)]);
}

}  // namespace faults
